#pragma once

// The command line run the two ways the tests need: in this process, with a
// clock, a locale and a password of the test's choosing, and as the real
// program, whose exit code, streams and loaded libraries are what a script
// meets. What a run may not change of an archive is kept here too.

#include "../archivedump.h"
#include "cli/commandline.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTextStream>
#include <optional>

namespace testsupport {

struct CommandRun
{
    std::optional<int> code; // nullopt: the window would start
    QString out;
    QString err;
};

inline CommandRun runCommand(const QStringList& arguments, const cli::Environment& env = {})
{
    CommandRun r;
    QTextStream out(&r.out);
    QTextStream err(&r.err);
    r.code = cli::runCommandLine(arguments, out, err, env);
    return r;
}

struct ProgramRun
{
    int code = -1;
    QByteArray out;
    QByteArray err;
};

#ifdef CORVANDINE_EXE
// Runs the program with `input` on its standard input, which is then closed;
// with nullopt the input is left open, so a run that waited for it would
// end as a failed wait (exit code -1) after `waitMs`.
inline ProgramRun
runProgram(const QStringList& arguments, const std::optional<QByteArray>& input = QByteArray(),
           const QString& workingFolder = {},
           const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
           int waitMs = 60000)
{
    QProcess p;
    p.setProcessEnvironment(environment);
    if (!workingFolder.isEmpty())
        p.setWorkingDirectory(workingFolder);
    p.start(QStringLiteral(CORVANDINE_EXE), arguments);
    ProgramRun r;
    if (!p.waitForStarted())
        return r;
    if (input) {
        p.write(*input);
        p.closeWriteChannel();
    }
    if (!p.waitForFinished(waitMs)) {
        p.kill();
        p.waitForFinished();
        return r;
    }
    r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    r.out = p.readAllStandardOutput();
    r.err = p.readAllStandardError();
    return r;
}
#endif

// The dynamic loader's report of every library it loads, asked for in the
// environment of a run ("LD_DEBUG=libs", on standard error).
inline QProcessEnvironment loaderReportEnvironment()
{
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("LD_DEBUG"), QStringLiteral("libs"));
    return env;
}

// The window's libraries (widgets, printing, sound, network, the window
// library itself) that a loader's report names.
inline QStringList windowLibrariesIn(const QByteArray& loaderReport)
{
    QStringList loaded;
    for (const char* library : {"libQt6Gui", "libQt6Widgets", "libQt6PrintSupport",
                                "libQt6Multimedia", "libQt6Network", "corvandine_window"}) {
        if (loaderReport.contains(library))
            loaded << QString::fromLatin1(library);
    }
    return loaded;
}

// What a run may not change: every table and row of the archive and, for an
// archive file, its bytes and its time of change too.
struct ArchiveState
{
    QStringList dump;
    QByteArray fileHash;
    QDateTime modified;
    bool journal = false;

    static ArchiveState of(const QString& location)
    {
        ArchiveState s;
        s.dump = archiveDump(location);
        if (!store::Database::isServerLocation(location)) {
            QFile f(location);
            if (f.open(QIODevice::ReadOnly))
                s.fileHash = QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
            s.modified = QFileInfo(location).lastModified();
            s.journal = QFile::exists(location + QStringLiteral("-journal")) ||
                        QFile::exists(location + QStringLiteral("-wal"));
        }
        return s;
    }
};

} // namespace testsupport

// Compares two states line by line, so that a failure names what changed.
#define COMPARE_ARCHIVE(after, before)                                                             \
    do {                                                                                           \
        QVERIFY((before).dump.size() > 20);                                                        \
        QCOMPARE((after).dump, (before).dump);                                                     \
        QCOMPARE((after).fileHash, (before).fileHash);                                             \
        QCOMPARE((after).modified, (before).modified);                                             \
        QVERIFY(!(after).journal);                                                                 \
    } while (false)
