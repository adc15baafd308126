#include "todorecord.h"

#include "shared/groups.h"
#include "store/query.h"
#include "store/transaction.h"

#include <cmath>

namespace todo {
namespace {

int column(const store::ResultSet& rows, const char* name)
{
    return rows.columnIndex(QLatin1String(name));
}

// A column the result set lacks reads as empty text instead of failing.
QString textAt(const store::ResultSet& rows, int row, const char* name)
{
    const int c = column(rows, name);
    return c < 0 ? QString() : rows.text(row, c);
}

// A missing column reads as 0.0.
double numberAt(const store::ResultSet& rows, int row, const char* name)
{
    const int c = column(rows, name);
    return c < 0 ? 0.0 : rows.number(row, c);
}

// Shared by insertEntry and cloneEntry, which differ only in the flag and percentage they pass.
// codtod is not bound; the new key comes back from insertedKey after the statement runs.
qint64 insertRow(store::Query& query, const ToDoEntry& entry, const QString& flag, int percento)
{
    query.setSql(
        {QStringLiteral("INSERT INTO CRtod63"),
         QStringLiteral("(id,note,priority,flag,percento,allegato,ricerca,gruppo)"),
         QStringLiteral("values "
                        "(:id,:note,:priority,:flag,:percento,:allegato,:ricerca,:gruppo)")});
    query.setText(QStringLiteral("id"), entry.id);
    query.setText(QStringLiteral("note"), entry.note);
    query.setFloat(QStringLiteral("priority"), entry.priority);
    query.setText(QStringLiteral("flag"), flag);
    query.setFloat(QStringLiteral("percento"), percento);
    query.setText(QStringLiteral("allegato"), entry.allegato);
    query.setText(QStringLiteral("ricerca"), entry.ricerca);
    query.setText(QStringLiteral("gruppo"), entry.gruppo);
    query.execSql();
    return query.insertedKey();
}

// The key goes into the SQL text as a decimal number rather than as a bound parameter.
QString keyClause(qint64 codtod)
{
    return QStringLiteral("WHERE codtod = ") + QString::number(codtod);
}

} // namespace

ToDoEntry entryAt(const store::ResultSet& rows, int row)
{
    ToDoEntry entry;
    // An out-of-range row returns the defaults: codtod 0, priority 5 and empty texts.
    if (row < 0 || row >= rows.rowCount())
        return entry;
    const int key = column(rows, "codtod");
    entry.codtod = key < 0 ? 0 : rows.integer(row, key);
    entry.id = textAt(rows, row, "id");
    entry.note = textAt(rows, row, "note");
    // Rounded half away from zero: a stored 4.5 gives 5.
    entry.priority = int(std::llround(numberAt(rows, row, "priority")));
    entry.flag = textAt(rows, row, "flag");
    // Only the exact text "Yes" counts as done; "yes" or an empty flag do not.
    entry.done = entry.flag == DoneFlag;
    entry.percento = int(std::llround(numberAt(rows, row, "percento")));
    entry.allegato = textAt(rows, row, "allegato");
    entry.ricerca = textAt(rows, row, "ricerca");
    entry.gruppo = textAt(rows, row, "gruppo");
    return entry;
}

QString wholeNumber(double value)
{
    return QString::number(std::llround(value));
}

QString savedDescription(const QString& description)
{
    if (description.isEmpty())
        return description;
    const QChar first = description.front();
    // Only ASCII a to z is raised: "buy milk" becomes "Buy milk", while "élan" and "3 eggs" stay
    // as typed.
    if (first < u'a' || first > u'z')
        return description;
    return first.toUpper() + description.mid(1);
}

Completion checked(const QString& flag)
{
    Completion completion;
    completion.clickDone(flag == OpenFlag);
    return completion;
}

qint64 insertEntry(store::Query& query, const ToDoEntry& entry)
{
    return insertRow(query, entry, OpenFlag, 0);
}

qint64 cloneEntry(store::Query& query, const ToDoEntry& entry)
{
    // The stored flag is copied as it is, even a value other than Yes or No.
    return insertRow(query, entry, entry.flag, entry.percento);
}

void updateEntry(store::Query& query, const ToDoEntry& entry)
{
    query.setSql(
        {QStringLiteral("UPDATE CRtod63"), QStringLiteral("SET id         = :id,"),
         QStringLiteral("    note       = :note,"), QStringLiteral("    priority   = :priority,"),
         QStringLiteral("    flag       = :flag,"), QStringLiteral("    percento   = :percento,"),
         QStringLiteral("    allegato   = :allegato,"), QStringLiteral("    ricerca   = :ricerca,"),
         QStringLiteral("    gruppo   = :gruppo"), keyClause(entry.codtod)});
    query.setText(QStringLiteral("id"), entry.id);
    query.setText(QStringLiteral("note"), entry.note);
    query.setFloat(QStringLiteral("priority"), entry.priority);
    // The flag is rebuilt from done, so an update turns any other stored flag into Yes or No.
    query.setText(QStringLiteral("flag"), entry.done ? DoneFlag : OpenFlag);
    query.setFloat(QStringLiteral("percento"), entry.percento);
    query.setText(QStringLiteral("allegato"), entry.allegato);
    query.setText(QStringLiteral("ricerca"), entry.ricerca);
    query.setText(QStringLiteral("gruppo"), entry.gruppo);
    query.execSql();
}

void setCompletion(store::Query& query, qint64 codtod, const Completion& completion)
{
    query.setSql({QStringLiteral("UPDATE CRtod63"), QStringLiteral("SET flag = :flag,"),
                  QStringLiteral("percento = :percento"), keyClause(codtod)});
    query.setText(QStringLiteral("flag"), completion.done ? DoneFlag : OpenFlag);
    query.setFloat(QStringLiteral("percento"), completion.percent);
    query.execSql();
}

void deleteEntry(store::Query& query, qint64 codtod)
{
    query.setSql({QStringLiteral("DELETE"), QStringLiteral("FROM CRtod63"), keyClause(codtod)});
    query.execSql();
}

qint64 insertEntryAndGroup(store::Database& db, store::Query& query, const ToDoEntry& entry)
{
    // Everything from the insert to commit is one transaction.
    store::Transaction transaction(db);
    const qint64 codtod = insertEntry(query, entry);
    if (!entry.gruppo.isEmpty())
        shared::groups::ensure(db, u'L', entry.gruppo);
    transaction.commit();
    return codtod;
}

qint64 insertForeignEntry(store::Database& db, store::Query& query, const ToDoEntry& entry)
{
    store::Transaction transaction(db);
    const qint64 codtod = cloneEntry(query, entry);
    if (!entry.gruppo.isEmpty())
        shared::groups::ensure(db, u'L', entry.gruppo);
    transaction.commit();
    return codtod;
}

std::vector<ToDoEntry> allEntries(store::Database& db)
{
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT * FROM CRtod63 ORDER BY codtod")});
    q.open();
    std::vector<ToDoEntry> out;
    // The row count is read once to reserve space; each row then goes through entryAt.
    out.reserve(size_t(q.rows().rowCount()));
    for (int row = 0; row < q.rows().rowCount(); ++row)
        out.push_back(entryAt(q.rows(), row));
    return out;
}

bool updateEntryAndGroup(store::Database& db, store::Query& query, const ToDoEntry& entry)
{
    store::Transaction transaction(db);
    updateEntry(query, entry);
    // Zero affected rows means no row has that codtod. The function returns before the group is
    // added and before commit.
    if (query.rowsAffected() == 0)
        return false;
    if (!entry.gruppo.isEmpty())
        shared::groups::ensure(db, u'L', entry.gruppo);
    transaction.commit();
    return true;
}

} // namespace todo
