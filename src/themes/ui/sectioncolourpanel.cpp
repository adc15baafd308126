/*
 * Builds the section colours tab: nine clickable framed panels in a three-column grid, each with a
 * caption and a pick button, plus open, save and restore buttons and the grid-style list. Colours
 * are always read from the settings through current(), and each change goes through store(), which
 * saves the texts, reloads the settings and emits coloursChanged. showColours repaints the panels
 * once at construction and on every settings load. A click reaches chooseColour from a pick button
 * or from eventFilter on the panel frame. m_readOnly blocks changes, while saving a list still
 * works.
 */
#include "sectioncolourpanel.h"

#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "shared/appstate.h"
#include "shared/ui/dialogframe.h"
#include "store/settings.h"
#include "themes/colourtext.h"
#include "themes/sectioncolours.h"

#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStandardPaths>
#include <QToolButton>
#include <QVBoxLayout>

namespace themes::ui {
namespace {

struct PanelName
{
    const char* objectName;
    const char* caption;
};

// Entry i belongs to section i of SectionColours, so panel i shows and sets colour i.
constexpr std::array<PanelName, SectionCount> Panels{{
    {"Panel_ShotColor", "Giornalieri"},
    {"Panel_YearColor", "Annuali"},
    {"Panel_MonthColor", "Mensili"},
    {"Panel_WeekColor", "Settimanali"},
    {"Panel_TodayColor", "Impegni"},
    {"Panel_ContactColor", "Contatti"},
    {"Panel_NotesColor", "Note"},
    {"Panel_TodoColor", "Lista"},
    {"Panel_UserColor", "Opzioni"},
}};

const QString ListFilter = QStringLiteral("Color list (*.clr)");

QColor drawn(unsigned value)
{
    // The value goes to text and back to RGB; a value whose text parseColourText cannot read is
    // drawn light grey.
    return QColor::fromRgb(QRgb(parseColourText(writeColour(value)).value_or(0xD0D0D0)));
}

} // namespace

SectionColourPanel::SectionColourPanel(store::Settings& settings, platform::Prompter& prompter,
                                       const shared::AppState& state, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_prompter(prompter), m_state(state)
{
    setObjectName(QStringLiteral("TabSheetColori"));
    auto* colours = new QGroupBox(QStringLiteral("Colori delle sezioni"), this);
    auto* grid = new QGridLayout(colours);
    for (int i = 0; i < SectionCount; ++i) {
        auto* panel = new QFrame(colours);
        panel->setObjectName(QLatin1String(Panels[i].objectName));
        panel->setFrameShape(QFrame::Box);
        panel->setMinimumSize(110, 34);
        panel->setCursor(Qt::PointingHandCursor);
        panel->installEventFilter(this);
        auto* row = new QHBoxLayout(panel);
        row->setContentsMargins(6, 2, 2, 2);
        auto* caption = new QLabel(QLatin1String(Panels[i].caption), panel);
        // The caption passes mouse events through, so a click on its text reaches the frame and
        // its event filter.
        caption->setAttribute(Qt::WA_TransparentForMouseEvents);
        auto* pick = new QToolButton(panel);
        // mid(6) drops the "Panel_" prefix: "Panel_ShotColor" names its button "ShotColorButton".
        pick->setObjectName(QLatin1String(Panels[i].objectName).mid(6) + QStringLiteral("Button"));
        pick->setText(QStringLiteral("..."));
        pick->setToolTip(QStringLiteral("Choose the color of this section"));
        connect(pick, &QToolButton::clicked, this, [this, i] { chooseColour(i); });
        row->addWidget(caption, 1);
        row->addWidget(pick);
        m_panels[i] = panel;
        m_captions[i] = caption;
        // i / 3 and i % 3 give three rows of three, e.g. section 5 lands at row 1, column 2.
        grid->addWidget(panel, i / 3, i % 3);
    }

    auto* open = new QPushButton(QStringLiteral("Apri"), this);
    open->setObjectName(QStringLiteral("SpeedButtonApriColori"));
    open->setToolTip(QStringLiteral("Apre una combinazione di colori"));
    auto* save = new QPushButton(QStringLiteral("Salva"), this);
    save->setObjectName(QStringLiteral("SpeedButtonSalvaColori"));
    save->setToolTip(
        QStringLiteral("Salva in un file la combinazione di colori che ho in questo momento"));
    auto* base = new QPushButton(QStringLiteral("Base"), this);
    base->setObjectName(QStringLiteral("SpeedButtonRestoreColor"));
    base->setToolTip(
        QStringLiteral("Premi questo bottone quando hai nostalgia del mio classico look"));
    connect(open, &QPushButton::clicked, this, &SectionColourPanel::openList);
    connect(save, &QPushButton::clicked, this, &SectionColourPanel::saveList);
    connect(base, &QPushButton::clicked, this, &SectionColourPanel::restoreDefaults);

    m_style = new QComboBox(this);
    m_style->setObjectName(QStringLiteral("ComboBox_Stile"));
    m_style->setToolTip(QStringLiteral("How the lists are painted"));
    // Items are added in GridStyle declaration order, so a combo index matches the enum's
    // position.
    for (const GridStyle style :
         {GridStyle::Colorate, GridStyle::Coloratissime, GridStyle::Indicatori})
        m_style->addItem(gridStyleWord(style));
    // activated fires only for a user's choice, not when the index is set from code.
    connect(m_style, &QComboBox::activated, this, &SectionColourPanel::gridStyleChosen);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(open);
    buttons->addWidget(save);
    buttons->addWidget(base);
    buttons->addStretch(1);
    buttons->addWidget(new QLabel(QStringLiteral("Griglie"), this));
    buttons->addWidget(m_style);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(colours);
    layout->addLayout(buttons);
    layout->addStretch(1);

    connect(&m_settings, &store::Settings::loaded, this, &SectionColourPanel::showColours);
    showColours();
}

SectionColours SectionColourPanel::current() const
{
    return sectionColoursOf(m_settings.sectionColours());
}

void SectionColourPanel::showColours()
{
    const SectionColours colours = current();
    for (int i = 0; i < SectionCount; ++i)
        shared::ui::paintPanel(m_panels[i], drawn(colours[i]));
}

void SectionColourPanel::setCaptionColour(const QColor& colour)
{
    for (QLabel* caption : m_captions)
        shared::ui::paintPanel(caption, QColor(), colour);
}

void SectionColourPanel::store(const SectionColours& colours, int section)
{
    // Reloading after the save keeps current() in step with what was stored; section is the
    // changed index, or -1 when all may have changed.
    m_settings.saveSectionColours(sectionColourTexts(colours));
    m_settings.load();
    emit coloursChanged(section);
}

void SectionColourPanel::chooseColour(int section)
{
    // The range check also covers calls from outside the panel loop.
    if (m_readOnly || section < 0 || section >= SectionCount)
        return;
    SectionColours colours = current();
    // The dialog starts at the section's RGB, or white 0xFFFFFF when its text does not parse.
    const unsigned initial = parseColourText(writeColour(colours[section])).value_or(0xFFFFFF);
    const auto chosen = m_prompter.colour(initial);
    if (!chosen)
        return;
    // A chosen colour whose text readColour rejects keeps the old value, yet store still runs and
    // signals the change.
    colours[section] = readColour(colourText(*chosen)).value_or(colours[section]);
    store(colours, section);
}

void SectionColourPanel::restoreDefaults()
{
    if (m_readOnly || !m_prompter.ask(QStringLiteral("Restore default look?")))
        return;
    // -1 because every section may change at once.
    store(defaultSectionColours(), -1);
}

void SectionColourPanel::saveList()
{
    const QString folder = colourListFolder(m_state.programFolder, m_state.archiveFolder);
    const std::optional<platform::SaveChoice> file =
        platform::chooseSaveFile(m_prompter, {.title = QStringLiteral("Save color list"),
                                              .proposedPath = QDir(folder).filePath(QString()),
                                              .filters = ListFilter});
    if (!file)
        return;
    if (!saveColourList(file->path, current()))
        m_prompter.tell(QStringLiteral("I can not write ") + QFileInfo(file->path).fileName() +
                            u'.',
                        platform::Prompter::Kind::Warning);
}

void SectionColourPanel::openList()
{
    if (m_readOnly)
        return;
    // Opening falls back to the desktop, while saving falls back to the archive folder.
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    const QString path =
        m_prompter.openFileName(QStringLiteral("Open color list"),
                                colourListFolder(m_state.programFolder, desktop), ListFilter);
    if (path.isEmpty())
        return;
    const ColourListOpened opened = openColourList(path);
    // A list with any bad line changes nothing; only the warning is shown.
    if (!opened.colours) {
        m_prompter.tell(opened.warning, platform::Prompter::Kind::Warning);
        return;
    }
    store(*opened.colours, -1);
}

bool SectionColourPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        for (int i = 0; i < SectionCount; ++i) {
            // Only the nine panel frames count; clicks on other watched objects fall through.
            if (watched == m_panels[i]) {
                chooseColour(i);
                // Returning true consumes the release so nothing else handles that click.
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace themes::ui
