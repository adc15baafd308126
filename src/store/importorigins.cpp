#include "importorigins.h"

#include "database.h"
#include "query.h"

namespace store::origins {
namespace {

QString name(const char* table)
{
    return QString::fromLatin1(table);
}

void run(Database& db, const QStringList& sql)
{
    Query q(db);
    q.setSql(sql);
    q.execSql();
}

} // namespace

void createEventTables(Database& db)
{
    if (!db.tableExists(name(EventUidTable)))
        run(db, {QStringLiteral("CREATE TABLE ") + name(EventUidTable), QStringLiteral("("),
                 QStringLiteral("uid         CHAR(255),"), QStringLiteral("codimp      INTEGER"),
                 QStringLiteral(")")});
    if (!db.tableExists(name(EventTextTable)))
        run(db, {QStringLiteral("CREATE TABLE ") + name(EventTextTable), QStringLiteral("("),
                 QStringLiteral("uid         CHAR(255),"), QStringLiteral("original    MEMO"),
                 QStringLiteral(")")});
    // An import replaces an event's text by its UID, event by event: without
    // the index each of them reads every text kept before (10,000 events
    // took seconds instead of a fraction of one). A restore copies tables
    // without their indexes, so it is made again when missing.
    run(db, {QStringLiteral("CREATE INDEX IF NOT EXISTS CRics81_byuid ON ") + name(EventTextTable)
             + QStringLiteral(" (uid)")});
}

void createCardTables(Database& db)
{
    if (!db.tableExists(name(CardTable)))
        run(db, {QStringLiteral("CREATE TABLE ") + name(CardTable), QStringLiteral("("),
                 QStringLiteral("uid         CHAR(255),"), QStringLiteral("codcon      INTEGER,"),
                 QStringLiteral("original    MEMO"), QStringLiteral(")")});
    // The same for the cards, read and replaced by contact card by card.
    run(db, {QStringLiteral("CREATE INDEX IF NOT EXISTS CRvcf80_bycontact ON ") + name(CardTable)
             + QStringLiteral(" (codcon)")});
}

void forgetOrphans(Database& db)
{
    const bool uids = db.tableExists(name(EventUidTable));
    if (uids) {
        QStringList sql{QStringLiteral("DELETE FROM ") + name(EventUidTable)};
        sql << (db.tableExists(QStringLiteral("CRarc66"))
                    ? QStringLiteral("WHERE codimp NOT IN (SELECT codimp FROM CRarc66)")
                    : QStringLiteral("WHERE 1 = 1"));
        // A task put in the repository comes back with its key.
        if (db.tableExists(QStringLiteral("CRshot80")))
            sql << QStringLiteral("AND codimp NOT IN (SELECT codimp FROM CRshot80)");
        run(db, sql);
    }
    if (db.tableExists(name(EventTextTable))) {
        QStringList sql{QStringLiteral("DELETE FROM ") + name(EventTextTable)};
        if (uids)
            sql << QStringLiteral("WHERE uid NOT IN (SELECT uid FROM ") + name(EventUidTable)
                       + QStringLiteral(" WHERE uid IS NOT NULL)");
        run(db, sql);
    }
    if (db.tableExists(name(CardTable))) {
        QStringList sql{QStringLiteral("DELETE FROM ") + name(CardTable)};
        if (db.tableExists(QStringLiteral("CRcon63")))
            sql << QStringLiteral("WHERE codcon NOT IN (SELECT codcon FROM CRcon63)");
        run(db, sql);
    }
}

} // namespace store::origins
