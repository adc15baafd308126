/*
 * Implements the theme editor dialog: it builds the font rows, the nine section colour panels and
 * the picture list, then loads the theme's Fonts.txt (or the built-in lines) into a working copy
 * in m_fonts. Each control change goes through fontsChanged, which drops that line from
 * m_keptLines, repaints the colour controls and previews through the hooks. Section colours live
 * in the settings row: hooks change them, then copySectionColours repaints and writeSectionColours
 * mirrors them into the folder's Colors.clr. Closing by any path runs applyAndClose, which writes
 * editedLines to Fonts.txt.
 */
#include "tmodthemeform.h"

#include "platform/desktop.h"
#include "platform/prompter.h"
#include "shared/ui/dialogframe.h"
#include "store/settings.h"
#include "themes/colourtext.h"
#include "themes/sectioncolours.h"
#include "themes/themetext.h"
#include "themes/ui/themepicture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSaveFile>
#include <QSpinBox>
#include <QVBoxLayout>

namespace themes::ui {
namespace {

// The size the layout is drawn for; scaleDialog scales it by the settings' percentage.
const QSize Designed(640, 470);

// Indexes into the list that fontLinesOf builds and editedLines writes; the kept-line set and
// fontsChanged use the same numbers. Each size line is its font line plus one, which buildFontRows
// relies on.
constexpr int TitleFontLine = 1, TitleSizeLine = 2, TitleColourLine = 3;
constexpr int TabFontLine = 6, TabSizeLine = 7, TabColourLine = 8;
constexpr int GridFontLine = 11, GridSizeLine = 12, GridColourLine = 13;
constexpr int DailyRepeatLine = 16, AutoDeleteLine = 19, StyleLine = 22, SuspendedLine = 25;
constexpr int BorderLine = 28, DefaultColoursLine = 29;

// Index i names section i, in the same order as m_panels and the "Panel_Section<i>" object names.
constexpr std::array<const char*, SectionCount> PanelCaptions{
    "One Shot", "Yearly", "Monthly", "Weekly", "Today", "Contacts", "Note", "To-Do", "Options"};
// The backgrounds a click on a preview steps through: section indexes, then
// the button face (-1).
const QList<int> TitleSteps{0, 1, 2, 3, 4, 5, 6, 7, 8, -1};
// Grid previews step only through sections 0, 1, 2, 3, 5 and 7 before the button face.
const QList<int> GridSteps{0, 1, 2, 3, 5, 7, -1};

// Turns a stored colour value into a QColor by writing it as colour text and parsing that back;
// when the text does not parse, the fallback is drawn instead.
QColor drawn(unsigned value, QColor fallback = Qt::black)
{
    const auto rgb = parseColourText(writeColour(value));
    return rgb ? QColor::fromRgb(QRgb(*rgb)) : fallback;
}

// An empty array when the file cannot be opened, so the text reader gets no lines rather than an
// error.
QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QComboBox* fontList(QWidget* parent, const char* name)
{
    auto* list = new QComboBox(parent);
    list->setObjectName(QLatin1String(name));
    // The name as the file gives it stays, installed or not.
    list->setEditable(true);
    // Typing a name does not add it to the list, so the list stays the installed families.
    list->setInsertPolicy(QComboBox::NoInsert);
    list->addItems(QFontDatabase::families());
    list->setMinimumContentsLength(14);
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    return list;
}

// QSpinBox clamps setValue into this range; setControls compares the result with the value asked
// for to find out-of-range sizes.
QSpinBox* sizeBox(QWidget* parent, const char* name, int low, int high)
{
    auto* box = new QSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(low, high);
    return box;
}

// The panel has no click handling of its own: callers install the dialog's event filter on it.
QFrame* colourPanel(QWidget* parent, const char* name)
{
    auto* panel = new QFrame(parent);
    panel->setObjectName(QLatin1String(name));
    panel->setFrameShape(QFrame::Box);
    panel->setMinimumSize(40, 22);
    panel->setCursor(Qt::PointingHandCursor);
    panel->setToolTip(QStringLiteral("Click to choose the color"));
    return panel;
}

QPushButton* button(QWidget* parent, const QString& caption, const char* name,
                    const QString& hint = QString())
{
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setToolTip(hint);
    // Keeps Enter from pressing whichever button has the focus, so it reaches "Apply and Close",
    // the only default button.
    b->setAutoDefault(false);
    return b;
}

} // namespace

TModThemeForm::TModThemeForm(QString themeFolder, QString themeName, store::Settings& settings,
                             platform::Prompter& prompter, platform::Desktop& desktop,
                             Hooks hooks, Shown shown, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_folder(std::move(themeFolder)),
      m_settings(settings), m_prompter(prompter), m_desktop(desktop), m_hooks(std::move(hooks)),
      m_shown(shown)
{
    setObjectName(QStringLiteral("TModThemeForm"));
    setModal(true);
    setWindowTitle(QStringLiteral("Modify theme - [") + themeName + u']');
    // The dialog frame takes the last section's colour, "Options", or light grey when that value
    // does not draw.
    const QColor frame = drawn(sectionColours()[SectionCount - 1], Qt::lightGray);

    const shared::ui::DialogParts parts = shared::ui::dressDialog(this, frame);
    QWidget* body = parts.body;
    auto* columns = new QHBoxLayout(body);
    auto* left = new QVBoxLayout;
    auto* right = new QVBoxLayout;
    columns->addLayout(left, 3);
    columns->addLayout(right, 2);

    auto* fonts = new QGroupBox(QStringLiteral("Fonts"), body);
    buildFontRows(fonts);
    left->addWidget(fonts);

    auto* colours = new QGroupBox(QStringLiteral("Colors"), body);
    auto* colourGrid = new QGridLayout(colours);
    for (int i = 0; i < SectionCount; ++i) {
        auto* panel = colourPanel(colours, "");
        panel->setObjectName(QStringLiteral("Panel_Section") + QString::number(i));
        // The caption ignores the mouse, so a click on the text reaches the panel and the event
        // filter sees the panel as the watched object.
        auto* caption = new QLabel(QLatin1String(PanelCaptions[i]), panel);
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(4, 1, 4, 1);
        row->addWidget(caption);
        panel->installEventFilter(this);
        m_panels[i] = panel;
        // Three panels to a row: section 5, for example, lands at row 1, column 2; row 3 is left
        // for the list buttons.
        colourGrid->addWidget(panel, i / 3, i % 3);
    }
    auto* save = button(colours, QStringLiteral("Save"), "SpeedButtonSalvaColori");
    auto* open = button(colours, QStringLiteral("Open"), "SpeedButtonApriColori");
    m_resetColours = button(colours, QStringLiteral("Reset Colors"), "SpeedButtonRestoreColor");
    colourGrid->addWidget(open, 3, 0);
    colourGrid->addWidget(save, 3, 1);
    colourGrid->addWidget(m_resetColours, 3, 2);
    left->addWidget(colours);

    auto* pictures = new QGroupBox(QStringLiteral("Pictures"), body);
    auto* pictureBox = new QVBoxLayout(pictures);
    m_pictures = new QListWidget(pictures);
    m_pictures->setObjectName(QStringLiteral("FileListBoxBitmap"));
    m_picture = new QLabel(pictures);
    m_picture->setObjectName(QStringLiteral("ImageBitmap"));
    m_picture->setAlignment(Qt::AlignCenter);
    m_picture->setMinimumHeight(48);
    m_picture->setToolTip(QStringLiteral("Double click to fit"));
    m_picture->installEventFilter(this);
    m_modifyPicture = button(pictures, QStringLiteral("Modify"), "SpeedButtonModifica");
    auto* update = button(pictures, QStringLiteral("Update"), "SpeedButtonAggiornaLista",
                          QStringLiteral("Update the list of themes"));
    auto* folder = button(pictures, QStringLiteral("Folder"), "SpeedButtonApriCartella",
                          QStringLiteral("Open the folder that contains the theme in use"));
    pictureBox->addWidget(m_pictures, 1);
    pictureBox->addWidget(m_picture);
    auto* pictureButtons = new QHBoxLayout;
    pictureButtons->addWidget(m_modifyPicture);
    pictureButtons->addWidget(update);
    pictureButtons->addWidget(folder);
    pictureBox->addLayout(pictureButtons);
    right->addWidget(pictures, 1);

    // The button row belongs to a widget that dressDialog made, so the new buttons are parented to
    // that widget.
    QWidget* buttons = parts.buttons->parentWidget();
    auto* hint = button(buttons, QStringLiteral("?"), "SpeedButtonHint", QStringLiteral("Hint"));
    m_resetFonts = button(buttons, QStringLiteral("Reset Font"), "SpeedButtonRestoreFont");
    auto* applyClose = button(buttons, QStringLiteral("Apply and Close"), "SpeedButtonApplica");
    applyClose->setDefault(true);
    parts.buttons->addWidget(hint);
    parts.buttons->addWidget(m_resetFonts);
    parts.buttons->addStretch(1);
    parts.buttons->addWidget(applyClose);

    connect(save, &QPushButton::clicked, this, [this] { m_hooks.saveColourList(); });
    // After the hook has stored the opened list, the panels are repainted from the settings and
    // the same colours are written into the theme's Colors.clr.
    connect(open, &QPushButton::clicked, this, [this] {
        m_hooks.openColourList();
        copySectionColours();
        writeSectionColours();
    });
    connect(m_resetColours, &QPushButton::clicked, this, &TModThemeForm::resetColours);
    connect(m_resetFonts, &QPushButton::clicked, this, &TModThemeForm::resetFonts);
    connect(applyClose, &QPushButton::clicked, this, &TModThemeForm::applyAndClose);
    connect(m_pictures, &QListWidget::currentRowChanged, this, &TModThemeForm::showPicture);
    // Both "Modify" and a double click edit the selected picture; with nothing selected they do
    // nothing.
    const auto editPicture = [this] {
        if (const QListWidgetItem* item = m_pictures->currentItem())
            m_hooks.editPicture(findInFolder(m_folder, item->text()));
    };
    connect(m_modifyPicture, &QPushButton::clicked, this, editPicture);
    connect(m_pictures, &QListWidget::itemDoubleClicked, this, editPicture);
    // Rescans the folder and dresses the window again, so pictures edited outside show both here
    // and on the window.
    connect(update, &QPushButton::clicked, this, [this] {
        refreshPictures();
        m_hooks.reapplyTheme();
    });
    connect(folder, &QPushButton::clicked, this, [this] { m_desktop.openPath(m_folder); });
    connect(hint, &QPushButton::clicked, this, [this] {
        m_prompter.tell(
            QStringLiteral("In this section you can customize the theme of the program."),
            platform::Prompter::Kind::Information);
    });

    const QString fontsPath = findInFolder(m_folder, QStringLiteral("Fonts.txt"));
    // A theme without Fonts.txt starts from the built-in lines, which then become the "file" text
    // that kept lines fall back to.
    loadWorkingCopy(fontsPath.isEmpty() ? defaultFontLines()
                                        : readTextLines(fileBytes(fontsPath)));
    // The window's own grid style and flags, not the file's, are what the
    // user sees now.
    m_fonts.gridStyle = m_shown.style;
    m_fonts.border = m_shown.border;
    m_fonts.defaultColours = m_shown.defaultColours;
    // The style now comes from the window, so its line is written from the list even when the
    // file's line did not read.
    m_keptLines.remove(StyleLine);
    setControls();
    // Each reset button works only when its ".def" file is in the theme folder.
    m_resetColours->setEnabled(!findInFolder(m_folder, QStringLiteral("Colors.def")).isEmpty());
    m_resetFonts->setEnabled(!findInFolder(m_folder, QStringLiteral("Fonts.def")).isEmpty());
    copySectionColours();
    refreshPictures();
    // The hook is checked for each field; without it the fields are left as they are.
    for (QWidget* field : std::initializer_list<QWidget*>{m_titleFont, m_titleSize, m_tabFont,
                                                          m_tabSize, m_gridFont, m_gridSize})
        if (m_hooks.watchField)
            m_hooks.watchField(field);

    // Scaling comes before placing, so the dialog is centred at its final size.
    shared::ui::scaleDialog(this, Designed, settings.scalePercent());
    shared::ui::placeOverParent(this);
}

void TModThemeForm::buildFontRows(QWidget* parent)
{
    // Title and tab sizes run from 8 to 20 points, grid sizes from 8 to 15; setControls and
    // styleChosen later raise the grid minimum.
    auto* grid = new QGridLayout(parent);
    m_titleFont = fontList(parent, "ComboBox_FontBarra");
    m_titleSize = sizeBox(parent, "SpinEditSizeBarra", 8, 20);
    m_titleColour = colourPanel(parent, "Panel_ColoreFontBarra");
    m_tabFont = fontList(parent, "ComboBox_FontTabs");
    m_tabSize = sizeBox(parent, "SpinEditSizeTabs", 8, 20);
    m_tabColour = colourPanel(parent, "Panel_ColoreFontTabs");
    m_gridFont = fontList(parent, "ComboBox_FontGriglie");
    m_gridSize = sizeBox(parent, "SpinEditSizeGriglie", 8, 15);
    m_gridColour = colourPanel(parent, "Panel_ColoreFontTGriglie");
    const std::array<const char*, 3> previews{" Title", " Sections", " Grid"};
    // Each row ties its three controls to its font line; the colour panel's line is reached
    // through pickTextColour in the event filter, not here.
    const std::array<std::tuple<QComboBox*, QSpinBox*, QFrame*, int>, 3> rows{{
        {m_titleFont, m_titleSize, m_titleColour, TitleFontLine},
        {m_tabFont, m_tabSize, m_tabColour, TabFontLine},
        {m_gridFont, m_gridSize, m_gridColour, GridFontLine},
    }};
    for (int r = 0; r < 3; ++r) {
        const auto& [font, size, colour, line] = rows[r];
        auto* preview = new QLabel(QLatin1String(previews[r]), parent);
        preview->setObjectName(QStringLiteral("Panel_Preview") + QString::number(r));
        preview->setMinimumWidth(90);
        preview->setCursor(Qt::PointingHandCursor);
        preview->installEventFilter(this);
        m_previews[r] = preview;
        grid->addWidget(preview, r, 0);
        grid->addWidget(font, r, 1);
        grid->addWidget(size, r, 2);
        grid->addWidget(colour, r, 3);
        colour->installEventFilter(this);
        connect(font, &QComboBox::currentTextChanged, this,
                [this, l = line] { fontsChanged(l); });
        connect(size, &QSpinBox::valueChanged, this, [this, l = line + 1] { fontsChanged(l); });
    }

    m_torment = button(parent, QStringLiteral("Torment"), "SpeedButtonTorment",
                       QStringLiteral("Tasks repeated every day from their date on"));
    m_autoDelete = button(parent, QStringLiteral("Delete"), "SpeedButtonAutoDelete",
                          QStringLiteral("Tasks deleted once past"));
    m_suspend = button(parent, QStringLiteral("Suspend"), "SpeedButtonSospeso",
                       QStringLiteral("Suspended tasks"));
    // Each button's text colour is the colour it picks, painted by paintColourControls.
    connect(m_torment, &QPushButton::clicked, this, [this] { pickTextColour(DailyRepeatLine); });
    connect(m_autoDelete, &QPushButton::clicked, this, [this] { pickTextColour(AutoDeleteLine); });
    connect(m_suspend, &QPushButton::clicked, this, [this] { pickTextColour(SuspendedLine); });
    m_style = new QComboBox(parent);
    m_style->setObjectName(QStringLiteral("ComboBoxGrigliaToday"));
    m_style->addItems({QStringLiteral("Classic"), QStringLiteral("Colored"),
                       QStringLiteral("Indicators")});
    // activated comes only from the user, so setControls setting the index does not count as a
    // change to the style line.
    connect(m_style, &QComboBox::activated, this, &TModThemeForm::styleChosen);
    m_border = new QCheckBox(QStringLiteral("Border"), parent);
    m_border->setObjectName(QStringLiteral("CheckBoxBorder"));
    m_defaultColours = new QCheckBox(QStringLiteral("Default colors"), parent);
    m_defaultColours->setObjectName(QStringLiteral("CheckBoxDefaultColors"));
    // toggled also fires when setControls checks the boxes; m_loading keeps those calls from
    // dropping kept lines.
    connect(m_border, &QCheckBox::toggled, this, [this] { fontsChanged(BorderLine); });
    connect(m_defaultColours, &QCheckBox::toggled, this,
            [this] { fontsChanged(DefaultColoursLine); });

    auto* tasks = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{m_torment, m_autoDelete, m_suspend})
        tasks->addWidget(w);
    grid->addLayout(tasks, 3, 0, 1, 4);
    auto* style = new QHBoxLayout;
    style->addWidget(m_style);
    style->addWidget(m_border);
    style->addWidget(m_defaultColours);
    grid->addLayout(style, 4, 0, 1, 4);
    grid->setColumnStretch(1, 1);
}

// Replaces the whole working copy: the lines that did not read become the kept set, and the user
// is told which they are.
void TModThemeForm::loadWorkingCopy(const QStringList& fileLines)
{
    m_fileLines = fileLines;
    m_fonts = readFontSettings(fileLines);
    m_keptLines = QSet<int>(m_fonts.badLines.cbegin(), m_fonts.badLines.cend());
    if (!m_fonts.badLines.isEmpty())
        m_prompter.tell(QStringLiteral("These lines do not read and keep their text until you "
                                       "change them: ") +
                            badLinesText(QStringLiteral("Fonts.txt"), m_fonts.badLines),
                        platform::Prompter::Kind::Warning);
}

void TModThemeForm::setControls()
{
    // setEditText, setValue and setChecked emit change signals; with m_loading set, fontsChanged
    // ignores them, so loading neither drops kept lines nor previews.
    m_loading = true;
    m_titleFont->setEditText(m_fonts.titleFont);
    m_tabFont->setEditText(m_fonts.tabFont);
    m_gridFont->setEditText(m_fonts.gridFont);
    // A file without a style reads as Colorate.
    const GridStyle style = m_fonts.gridStyle.value_or(GridStyle::Colorate);
    m_style->setCurrentIndex(int(style));
    m_gridSize->setMinimum(style == GridStyle::Indicatori ? 12 : 8);
    for (const auto& [box, value, line] :
         {std::tuple{m_titleSize, m_fonts.titleSize, TitleSizeLine},
          std::tuple{m_tabSize, m_fonts.tabSize, TabSizeLine},
          std::tuple{m_gridSize, m_fonts.gridSize, GridSizeLine}}) {
        box->setValue(value);
        // A size outside the box's range stays as the file has it.
        if (box->value() != value)
            m_keptLines.insert(line);
    }
    m_border->setChecked(m_fonts.border);
    m_defaultColours->setChecked(m_fonts.defaultColours);
    m_loading = false;
    // Runs after m_loading is cleared; it needs m_panels filled, which is why the constructor
    // calls setControls only after building them.
    paintColourControls();
}

void TModThemeForm::paintColourControls()
{
    shared::ui::paintPanel(m_titleColour, drawn(m_fonts.titleColour));
    shared::ui::paintPanel(m_tabColour, drawn(m_fonts.tabColour));
    shared::ui::paintPanel(m_gridColour, drawn(m_fonts.gridColour));
    for (const auto& [b, value] : {std::pair{m_torment, m_fonts.dailyRepeatColour},
                                   std::pair{m_autoDelete, m_fonts.autoDeleteColour},
                                   std::pair{m_suspend, m_fonts.suspendedColour}}) {
        QPalette palette = b->palette();
        palette.setColor(QPalette::ButtonText, drawn(value));
        b->setPalette(palette);
    }
    const SectionColours colours = sectionColours();
    // The fonts come from the controls, not from m_fonts, so previews follow edits that have not
    // been written yet; the title is drawn bold.
    const QFont fontOf[3] = {QFont(m_titleFont->currentText(), m_titleSize->value(), QFont::Bold),
                             QFont(m_tabFont->currentText(), m_tabSize->value()),
                             QFont(m_gridFont->currentText(), m_gridSize->value())};
    const unsigned textOf[3] = {m_fonts.titleColour, m_fonts.tabColour, m_fonts.gridColour};
    for (int r = 0; r < 3; ++r) {
        const QList<int>& steps = r == 2 ? GridSteps : TitleSteps;
        // The click count wraps over the step list: a title preview clicked nine times lands on
        // -1, the button face, and a grid preview at step 7 is back on section 0.
        const int section = steps.at(m_previewStep[r] % steps.size());
        const QColor background = section < 0 ? QApplication::palette().color(QPalette::Button)
                                              : drawn(colours[section]);
        m_previews[r]->setFont(fontOf[r]);
        shared::ui::paintPanel(m_previews[r], background, drawn(textOf[r]));
    }
    // The panel captions take the tab text colour, matching how the window draws its tab texts.
    for (QFrame* panel : m_panels) {
        if (auto* caption = panel->findChild<QLabel*>())
            shared::ui::paintPanel(caption, QColor(), drawn(m_fonts.tabColour));
    }
}

FontSettings TModThemeForm::controlled() const
{
    // Starting from m_fonts carries over the picked colours, which are stored there directly, and
    // every field without a control.
    FontSettings s = m_fonts;
    s.titleFont = m_titleFont->currentText().trimmed();
    s.titleSize = m_titleSize->value();
    s.tabFont = m_tabFont->currentText().trimmed();
    s.tabSize = m_tabSize->value();
    s.gridFont = m_gridFont->currentText().trimmed();
    s.gridSize = m_gridSize->value();
    // The list's order is taken as the enum's order: Classic, Colored, Indicators.
    s.gridStyle = static_cast<GridStyle>(m_style->currentIndex());
    s.border = m_border->isChecked();
    s.defaultColours = m_defaultColours->isChecked();
    return s;
}

QStringList TModThemeForm::editedLines() const
{
    QStringList lines = fontLinesOf(controlled());
    // Kept lines overwrite the freshly built text with the file's own, so a line that did not read
    // is written back unchanged.
    for (const int line : m_keptLines)
        lines[line] = lineAt(m_fileLines, line);
    return lines;
}

void TModThemeForm::fontsChanged(int line)
{
    // Calls that come from setControls filling the controls are ignored.
    if (m_loading)
        return;
    // Once a control changes, its line is written from the control, no longer kept from the file.
    m_keptLines.remove(line);
    paintColourControls();
    if (m_hooks.previewFonts)
        m_hooks.previewFonts(controlled());
}

void TModThemeForm::pickTextColour(int line)
{
    // Only the six colour lines have a target; any other line returns without a dialog.
    unsigned* target = nullptr;
    switch (line) {
    case TitleColourLine: target = &m_fonts.titleColour; break;
    case TabColourLine: target = &m_fonts.tabColour; break;
    case GridColourLine: target = &m_fonts.gridColour; break;
    case DailyRepeatLine: target = &m_fonts.dailyRepeatColour; break;
    case AutoDeleteLine: target = &m_fonts.autoDeleteColour; break;
    case SuspendedLine: target = &m_fonts.suspendedColour; break;
    default: return;
    }
    // The dialog starts from the current colour as plain 24-bit RGB, without alpha.
    const auto chosen = m_prompter.colour(drawn(*target).rgb() & 0xFFFFFF);
    if (!chosen)
        return;
    *target = readColour(colourText(*chosen)).value_or(*target);
    fontsChanged(line);
}

void TModThemeForm::styleChosen()
{
    // A picked style is always written from the list, even when the file's style line did not
    // read.
    m_keptLines.remove(StyleLine);
    const bool indicators = m_style->currentIndex() == int(GridStyle::Indicatori);
    // Indicators need room for the kind mark: grids from 12 points.
    m_gridSize->setMinimum(indicators ? 12 : 8);
    // Dropping the size line writes the clamped size rather than the file's.
    fontsChanged(GridSizeLine);
}

SectionColours TModThemeForm::sectionColours() const
{
    // Read from the settings on each call, so colours stored by the hooks show at once.
    return sectionColoursOf(m_settings.sectionColours());
}

void TModThemeForm::copySectionColours()
{
    const SectionColours colours = sectionColours();
    for (int i = 0; i < SectionCount; ++i)
        shared::ui::paintPanel(m_panels[i], drawn(colours[i]));
    paintColourControls();
}

void TModThemeForm::writeSectionColours()
{
    // An existing Colors.clr keeps the path findInFolder returns; otherwise the file is made in
    // the folder. A failed write leaves the settings as they are and only warns.
    const QString path = QDir(m_folder).filePath(QStringLiteral("Colors.clr"));
    const QString existing = findInFolder(m_folder, QStringLiteral("Colors.clr"));
    if (!saveColourList(existing.isEmpty() ? path : existing, sectionColours()))
        m_prompter.tell(QStringLiteral("I can not write Colors.clr in ") +
                            QDir::toNativeSeparators(m_folder),
                        platform::Prompter::Kind::Warning);
}

void TModThemeForm::resetColours()
{
    if (!m_prompter.ask(
            QStringLiteral("Do you want to restore the default set of colors of this theme?")))
        return;
    const ColourListOpened opened =
        openColourList(findInFolder(m_folder, QStringLiteral("Colors.def")));
    // When Colors.def does not open, the list's own warning is shown and nothing is stored or
    // written.
    if (!opened.colours) {
        m_prompter.tell(opened.warning, platform::Prompter::Kind::Warning);
        return;
    }
    m_hooks.storeColours(*opened.colours);
    writeSectionColours();
    copySectionColours();
}

void TModThemeForm::resetFonts()
{
    if (!m_prompter.ask(
            QStringLiteral("Do you want to restore the default character set of this theme?")))
        return;
    const QString defs = findInFolder(m_folder, QStringLiteral("Fonts.def"));
    if (defs.isEmpty())
        return;
    QStringList lines = readTextLines(fileBytes(defs));
    // Definitions of fewer than 24 lines are upgraded and cut to their first 26 lines before
    // writing.
    if (lines.size() < 24)
        lines = upgradeFontLines(lines).mid(0, 26);
    // QSaveFile replaces Fonts.txt only on commit, so a failed write leaves the old file and the
    // working copy untouched.
    QSaveFile file(QDir(m_folder).filePath(QStringLiteral("Fonts.txt")));
    const QByteArray bytes = textFileBytes(lines);
    if (!(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())) {
        m_prompter.tell(QStringLiteral("I can not write Fonts.txt"),
                        platform::Prompter::Kind::Warning);
        return;
    }
    // Reloads from the written lines: the kept set becomes the definitions' bad lines, and style
    // and flags come from the file, not from the window.
    loadWorkingCopy(lines);
    setControls();
    if (m_hooks.previewFonts)
        m_hooks.previewFonts(controlled());
}

void TModThemeForm::refreshPictures()
{
    // The selection is kept by name across the rescan; when that name is gone, the first picture
    // is selected.
    const QString keep = m_pictures->currentItem() ? m_pictures->currentItem()->text() : QString();
    m_pictures->clear();
    // Only "*.bmp" files, sorted by name without regard to case.
    m_pictures->addItems(QDir(m_folder).entryList({QStringLiteral("*.bmp")}, QDir::Files,
                                                  QDir::Name | QDir::IgnoreCase));
    const auto found = m_pictures->findItems(keep, Qt::MatchExactly);
    if (!found.isEmpty())
        m_pictures->setCurrentItem(found.first());
    else if (m_pictures->count() > 0)
        m_pictures->setCurrentRow(0);
    // With no pictures there is nothing to edit, so "Modify" is disabled.
    m_modifyPicture->setEnabled(m_pictures->count() > 0);
    // Called directly, since the selected row may not change and then currentRowChanged does not
    // fire.
    showPicture();
}

void TModThemeForm::showPicture()
{
    const QListWidgetItem* item = m_pictures->currentItem();
    m_modifyPicture->setText(item ? QStringLiteral("Modify ") + item->text()
                                  : QStringLiteral("Modify"));
    const QImage picture =
        item ? readThemePicture(QDir(m_folder).filePath(item->text()), nullptr) : QImage();
    // A picture that does not read clears the label instead of leaving the previous one.
    m_picture->setPixmap(picture.isNull() ? QPixmap() : QPixmap::fromImage(picture));
}

void TModThemeForm::applyAndClose()
{
    // Runs once: a second close, such as Escape after the button, writes nothing more.
    if (m_closing)
        return;
    m_closing = true;
    const QString existing = findInFolder(m_folder, QStringLiteral("Fonts.txt"));
    // An existing Fonts.txt keeps the path findInFolder returns; otherwise the file is made in the
    // folder.
    QSaveFile file(existing.isEmpty() ? QDir(m_folder).filePath(QStringLiteral("Fonts.txt"))
                                      : existing);
    const QByteArray bytes = textFileBytes(editedLines());
    if (!(file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit()))
        m_prompter.tell(QStringLiteral("I can not write Fonts.txt in ") +
                            QDir::toNativeSeparators(m_folder) +
                            QStringLiteral(": the theme stays as it was."),
                        platform::Prompter::Kind::Warning);
    // The dialog closes even when the write failed; the warning said the theme stays as it was.
    accept();
}

void TModThemeForm::reject()
{
    // Escape and the frame's close behave as "Apply and Close".
    applyAndClose();
}

bool TModThemeForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < SectionCount; ++i) {
            // A section panel click lets the window choose and store the colour, then repaints and
            // writes Colors.clr; the release is consumed.
            if (watched == m_panels[i]) {
                m_hooks.chooseSectionColour(i);
                copySectionColours();
                writeSectionColours();
                return true;
            }
        }
        for (int r = 0; r < 3; ++r) {
            if (watched == m_previews[r]) {
                // Each click moves that preview one background on; paintColourControls wraps the
                // count.
                ++m_previewStep[r];
                paintColourControls();
                return true;
            }
        }
        // Colour panel clicks open the dialog but are not consumed, so the release also reaches
        // the base filter.
        if (watched == m_titleColour)
            pickTextColour(TitleColourLine);
        else if (watched == m_tabColour)
            pickTextColour(TabColourLine);
        else if (watched == m_gridColour)
            pickTextColour(GridColourLine);
    }
    if (event->type() == QEvent::MouseButtonDblClick && watched == m_picture) {
        // A double click switches the picture between its own size and fitting the label.
        m_picture->setScaledContents(!m_picture->hasScaledContents());
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

} // namespace themes::ui
