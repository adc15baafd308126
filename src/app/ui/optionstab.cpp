/*
 * Builds the Options tab as a stack. Page 0 is a sub-tab widget that holds the general options
 * page, and page 1 is the SpecialPanel. Most buttons only emit request signals for the main window
 * to act on. Check boxes and format lists call saveAndReload, which merges their states with the
 * panel's into one OptionValues, saves it and reloads the settings. The settings' loaded signal
 * drives applySettings back over the controls. A button whose signal has no receiver is disabled,
 * and this is checked again on each applySettings and each show.
 */
#include "app/ui/optionstab.h"

#include "app/ui/advancedpanel.h"
#include "app/ui/interchangebox.h"
#include "platform/clock.h"
#include "platform/prompter.h"
#include "shared/appstate.h"
#include "shared/ui/sectionpalette.h"
#include "store/settings.h"
#include "themes/colourtext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMetaMethod>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace app::ui {

namespace {

// Default restores this size. setWindowSize disables that button while the window is 670 x 592 and
// not maximized.
const QSize defaultWindowSize(670, 592);

// Sets the object name so the widget can be found by name, and sets the tooltip only when a hint
// is given. It returns the same pointer with its own type, so construction and naming fit in one
// expression.
template <typename W>
W* named(W* widget, const QString& objectName, const QString& hint = QString())
{
    widget->setObjectName(objectName);
    if (!hint.isEmpty())
        widget->setToolTip(hint);
    return widget;
}

QPushButton* button(QWidget* parent, const QString& caption, const QString& objectName,
                    const QString& hint)
{
    return named(new QPushButton(caption, parent), objectName, hint);
}

QCheckBox* checkBox(QWidget* parent, const QString& caption, const QString& objectName,
                    const QString& hint)
{
    return named(new QCheckBox(caption, parent), objectName, hint);
}

// The boxes of a settings page sit close together, so that the page fits the
// recommended window size; a smaller window scrolls the page rather than
// squeezing its buttons over their captions.
QWidget* scrollable(QWidget* page)
{
    // Only group boxes that already have a layout are tightened, so this must run after the page's
    // boxes are built.
    for (QGroupBox* box : page->findChildren<QGroupBox*>()) {
        if (QLayout* layout = box->layout()) {
            layout->setContentsMargins(6, 2, 6, 4);
            layout->setSpacing(3);
        }
    }
    // The area is created without a parent. setWidget moves the page into it, and the caller's
    // addTab then takes over the area.
    auto* area = new QScrollArea;
    area->setObjectName(page->objectName() + QStringLiteral("_Scroll"));
    area->setFrameShape(QFrame::NoFrame);
    // A resizable widget follows the area's width; with the horizontal bar off, a narrow window
    // scrolls the page only vertically.
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(page);
    // Both backgrounds stay unfilled so that the section colour applySettings puts on the tab
    // shows through the page.
    area->viewport()->setAutoFillBackground(false);
    page->setAutoFillBackground(false);
    return area;
}

} // namespace

// The special panel shares the stack with the sub-tabs, so opening it covers all the option pages
// instead of adding a tab, and its closed signal returns to index 0. Connecting loaded to
// applySettings lets each reload refresh the controls. setWindowSize comes last because m_fix and
// m_defaultSize are created inside buildOptionsPage.
OptionsTab::OptionsTab(store::Settings& settings, shared::Services& services, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_services(services)
{
    setObjectName(QStringLiteral("TabSheetSetup"));
    m_pages = new QStackedWidget(this);
    m_subTabs = new QTabWidget(m_pages);
    m_subTabs->setObjectName(QStringLiteral("PageControlOpzioni"));
    m_subTabs->setDocumentMode(true);
    m_subTabs->addTab(scrollable(buildOptionsPage()), QStringLiteral("Opzioni"));
    m_pages->addWidget(m_subTabs);
    m_special = new SpecialPanel(settings, services.prompter, m_pages);
    m_pages->addWidget(m_special);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_pages);

    connect(m_special, &SpecialPanel::optionsChanged, this, &OptionsTab::saveAndReload);
    connect(m_special, &SpecialPanel::closed, this, [this] { m_pages->setCurrentIndex(0); });
    connect(&m_settings, &store::Settings::loaded, this, &OptionsTab::applySettings);
    setWindowSize(defaultWindowSize, false);
}

QWidget* OptionsTab::buildOptionsPage()
{
    auto* page = new QWidget(this);
    page->setObjectName(QStringLiteral("Panel_Options"));

    // applySettings hides this button when the hide-tips setting is on.
    m_hint =
        named(new QToolButton(page), QStringLiteral("SpeedButtonHint"), QStringLiteral("Hint"));
    m_hint->setText(QStringLiteral("?"));
    m_help = named(new QToolButton(page), QStringLiteral("SpeedButtonHelpOnLine"),
                   QStringLiteral("Link to online help"));
    m_help->setText(QStringLiteral("Help"));
    m_social = named(new QToolButton(page), QStringLiteral("SpeedButtonFB"),
                     QStringLiteral("Follow me on Facebook to not miss any updates!"));
    m_social->setText(QStringLiteral("f"));
    connect(m_social, &QToolButton::clicked, this, &OptionsTab::socialPageRequested);
    connect(m_hint, &QToolButton::clicked, this, [this] {
        m_services.prompter.tell(QStringLiteral("A lot of settings."),
                                 platform::Prompter::Kind::Information);
    });
    connect(m_help, &QToolButton::clicked, this, &OptionsTab::onlineHelpRequested);

    auto* caption = new QLabel(QStringLiteral("Archive folder:"), page);
    // A QLabel has no click signal, so the event filter installed here turns a double-click on the
    // path into openArchiveFolderRequested.
    m_folder = named(new QLabel(page), QStringLiteral("Label_Archives_Folder"));
    m_folder->setTextInteractionFlags(Qt::NoTextInteraction);
    m_folder->setMinimumWidth(1); // a long path must not widen the tab
    m_folder->installEventFilter(this);

    // Rows 0 to 2 pair the small boxes in two columns. Formats and the exchange box span both
    // columns. The stretch on row 5 pushes the folder line to the bottom in row 6, and column 0
    // gets three parts of spare width to column 1's two.
    auto* grid = new QGridLayout(page);
    grid->setContentsMargins(6, 6, 6, 6);
    grid->setSpacing(6);
    grid->addWidget(buildStartup(page), 0, 0);
    grid->addWidget(buildTheme(page), 0, 1);
    grid->addWidget(buildArchive(page), 1, 0);
    grid->addWidget(buildFormSize(page), 1, 1);
    grid->addWidget(buildAlarm(page), 2, 0);
    grid->addWidget(buildMiscellanea(page), 2, 1);
    grid->addWidget(buildFormats(page), 3, 0, 1, 2);
    m_interchange = new InterchangeBox(page);
    grid->addWidget(m_interchange, 4, 0, 1, 2);
    grid->setRowStretch(5, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(caption);
    bottom->addWidget(m_folder, 1);
    bottom->addWidget(m_hint);
    bottom->addWidget(m_help);
    bottom->addWidget(m_social);
    grid->addLayout(bottom, 6, 0, 1, 2);
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 2);
    return page;
}

QWidget* OptionsTab::buildStartup(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Startup"), parent);
    m_autostart = checkBox(box, QStringLiteral("Autostart"), QStringLiteral("CheckBoxAutostart"),
                           QStringLiteral("Check this box if you want Corvandine to start when "
                                          "Windows starts. "));
    m_minimized =
        checkBox(box, QStringLiteral("Start minimized"), QStringLiteral("CheckBoxMinimized"),
                 QStringLiteral("Check this box if you want Corvandine to start "
                                "minimized.  "));
    m_autorun = button(box, QStringLiteral("Autorun.inf"), QStringLiteral("SpeedButtonAutorun"),
                       QStringLiteral("Creates and deletes the file that allows my startup from "
                                      "removable media"));
    m_desktopLink =
        button(box, QStringLiteral("Link to Desktop"), QStringLiteral("SpeedButtonDesktopLink"),
               QStringLiteral("Create a shortcut on the Desktop"));

    // The save comes before the emit, so a receiver of autostartChanged finds the new value
    // already stored.
    connect(m_autostart, &QCheckBox::clicked, this, [this](bool on) {
        saveAndReload();
        emit autostartChanged(on);
    });
    // The check boxes use clicked, which setChecked does not emit, so applySettings can set them
    // after a reload without starting another save and reload.
    connect(m_minimized, &QCheckBox::clicked, this, &OptionsTab::saveAndReload);
    connect(m_autorun, &QPushButton::clicked, this, &OptionsTab::autorunRequested);
    connect(m_desktopLink, &QPushButton::clicked, this, &OptionsTab::desktopLinkRequested);

    auto* grid = new QGridLayout(box);
    grid->addWidget(m_autostart, 0, 0);
    grid->addWidget(m_minimized, 1, 0);
    grid->addWidget(m_autorun, 0, 1);
    grid->addWidget(m_desktopLink, 1, 1);
    return box;
}

QWidget* OptionsTab::buildTheme(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Theme"), parent);
    m_themeChange = button(box, QStringLiteral("Change"), QStringLiteral("SpeedButtonCambiaTema"),
                           QStringLiteral("Allows you to select, import, and delete the graphic "
                                          "themes of the program"));
    m_themeModify = button(box, QStringLiteral("Modify"), QStringLiteral("SpeedButtonModificaTema"),
                           QStringLiteral("Allows you to make changes to fonts, graphics and "
                                          "colors of the theme in use"));
    auto* name = named(new QLabel(QStringLiteral("Theme [default]"), box),
                       QStringLiteral("Label_NomeTema"));
    name->setMinimumWidth(1);
    connect(m_themeChange, &QPushButton::clicked, this, &OptionsTab::themeChooserRequested);
    connect(m_themeModify, &QPushButton::clicked, this, &OptionsTab::themeEditorRequested);
    auto* layout = new QGridLayout(box);
    layout->addWidget(name, 0, 0, 1, 2);
    layout->addWidget(m_themeChange, 1, 0);
    layout->addWidget(m_themeModify, 1, 1);
    return box;
}

QWidget* OptionsTab::buildArchive(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Archive"), parent);
    // These four buttons are locals, not members, so refreshPendingButtons never disables them.
    auto* backup = button(box, QStringLiteral("Backup"), QStringLiteral("SpeedButtonExport"),
                          QStringLiteral("I'll make a folder that contains the backup of your "
                                         "entries"));
    auto* restore = button(box, QStringLiteral("Restore"), QStringLiteral("SpeedButtonImport"),
                           QStringLiteral("I'll restore your entries from a backup folder"));
    auto* change = button(box, QStringLiteral("Change"), QStringLiteral("SpeedButton_unico"),
                          QStringLiteral("I can use another archives folder for me or to share "
                                         "archives in LAN"));
    auto* automatic = button(box, QStringLiteral("Auto"), QStringLiteral("SpeedButton_Multi"),
                             QStringLiteral("I'll back to use the defoult archives folder for "
                                            "this profile"));
    connect(backup, &QPushButton::clicked, this, &OptionsTab::backupRequested);
    connect(restore, &QPushButton::clicked, this, &OptionsTab::restoreRequested);
    connect(change, &QPushButton::clicked, this, &OptionsTab::changeFolderRequested);
    connect(automatic, &QPushButton::clicked, this, &OptionsTab::defaultFolderRequested);
    auto* grid = new QGridLayout(box);
    grid->addWidget(backup, 0, 0);
    grid->addWidget(restore, 0, 1);
    grid->addWidget(change, 1, 0);
    grid->addWidget(automatic, 1, 1);
    return box;
}

QWidget* OptionsTab::buildAlarm(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Alarm"), parent);
    m_timeCheck = checkBox(box, QStringLiteral("Time alarm"), QStringLiteral("CheckBoxTimeCheck"),
                           QStringLiteral("You get an alarm at right time"));
    m_popup = checkBox(box, QStringLiteral("Pop-up!"), QStringLiteral("CheckBoxPopup"),
                       QStringLiteral("Click this box if you want Corvandine to pop a window "
                                      "informing you of appointments.  "));
    m_sound = checkBox(box, QStringLiteral("Sound alarm"), QStringLiteral("CheckBox_Soundon"),
                       QStringLiteral("Click this box if you want Corvandine to make a sound for "
                                      "incoming appointments.  "));
    m_chooseSound = button(box, QStringLiteral("Choose"), QStringLiteral("SpeedButtonSound"),
                           QStringLiteral("Click this button to select the sound effect of the "
                                          "alarm.  "));
    m_playSound =
        button(box, QStringLiteral("Play sound"), QStringLiteral("SpeedButtonCambiaSuono"),
               QStringLiteral("Click this button to test the sound effect you have "
                              "chosen.  "));
    m_systemSound = button(box, QStringLiteral("Windows"), QStringLiteral("SpeedButtonWinSound"),
                           QStringLiteral("Click this button to set the sound to the same used by "
                                          "Windows for new mail notification.  "));
    m_soundName = named(new QLabel(box), QStringLiteral("Label_SoundName"));
    m_soundName->setMinimumWidth(1);
    m_downloadAlarms = named(new QToolButton(box), QStringLiteral("SpeedButtonDownloadAlarms"),
                             QStringLiteral("Download alarms from Corvandine Organizer website"));
    m_downloadAlarms->setText(QStringLiteral("www"));
    connect(m_downloadAlarms, &QToolButton::clicked, this, &OptionsTab::downloadAlarmsRequested);

    connect(m_timeCheck, &QCheckBox::clicked, this, &OptionsTab::saveAndReload);
    connect(m_popup, &QCheckBox::clicked, this, &OptionsTab::saveAndReload);
    connect(m_sound, &QCheckBox::clicked, this, &OptionsTab::saveAndReload);
    connect(m_chooseSound, &QPushButton::clicked, this, &OptionsTab::chooseSoundRequested);
    connect(m_playSound, &QPushButton::clicked, this, &OptionsTab::playSoundRequested);
    connect(m_systemSound, &QPushButton::clicked, this, &OptionsTab::systemSoundRequested);

    auto* grid = new QGridLayout(box);
    grid->addWidget(m_timeCheck, 0, 0);
    grid->addWidget(m_popup, 0, 1);
    grid->addWidget(m_sound, 0, 2);
    grid->addWidget(m_chooseSound, 1, 0);
    grid->addWidget(m_playSound, 1, 1);
    grid->addWidget(m_systemSound, 1, 2);
    grid->addWidget(m_soundName, 2, 0, 1, 2);
    grid->addWidget(m_downloadAlarms, 2, 2, Qt::AlignRight);
    return box;
}

QWidget* OptionsTab::buildFormats(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Formats"), parent);
    m_shotFormat = named(new QComboBox(box), QStringLiteral("ComboBox_FormatoDataShot"),
                         QStringLiteral("Change the formatting style for the dates on the One "
                                        "Shot tab.  "));
    // The entries come from Settings, so the index saved by saveAndReload matches the same order
    // when applySettings restores it.
    m_shotFormat->addItems(store::Settings::oneShotDateFormats());
    m_yearFormat = named(new QComboBox(box), QStringLiteral("ComboBox_FormatoDataYear"),
                         QStringLiteral("Change the formatting style for the dates on the Yearly "
                                        "tab. "));
    m_yearFormat->addItems(store::Settings::yearlyDateFormats());
    m_shotSample = named(new QLabel(box), QStringLiteral("Label_DataShotSample"));
    m_yearSample = named(new QLabel(box), QStringLiteral("Label_DataYearSample"));

    // activated fires only on a user's choice, not on setCurrentIndex, so applySettings does not
    // save again. The format signal follows the save, so its receivers read the new format.
    connect(m_shotFormat, &QComboBox::activated, this, [this] {
        saveAndReload();
        emit oneShotFormatChanged();
    });
    connect(m_yearFormat, &QComboBox::activated, this, [this] {
        saveAndReload();
        emit yearlyFormatChanged();
    });

    auto* grid = new QGridLayout(box);
    grid->addWidget(new QLabel(QStringLiteral("One Shot tasks date format"), box), 0, 0);
    grid->addWidget(m_shotFormat, 0, 1);
    grid->addWidget(m_shotSample, 0, 2);
    grid->addWidget(new QLabel(QStringLiteral("Yearly tasks date format"), box), 1, 0);
    grid->addWidget(m_yearFormat, 1, 1);
    grid->addWidget(m_yearSample, 1, 2);
    grid->setColumnStretch(2, 1);
    return box;
}

QWidget* OptionsTab::buildFormSize(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Form size"), parent);
    m_defaultSize = button(box, QStringLiteral("Default"), QStringLiteral("SpeedButtonDefaultSize"),
                           QStringLiteral("Click this button to set the default resolution. "));
    // The caption is left empty here; setWindowSize fills it with the current size, for example
    // "Fix 800 x 600".
    m_fix = button(box, QString(), QStringLiteral("SpeedButtonFix"),
                   QStringLiteral("Click this button to specify the resolution Corvandine "
                                  "Oganizer will use. "));
    connect(m_defaultSize, &QPushButton::clicked, this, &OptionsTab::defaultSizeRequested);
    connect(m_fix, &QPushButton::clicked, this, &OptionsTab::fixSizeRequested);
    auto* layout = new QVBoxLayout(box);
    layout->addWidget(m_defaultSize);
    layout->addWidget(m_fix);
    return box;
}

QWidget* OptionsTab::buildMiscellanea(QWidget* parent)
{
    auto* box = new QGroupBox(QStringLiteral("Miscellanea"), parent);
    auto* special =
        button(box, QStringLiteral("Open special menu"), QStringLiteral("SpeedButton_VaiSpeciale"),
               QStringLiteral("Permette l'accesso al menu speciale"));
    m_visibleTabs = button(box, QStringLiteral("Visible tabs"), QStringLiteral("SpeedButtonTabs"),
                           QStringLiteral("Allows you to choose the visible sections of the "
                                          "program"));
    m_scale = named(new QComboBox(box), QStringLiteral("ComboBoxScala"),
                    QStringLiteral("Extend the size of the input windows"));
    m_scale->addItems(store::Settings::scaleEntries());

    connect(special, &QPushButton::clicked, this, &OptionsTab::openSpecialPanel);
    connect(m_visibleTabs, &QPushButton::clicked, this, &OptionsTab::visibleTabsRequested);
    // The scale goes straight to the settings through writeScaleIndex and does not pass through
    // saveAndReload.
    connect(m_scale, &QComboBox::activated, this,
            [this](int index) { m_settings.writeScaleIndex(index); });

    auto* grid = new QGridLayout(box);
    grid->addWidget(special, 0, 0, 1, 3);
    grid->addWidget(m_visibleTabs, 1, 0, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("Stretch windows"), box), 2, 0);
    grid->addWidget(m_scale, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("%"), box), 2, 2);
    return box;
}

void OptionsTab::addPage(QWidget* page, const QString& caption)
{
    m_subTabs->addTab(page, caption);
}

bool OptionsTab::specialPanelShown() const
{
    return m_pages->currentWidget() == m_special;
}

// The panel is shown before it is made current because closePanel hides it.
void OptionsTab::openSpecialPanel()
{
    m_special->show();
    m_pages->setCurrentWidget(m_special);
}

// Goes through the panel's own close, which confirms a newly typed password before hiding. If the
// panel then emits closed, the constructor's connection returns the stack to the options page.
void OptionsTab::closeSpecialPanel()
{
    m_special->closePanel();
}

// The tooltip repeats the full path because the label can shrink to a width of 1 and cut it off.
void OptionsTab::setArchiveFolder(const QString& folder)
{
    m_folder->setText(folder);
    m_folder->setToolTip(folder);
}

// Default is enabled only when the size differs from 670 x 592 and the window is not maximized.
// For example, 800 x 600 unmaximized enables it, while 670 x 592, or any maximized size, disables
// it.
void OptionsTab::setWindowSize(const QSize& size, bool maximized)
{
    m_fix->setText(QStringLiteral("Fix ") + QString::number(size.width()) + QStringLiteral(" x ") +
                   QString::number(size.height()));
    m_defaultSize->setEnabled(size != defaultWindowSize && !maximized);
}

void OptionsTab::setAutostartTicked(bool on)
{
    m_autostart->setChecked(on);
    saveAndReload();
}

// Starts from the loaded options, so fields this tab does not own keep their values. It then lays
// this tab's controls over them, followed by the special panel's fields. After saving, it reloads
// the settings so the program reads what was stored.
void OptionsTab::saveAndReload()
{
    store::OptionValues v = m_settings.currentOptions();
    v.autostart = m_autostart->isChecked();
    v.minimized = m_minimized->isChecked();
    v.soundAlarm = m_sound->isChecked();
    v.popup = m_popup->isChecked();
    v.timeCheck = m_timeCheck->isChecked();
    // A list with no selection (index -1) keeps the stored format text and index instead of
    // writing an empty one.
    if (m_shotFormat->currentIndex() >= 0) {
        v.dataShot = m_shotFormat->currentText();
        v.dataShotIndex = m_shotFormat->currentIndex();
    }
    if (m_yearFormat->currentIndex() >= 0) {
        v.dataYear = m_yearFormat->currentText();
        v.dataYearIndex = m_yearFormat->currentIndex();
    }
    m_special->fillOptions(v);
    m_settings.saveOptions(v);
    m_settings.load();
}

void OptionsTab::applySettings()
{
    const QDate today = m_services.clock.today();
    // A stored index out of range, such as 7 in a list of 5 or -3, clears the selection instead of
    // picking a wrong entry.
    const auto selectEntry = [](QComboBox* list, int index) {
        list->setCurrentIndex(index >= 0 && index < list->count() ? index : -1);
    };
    selectEntry(m_shotFormat, m_settings.dataShotIndex());
    // The sample uses the stored format text, not the list's selection, so it stays right even
    // when the stored index matched no entry.
    m_shotSample->setText(store::Settings::formatDate(today, m_settings.dataShot()));
    selectEntry(m_yearFormat, m_settings.dataYearIndex());
    m_yearSample->setText(store::Settings::formatDate(today, m_settings.dataYear()));

    // The tab is the options' frame: it stands in the options colour.
    if (const auto colour = themes::parseColourText(
            m_settings.sectionColour(store::Settings::Section::Options))) {
        // OR-ing with 0xFF000000 makes the colour fully opaque: 0x336699 becomes 0xFF336699. A
        // text that does not parse leaves the background unchanged.
        shared::ui::setSectionBackground(*this, QColor::fromRgb(QRgb(0xFF000000u | *colour)));
    }

    m_autostart->setChecked(m_settings.autostart());
    const QString sound = m_settings.waveSound();
    // Only the file name is shown; the tooltip keeps the full path.
    m_soundName->setText(QFileInfo(sound).fileName());
    m_soundName->setToolTip(sound);
    m_minimized->setChecked(m_settings.minimized());
    // An unknown code leaves both boxes as they are.
    if (const auto boxes = store::Settings::alarmBoxes(m_settings.soundCode())) {
        m_sound->setChecked(boxes->sound);
        m_popup->setChecked(boxes->popup);
    }
    m_timeCheck->setChecked(m_settings.timeCheck());
    selectEntry(m_scale, m_settings.scaleIndex());
    m_hint->setVisible(!m_settings.hideTips());
    m_special->applySettings();
    // This must follow the setChecked calls above, because it reads m_sound to enable the sound
    // controls.
    updateSoundControls();
    refreshPendingButtons();
}

// Each sound button needs both a ticked Sound box and a receiver for its signal; the name label
// needs only the tick. Ticking Sound saves and reloads, and that reload runs this again.
void OptionsTab::updateSoundControls()
{
    const bool on = m_sound->isChecked();
    m_soundName->setEnabled(on);
    m_chooseSound->setEnabled(
        on && isSignalConnected(QMetaMethod::fromSignal(&OptionsTab::chooseSoundRequested)));
    m_playSound->setEnabled(
        on && isSignalConnected(QMetaMethod::fromSignal(&OptionsTab::playSoundRequested)));
    m_systemSound->setEnabled(
        on && isSignalConnected(QMetaMethod::fromSignal(&OptionsTab::systemSoundRequested)));
}

void OptionsTab::refreshPendingButtons()
{
    // A button whose work belongs to a section not yet in the program stays
    // disabled until the window connects that section to it.
    const auto connectedTo = [this](auto signal) {
        return isSignalConnected(QMetaMethod::fromSignal(signal));
    };
    // Ticking "Autostart" writes no logon entry until that entry is built.
    m_autostart->setEnabled(connectedTo(&OptionsTab::autostartChanged));
    m_autorun->setEnabled(connectedTo(&OptionsTab::autorunRequested));
    m_desktopLink->setEnabled(connectedTo(&OptionsTab::desktopLinkRequested));
    m_themeChange->setEnabled(connectedTo(&OptionsTab::themeChooserRequested));
    m_themeModify->setEnabled(connectedTo(&OptionsTab::themeEditorRequested));
    m_visibleTabs->setEnabled(connectedTo(&OptionsTab::visibleTabsRequested));
    m_help->setEnabled(connectedTo(&OptionsTab::onlineHelpRequested));
    m_social->setEnabled(connectedTo(&OptionsTab::socialPageRequested));
    m_downloadAlarms->setEnabled(connectedTo(&OptionsTab::downloadAlarmsRequested));
    // Runs again here so that the show event also refreshes the sound buttons when connections
    // change.
    updateSoundControls();
}

// Returning true consumes only a double-click on the folder label; every other event goes on to
// the base filter.
bool OptionsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_folder && event->type() == QEvent::MouseButtonDblClick) {
        emit openArchiveFolderRequested();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

// Refreshing on each show catches connections the window made after applySettings last ran.
void OptionsTab::showEvent(QShowEvent* event)
{
    refreshPendingButtons();
    QWidget::showEvent(event);
}

} // namespace app::ui
