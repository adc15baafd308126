/*
 * Restores an archive from a backup file. The backup's tables and column types are read from its
 * SQLite catalogue. Each table is then dropped and re-created in the target with the program's own
 * column types, and its rows are copied cell by cell through the named parameters :p0, :p1 and so
 * on. Every statement runs on the target inside one Transaction. That Transaction commits only
 * after the import-origin tables have been emptied or pruned by forgetOrphans, so any exception
 * skips the commit. The backup Database is a local and is closed when the function returns.
 */
#include "archivecopy.h"

#include "database.h"
#include "importorigins.h"
#include "query.h"
#include "sqlerror.h"
#include "transaction.h"

namespace store {
namespace {

// One backup table. columns and types always have equal length, because layoutOf appends to both
// in the same step.
struct TableLayout
{
    QString name;
    QStringList columns;
    QStringList types; // in the program's own column types
};

// The program's column type for a column of a backup file, read back from
// the type the file declares.
QString programType(const QString& declared, bool key)
{
    // Example: a key column declared "integer" (pk above zero) gives AUTOINC. "text" or no
    // declared type gives MEMO. " float " comes back as FLOAT, only trimmed and upper-cased.
    const QString type = declared.trimmed().toUpper();
    if (key && type.startsWith(QLatin1String("INTEGER")))
        return QStringLiteral("AUTOINC");
    if (type == QLatin1String("TEXT") || type.isEmpty())
        return QStringLiteral("MEMO");
    return type;
}

std::vector<TableLayout> layoutOf(Database& backup)
{
    Query tables(backup);
    tables.setSql({QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\" AND name "
                                  "NOT LIKE \"sqlite%\" ORDER BY name")});
    tables.open();
    std::vector<TableLayout> out;
    for (; !tables.eof(); tables.next()) {
        TableLayout layout;
        layout.name = tables.fieldByName(QStringLiteral("name")).asString();
        Query info(backup);
        info.setSql({QStringLiteral("PRAGMA table_info(\"") + layout.name + QStringLiteral("\")")});
        info.open();
        for (; !info.eof(); info.next()) {
            layout.columns.append(info.fieldByName(QStringLiteral("name")).asString());
            layout.types.append(programType(info.fieldByName(QStringLiteral("type")).asString(),
                                            info.fieldByName(QStringLiteral("pk")).asInteger() > 0));
        }
        out.push_back(std::move(layout));
    }
    return out;
}

} // namespace

void replaceArchive(Database& target, const QString& backupFile)
{
    // exists() is true for any server location, so open would connect to one; a server address is
    // therefore refused before anything is opened.
    if (Database::isServerLocation(backupFile))
        throw SqlError(errorclass::Database, QStringLiteral("A backup is a file, not a server archive"));
    Database backup;
    backup.open(backupFile);
    const std::vector<TableLayout> tables = layoutOf(backup);
    // CRset63 is the table whose presence marks the file as an archive of this program. The
    // comparison ignores case.
    if (std::none_of(tables.begin(), tables.end(), [](const TableLayout& t) {
            return t.name.compare(QLatin1String("CRset63"), Qt::CaseInsensitive) == 0;
        }))
        throw SqlError(errorclass::NotADatabase,
                       QStringLiteral("%1 holds no archive of this program").arg(backupFile));

    // Opened before the first DROP, so that every drop, create and insert below belongs to one
    // group on the target.
    Transaction transaction(target);
    Query write(target);
    for (const TableLayout& table : tables) {
        // Names come from the backup file's own catalogue; they are written
        // as the archive build writes them (letters, digits, underscores).
        const QStringList names = QStringList(table.columns) << table.name;
        // Names are pasted unquoted into the DROP, CREATE and INSERT texts below. A name such as
        // "my table" stops the restore with SqlError before its own table is touched.
        // isLetterOrNumber accepts non-ASCII letters as well.
        for (const QString& name : names) {
            for (QChar c : name) {
                if (!(c.isLetterOrNumber() || c == u'_'))
                    throw SqlError(errorclass::NotADatabase,
                                   QStringLiteral("%1 holds a table or column named \"%2\"")
                                       .arg(backupFile, name));
            }
        }
        // DROP TABLE of a missing table fails, so the drop runs only when the target has the
        // table.
        if (target.tableExists(table.name)) {
            write.setSql({QStringLiteral("DROP TABLE ") + table.name});
            write.execSql();
        }
        QStringList definitions;
        QStringList placeholders;
        // For columns (id, note) typed AUTOINC and MEMO, this builds "id AUTOINC, note MEMO" and
        // ":p0, :p1".
        for (qsizetype c = 0; c < table.columns.size(); ++c) {
            definitions.append(table.columns.at(c) + u' ' + table.types.at(c));
            placeholders.append(QStringLiteral(":p") + QString::number(c));
        }
        write.setSql({QStringLiteral("CREATE TABLE ") + table.name + QStringLiteral(" ( ")
                      + definitions.join(QStringLiteral(", ")) + QStringLiteral(" )")});
        write.execSql();

        Query rows(backup);
        rows.setSql({QStringLiteral("SELECT * FROM ") + table.name});
        rows.open();
        // The INSERT is set once per table and run once per row; only the bound values change
        // between rows.
        write.setSql({QStringLiteral("INSERT INTO ") + table.name + QStringLiteral(" (")
                          + table.columns.join(QStringLiteral(", ")) + QStringLiteral(")"),
                      QStringLiteral("values (") + placeholders.join(QStringLiteral(", ")) + u')'});
        const ResultSet& cells = rows.rows();
        // SELECT * returns the columns in the declared order that table_info listed, so cell c
        // binds to :pc.
        for (int r = 0; r < cells.rowCount(); ++r) {
            for (int c = 0; c < cells.columnCount(); ++c) {
                const QString name = QStringLiteral("p") + QString::number(c);
                // Each cell keeps the storage type the backup returned; an integer stored in a
                // MEMO column stays an integer.
                switch (cells.type(r, c)) {
                case ResultSet::CellType::Null:
                    write.setNull(name);
                    break;
                case ResultSet::CellType::Integer:
                    write.setInteger(name, cells.integer(r, c));
                    break;
                case ResultSet::CellType::Float:
                    write.setFloat(name, cells.number(r, c));
                    break;
                case ResultSet::CellType::Text:
                    write.setText(name, cells.text(r, c));
                    break;
                }
            }
            write.execSql();
        }
    }
    // What the imports kept of where tasks and contacts came from speaks of
    // the rows the restore replaced: a backup without those tables takes
    // them along, and rows of tasks or contacts the backup does not hold go,
    // before a key could be given again.
    for (const char* kept : {origins::EventUidTable, origins::EventTextTable, origins::CardTable}) {
        const QString name = QString::fromLatin1(kept);
        const bool restored = std::any_of(tables.begin(), tables.end(), [&name](const TableLayout& t) {
            return t.name.compare(name, Qt::CaseInsensitive) == 0;
        });
        // The tableExists check covers an archive that never imported anything and so has none of
        // these tables.
        if (!restored && target.tableExists(name)) {
            write.setSql({QStringLiteral("DELETE FROM ") + name});
            write.execSql();
        }
    }
    // Runs after every table is in place, so that the kept rows are checked against the restored
    // task, repository and contact tables.
    origins::forgetOrphans(target);
    // Only here do the drops and inserts become lasting.
    transaction.commit();
}

} // namespace store
