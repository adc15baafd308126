// The Options tab's commands on the archive folder and the window's size.
#include "app/archivefolder.h"
#include "app/ui/optionstab.h"
#include "mainwindow.h"
#include "platform/desktop.h"
#include "platform/prompter.h"
#include "store/database.h"
#include "store/query.h"
#include "store/settings.h"
#include "wiringparts.h"

namespace app {

void TMainForm::connectOptions()
{
    using ui::OptionsTab;
    connect(m_options, &OptionsTab::backupRequested, this, [this] {
        // A written backup is followed by speedButtonAggiornaTuttoClick, so every list is read
        // again; a cancelled one changes nothing.
        if (m_archive->backup(m_db))
            speedButtonAggiornaTuttoClick();
    });
    connect(m_options, &OptionsTab::restoreRequested, this, [this] {
        // autostart is read at the click, so the restored archive keeps this machine's choice.
        if (m_archive->restore(m_db, m_settings->autostart()) == ArchiveFolder::Outcome::EndProgram)
            endProgram(0);
    });
    connect(m_options, &OptionsTab::changeFolderRequested, this, [this] {
        // A new folder takes effect only after the program ends; on Stay the window keeps running.
        if (m_archive->change() == ArchiveFolder::Outcome::EndProgram)
            endProgram(0);
    });
    connect(m_options, &OptionsTab::defaultFolderRequested, this, [this] {
        if (m_archive->backToDefault() == ArchiveFolder::Outcome::EndProgram)
            endProgram(0);
    });
    connect(m_options, &OptionsTab::openArchiveFolderRequested, this,
            [this] { m_services.desktop.openPath(m_state.localFolder()); });
    connect(m_options, &OptionsTab::defaultSizeRequested, this,
            [this] { resize(DefaultWindowSize); });
    connect(m_options, &OptionsTab::fixSizeRequested, this, &TMainForm::fixSize);
}

void TMainForm::fixSize()
{
    if (!m_services.prompter.ask(
            QStringLiteral("Do you want to save my current size as a default size?")))
        return;
    store::Query q(m_db);
    // A maximised window stores only its state and keeps the last saved normal width and height.
    if (isMaximized()) {
        q.setSql({QStringLiteral("UPDATE CRset63"), QStringLiteral("SET WinStato  = :WinStato")});
        q.setText(QStringLiteral("WinStato"), QStringLiteral("wsMaximized"));
    } else {
        // Width and height are stored with wsNormal, so the next start opens in this size.
        q.setSql({QStringLiteral("UPDATE CRset63"), QStringLiteral("SET WinWidth  = :WinWidth,"),
                  QStringLiteral("    WinHeight = :WinHeight,"),
                  QStringLiteral("    WinStato  = :WinStato")});
        q.setInteger(QStringLiteral("WinWidth"), width());
        q.setInteger(QStringLiteral("WinHeight"), height());
        q.setText(QStringLiteral("WinStato"), QStringLiteral("wsNormal"));
    }
    q.execSql();
    // Settings are loaded again after the write so that the values in memory match the archive.
    m_settings->load();
}

} // namespace app
