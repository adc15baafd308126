// A program of its own that connects to an archive and builds it, as the
// window does at its start: for tests of two programs meeting one archive.
//   archivebuildrunner LOCATION FOLDER
// Exit 0 when built; 1 with the engine's error on standard error.
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/sqlerror.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 3)
        return 2;
    try {
        store::Database db;
        db.open(arguments.at(1));
        store::Query general(db);
        store::Query settings(db);
        store::ArchiveEnvironment env;
        env.archiveFolder = arguments.at(2);
        env.programFolder = arguments.at(2);
        store::ArchiveBuilder(db, general, settings, env).build();
    } catch (const store::SqlError& error) {
        QTextStream(stderr) << error.className() << ": " << error.message() << '\n';
        return 1;
    }
    return 0;
}
