#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <vector>

namespace store {

// The engines an archive can be kept in.
enum class Dialect { Sqlite, Postgres };

// One statement ready for the engine, in UTF-8.
struct Statement
{
    QByteArray sql;
    bool returnsRows = false;
    // For engines with numbered parameters ($1, $2, ...): the name bound to
    // each number, in order. Every occurrence has its own number, so one name
    // may stand in places of different types.
    QStringList parameterOrder;
    // The table an INSERT writes to (in lower case), empty for other statements.
    QString insertTable;
};

// The program writes its SQL in the dialect of the engine its archives were
// first kept in: double-quoted text literals, AUTOINC and MEMO columns,
// ALTER TABLE t ADD (a T, b T), INSERT INTO t (SELECT ...), EXTRACT(MONTH
// FROM d), true/false, several statements in one text. translateDialect()
// lexes such a text and rewrites it statement by statement for the engine.
//
// Parameter names are case-blind; in the output they are written in lower
// case, and parameterNames lists each once, in order of first appearance.
struct Translation
{
    std::vector<Statement> statements;
    QStringList parameterNames;
};

// Throws SqlError (class ESqlSyntaxError) when the text cannot be lexed,
// for example an unterminated literal.
Translation translateDialect(const QString& text, Dialect dialect = Dialect::Sqlite);

// Name of the SQL function that EXTRACT(part FROM value) is rewritten to.
inline constexpr const char* extractFunctionName = "corv_extract";
// The domains PostgreSQL columns of type DATE and LOGICAL are created with:
// day numbers and 0/1 like everywhere else, but told apart when read back.
inline constexpr const char* postgresDateDomain = "corv_date";
inline constexpr const char* postgresLogicalDomain = "corv_logical";

// Name of the SQL function UPPER(text) is rewritten to where the engine's own
// UPPER may fold only ASCII letters (the server's locale decides).
inline constexpr const char* upperFunctionName = "corv_upper";

} // namespace store
