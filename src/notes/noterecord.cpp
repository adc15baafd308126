/*
 * Turns the editor's note text and typed title into rows of CRnot80 and back. The text helpers
 * convert line ends between the editor's line feeds and the archive's CRLF, and noteTitle decides
 * the title every write stores. The single-statement writes all run on a caller's query. The two
 * AndGroup functions wrap one of those writes and the group's registration in a store::Transaction
 * that is committed only when both have gone through. allNotes reads every row back and copes with
 * archives that lack the group column.
 */
#include "noterecord.h"

#include "shared/groups.h"
#include "store/query.h"
#include "store/transaction.h"

namespace notes {

QString noteTitle(const QString& typed, const QDateTime& now)
{
    // With no title typed, the saving moment becomes the title. For example, 9 December 2026 at
    // 08:05:03 gives "2026-12-09,08-05-03".
    if (typed.isEmpty())
        return now.toString(QStringLiteral("yyyy-MM-dd,hh-mm-ss"));
    const QChar first = typed.front();
    // Only the ASCII letters a to z are raised. An accented or already capital first character is
    // kept as typed, so "élan" stays "élan".
    if (first < u'a' || first > u'z')
        return typed;
    // The capital is found by subtracting the fixed gap between the two ASCII ranges, so "notes"
    // becomes "Notes".
    return QChar(first.unicode() - (u'a' - u'A')) + typed.mid(1);
}

QString titleBarText(const QString& title)
{
    const QString text = u' ' + title;
    // A 29-character title makes a 30-character text, so the caption becomes a blank, then the
    // first 26 characters of that text (its own leading blank included), then "...": 30 characters
    // in all.
    if (text.size() < 30)
        return text;
    return u' ' + text.left(26) + QStringLiteral("...");
}

QString storedText(const QString& editorText)
{
    QString out = editorText;
    // CRLF pairs must be reduced first. Otherwise the next two steps would turn each pair into two
    // line ends. For example, "a\r\nb\rc" becomes "a\nb\nc" and then "a\r\nb\r\nc".
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    out.replace(u'\r', u'\n');
    return out.replace(u'\n', QStringLiteral("\r\n"));
}

QString editorText(const QString& storedText)
{
    QString out = storedText;
    // Both CRLF and a lone CR become a single line feed, so a text stored with either form reads
    // the same in the editor.
    out.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return out.replace(u'\r', u'\n');
}

bool sameNoteText(const QString& a, const QString& b)
{
    // The common case, a note just loaded, compares without copying.
    return a == b || editorText(a) == editorText(b);
}

namespace {

QString keyCondition(qint64 codnot)
{
    // The key goes into the statement text as its decimal digits rather than as a bound parameter,
    // and every statement below that targets one note uses it.
    return QStringLiteral("WHERE codnot = ") + QString::number(codnot);
}

} // namespace

QString insertNote(store::Query& query, const NoteFields& fields, const QDateTime& now)
{
    // The title is worked out once, so the value returned is exactly the one bound into the row.
    const QString title = noteTitle(fields.title, now);
    query.setSql({QStringLiteral("INSERT INTO CRnot80"), QStringLiteral("(id,note,gruppo)"),
                  QStringLiteral("values (:id,:note,:gruppo)")});
    query.setText(QStringLiteral("id"), title);
    query.setText(QStringLiteral("note"), fields.text);
    query.setText(QStringLiteral("gruppo"), fields.group);
    query.execSql();
    return title;
}

QString updateNote(store::Query& query, qint64 codnot, const NoteFields& fields,
                   const QDateTime& now)
{
    const QString title = noteTitle(fields.title, now);
    query.setSql({QStringLiteral("UPDATE CRnot80"), QStringLiteral("SET id         = :id,"),
                  QStringLiteral("    note       = :note,"),
                  QStringLiteral("    gruppo     = :gruppo"), keyCondition(codnot)});
    query.setText(QStringLiteral("id"), title);
    query.setText(QStringLiteral("note"), fields.text);
    query.setText(QStringLiteral("gruppo"), fields.group);
    query.execSql();
    return title;
}

bool updateNoteText(store::Query& query, qint64 codnot, const QString& text)
{
    query.setSql({QStringLiteral("UPDATE CRnot80"), QStringLiteral("SET note       = :note"),
                  keyCondition(codnot)});
    query.setText(QStringLiteral("note"), text);
    query.execSql();
    // Zero rows means no row still has this codnot.
    return query.rowsAffected() > 0;
}

void deleteNote(store::Query& query, qint64 codnot)
{
    query.setSql({QStringLiteral("DELETE"), QStringLiteral("FROM CRnot80"), keyCondition(codnot)});
    query.execSql();
}

void insertImportedNote(store::Query& query, const QString& title, const QString& text)
{
    // Only id and note are named, and the title is bound as given, without the noteTitle rules.
    query.setSql({QStringLiteral("INSERT INTO CRnot80"), QStringLiteral("(id,note)"),
                  QStringLiteral("values (:id,:note)")});
    query.setText(QStringLiteral("id"), title);
    query.setText(QStringLiteral("note"), text);
    query.execSql();
}

QString insertNoteAndGroup(store::Database& db, store::Query& query, const NoteFields& fields,
                           const QDateTime& now)
{
    // The commit below is reached only after both writes succeed. An exception from either one
    // leaves the transaction uncommitted.
    store::Transaction transaction(db);
    const QString title = insertNote(query, fields, now);
    if (!fields.group.isEmpty())
        shared::groups::ensure(db, u'N', fields.group);
    transaction.commit();
    return title;
}

std::vector<StoredNote> allNotes(store::Database& db)
{
    store::Query q(db);
    // Every column, as archives from before groups have no group column.
    q.setSql({QStringLiteral("SELECT * FROM CRnot80 ORDER BY codnot")});
    q.open();
    std::vector<StoredNote> out;
    const store::ResultSet& rows = q.rows();
    // gruppo may be missing from older archives; its index is then negative, and the check in the
    // loop leaves the group empty.
    const int key = rows.columnIndex(QStringLiteral("codnot"));
    const int title = rows.columnIndex(QStringLiteral("id"));
    const int text = rows.columnIndex(QStringLiteral("note"));
    const int group = rows.columnIndex(QStringLiteral("gruppo"));
    out.reserve(size_t(rows.rowCount()));
    for (int row = 0; row < rows.rowCount(); ++row) {
        StoredNote note;
        note.codnot = rows.integer(row, key);
        note.fields.title = rows.text(row, title);
        note.fields.text = rows.text(row, text);
        if (group >= 0)
            note.fields.group = rows.text(row, group);
        out.push_back(std::move(note));
    }
    return out;
}

std::optional<QString> updateNoteAndGroup(store::Database& db, store::Query& query, qint64 codnot,
                                          const NoteFields& fields, const QDateTime& now)
{
    store::Transaction transaction(db);
    const QString title = updateNote(query, codnot, fields, now);
    // Returning here skips both the group and the commit, so the uncommitted update is all that
    // was done.
    if (query.rowsAffected() == 0)
        return std::nullopt;
    if (!fields.group.isEmpty())
        shared::groups::ensure(db, u'N', fields.group);
    transaction.commit();
    return title;
}

} // namespace notes
