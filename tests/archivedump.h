#pragma once

// Everything an archive holds, as text: every table with its columns and
// every row, in an order that does not depend on how the engine stores them.
// Two dumps taken before and after something compare what it wrote, on an
// archive file and on a server archive alike (a file's bytes would say
// nothing about a server, and change where nothing was written).

#include "store/database.h"
#include "store/query.h"

#include <QStringList>

namespace testsupport {

inline QStringList archiveTables(store::Database& db)
{
    store::Query tables(db);
    if (db.isServer())
        tables.setSql({QStringLiteral("SELECT table_name AS name FROM information_schema.tables"),
                       QStringLiteral("WHERE table_schema = current_schema()"),
                       QStringLiteral("AND table_type = \"BASE TABLE\" ORDER BY 1")});
    else
        // The engine's own tables too: the key counters live there.
        tables.setSql({QStringLiteral("SELECT name FROM sqlite_master WHERE type = \"table\""),
                       QStringLiteral("ORDER BY 1")});
    tables.open();
    QStringList names;
    for (int r = 0; r < tables.rows().rowCount(); ++r)
        names << tables.rows().text(r, 0);
    return names;
}

inline QString cellText(const store::ResultSet& rows, int r, int c)
{
    switch (rows.type(r, c)) {
    case store::ResultSet::CellType::Null:
        return QStringLiteral("NULL");
    case store::ResultSet::CellType::Integer:
        return QString::number(rows.integer(r, c));
    case store::ResultSet::CellType::Float:
        return QString::number(rows.number(r, c), 'g', 17);
    case store::ResultSet::CellType::Text:
        return u'"' + rows.text(r, c).replace(u'"', QStringLiteral("\"\"")) + u'"';
    }
    return QString();
}

// Whether a server archive's key counters are part of the dump. A server
// never takes back a key it gave out, not even when the write that took it is
// undone, so they are left out where a write was undone.
enum class KeyCounters { Included, LeftOut };

// One line per table (its name and columns), then one line per row.
inline QStringList archiveDump(store::Database& db, KeyCounters counters = KeyCounters::Included)
{
    QStringList out;
    for (const QString& table : archiveTables(db)) {
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT * FROM ") + table});
        q.open();
        const store::ResultSet& rows = q.rows();
        out << QStringLiteral("TABLE ") + table + u' ' + rows.columnNames().join(u',');
        QStringList lines;
        for (int r = 0; r < rows.rowCount(); ++r) {
            QStringList cells;
            for (int c = 0; c < rows.columnCount(); ++c)
                cells << cellText(rows, r, c);
            lines << cells.join(u',');
        }
        lines.sort();
        out << lines;
    }
    if (db.isServer() && counters == KeyCounters::Included) {
        // A server keeps its key counters apart from the tables.
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT sequencename, last_value FROM pg_sequences"),
                  QStringLiteral("WHERE schemaname = current_schema() ORDER BY 1")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r)
            out << QStringLiteral("SEQUENCE ") + q.rows().text(r, 0) + u' '
                       + cellText(q.rows(), r, 1);
    }
    return out;
}

// The dump of the archive at `location`, read through a connection of its own.
inline QStringList archiveDump(const QString& location,
                               KeyCounters counters = KeyCounters::Included)
{
    store::Database db;
    db.open(location);
    return archiveDump(db, counters);
}

} // namespace testsupport
