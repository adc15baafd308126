#pragma once

#include "themefiles.h"

#include <QString>
#include <array>
#include <optional>

namespace themes {

// The nine section colours as the settings row keeps them: one colour text
// per section, in tab order.
using SectionColourTexts = std::array<QString, SectionCount>;
SectionColourTexts sectionColourTexts(const SectionColours& colours);
// A text that is not a colour takes the default colour of its section.
SectionColours sectionColoursOf(const SectionColourTexts& texts);

// A colour list the user opens ("*.clr", the format of a theme's Colors.clr)
// is taken whole or not at all: with a missing or bad line nothing changes
// and the warning names the file and every bad line.
struct ColourListOpened
{
    std::optional<SectionColours> colours;
    QString warning;
};
ColourListOpened openColourList(const QString& path);
// Writes the nine colour texts with CRLF line ends; the file is replaced only
// when the whole list was written. False when it could not be.
bool saveColourList(const QString& path, const SectionColours& colours);

// Where the colour-list dialogs start: the program's "colors" folder when it
// exists, otherwise `fallback`.
QString colourListFolder(const QString& programFolder, const QString& fallback);

// The 16 by 16 colour mark of a section in the menus: the built-in colour of
// the section when the theme asks for default colours, else the user's; a
// black outline when the theme's border flag is on, else none (the menu's
// button face shows).
struct ColourMark
{
    unsigned fill;   // colour value, 0x00BBGGRR or a system colour
    bool blackBorder;
};
ColourMark colourMark(int section, const SectionColours& colours, bool defaultColours,
                      bool border);

} // namespace themes
