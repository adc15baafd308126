/*
 * Handles where the archive lives and how it is replaced. At start readNetFolder() may point the
 * shared AppState at a redirected folder, and openArchive() then opens, creates or swaps in the
 * archive there. The Options buttons call backup, restore, change and backToDefault, each first
 * giving confirmPendingNoteSave its turn. Restore and the folder changes only leave marks for the
 * next start (a pending-restore file beside the archive, or a redirect file in the default folder)
 * and return EndProgram so that the caller ends the program; a server archive is instead replaced
 * at once. Questions and messages go through the Prompter in Services, and times come from its
 * clock.
 */
#include "archivefolder.h"

#include "platform/clock.h"
#include "platform/prompter.h"
#include "platform/savefilechoice.h"
#include "store/archivecopy.h"
#include "store/archivepaths.h"
#include "store/database.h"
#include "store/query.h"
#include "store/sqlerror.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <filesystem>

namespace app {

using Kind = platform::Prompter::Kind;

namespace {
// Shared by the backup and restore dialogs, so a written backup shows up again under the same
// filter.
const QString BackupFilter = QStringLiteral("Corvandine Organizer Archive Backup (*.abs)");

// Whether two names lead to one file, however spelt: through links, "..",
// doubled separators or another letter case where the file system ignores it.
// The backup replaces its target by a new file, which for the open archive
// would leave every later edit in a file no longer in the folder.
bool isSameFile(const QString& a, const QString& b)
{
    // Any error, such as a target that does not exist yet, counts as two different files, so a new
    // file name is never taken for the archive.
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(QFile::encodeName(a).toStdString()),
                                       std::filesystem::path(QFile::encodeName(b).toStdString()),
                                       error) &&
           !error;
}
// A restored archive starts with the program as this machine is set up now,
// whatever the machine the backup came from was set to.
void keepAutostart(store::Database& database, bool autostartTicked)
{
    // The settings table is read first only to see whether it has an autostart column; an archive
    // without one is left as it is.
    store::Query settings(database);
    settings.setSql({QStringLiteral("SELECT * FROM CRset63")});
    settings.open();
    if (!settings.findField(QStringLiteral("autostart")))
        return;
    // The UPDATE has no WHERE, so every row of CRset63 gets the value.
    settings.setSql({QStringLiteral("UPDATE CRset63"), QStringLiteral("SET autostart = :autostart")});
    settings.setText(QStringLiteral("autostart"),
                     autostartTicked ? QStringLiteral("Y") : QStringLiteral("N"));
    settings.execSql();
}
} // namespace

ArchiveFolder::ArchiveFolder(shared::AppState& state, shared::Services services)
    : m_state(state), m_services(services)
{
}

bool ArchiveFolder::isRedirected() const
{
    // A named archive never counts as redirected, even when a redirect file lies in the default
    // folder.
    return !m_state.archiveNamed &&
           QFile::exists(store::redirectFilePath(m_state.defaultArchiveFolder));
}

QString ArchiveFolder::desktopFolder() const
{
    return QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
}

void ArchiveFolder::askPendingNote()
{
    // With no handler set there is nothing to ask, and the button goes on.
    if (confirmPendingNoteSave)
        confirmPendingNoteSave();
}

void ArchiveFolder::readNetFolder()
{
    // An archive named explicitly wins over any redirect file.
    if (m_state.archiveNamed)
        return;
    const auto redirect = store::readRedirect(m_state.defaultArchiveFolder);
    if (!redirect)
        return;
    // A server archive name is accepted without a folder check; a local one must be an existing
    // folder.
    if (!redirect->isEmpty() &&
        (store::isServerArchive(*redirect) || QFileInfo(*redirect).isDir())) {
        m_state.archiveFolder = *redirect;
        return;
    }
    // restoreBlocked is set only while the question below is open.
    m_state.restoreBlocked = true;
    const bool lookAgain = m_services.prompter.ask(
        QStringLiteral("I have not found the archive folder (") + *redirect +
        QStringLiteral("), so I went back to default folder (") + m_state.defaultArchiveFolder +
        QStringLiteral("). Do I look for it at the next reboot?"));
    if (!lookAgain) {
        // Any answer but yes deletes the redirect, so the next start uses the default folder
        // without asking; on yes the file stays and is tried again next time. state.archiveFolder
        // is not changed here in either case.
        QFile::remove(store::redirectFilePath(m_state.defaultArchiveFolder));
        m_services.prompter.tell(QStringLiteral("Ok, from now I will work in the default folder!"),
                                 Kind::Information);
    }
    m_state.restoreBlocked = false;
}

void ArchiveFolder::openArchive(store::Database& database)
{
    const QString folder = m_state.archiveFolder;
    // Server archives skip both the folder creation and the pending-restore swap.
    if (store::isServerArchive(folder)) {
        database.open(store::databaseFilePath(folder));
        return;
    }
    // A folder that cannot be made is only reported; the steps below still run.
    if (!QFileInfo(folder).isDir() && !QDir().mkpath(folder)) {
        m_services.prompter.tell(
            QStringLiteral("We have a problem! I can not create the folder: \"") + folder + u'"',
            Kind::Warning);
    }

    const QString archive = store::databaseFilePath(folder);
    const QString pending = store::pendingRestorePath(folder);
    // A file left by restore() becomes the archive now, before anything opens it.
    if (QFile::exists(pending)) {
        // Keep the archive being replaced as a dated copy; try both renames
        // even when the first fails.
        if (QFile::exists(archive)) {
            // Named from the clock with the same datedCopyName as the backup's proposed name.
            const QString kept =
                QDir(folder).filePath(store::datedCopyName(m_services.clock.now()));
            if (!QFile::rename(archive, kept))
                m_services.prompter.tell(QStringLiteral("Non riesco ad importare il backup!"),
                                         Kind::Warning);
        }
        // QFile::rename does not overwrite: if the old archive could not be moved aside, this
        // rename fails too, the old archive stays in use and the pending file remains.
        if (!QFile::rename(pending, archive))
            m_services.prompter.tell(QStringLiteral("Non riesco ad importare il backup!"),
                                     Kind::Warning);
    }

    // Database::exists decides between open and create, so an empty folder gets a new archive.
    if (store::Database::exists(archive))
        database.open(archive);
    else
        database.create(archive);
}

bool ArchiveFolder::backup(store::Database& database)
{
    // Asked before the file dialog, so a note saved now is in the copy.
    askPendingNote();
    const QString proposed =
        QDir(desktopFolder()).filePath(store::datedCopyName(m_services.clock.now()));
    // The refusal check gets each chosen path; an empty text accepts it, any other text is the
    // reason it is refused.
    const std::optional<platform::SaveChoice> file = platform::chooseSaveFile(
        m_services.prompter,
        {.title = QStringLiteral("Backup"),
         .proposedPath = proposed,
         .filters = BackupFilter,
         .refusal = [&database](const QString& target) -> QString {
             if (!isSameFile(target, database.path()))
                 return QString();
             return QStringLiteral("I can not write the backup over the archive in use: \"") +
                    target + QStringLiteral("\". Please choose another file.");
         }});
    // Cancelled: nothing is written and the caller refreshes nothing.
    if (!file)
        return false;
    const QString& target = file->path;
    // Write the copy beside the target first, so that a failure leaves an
    // older backup of the same name as it was.
    const QString temporary = target + QStringLiteral(".part");
    // Clears any .part left by an earlier run before the copy is written there.
    QFile::remove(temporary);
    try {
        database.compactCopyTo(temporary);
    } catch (const store::SqlError&) {
        QFile::remove(temporary);
        throw;
    }
    // QFile::rename cannot replace a file, so an older backup of that name is removed first; from
    // this line until the rename only the .part holds the copy.
    QFile::remove(target);
    if (!QFile::rename(temporary, target)) {
        QFile::remove(temporary);
        // A failed rename reaches the caller as the same error type as a failed copy.
        throw store::SqlError(store::errorclass::Database,
                              QStringLiteral("Cannot write the backup %1").arg(target));
    }
    return true;
}

ArchiveFolder::Outcome ArchiveFolder::restore(store::Database& database, bool autostartTicked)
{
    askPendingNote();
    // Shown before the file choice, so it appears even when the user then cancels.
    m_services.prompter.tell(QStringLiteral("Restored archive overwrites the archive in use."),
                             Kind::Information);
    const QString source =
        m_services.prompter.openFileName(QStringLiteral("Restore"), desktopFolder(), BackupFilter);
    if (source.isEmpty())
        return Outcome::Stay;
    // A server archive is replaced in place instead of through a pending file.
    if (database.isServer())
        return restoreOnServer(database, source, autostartTicked);

    // The pending file sits beside the open archive, where openArchive looks for it at the next
    // start.
    const QString folder = QFileInfo(database.path()).absolutePath();
    const QString pending = store::pendingRestorePath(folder);
    // QFile::copy does not overwrite, so an earlier pending copy is dropped first.
    QFile::remove(pending);
    if (!QFile::copy(source, pending)) {
        m_services.prompter.tell(QStringLiteral("I can not import!"), Kind::Warning);
        return Outcome::Stay;
    }

    // The copy must be an archive: swapping a file that is none into place at
    // the next start would leave the program without its data.
    const QString inUse = database.path();
    // The open archive is closed so that the same Database can open the copy for the check.
    database.close();
    try {
        database.open(pending);
        // The copy gets this machine's autostart now, before it is swapped in.
        keepAutostart(database, autostartTicked);
        database.close();
    } catch (const store::SqlError& error) {
        // On any engine error the copy is deleted and the archive in use reopened, so the program
        // carries on as before.
        database.close();
        QFile::remove(pending);
        database.open(inUse);
        m_services.prompter.tell(QStringLiteral("I can not import!\r") + error.message(),
                                 Kind::Warning);
        return Outcome::Stay;
    }
    m_services.prompter.tell(
        QStringLiteral(
            " The import procedure is complete!\r You will have to restart me manually!"),
        Kind::Information);
    // The swap itself happens in openArchive at the next start.
    return Outcome::EndProgram;
}

// A server archive is shared by every program pointed at it: its tables are
// replaced at once, in one transaction, after a question.
ArchiveFolder::Outcome ArchiveFolder::restoreOnServer(store::Database& database,
                                                      const QString& source, bool autostartTicked)
{
    // Nothing is read from the backup until the user agrees.
    if (!m_services.prompter.ask(QStringLiteral("Replace every task, contact, note and to-do of "
                                                "the shared archive on the server with the "
                                                "backup \"")
                                 + QFileInfo(source).fileName()
                                 + QStringLiteral("\"? Everyone who uses it will see the change.")))
        return Outcome::Stay;
    try {
        store::replaceArchive(database, source);
        keepAutostart(database, autostartTicked);
    } catch (const store::SqlError& error) {
        m_services.prompter.tell(QStringLiteral("I can not import!\r") + error.message(),
                                 Kind::Warning);
        return Outcome::Stay;
    }
    m_services.prompter.tell(
        QStringLiteral(
            " The import procedure is complete!\r You will have to restart me manually!"),
        Kind::Information);
    return Outcome::EndProgram;
}

ArchiveFolder::Outcome ArchiveFolder::change()
{
    askPendingNote();
    m_services.prompter.tell(QStringLiteral("If the new folder you choose contain valid archive, I "
                                            "will use them.\nOtherwise I will create new ones."),
                             Kind::Information);
    // The folder dialog starts at the parent of the current redirected folder, otherwise on the
    // desktop.
    const QString start =
        isRedirected() ? QFileInfo(m_state.archiveFolder).absolutePath() : desktopFolder();
    const QString chosen = m_services.prompter.folderName(QStringLiteral("Select Folder"), start);
    if (chosen.isEmpty())
        return Outcome::Stay;
    // The redirect stores the path with native separators, and the length limit counts them.
    const QString path = QDir::toNativeSeparators(chosen);
    if (path.size() > store::MaxRedirectPath) {
        // The shortfall is the excess: a path 5 characters over MaxRedirectPath asks for at least
        // 5 fewer.
        m_services.prompter.tell(QStringLiteral("The path you have chosen is too long:\r\n") +
                                     path +
                                     QStringLiteral("\r\n\r\n\r\nTry again with a shorter one at "
                                                    "least ") +
                                     QString::number(path.size() - store::MaxRedirectPath) +
                                     QStringLiteral(" characters."),
                                 Kind::Warning);
        return Outcome::Stay;
    }
    // The redirect lives in the default folder, where readNetFolder reads it at the next start;
    // when it cannot be written the current folder stays in use.
    if (!store::writeRedirect(m_state.defaultArchiveFolder, path)) {
        m_services.prompter.tell(QStringLiteral("I can not write the file: ") +
                                     store::redirectFilePath(m_state.defaultArchiveFolder),
                                 Kind::Warning);
        return Outcome::Stay;
    }
    m_services.prompter.tell(QStringLiteral("You will have to restart me manually!"),
                             Kind::Information);
    return Outcome::EndProgram;
}

ArchiveFolder::Outcome ArchiveFolder::backToDefault()
{
    askPendingNote();
    if (!m_services.prompter.ask(QStringLiteral(
            "Do you want to go back to work in the default folder of your profile?")))
        return Outcome::Stay;
    // Only the redirect file is removed; the archive in the redirected folder stays where it is.
    QFile::remove(store::redirectFilePath(m_state.defaultArchiveFolder));
    m_services.prompter.tell(QStringLiteral("This requires a manual restart!"), Kind::Information);
    return Outcome::EndProgram;
}

} // namespace app
