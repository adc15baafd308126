/*
 * Holds query results and walks them. ResultSet keeps every value of a result as a typed cell,
 * with text copied into one shared byte buffer, and converts a cell on demand to text, integer,
 * float, boolean or date; the column kind decides how a number is shown. Field reads one column of
 * its Query's current row through that ResultSet and returns a default value when the query is
 * empty. Query keeps SQL lines and bound parameters and translates the text through Database only
 * when first needed. Changing the text closes the query, and open() runs the translation through
 * Database::run into its ResultSet before placing the cursor on the first row.
 */
#include "query.h"

#include "daynumber.h"
#include "database.h"
#include "sqlerror.h"

#include <cmath>

namespace store {

namespace {
// yyyy-MM-dd without the general formatter: date columns are read for every
// row of a list.
QString isoDate(const QDate& date)
{
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    // A four-digit layout cannot hold years outside 0..9999, so those dates fall back to Qt's
    // formatter.
    if (y < 0 || y > 9999)
        return date.toString(Qt::ISODate);
    // Each digit comes from integer division, so years below 1000 are zero-padded: y = 987 gives
    // 0, 9, 8, 7.
    const char16_t text[10] = {char16_t(u'0' + y / 1000), char16_t(u'0' + y / 100 % 10),
                               char16_t(u'0' + y / 10 % 10), char16_t(u'0' + y % 10), u'-',
                               char16_t(u'0' + m / 10), char16_t(u'0' + m % 10), u'-',
                               char16_t(u'0' + d / 10), char16_t(u'0' + d % 10)};
    // QChar has the same layout as char16_t, so the array can be read as QChar; the QString copies
    // all 10 units.
    return QString(reinterpret_cast<const QChar*>(text), 10);
}
} // namespace

// ---- ResultSet ---------------------------------------------------------------------

void ResultSet::reset(const QStringList& names, std::vector<ColumnKind> kinds)
{
    m_columns = int(names.size());
    m_names = names;
    m_kinds = std::move(kinds);
    m_index.clear();
    // QHash::insert replaces existing keys, so when two names differ only in case, the folded
    // index keeps the later column. An exact-spelling lookup still finds the first one.
    for (int c = 0; c < m_columns; ++c)
        m_index.insert(names.at(c).toLower(), c);
    // Keep the buffers: a list opens the same statement again and again.
    m_cells.clear();
    m_arena.resize(0);
}

void ResultSet::appendInteger(qint64 v)
{
    Cell c;
    c.type = CellType::Integer;
    c.integer = v;
    m_cells.push_back(c);
}

void ResultSet::appendFloat(double v)
{
    Cell c;
    c.type = CellType::Float;
    c.number = v;
    m_cells.push_back(c);
}

// Text is copied into the arena and the cell keeps an offset and a length rather than a pointer,
// so later appends may grow the arena without spoiling earlier cells.
void ResultSet::appendText(const char* utf8, int bytes)
{
    Cell c;
    c.type = CellType::Text;
    c.offset = m_arena.size();
    c.length = bytes;
    m_arena.append(utf8, bytes);
    m_cells.push_back(c);
}

void ResultSet::appendNull()
{
    Cell c;
    c.integer = 0;
    m_cells.push_back(c);
}

void ResultSet::clear()
{
    m_columns = 0;
    m_names.clear();
    m_kinds.clear();
    m_index.clear();
    m_cells.clear();
    m_arena.resize(0);
}

int ResultSet::columnIndex(const QString& name) const
{
    // Most callers spell a column as it was created; a plain scan over the few
    // columns of a row beats hashing. Only other spellings pay for folding.
    // Rows are mostly read column after column in the same order: try the
    // column after the one asked for last before scanning.
    const int hint = m_lastLookup + 1 < m_columns ? m_lastLookup + 1 : 0;
    if (hint < m_columns && m_names.at(hint) == name)
        return m_lastLookup = hint;
    for (int c = 0; c < m_columns; ++c) {
        if (m_names.at(c) == name)
            return m_lastLookup = c;
    }
    // Columns "id", "name": asking "NAME" misses both exact scans and finds 1 through the
    // lowercased index. An unknown name returns -1 and leaves the hint unchanged.
    const int folded = m_index.value(name.toLower(), -1);
    if (folded >= 0)
        m_lastLookup = folded;
    return folded;
}

QString ResultSet::text(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case CellType::Null:
        return QString();
    case CellType::Text:
        return QString::fromUtf8(m_arena.constData() + c.offset, c.length);
    case CellType::Integer:
    case CellType::Float:
        break;
    }
    // From here on the cell is numeric; m_kinds must have an entry for every column.
    const double value = c.type == CellType::Integer ? double(c.integer) : c.number;
    switch (m_kinds[column]) {
    case ColumnKind::Logical:
        // Logical columns print "True" for any nonzero value, including 0.5.
        return value != 0 ? QStringLiteral("True") : QStringLiteral("False");
    case ColumnKind::Date: {
        const auto [date, time] = splitDayNumber(value);
        // A Date cell holds a day number; a whole number has a midnight time part and prints as
        // the date alone.
        return time == QTime(0, 0) ? isoDate(date)
                                   : isoDate(date) + u' ' + time.toString(QStringLiteral("hh:mm:ss"));
    }
    case ColumnKind::Plain:
        break;
    }
    if (c.type == CellType::Integer)
        return QString::number(c.integer);
    // 15 significant digits print 0.1 as "0.1" rather than exposing binary rounding digits.
    return QString::number(c.number, 'g', 15);
}

qint64 ResultSet::integer(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case CellType::Null:
        return 0;
    case CellType::Integer:
        return c.integer;
    case CellType::Float:
        // llround rounds halves away from zero: 2.5 gives 3 and -2.5 gives -3.
        return std::llround(c.number);
    case CellType::Text: {
        const QString t = text(row, column).trimmed();
        bool ok = false;
        const qint64 v = t.toLongLong(&ok);
        // "42" parses directly. "2.6" fails the integer parse, reads as 2.6 and rounds to 3. Text
        // that is not a number reads as 0.0 and gives 0.
        return ok ? v : std::llround(t.toDouble());
    }
    }
    return 0;
}

double ResultSet::number(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case CellType::Null:
        return 0.0;
    case CellType::Integer:
        return double(c.integer);
    case CellType::Float:
        return c.number;
    case CellType::Text:
        return text(row, column).trimmed().toDouble();
    }
    return 0.0;
}

bool ResultSet::boolean(int row, int column) const
{
    const Cell& c = cell(row, column);
    switch (c.type) {
    case CellType::Null:
        return false;
    case CellType::Integer:
        return c.integer != 0;
    case CellType::Float:
        return c.number != 0.0;
    case CellType::Text: {
        const QString t = text(row, column).trimmed();
        // Only "true" in any case, or "1", counts as true; "yes" and "2" give false.
        return t.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0 || t == u'1';
    }
    }
    return false;
}

QDateTime ResultSet::dateTime(int row, int column) const
{
    const Cell& c = cell(row, column);
    if (c.type == CellType::Text) {
        const QString t = text(row, column).trimmed();
        // Text is tried as an ISO date-time, then as an ISO date at midnight, and finally falls
        // back to day zero at midnight.
        QDateTime when = QDateTime::fromString(t, Qt::ISODate);
        if (!when.isValid())
            when = QDateTime(QDate::fromString(t, Qt::ISODate), QTime(0, 0));
        return when.isValid() ? when : QDateTime(dayZero(), QTime(0, 0));
    }
    // Null cells reach number() as 0.0 and so convert day number 0.
    return dateTimeFromDayNumber(number(row, column));
}

QVariant ResultSet::value(int row, int column) const
{
    const Cell& c = cell(row, column);
    if (c.type == CellType::Null)
        return QVariant();
    if (c.type == CellType::Text)
        return text(row, column);
    switch (m_kinds[column]) {
    case ColumnKind::Logical:
        return boolean(row, column);
    case ColumnKind::Date: {
        const auto [date, time] = splitDayNumber(number(row, column));
        // Date columns yield a QDate when the time part is midnight and a QDateTime otherwise, so
        // callers can tell a date from a moment.
        return time == QTime(0, 0) ? QVariant(date) : QVariant(QDateTime(date, time));
    }
    case ColumnKind::Plain:
        break;
    }
    return c.type == CellType::Integer ? QVariant(c.integer) : QVariant(c.number);
}

// ---- Field -------------------------------------------------------------------------

QString Field::name() const
{
    return m_query->m_rows.columnNames().at(m_column);
}

bool Field::isNull() const
{
    // An empty query reads as null in every column; the as* methods below return the matching
    // defaults, with day zero for dates.
    return m_query->isEmpty()
           || m_query->m_rows.type(m_query->m_row, m_column) == ResultSet::CellType::Null;
}

QString Field::asString() const
{
    return m_query->isEmpty() ? QString() : m_query->m_rows.text(m_query->m_row, m_column);
}

qint64 Field::asInteger() const
{
    return m_query->isEmpty() ? 0 : m_query->m_rows.integer(m_query->m_row, m_column);
}

double Field::asFloat() const
{
    return m_query->isEmpty() ? 0.0 : m_query->m_rows.number(m_query->m_row, m_column);
}

bool Field::asBoolean() const
{
    return !m_query->isEmpty() && m_query->m_rows.boolean(m_query->m_row, m_column);
}

QDateTime Field::asDateTime() const
{
    return m_query->isEmpty() ? QDateTime(dayZero(), QTime(0, 0))
                              : m_query->m_rows.dateTime(m_query->m_row, m_column);
}

// ---- Query -------------------------------------------------------------------------

Query::Query(Database& database) : m_db(database) {}

void Query::clearSql()
{
    // Parameters are dropped only here; addSql keeps them, though the next setParameter checks
    // names against the new translation.
    close();
    m_lines.clear();
    m_translation.reset();
    m_params.clear();
}

void Query::addSql(const QString& line)
{
    close();
    m_lines.append(line);
    m_translation.reset();
}

void Query::setSql(const QStringList& lines)
{
    // Clearing first means setSql also drops every bound parameter.
    clearSql();
    m_lines = lines;
}

const Translation& Query::translation()
{
    // The translation is cached until addSql, setSql or clearSql resets it.
    if (!m_translation)
        m_translation = m_db.translate(sqlText());
    return *m_translation;
}

QStringList Query::parameterNames()
{
    return translation().parameterNames;
}

void Query::setParameter(const QString& name, ParameterValue value)
{
    // Folding the case and removing a leading colon lets ":Name" and "name" set the same
    // parameter. The folded key must appear exactly in parameterNames.
    QString key = name.toLower();
    if (key.startsWith(u':'))
        key.remove(0, 1);
    // Because this check translates the SQL, the text must be set before any parameter.
    if (!translation().parameterNames.contains(key))
        throw SqlError(errorclass::Parameter,
                       QStringLiteral("Parameter '%1' not found in the statement").arg(name));
    m_params.insert(key, std::move(value));
}

void Query::setText(const QString& name, const QString& value)
{
    ParameterValue v;
    v.type = ParameterValue::Type::Text;
    v.text = value;
    setParameter(name, std::move(v));
}

void Query::setInteger(const QString& name, qint64 value)
{
    ParameterValue v;
    v.type = ParameterValue::Type::Integer;
    v.integer = value;
    setParameter(name, std::move(v));
}

void Query::setFloat(const QString& name, double value)
{
    ParameterValue v;
    v.type = ParameterValue::Type::Float;
    v.number = value;
    setParameter(name, std::move(v));
}

void Query::setDate(const QString& name, const QDate& value)
{
    // Invalid values bind as null; valid ones bind as a float day number, the form Date columns
    // are read back from.
    if (!value.isValid())
        return setNull(name);
    setFloat(name, toDayNumber(value));
}

void Query::setDateTime(const QString& name, const QDateTime& value)
{
    if (!value.isValid())
        return setNull(name);
    setFloat(name, toDayNumber(value));
}

void Query::setTime(const QString& name, const QTime& value)
{
    if (!value.isValid())
        return setNull(name);
    setFloat(name, toDayNumber(value));
}

void Query::setBoolean(const QString& name, bool value)
{
    ParameterValue v;
    v.type = ParameterValue::Type::Boolean;
    // Booleans are stored as 0 or 1 in the integer slot, tagged Boolean.
    v.integer = value ? 1 : 0;
    setParameter(name, std::move(v));
}

void Query::setNull(const QString& name)
{
    setParameter(name, ParameterValue{});
}

void Query::execSql()
{
    close();
    // Both counts are zeroed before the run, so if run throws they read zero rather than values
    // from an earlier statement.
    m_rowsAffected = m_insertedKey = 0;
    const Database::Written written = m_db.run(translation(), m_params, nullptr);
    m_rowsAffected = written.rowsChanged;
    m_insertedKey = written.insertedKey;
}

void Query::open()
{
    close();
    const Translation& t = translation();
    // One statement that returns rows is enough; the error quotes at most the first 80 characters
    // of the SQL.
    const bool hasRows =
        std::any_of(t.statements.begin(), t.statements.end(), [](const Statement& s) {
            return s.returnsRows;
        });
    if (!hasRows)
        throw SqlError(errorclass::Cursor, QStringLiteral("The statement returns no rows: ")
                                               + sqlText().left(80));
    m_db.run(t, m_params, &m_rows);
    // The flag is set only after run returns, so a throwing run leaves the query closed, as
    // close() left it.
    m_active = true;
    first();
}

void Query::close()
{
    m_active = false;
    m_rows.clear();
    m_row = 0;
    // A closed query reports both ends at once.
    m_eof = m_bof = true;
}

void Query::first()
{
    m_row = 0;
    m_bof = true;
    m_eof = recordCount() == 0;
}

void Query::next()
{
    // At the last row, next sets eof but keeps the row, so fields still read the last row.
    if (m_row + 1 < recordCount()) {
        ++m_row;
        m_bof = false;
    } else {
        m_eof = true;
    }
}

void Query::prior()
{
    // At the first row, prior sets bof and stays on row 0.
    if (m_row > 0) {
        --m_row;
        m_eof = false;
    } else {
        m_bof = true;
    }
}

void Query::last()
{
    // The cursor sits on the final row with eof already set; bof is true only when there are no
    // rows.
    m_row = std::max(0, recordCount() - 1);
    m_eof = true;
    m_bof = recordCount() == 0;
}

int Query::recNo() const
{
    return recordCount() == 0 ? 0 : m_row + 1;
}

void Query::setRecNo(int recNo)
{
    const int count = recordCount();
    if (count == 0)
        return;
    // Out-of-range numbers are clamped: on 5 rows, 0 gives row 0 and 9 gives row 4. Both end flags
    // are cleared.
    m_row = std::clamp(recNo, 1, count) - 1;
    m_eof = m_bof = false;
}

void Query::requireActive() const
{
    if (!m_active)
        throw SqlError(errorclass::Cursor, QStringLiteral("The query is not open"));
}

Field Query::fieldByName(const QString& name) const
{
    // Both lookups throw a Cursor error on a closed query; only an unknown name differs, throwing
    // here and giving nullopt in findField.
    if (auto field = findField(name))
        return *field;
    throw SqlError(errorclass::Field, QStringLiteral("Field '%1' not found").arg(name));
}

std::optional<Field> Query::findField(const QString& name) const
{
    requireActive();
    const int column = m_rows.columnIndex(name);
    if (column < 0)
        return std::nullopt;
    // The Field keeps a pointer to this query and a column number, so it follows the cursor and
    // must not outlive the query.
    return Field(this, column);
}

QStringList Query::fieldNames() const
{
    requireActive();
    return m_rows.columnNames();
}

} // namespace store
