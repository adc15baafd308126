/*
 * Turns theme and section settings into the colours and marks of each task-grid row. gridThemeOf
 * lays a theme's font settings over a current GridTheme, and GridColours holds section colours
 * that takeSectionColours may replace from the settings. rowLook combines both with one row's
 * facts into a RowLook. blendTowardWhite and indicatorWidth are pure helpers of that drawing.
 */
#include "dailylook.h"

#include "taskrecord.h"

#include "store/settings.h"
#include "themes/colourtext.h"

#include <algorithm>

namespace calendar {

GridTheme gridThemeOf(const themes::FontSettings& fonts, const GridTheme& current)
{
    const auto drawn = [](unsigned value, unsigned fallback) {
        // Writing the value as colour text and reading it back means a value whose text does not
        // read back, such as a colour that draws nothing, keeps the fallback taken from `current`.
        return themes::parseColourText(themes::writeColour(value)).value_or(fallback);
    };
    GridTheme theme = current;
    theme.gridText = drawn(fonts.gridColour, current.gridText);
    theme.titleText = drawn(fonts.tabColour, current.titleText);
    theme.dailyRepeat = drawn(fonts.dailyRepeatColour, current.dailyRepeat);
    theme.autoDelete = drawn(fonts.autoDeleteColour, current.autoDelete);
    theme.suspended = drawn(fonts.suspendedColour, current.suspended);
    theme.border = fonts.border;
    theme.defaultColours = fonts.defaultColours;
    theme.style = fonts.gridStyle.value_or(current.style);
    return theme;
}

unsigned GridColours::kindColour(const QString& kind) const
{
    if (kind == kind::OneShot)
        return oneShot;
    if (kind == kind::Yearly)
        return yearly;
    if (kind == kind::Monthly)
        return monthly;
    if (kind == kind::Weekly)
        return weekly;
    // An empty or unknown kind falls here too.
    return today;
}

void GridColours::takeSectionColours(const store::Settings& settings)
{
    using Section = store::Settings::Section;
    const auto take = [&settings](Section section, unsigned& target) {
        if (const auto rgb = themes::parseColourText(settings.sectionColour(section)))
            target = *rgb;
    };
    take(Section::OneShot, oneShot);
    take(Section::Yearly, yearly);
    take(Section::Monthly, monthly);
    take(Section::Weekly, weekly);
    take(Section::Today, today);
}

unsigned defaultIndicatorColour(const QString& kind)
{
    // A default-built GridColours, so section colours taken from the settings never reach these
    // bars.
    return GridColours{}.kindColour(kind);
}

unsigned blendTowardWhite(unsigned rgb, int percent)
{
    unsigned out = 0;
    for (int shift : {16, 8, 0}) {
        const int c = int((rgb >> shift) & 0xFF);
        // Weekly 0x078FBC at 80 percent gives red 7 + 80*248/100 = 205, green 143 + 89 = 232 and
        // blue 188 + 53 = 241, that is 0xCDE8F1. The division truncates; 0 percent returns the
        // colour and 100 gives white.
        out |= unsigned(c + percent * (255 - c) / 100) << shift;
    }
    return out;
}

RowLook rowLook(const GridTheme& theme, const GridColours& colours, const RowFacts& row,
                const QDate& shown, int recordNumber, bool selected)
{
    const bool odd = recordNumber % 2 != 0;
    RowLook look;
    // Rows alternate white and OddRowGrey (record 3 is odd, so grey). When the active tab's colour
    // equals the button face, the grid's own background is used instead.
    look.background = colours.currentSection != colours.buttonFace
                          ? (odd ? OddRowGrey : 0xFFFFFF)
                          : colours.window;
    look.text = theme.gridText;

    const unsigned kindColour = colours.kindColour(row.kind);
    switch (theme.style) {
    case GridStyle::Indicatori:
        if (selected) {
            look.text = theme.titleText;
            look.background = colours.today;
        }
        look.indicator = true;
        look.indicatorFill = theme.defaultColours ? defaultIndicatorColour(row.kind) : kindColour;
        look.indicatorOutline = theme.border ? 0x000000 : look.indicatorFill;
        break;
    case GridStyle::Colorate:
        if (selected) {
            look.text = theme.titleText;
            look.background = kindColour;
        }
        break;
    case GridStyle::Coloratissime:
        look.background = selected ? kindColour : blendTowardWhite(kindColour, odd ? 80 : 70);
        if (selected)
            look.text = theme.titleText;
        break;
    }

    // These overrides come after the style's choice, so they hold on selected rows too; suspended
    // is checked last and wins.
    if (row.dayofweek == DeleteAfterCode)
        look.text = theme.autoDelete;
    if (row.dayofweek == TormentCode)
        look.text = theme.dailyRepeat;
    look.struckOut = row.fatto.isValid() && shown <= row.fatto;
    if (row.suspended)
        look.text = theme.suspended;
    return look;
}

int indicatorWidth(int cellHeight)
{
    // Height 24 gives max(4, 6) = 6; height 30 gives 10.
    return std::max(cellHeight - 20, 6);
}

} // namespace calendar
