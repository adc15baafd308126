/*
 * Checks the colour and layout rules behind the daily grid without creating widgets: rowLook turns
 * a theme, the grid colours, a task row's facts, the shown day, the record number and the
 * selection into background, text and kind-indicator colours plus a struck-out flag, and
 * gridThemeOf builds a theme from font-settings lines. Data rows give each colour source a
 * distinct value, so every expected result can be traced to the rule that chose it. Style names
 * are also checked to round-trip between the enum and the theme files' words.
 */
#include "calendar/dailylook.h"

#include <QtTest>

using namespace calendar;

// Registering GridStyle lets it serve as a QTest data column read with QFETCH.
Q_DECLARE_METATYPE(calendar::GridStyle)

namespace {
// The shown day every row is judged against.
const QDate Shown(2026, 5, 20);

// Gives grid text, title text and suspended text three different values, so each row's expected
// text tells which rule chose it.
GridTheme testTheme(GridStyle style)
{
    GridTheme t;
    t.gridText = 0x111111;
    t.titleText = 0x222222;
    t.suspended = 0x4F4F4F;
    t.style = style;
    return t;
}
} // namespace

class TestDailyLook final : public QObject
{
    Q_OBJECT
private slots:
    void rowLook_data()
    {
        QTest::addColumn<GridStyle>("style");
        QTest::addColumn<int>("recordNumber");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("dayofweek");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("buttonFaceSection");
        QTest::addColumn<uint>("background");
        QTest::addColumn<uint>("text");

        // Short aliases keep each data row on one line.
        const auto C = GridStyle::Colorate;
        const auto CC = GridStyle::Coloratissime;
        const auto I = GridStyle::Indicatori;
        // Columns: style, record number, selected, kind letter, dayofweek, suspended, whether the
        // current section uses the button-face colour, then the expected background and text.
        QTest::newRow("colorate odd row grey") << C << 1 << false << "O" << "" << false << false << 0xF4F4F4u << 0x111111u;
        QTest::newRow("colorate even row white") << C << 2 << false << "O" << "" << false << false << 0xFFFFFFu << 0x111111u;
        // With the current section on the button-face colour, the odd row takes the window colour
        // 0xFEFEFE set below instead of the grey 0xF4F4F4.
        QTest::newRow("button-face section keeps the grid colour") << C << 1 << false << "O" << "" << false << true << 0xFEFEFEu << 0x111111u;
        QTest::newRow("colorate selected takes the kind") << C << 2 << true << "M" << "" << false << false << 0x54A558u << 0x222222u;
        QTest::newRow("coloratissime odd 80 percent") << CC << 3 << false << "W" << "" << false << false << 0xCDE8F1u << 0x111111u;
        QTest::newRow("coloratissime even 70 percent") << CC << 4 << false << "W" << "" << false << false << 0xB4DDEAu << 0x111111u;
        QTest::newRow("coloratissime selected pure") << CC << 4 << true << "Y" << "" << false << false << 0xF5E3A7u << 0x222222u;
        QTest::newRow("indicatori selected today colour") << I << 1 << true << "W" << "" << false << false << 0x9D9DCEu << 0x222222u;
        QTest::newRow("auto-delete red") << C << 1 << false << "O" << "X" << false << false << 0xF4F4F4u << 0xFF0000u;
        // A task with "X" in dayofweek keeps its red text even when selected; only the background
        // changes.
        QTest::newRow("auto-delete beats selection") << C << 1 << true << "O" << "X" << false << false << 0xD2A6A6u << 0xFF0000u;
        QTest::newRow("daily repeat blue") << I << 2 << false << "O" << "T" << false << false << 0xFFFFFFu << 0x0000FFu;
        QTest::newRow("suspended wins over daily repeat") << CC << 1 << false << "O" << "T" << true << false << 0xF6EDEDu << 0x4F4F4Fu;
    }
    void rowLook()
    {
        QFETCH(GridStyle, style);
        QFETCH(int, recordNumber);
        QFETCH(bool, selected);
        QFETCH(QString, kind);
        QFETCH(QString, dayofweek);
        QFETCH(bool, suspended);
        QFETCH(bool, buttonFaceSection);
        GridColours colours;
        colours.window = 0xFEFEFE;
        if (buttonFaceSection)
            colours.currentSection = colours.buttonFace;
        // A done date 150000 days before the shown day counts as never done, as the strike-out
        // rows below confirm.
        const RowFacts row{kind, dayofweek, Shown.addDays(-150000), suspended};

        const RowLook look = calendar::rowLook(testTheme(style), colours, row, Shown, recordNumber, selected);
        QFETCH(uint, background);
        QFETCH(uint, text);
        QCOMPARE(look.background, background);
        QCOMPARE(look.text, text);
        // The kind indicator is on only for the Indicatori style.
        QCOMPARE(look.indicator, style == GridStyle::Indicatori);
    }

    void doneForTheShownDayOrLaterIsStruckOut_data()
    {
        QTest::addColumn<int>("fattoOffset");
        QTest::addColumn<bool>("struck");
        // A done date before the shown day leaves the row plain; on or after it, the row is struck
        // out.
        QTest::newRow("never done") << -150000 << false;
        QTest::newRow("done yesterday") << -1 << false;
        QTest::newRow("done on the shown day") << 0 << true;
        QTest::newRow("shown day before the done day") << 3 << true;
    }
    void doneForTheShownDayOrLaterIsStruckOut()
    {
        QFETCH(int, fattoOffset);
        QFETCH(bool, struck);
        const RowFacts row{"W", "Monday", Shown.addDays(fattoOffset), false};
        // Default theme and colours, so only the done date varies.
        QCOMPARE(calendar::rowLook(GridTheme{}, GridColours{}, row, Shown, 1, false).struckOut, struck);
    }

    void kindBarColours_data()
    {
        QTest::addColumn<bool>("defaultColours");
        QTest::addColumn<bool>("border");
        QTest::addColumn<uint>("fill");
        QTest::addColumn<uint>("outline");
        // The built-in fill 0x54A558 is the monthly colour the selected Colorate row shows and
        // ignores colours.monthly; the user's colour is used only with defaultColours off, and
        // without a border the outline repeats the fill.
        QTest::newRow("built-in, bordered") << true << true << 0x54A558u << 0x000000u;
        QTest::newRow("user's colour, bordered") << false << true << 0x123456u << 0x000000u;
        QTest::newRow("user's colour, no border") << false << false << 0x123456u << 0x123456u;
    }
    void kindBarColours()
    {
        QFETCH(bool, defaultColours);
        QFETCH(bool, border);
        GridTheme theme = testTheme(GridStyle::Indicatori);
        theme.defaultColours = defaultColours;
        theme.border = border;
        GridColours colours;
        colours.monthly = 0x123456;
        const RowLook look = calendar::rowLook(theme, colours, RowFacts{"M", "", {}, false}, Shown, 1, false);
        QFETCH(uint, fill);
        QFETCH(uint, outline);
        QCOMPARE(look.indicatorFill, fill);
        QCOMPARE(look.indicatorOutline, outline);
    }

    void kindBarStaysVisibleOnShortRows()
    {
        // A 30-pixel row gives a 10-pixel bar; heights of 18 and 0 still give a positive width.
        QCOMPARE(indicatorWidth(30), 10);
        QVERIFY(indicatorWidth(18) > 0);
        QVERIFY(indicatorWidth(0) > 0);
    }

    void styleNames()
    {
        // The grids and the theme files share one word per style.
        for (GridStyle s : {GridStyle::Colorate, GridStyle::Coloratissime, GridStyle::Indicatori})
            QCOMPARE(themes::gridStyleOf(themes::gridStyleWord(s)), std::optional<GridStyle>(s));
        // The lookup rejects the capitalised "Colorate", while the word written for Indicatori is
        // all lower case.
        QCOMPARE(themes::gridStyleOf("Colorate"), std::nullopt);
        QCOMPARE(themes::gridStyleWord(GridStyle::Indicatori), "indicatori");
    }

    void gridThemeFromFonts()
    {
        // As the checks below show, index 8 feeds the title text, 13 the grid text, 16 the
        // daily-repeat colour, 19 the auto-delete colour, 22 the style, 28 the border and 29 the
        // default colours.
        QStringList lines = themes::upgradeFontLines(themes::defaultFontLines());
        lines[8] = "clNavy";
        lines[13] = "clWindowText";
        lines[16] = "$00123456";
        lines[19] = "clNone";
        lines[22] = "coloratissime";
        lines[28] = "noborder";
        lines[29] = "no-default-color";
        GridTheme current;
        current.autoDelete = 0xABCDEF;
        const GridTheme t = gridThemeOf(themes::readFontSettings(lines), current);
        QCOMPARE(t.titleText, 0x000080u);
        QCOMPARE(t.gridText, 0x000000u); // the classic scheme's window text
        // "$00123456" yields 0x563412, its last three bytes in reverse order.
        QCOMPARE(t.dailyRepeat, 0x563412u);
        QCOMPARE(t.autoDelete, 0xABCDEFu); // clNone draws nothing: kept
        // The suspended colour comes from the untouched default lines.
        QCOMPARE(t.suspended, 0x4F4F4Fu);
        QCOMPARE(t.style, GridStyle::Coloratissime);
        QVERIFY(!t.border);
        QVERIFY(!t.defaultColours);
        // A style word the file does not know leaves the style in force.
        lines[22] = "stripes";
        current.style = GridStyle::Indicatori;
        // The unknown word keeps the style from current, here Indicatori.
        QCOMPARE(gridThemeOf(themes::readFontSettings(lines), current).style, GridStyle::Indicatori);
    }

    void untilAThemeIsLoaded()
    {
        // Suspended tasks are black until a theme says otherwise.
        const GridTheme t;
        QCOMPARE(t.suspended, 0x000000u);
        // The default daily-repeat blue and auto-delete red are the text colours the rowLook rows
        // expect for "T" and "X" tasks.
        QCOMPARE(t.dailyRepeat, 0x0000FFu);
        QCOMPARE(t.autoDelete, 0xFF0000u);
        QVERIFY(t.border && t.defaultColours);
    }
};

// QTEST_GUILESS_MAIN suffices because nothing here creates a widget.
QTEST_GUILESS_MAIN(TestDailyLook)
#include "tst_dailylook.moc"
