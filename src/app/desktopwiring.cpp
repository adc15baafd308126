// The window and the desktop around it: the logon start, the launcher,
// "autorun.inf", the desktop's tools, the product's web pages, the choice of
// visible tabs and the migration notice.
#include "app/desktop/autorun.h"
#include "app/ui/migrationinfoform.h"
#include "app/ui/optionstab.h"
#include "app/ui/tabshowform.h"
#include "app/window/sectiontabbar.h"
#include "app/window/titlebar.h"
#include "mainwindow.h"
#include "notes/ui/noteeditor.h"
#include "notes/ui/notestab.h"
#include "platform/desktop.h"
#include "platform/desktopentries.h"
#include "platform/prompter.h"
#include "platform/xdg/xdgdesktop.h"
#include "store/settings.h"

#include <QCoreApplication>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>

namespace app {

namespace {
// Shared by the online help and download entries, which ask the same question before opening
// different pages.
const QString WebsiteQuestion =
    QStringLiteral("Do you want to visit Corvandine Organizer website?");
} // namespace

// Wires the Options tab's desktop requests, the title bar's message button and the note editor's
// tool buttons to the window. The lambdas dereference m_entries.drive and m_entries.tools only
// when a signal fires, so those entries must be set, as readAutostart ensures, before any of these
// signals can arrive.
void TMainForm::connectDesktop()
{
    using ui::OptionsTab;
    connect(m_options, &OptionsTab::autostartChanged, this, &TMainForm::reconcileAutostart);
    connect(m_options, &OptionsTab::autorunRequested, this, [this] {
        // The drive entry is dereferenced at click time, not at connect time.
        desktop::toggleAutorun(m_state.programFolder, *m_entries.drive, m_services.prompter);
    });
    connect(m_options, &OptionsTab::desktopLinkRequested, this, &TMainForm::createDesktopLauncher);
    connect(m_options, &OptionsTab::visibleTabsRequested, this, &TMainForm::openVisibleTabs);
    connect(m_options, &OptionsTab::onlineHelpRequested, this,
            [this] { askToOpenPage(WebsiteQuestion, ui::helpPageAddress()); });
    connect(m_options, &OptionsTab::downloadAlarmsRequested, this,
            [this] { askToOpenPage(WebsiteQuestion, ui::downloadPageAddress()); });
    connect(m_options, &OptionsTab::socialPageRequested, this, [this] {
        askToOpenPage(QStringLiteral("Do you want to visit my official page on Facebook?"),
                      ui::socialPageAddress());
    });
    // The title bar's message button is the only way in to the migration notice from here.
    connect(m_titleBar, &TitleBar::messageClicked, this, &TMainForm::openMigrationNotice);

    // A desktop without the tool leaves its button disabled; one that will
    // not start is told.
    using Tool = platform::DesktopTools::Tool;
    notes::ui::NoteEditor* editor = m_notes->editor();
    const auto start = [this](Tool tool, const QString& name) {
        if (!m_entries.tools->start(tool))
            m_services.prompter.tell(QStringLiteral("I could not start the ") + name + u'.',
                                     platform::Prompter::Kind::Warning);
    };
    connect(editor, &notes::ui::NoteEditor::characterMapRequested, this,
            [start] { start(Tool::CharacterMap, QStringLiteral("character map")); });
    connect(editor, &notes::ui::NoteEditor::calculatorRequested, this,
            [start] { start(Tool::Calculator, QStringLiteral("calculator")); });
}

// Fills each desktop entry not already set with an XDG implementation that the window owns through
// the matching m_own pointer. Entries set beforehand are only used, never replaced or owned. It
// then reads which tools and what autostart state the session really has.
void TMainForm::readAutostart()
{
    const QString program = QCoreApplication::applicationFilePath();
    if (!m_entries.autostart) {
        m_ownAutostart = std::make_unique<platform::xdg::XdgAutostart>(program);
        m_entries.autostart = m_ownAutostart.get();
    }
    if (!m_entries.launcher) {
        m_ownLauncher = std::make_unique<platform::xdg::XdgDesktopLauncher>(program);
        m_entries.launcher = m_ownLauncher.get();
    }
    if (!m_entries.tools) {
        m_ownTools = std::make_unique<platform::xdg::XdgDesktopTools>();
        m_entries.tools = m_ownTools.get();
    }
    using Tool = platform::DesktopTools::Tool;
    // Enables the editor's two tool buttons only for tools the desktop has; this needs
    // m_entries.tools, hence it comes after the tools are set.
    m_notes->editor()->setDesktopToolsAvailable(m_entries.tools->has(Tool::CharacterMap),
                                                m_entries.tools->has(Tool::Calculator));
    if (!m_entries.drive) {
        m_ownDrive = std::make_unique<platform::xdg::MountedDrive>();
        m_entries.drive = m_ownDrive.get();
    }

    // The box shows what the session will do, whatever the archive last said.
    m_autostartOn = m_entries.autostart->isEnabled();
    // The box is touched only when the stored setting and the session disagree; for example,
    // stored true with no autostart entry unticks the box and leaves m_autostartOn false.
    if (m_settings->autostart() != m_autostartOn)
        m_options->setAutostartTicked(m_autostartOn);
}

// Compares the wanted state with m_autostartOn rather than asking the desktop again, so a repeated
// signal with an unchanged value does nothing.
void TMainForm::reconcileAutostart()
{
    const bool wanted = m_settings->autostart();
    if (wanted == m_autostartOn)
        return;
    // setEnabled returns an empty string on success and a reason otherwise; isEnabled is read
    // again so m_autostartOn follows what the session will really do, even after a failure.
    const QString failure = m_entries.autostart->setEnabled(wanted);
    m_autostartOn = m_entries.autostart->isEnabled();
    if (failure.isEmpty())
        return;
    // The \r joins the headline and the desktop's reason in one message.
    m_services.prompter.tell(
        (wanted ? QStringLiteral("I could not set myself to start with the desktop session:\r")
                : QStringLiteral("I could not stop starting with the desktop session:\r")) +
            failure,
        platform::Prompter::Kind::Warning);
    // The box tells the truth: never ticked with nothing written.
    m_options->setAutostartTicked(m_autostartOn);
}

// A refused question leaves the desktop untouched; create() reports failure as a non-empty reason,
// shown as a warning, and success is silent.
void TMainForm::createDesktopLauncher()
{
    if (!m_services.prompter.ask(QStringLiteral("Create desktop shortcut?")))
        return;
    const QString failure = m_entries.launcher->create();
    if (!failure.isEmpty())
        m_services.prompter.tell(QStringLiteral("I could not create the desktop shortcut:\r") +
                                     failure,
                                 platform::Prompter::Kind::Warning);
}

// The text colour of the section tab bar, handed to the dialogs below so they match it.
QColor TMainForm::tabTextColour() const
{
    return m_pages->tabBar()->palette().color(QPalette::WindowText);
}

void TMainForm::openVisibleTabs()
{
    // The setup tab's data, read as an unsigned number, goes to the dialog together with the
    // archive, the settings and the prompter; exec blocks until the dialog closes.
    ui::TTabShowForm form(m_db, *m_settings, m_services.prompter, m_tabBar->tabData(Setup).toUInt(),
                          tabTextColour(), this);
    form.exec();
}

// Whatever the answer, closing the notice clears the pending flag and records the closing. The
// choice is then written and the settings are loaded again. The title bar's message button stays
// visible only if the user did not ask to hide the notice.
void TMainForm::openMigrationNotice()
{
    ui::TMigrationInfoForm form(m_services.prompter, m_services.desktop,
                                m_state.currentSectionColour, tabTextColour(), this);
    form.exec();
    m_state.migrationNoticePending = false;
    m_migrationNoticeClosed = true;
    // The stored value is the opposite of the box: true means show the notice again.
    m_settings->writeMigrationInfo(!form.doNotShowAgain());
    m_settings->load();
    m_titleBar->messageButton()->setVisible(!form.doNotShowAgain());
}

// The address is opened with the desktop's handler only after a yes.
void TMainForm::askToOpenPage(const QString& question, const QString& address)
{
    if (m_services.prompter.ask(question))
        m_services.desktop.openUrl(address);
}

} // namespace app
