#include "sqldialect.h"

#include "sqlerror.h"

namespace store {
namespace {

// Semicolon tokens only mark where statements end; translateDialect drops them, so no Writer ever
// sees one.
enum class Kind { Word, Number, String, Param, Symbol, Semicolon };

struct Token
{
    Kind kind;
    QString text; // a literal's content without quotes; a parameter's name in lower case
};

bool isWordStart(QChar c) { return c.isLetter() || c == u'_'; }
// `$` may continue a word but not start one, and parameter names are read with this test alone, so
// ":1st" or ":$x" are valid parameter names.
bool isWordPart(QChar c) { return c.isLetterOrNumber() || c == u'_' || c == u'$'; }

[[noreturn]] void syntaxError(const QString& message)
{
    throw SqlError(errorclass::Syntax, message);
}

// Both quote kinds give String tokens, so "abc" is a text literal here, never a quoted identifier.
// Throws a Syntax SqlError for an unterminated block comment, literal or bracketed name.
std::vector<Token> lex(const QString& text)
{
    std::vector<Token> tokens;
    const qsizetype n = text.size();
    qsizetype i = 0;
    while (i < n) {
        const QChar c = text.at(i);
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && i + 1 < n && text.at(i + 1) == u'-') {
            // The comment ends at the newline, which the next pass skips as a blank; without a
            // newline it runs to the end of the text.
            while (i < n && text.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && i + 1 < n && text.at(i + 1) == u'*') {
            const qsizetype end = text.indexOf(QStringLiteral("*/"), i + 2);
            if (end < 0)
                syntaxError(QStringLiteral("Unterminated comment"));
            i = end + 2;
        } else if (c == u'"' || c == u'\'') {
            // A doubled quote inside a literal stands for one quote character.
            QString value;
            qsizetype j = i + 1;
            for (;;) {
                if (j >= n)
                    syntaxError(QStringLiteral("Unterminated string literal starting at: ")
                                + text.mid(i, 40));
                // Example: 'it''s' gives the value it's. When the loop breaks, j is on the closing
                // quote, so the scan resumes just after it.
                if (text.at(j) == c) {
                    if (j + 1 < n && text.at(j + 1) == c) {
                        value += c;
                        j += 2;
                        continue;
                    }
                    break;
                }
                value += text.at(j++);
            }
            tokens.push_back({Kind::String, value});
            i = j + 1;
        } else if (c == u':' && i + 1 < n && isWordPart(text.at(i + 1))) {
            qsizetype j = i + 1;
            while (j < n && isWordPart(text.at(j)))
                ++j;
            // Lower-casing makes :Name and :NAME the same parameter in every later step.
            tokens.push_back({Kind::Param, text.mid(i + 1, j - i - 1).toLower()});
            i = j;
        } else if (c.isDigit() || (c == u'.' && i + 1 < n && text.at(i + 1).isDigit())) {
            qsizetype j = i;
            while (j < n && (text.at(j).isDigit() || text.at(j) == u'.'))
                ++j;
            if (j < n && (text.at(j) == u'e' || text.at(j) == u'E')) {
                qsizetype k = j + 1;
                if (k < n && (text.at(k) == u'+' || text.at(k) == u'-'))
                    ++k;
                if (k < n && text.at(k).isDigit()) {
                    j = k;
                    while (j < n && text.at(j).isDigit())
                        ++j;
                }
            }
            tokens.push_back({Kind::Number, text.mid(i, j - i)});
            i = j;
        } else if (isWordStart(c)) {
            qsizetype j = i;
            while (j < n && isWordPart(text.at(j)))
                ++j;
            tokens.push_back({Kind::Word, text.mid(i, j - i)});
            i = j;
        } else if (c == u'[') {
            // Bracketed names are identifiers.
            const qsizetype end = text.indexOf(u']', i + 1);
            if (end < 0)
                syntaxError(QStringLiteral("Unterminated bracketed name"));
            // The token keeps its brackets; only the PostgreSQL Writer turns them into double
            // quotes.
            tokens.push_back({Kind::Word, text.mid(i, end - i + 1)});
            i = end + 1;
        } else if (c == u';') {
            tokens.push_back({Kind::Semicolon, QStringLiteral(";")});
            ++i;
        } else {
            // Any other character becomes a one-character Symbol, "<=" and the rest of this list
            // two-character ones.
            static const QString twoChar[] = {QStringLiteral("<>"), QStringLiteral("<="),
                                              QStringLiteral(">="), QStringLiteral("!="),
                                              QStringLiteral("||"), QStringLiteral("==")};
            qsizetype len = 1;
            for (const QString& op : twoChar) {
                if (QStringView(text).mid(i, 2) == op) {
                    len = 2;
                    break;
                }
            }
            tokens.push_back({Kind::Symbol, text.mid(i, len)});
            i += len;
        }
    }
    return tokens;
}

bool isWord(const Token& t, const char* keyword)
{
    // Matches Word tokens only, case-blind, so a String token 'select' never counts as a keyword.
    return t.kind == Kind::Word && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isSymbol(const Token& t, char symbol)
{
    return t.kind == Kind::Symbol && t.text.size() == 1 && t.text.at(0) == QLatin1Char(symbol);
}

// Index of the parenthesis closing the one at `open`, or -1.
qsizetype matchingParen(const std::vector<Token>& tokens, qsizetype open)
{
    // Counts nesting from `open`; -1 means the tokens ran out before the depth fell back to zero,
    // which the callers report as unbalanced.
    int depth = 0;
    for (qsizetype i = open; i < qsizetype(tokens.size()); ++i) {
        if (isSymbol(tokens[i], '('))
            ++depth;
        else if (isSymbol(tokens[i], ')') && --depth == 0)
            return i;
    }
    return -1;
}

// Writes every literal with single quotes, doubling any inside: it's becomes 'it''s'.
QString quotedLiteral(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'\'';
    for (QChar c : value) {
        if (c == u'\'')
            out += u'\'';
        out += c;
    }
    out += u'\'';
    return out;
}

// Writes one statement for the engine, token by token.
class Writer
{
public:
    explicit Writer(Dialect dialect) : m_dialect(dialect) {}

    Dialect dialect() const { return m_dialect; }
    bool postgres() const { return m_dialect == Dialect::Postgres; }

    // Puts one blank before every piece but the first, so the output reads "f ( x )" rather than
    // "f(x)".
    void add(const QString& piece)
    {
        if (!m_text.isEmpty())
            m_text += u' ';
        m_text += piece;
    }
    void add(const Token& t)
    {
        switch (t.kind) {
        case Kind::String:
            add(quotedLiteral(t.text));
            break;
        case Kind::Param:
            // Every occurrence takes the next number, so ":id = :id" becomes "$1 = $2" with
            // parameters ["id", "id"]. SQLite keeps the named form, lower-cased.
            if (postgres()) {
                m_parameters.append(t.text);
                add(u'$' + QString::number(m_parameters.size()));
            } else {
                add(QStringLiteral(":") + t.text);
            }
            break;
        case Kind::Word:
            // true and false become 1 and 0 in both dialects, the same values that logical columns
            // hold.
            if (isWord(t, "true"))
                add(QStringLiteral("1"));
            else if (isWord(t, "false"))
                add(QStringLiteral("0"));
            else if (postgres() && t.text.startsWith(u'['))
                add(u'"' + t.text.mid(1, t.text.size() - 2).toLower() + u'"');
            else
                add(t.text);
            break;
        default:
            add(t.text);
        }
    }
    const QString& text() const { return m_text; }
    const QStringList& parameters() const { return m_parameters; }

private:
    Dialect m_dialect;
    QString m_text;
    QStringList m_parameters;
};

// The type of one column definition (the tokens after its name). SQLite needs
// the key declaration and reads MEMO as text; PostgreSQL gets types that keep
// what the program relies on: text of any length, 64-bit integers, day-number
// dates and 0/1 logicals told apart by their domains.
void addColumnType(Writer& w, const std::vector<Token>& st, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to; ++i) {
        const Token& t = st[i];
        // AUTOINC and MEMO are mapped wherever they appear in the type. For PostgreSQL the other
        // mappings apply only to the type's first token.
        if (isWord(t, "autoinc")) {
            w.add(w.postgres() ? QStringLiteral("bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY")
                               : QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT"));
        } else if (isWord(t, "memo")) {
            w.add(QStringLiteral("TEXT"));
        } else if (w.postgres() && i == from) {
            if (isWord(t, "char") || isWord(t, "varchar")) {
                w.add(QStringLiteral("text"));
                // The length is a hint only: longer text is kept whole.
                if (i + 1 < to && isSymbol(st[i + 1], '(')) {
                    const qsizetype close = matchingParen(st, i + 1);
                    // The length is dropped only when its closing parenthesis lies inside this
                    // column: VARCHAR(40) becomes text, while an unclosed "(" is written after
                    // text.
                    if (close > 0 && close < to)
                        i = close;
                }
            } else if (isWord(t, "float")) {
                w.add(QStringLiteral("double precision"));
            } else if (isWord(t, "integer")) {
                w.add(QStringLiteral("bigint"));
            } else if (isWord(t, "date")) {
                w.add(QLatin1String(postgresDateDomain));
            } else if (isWord(t, "logical")) {
                w.add(QLatin1String(postgresLogicalDomain));
            } else {
                w.add(t);
            }
        } else {
            w.add(t);
        }
    }
}

// A list of column definitions "name type, name type" between `from` and `to`.
void addColumnList(Writer& w, const std::vector<Token>& st, qsizetype from, qsizetype to)
{
    // Splits only at commas outside parentheses, so NUMERIC(10,2) stays one type. In each item the
    // first token is the name and the rest is the type; an empty item, as in ",,", writes just the
    // comma.
    int depth = 0;
    qsizetype start = from;
    for (qsizetype k = from; k <= to; ++k) {
        // k reaches `to` once more to flush the last item, and atEnd keeps st[to] from being read.
        const bool atEnd = k == to;
        if (!atEnd && isSymbol(st[k], '('))
            ++depth;
        else if (!atEnd && isSymbol(st[k], ')'))
            --depth;
        if (atEnd || (depth == 0 && isSymbol(st[k], ','))) {
            if (k > start) {
                w.add(st[start]);
                addColumnType(w, st, start + 1, k);
            }
            if (!atEnd)
                w.add(st[k]);
            start = k + 1;
        }
    }
}

void addTokens(Writer& w, const std::vector<Token>& tokens, qsizetype from, qsizetype to);

// EXTRACT(part FROM expr) becomes corv_extract('part', expr).
qsizetype addExtract(Writer& w, const std::vector<Token>& tokens, qsizetype at, qsizetype to)
{
    const qsizetype close = matchingParen(tokens, at + 1);
    // close - at < 5 rejects forms with no value, such as EXTRACT(MONTH FROM). Example: for
    // EXTRACT(month FROM d), close - at is 5, and the output is corv_extract ( 'MONTH' , d ).
    if (close < 0 || close >= to || close - at < 5 || tokens[at + 2].kind != Kind::Word
        || !isWord(tokens[at + 3], "from"))
        syntaxError(QStringLiteral("EXTRACT needs the form EXTRACT(part FROM value)"));
    w.add(QLatin1String(extractFunctionName));
    w.add(QStringLiteral("("));
    w.add(quotedLiteral(tokens[at + 2].text.toUpper()));
    w.add(QStringLiteral(","));
    // The value goes through addTokens, so any rewrite inside it still applies.
    addTokens(w, tokens, at + 4, close);
    w.add(QStringLiteral(")"));
    return close + 1;
}

// The end (exclusive) of the operand that starts at `at`: one token, a
// parenthesised expression, or a function call with its arguments.
qsizetype operandEnd(const std::vector<Token>& tokens, qsizetype at, qsizetype to)
{
    if (at >= to)
        return to;
    qsizetype open = -1;
    if (isSymbol(tokens[at], '('))
        open = at;
    else if (tokens[at].kind == Kind::Word && at + 1 < to && isSymbol(tokens[at + 1], '('))
        open = at + 1;
    if (open < 0)
        return at + 1;
    const qsizetype close = matchingParen(tokens, open);
    // An unclosed parenthesis makes the operand run to `to`.
    return close < 0 || close >= to ? to : close + 1;
}

// A GLOB pattern (* ? [set]) as an anchored regular expression.
QString globAsRegex(const QString& glob)
{
    // Example: a*[!x]?.txt becomes ^a.*[^x].\.txt$. The search for ']' starts two characters on,
    // so a ']' just after '[' belongs to the set. A '[' with no ']' after it is matched as a
    // literal bracket.
    QString out = QStringLiteral("^");
    for (qsizetype i = 0; i < glob.size(); ++i) {
        const QChar c = glob.at(i);
        if (c == u'*') {
            out += QStringLiteral(".*");
        } else if (c == u'?') {
            out += u'.';
        } else if (c == u'[') {
            const qsizetype close = glob.indexOf(u']', i + 2);
            if (close < 0) {
                out += QStringLiteral("\\[");
                continue;
            }
            QString set = glob.mid(i + 1, close - i - 1);
            if (set.startsWith(u'!'))
                set[0] = u'^';
            out += u'[' + set + u']';
            i = close;
        } else if (QStringLiteral("\\.^$|()+{}").contains(c)) {
            out += u'\\';
            out += c;
        } else {
            out += c;
        }
    }
    return out + u'$';
}

// ORDER BY a, b DESC: an empty value sorts before every other in the
// program's lists, as the first engine sorted them; PostgreSQL sorts it last.
qsizetype addOrderBy(Writer& w, const std::vector<Token>& tokens, qsizetype at, qsizetype to)
{
    // Called only for PostgreSQL. Example: ORDER BY a, b DESC becomes ORDER BY a NULLS FIRST , b
    // DESC NULLS LAST. Returns the index of the token that stopped the list, so addTokens writes
    // that token next.
    w.add(tokens[at]);
    w.add(tokens[at + 1]);
    qsizetype i = at + 2;
    bool descending = false;
    qsizetype itemStart = i;
    const auto endItem = [&] {
        if (i > itemStart)
            w.add(descending ? QStringLiteral("NULLS LAST") : QStringLiteral("NULLS FIRST"));
        descending = false;
    };
    for (; i < to; ++i) {
        const Token& t = tokens[i];
        if (isSymbol(t, ')') || isWord(t, "limit") || isWord(t, "offset"))
            break; // the end of a sub-select, or of the list
        if (isSymbol(t, ',')) {
            endItem();
            w.add(t);
            itemStart = i + 1;
            continue;
        }
        if (isWord(t, "desc"))
            descending = true;
        // A call or a parenthesised expression goes whole.
        const qsizetype end = operandEnd(tokens, i, to);
        addTokens(w, tokens, i, end);
        // The minus one offsets the loop's ++i, so the scan resumes at `end`.
        i = end - 1;
    }
    endItem();
    return i;
}

void addTokens(Writer& w, const std::vector<Token>& tokens, qsizetype from, qsizetype to)
{
    for (qsizetype i = from; i < to;) {
        // ORDER BY is checked first; its items still pass through addTokens, so EXTRACT or UPPER
        // inside them is rewritten too.
        if (w.postgres() && isWord(tokens[i], "order") && i + 1 < to && isWord(tokens[i + 1], "by")) {
            i = addOrderBy(w, tokens, i, to);
            continue;
        }
        if (isWord(tokens[i], "extract") && i + 1 < to && isSymbol(tokens[i + 1], '(')) {
            i = addExtract(w, tokens, i, to);
            continue;
        }
        if (w.postgres() && isWord(tokens[i], "upper") && i + 1 < to
            && isSymbol(tokens[i + 1], '(')) {
            // Only the name is replaced; the parenthesis and the arguments follow on later passes
            // of the loop.
            w.add(QLatin1String(upperFunctionName));
            ++i;
            continue;
        }
        // Only a literal pattern can be turned into a regular expression; a GLOB with any other
        // operand is written unchanged.
        if (w.postgres() && isWord(tokens[i], "glob") && i + 1 < to
            && tokens[i + 1].kind == Kind::String) {
            w.add(QStringLiteral("~"));
            w.add(quotedLiteral(globAsRegex(tokens[i + 1].text)));
            i += 2;
            continue;
        }
        if (w.postgres() && isWord(tokens[i], "like")) {
            // The program's patterns know only % and _: a backslash is a
            // character like any other, not an escape.
            w.add(tokens[i]);
            // Only the pattern operand, one token or a whole call or parenthesised group, comes
            // before ESCAPE ''.
            const qsizetype end = operandEnd(tokens, i + 1, to);
            addTokens(w, tokens, i + 1, end);
            w.add(QStringLiteral("ESCAPE ''"));
            i = end;
            continue;
        }
        w.add(tokens[i++]);
    }
}

void translateStatement(const std::vector<Token>& st, Dialect dialect, Translation& out)
{
    // Every statement gets the same UTF-8 text from its Writer, the Writer's own parameter list
    // and, for an INSERT, the table name.
    const auto push = [&out](const Writer& w, bool rows, const QString& insertTable = {}) {
        out.statements.push_back({w.text().toUtf8(), rows, w.parameters(), insertTable});
    };
    const qsizetype n = qsizetype(st.size());

    // CREATE TABLE: rewrite the column types.
    if (n >= 4 && isWord(st[0], "create") && isWord(st[1], "table") && isSymbol(st[3], '(')) {
        const qsizetype close = matchingParen(st, 3);
        if (close < 0)
            syntaxError(QStringLiteral("Unbalanced parentheses in CREATE TABLE"));
        Writer w(dialect);
        // Writes CREATE TABLE, the name and "(". Everything from the closing parenthesis on goes
        // through the general pass.
        addTokens(w, st, 0, 4);
        addColumnList(w, st, 4, close);
        addTokens(w, st, close, n);
        push(w, false);
        return;
    }

    // ALTER TABLE t ADD (a T, b T(n)): one column per statement.
    if (n >= 4 && isWord(st[0], "alter") && isWord(st[1], "table") && isWord(st[3], "add")) {
        // Example: ALTER TABLE t ADD (a INTEGER, b CHAR(10)) gives two statements on PostgreSQL:
        // ALTER TABLE t ADD COLUMN a bigint, then ALTER TABLE t ADD COLUMN b text. Without
        // parentheses the rest of the statement is split at depth-0 commas in the same way.
        qsizetype i = 4;
        if (i < n && isWord(st[i], "column"))
            ++i;
        qsizetype end = n;
        if (i < n && isSymbol(st[i], '(')) {
            end = matchingParen(st, i);
            if (end < 0)
                syntaxError(QStringLiteral("Unbalanced parentheses in ALTER TABLE"));
            ++i;
        }
        int depth = 0;
        qsizetype start = i;
        for (qsizetype k = i; k <= end; ++k) {
            const bool atEnd = k == end;
            if (!atEnd && isSymbol(st[k], '('))
                ++depth;
            else if (!atEnd && isSymbol(st[k], ')'))
                --depth;
            if (atEnd || (depth == 0 && isSymbol(st[k], ','))) {
                if (k > start) {
                    Writer w(dialect);
                    w.add(QStringLiteral("ALTER TABLE"));
                    w.add(st[2]);
                    w.add(QStringLiteral("ADD COLUMN"));
                    w.add(st[start]);
                    addColumnType(w, st, start + 1, k);
                    push(w, false);
                }
                start = k + 1;
            }
        }
        return;
    }

    // PRAGMA tunes SQLite. On a server only the read-only switch means
    // something; the rest reads as an empty result.
    if (dialect == Dialect::Postgres && isWord(st[0], "pragma")) {
        Writer w(dialect);
        if (n >= 4 && isWord(st[1], "query_only") && isSymbol(st[2], '=')) {
            // Every value but 0, false and off counts as on, for example ON or 1.
            const bool on = st[3].text != QLatin1String("0") && !isWord(st[3], "false")
                            && !isWord(st[3], "off");
            w.add(on ? QStringLiteral("SET default_transaction_read_only = on")
                     : QStringLiteral("SET default_transaction_read_only = off"));
            push(w, false);
        } else {
            w.add(QStringLiteral("SELECT 1 WHERE false"));
            push(w, true);
        }
        return;
    }

    Writer w(dialect);
    const bool insert = n >= 3 && isWord(st[0], "insert") && isWord(st[1], "into");
    // Taken from the third token for every INSERT, including the general pass below.
    const QString insertTable = insert ? st[2].text.toLower() : QString();
    // INSERT INTO t (SELECT ...): the engines want the SELECT without parentheses.
    if (insert && n >= 5 && isSymbol(st[3], '(') && isWord(st[4], "select")) {
        const qsizetype close = matchingParen(st, 3);
        if (close < 0)
            syntaxError(QStringLiteral("Unbalanced parentheses in INSERT"));
        addTokens(w, st, 0, 3);
        // Both parentheses around the SELECT are left out; the tokens after them still follow.
        addTokens(w, st, 4, close);
        addTokens(w, st, close + 1, n);
        push(w, false, insertTable);
        return;
    }

    addTokens(w, st, 0, n);
    // Only the statement's first word decides whether it returns rows.
    const bool rows = isWord(st[0], "select") || isWord(st[0], "pragma") || isWord(st[0], "with")
                      || isWord(st[0], "values");
    push(w, rows, insertTable);
}

} // namespace

Translation translateDialect(const QString& text, Dialect dialect)
{
    // Lexing runs over the whole text first, so a syntax error anywhere means no statement is
    // translated.
    const std::vector<Token> tokens = lex(text);
    Translation out;
    for (const Token& t : tokens) {
        // Names are gathered across all statements, each once, in order of first appearance.
        if (t.kind == Kind::Param && !out.parameterNames.contains(t.text))
            out.parameterNames.append(t.text);
    }
    std::vector<Token> statement;
    // The index runs one past the end so that the last statement is flushed; the emptiness test
    // skips the empty statements from ";;" or a trailing ";".
    for (qsizetype i = 0; i <= qsizetype(tokens.size()); ++i) {
        if (i == qsizetype(tokens.size()) || tokens[i].kind == Kind::Semicolon) {
            if (!statement.empty())
                translateStatement(statement, dialect, out);
            statement.clear();
        } else {
            statement.push_back(tokens[i]);
        }
    }
    return out;
}

} // namespace store
