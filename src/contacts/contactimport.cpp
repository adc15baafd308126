/*
 * Turns the records of a contacts file into rows of the CRcon63 table. A mapping says which file
 * columns feed each field: the complete export's own header, the layout of another address book
 * recognised by its header, or one the caller gives. buildImportValues joins each line's parts
 * into one value per field. importContacts builds the values of all lines first, then in one
 * transaction optionally empties the table and hands each line to an Importer, which follows the
 * chosen mode against a case-blind index of the stored names.
 */
#include "contactimport.h"

#include "shared/groups.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QHash>
#include <algorithm>
#include <vector>
#include <optional>

namespace contacts {
namespace {

// Indexed by the value of ImportField, so the entries must keep the enum's order: Name maps to
// ragsoc, Phone to tel, Group to gruppo.
constexpr std::array<const char*, ImportFieldCount> Columns = {
    "ragsoc", "company", "tel",       "mobile", "skype", "fax",
    "email",  "site",    "indirizzo", "note",   "gruppo"};
// The header the complete export writes, in the same ImportField order; headerMapping and
// isCompleteExportHeader compare file headers with it.
constexpr std::array<const char*, ImportFieldCount> HeaderNames = {
    "Name",   "Company", "Phone",   "Mobile", "Skype", "Fax",
    "E-mail", "Web",     "Address", "Note",   "Group"};
// The order in which the update statement sets the columns.
constexpr std::array<ImportField, ImportFieldCount> UpdateOrder = {
    ImportField::Name,    ImportField::Address, ImportField::Phone, ImportField::Fax,
    ImportField::Email,   ImportField::Note,    ImportField::Group, ImportField::Site,
    ImportField::Company, ImportField::Mobile,  ImportField::Skype};
// The fields whose empty stored value an integration fills, in the order it looks.
constexpr std::array<ImportField, 10> IntegratedFields = {
    ImportField::Address, ImportField::Phone, ImportField::Fax,  ImportField::Email,
    ImportField::Note,    ImportField::Group, ImportField::Site, ImportField::Company,
    ImportField::Mobile,  ImportField::Skype};

QString column(ImportField field)
{
    return QString::fromLatin1(Columns[size_t(field)]);
}

// Names every column but the key, so an insert binds all eleven fields; bind sets each parameter
// by its column name, not by position.
QStringList insertStatement()
{
    return {
        QStringLiteral("INSERT INTO CRcon63"),
        QStringLiteral("(ragsoc,indirizzo,tel,fax,email,note,gruppo,site,company,mobile,skype)"),
        QStringLiteral("values (:ragsoc,:indirizzo,:tel,:fax,:email,:note,:gruppo,:site,"
                       ":company,:mobile,:skype)")};
}

// Sets the chosen columns only. The contact is named by a parameter rather
// than by its number in the text, so that one prepared statement serves a
// whole import instead of one per line.
QStringList updateStatement(const QList<ImportField>& fields)
{
    // For Name and Phone this gives "UPDATE CRcon63", "SET ragsoc = :ragsoc,", "    tel = :tel"
    // and the WHERE line. The first column takes SET and every column but the last takes a
    // trailing comma. Importer always includes Name, so SET is always written.
    QStringList lines{QStringLiteral("UPDATE CRcon63")};
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const QString name = column(fields[i]);
        lines << (i == 0 ? QStringLiteral("SET ") : QStringLiteral("    ")) + name + u" = :" +
                     name + (i + 1 < fields.size() ? QStringLiteral(",") : QString());
    }
    lines << QStringLiteral("WHERE codcon = :codcon");
    return lines;
}

// The contacts by name, case-blind as the engine's UPPER compares. Reading
// the names once spares each line a scan of the whole address book, which
// made a large import take minutes.
class NameIndex
{
public:
    // Loads every stored contact once; a name held by several contacts keeps all their codes,
    // which Importer::apply reads as ambiguous.
    explicit NameIndex(store::Database& db)
    {
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT codcon,ragsoc"), QStringLiteral("FROM CRcon63")});
        q.open();
        const store::ResultSet& rows = q.rows();
        const int code = rows.columnIndex(QStringLiteral("codcon"));
        const int name = rows.columnIndex(QStringLiteral("ragsoc"));
        m_codes.reserve(rows.rowCount());
        for (int row = 0; row < rows.rowCount(); ++row)
            add(rows.text(row, name), rows.integer(row, code));
    }
    // Empty when no contact has the name. Keys are upper-cased on both sides, so "ada" finds a
    // contact stored as "Ada".
    QList<qint64> find(const QString& name) const { return m_codes.value(name.toUpper()); }
    // Also called for each inserted contact, so a later line of the same file finds it: with
    // SkipDuplicates, a second "Ada" line is skipped.
    void add(const QString& name, qint64 codcon) { m_codes[name.toUpper()].append(codcon); }

private:
    QHash<QString, QList<qint64>> m_codes;
};

// Prepares three queries once for the whole import (insert, update, and the read of one stored
// row), so each line only binds and runs them. The mapping and options are held by reference and
// must outlive it.
class Importer
{
public:
    Importer(store::Database& db, const ImportMapping& mapping, const ImportOptions& options)
        : m_db(db), m_mapping(mapping), m_options(options), m_insert(db), m_update(db), m_row(db)
    {
        m_insert.setSql(insertStatement());
        m_row.setSql({QStringLiteral("SELECT *"), QStringLiteral("FROM CRcon63"),
                      QStringLiteral("WHERE codcon = :codcon")});
        // An integration rewrites every column with what it decided to keep;
        // an update writes only what the file carries, so that a field the
        // file has no column for keeps its stored value.
        for (ImportField field : UpdateOrder) {
            // Name is always set. Group joins when Add group is on even if the file has no group
            // column, because update then writes the stored groups with the assigned one added.
            if (options.mode == ImportMode::DataIntegration || mapping.maps(field) ||
                field == ImportField::Name || (field == ImportField::Group && options.addGroup))
                m_updated << field;
        }
        m_update.setSql(updateStatement(m_updated));
    }

    // Applies the mode to the values of one line; true when a contact was written.
    bool apply(const ImportValues& values)
    {
        const QString& name = values[size_t(ImportField::Name)];
        // A name of blanks only means no contact: the line is skipped in every mode and counts as
        // not written.
        if (name.trimmed().isEmpty())
            return false;
        // CreateNew never looks names up, so the index is never built for it.
        if (m_options.mode == ImportMode::CreateNew)
            return insert(values);
        // Built on the first line that needs it, which is after importContacts has run the Delete
        // all statement.
        if (!m_names)
            m_names.emplace(m_db);
        const QList<qint64> found = m_names->find(name);
        switch (m_options.mode) {
        case ImportMode::SkipDuplicates:
            // Writes only names the index does not hold.
            return found.isEmpty() && insert(values);
        case ImportMode::UpdateExisting:
            // Updates only when exactly one contact has the name. With none or several, the line
            // is left unwritten, since nothing says which contact is meant.
            return found.size() == 1 && update(found.front(), values);
        case ImportMode::DataIntegration:
            if (found.isEmpty())
                return insert(values);
            // An unknown name becomes a new contact; a known one is filled only when it is the
            // single match.
            return found.size() == 1 && integrate(found.front(), values);
        case ImportMode::CreateNew:
            break;
        }
        return false;
    }

private:
    // Binds every field by its column name; a field the file does not map is bound as empty text.
    void bind(store::Query& q, const ImportValues& values)
    {
        for (int f = 0; f < ImportFieldCount; ++f)
            q.setText(QString::fromLatin1(Columns[size_t(f)]), values[size_t(f)]);
    }

    bool insert(const ImportValues& values)
    {
        bind(m_insert, values);
        m_insert.execSql();
        // The new code is recorded under its name only when the index exists, which is never the
        // case in CreateNew.
        if (m_names)
            m_names->add(values[size_t(ImportField::Name)], m_insert.insertedKey());
        return true;
    }

    // The stored row of one contact; the query stays on it.
    store::Query& stored(qint64 codcon)
    {
        // The same prepared query is reopened for each contact, so the row it holds is valid only
        // until the next call.
        m_row.setInteger(QStringLiteral("codcon"), codcon);
        m_row.open();
        return m_row;
    }

    bool update(qint64 codcon, ImportValues values)
    {
        // With Add group on and no group column, buildImportValues left just the assigned group.
        // It is replaced by the stored groups with the assigned one added, so the stored groups
        // survive: stored "Work" and assigned "Fair" give "Work Fair".
        if (m_options.addGroup && !m_mapping.maps(ImportField::Group)) {
            const QString group = stored(codcon).fieldByName(column(ImportField::Group)).asString();
            values[size_t(ImportField::Group)] = withGroup(group, m_options.assignedGroup);
        }
        return run(codcon, values);
    }

    // Stored values win: each listed field takes the file's value only where the stored one is
    // empty. Name is not listed, so the row takes the file's spelling of the name, which matched
    // case-blind. The update always runs, but the line counts as written only when it filled an
    // empty field or Add group is on.
    bool integrate(qint64 codcon, ImportValues values)
    {
        store::Query& row = stored(codcon);
        bool counted = m_options.addGroup;
        for (ImportField field : IntegratedFields) {
            const QString kept = row.fieldByName(column(field)).asString();
            QString& value = values[size_t(field)];
            if (kept.isEmpty() && !value.isEmpty())
                counted = true;
            if (!kept.isEmpty())
                value = field == ImportField::Group && m_options.addGroup
                            ? withGroup(kept, m_options.assignedGroup)
                            : kept;
        }
        run(codcon, values);
        return counted;
    }

    bool run(qint64 codcon, const ImportValues& values)
    {
        // Binds just the columns the statement names; values of fields outside m_updated are
        // ignored.
        for (ImportField field : m_updated)
            m_update.setText(column(field), values[size_t(field)]);
        m_update.setInteger(QStringLiteral("codcon"), codcon);
        m_update.execSql();
        return true;
    }

    store::Database& m_db;
    const ImportMapping& m_mapping;
    const ImportOptions& m_options;
    store::Query m_insert;
    store::Query m_update;
    store::Query m_row;
    QList<ImportField> m_updated;     // the columns the update sets
    std::optional<NameIndex> m_names; // after "Delete all", so it sees what is left
};

} // namespace

QString importColumn(ImportField field)
{
    return column(field);
}

ImportMapping::ImportMapping()
{
    // Every part of every field starts unmapped, so a new mapping maps nothing.
    for (auto& parts : columns)
        parts.fill(NotMapped);
}

bool ImportMapping::maps(ImportField field) const
{
    const auto& parts = columns[size_t(field)];
    // True when any of the three parts names a column.
    return std::any_of(parts.begin(), parts.end(), [](int c) { return c != NotMapped; });
}

QStringList completeExportHeader()
{
    QStringList names;
    for (const char* name : HeaderNames)
        names << QString::fromLatin1(name);
    return names;
}

bool isCompleteExportHeader(const QStringList& fields)
{
    // An exact, case-sensitive match of every name and of the count, unlike headerMapping, which
    // ignores letter case and surrounding blanks.
    return fields == completeExportHeader();
}

ImportMapping completeExportMapping()
{
    ImportMapping mapping;
    // Field f comes from column f, and its other two parts stay unmapped.
    for (int f = 0; f < ImportFieldCount; ++f)
        mapping.columns[size_t(f)][0] = f;
    return mapping;
}

ImportMapping headerMapping(const QStringList& header)
{
    ImportMapping mapping;
    for (int f = 0; f < ImportFieldCount; ++f) {
        const QString name = QString::fromLatin1(HeaderNames[size_t(f)]);
        for (qsizetype c = 0; c < header.size(); ++c) {
            // Only the first matching column counts; a field named nowhere stays unmapped.
            if (header[c].trimmed().compare(name, Qt::CaseInsensitive) == 0) {
                mapping.columns[size_t(f)][0] = int(c);
                break;
            }
        }
    }
    return mapping;
}

namespace {

struct KnownLayout
{
    const char* program;
    std::vector<const char*> recognisedBy;
    std::vector<std::pair<ImportField, std::vector<const char*>>> fields;
};

const std::vector<KnownLayout>& knownLayouts()
{
    using F = ImportField;
    // Tried in this order, and the first layout whose recognising names are all present wins, so a
    // header that fits several takes the earlier one.
    static const std::vector<KnownLayout> layouts = {
        {"Google Contacts",
         {"First Name", "Last Name", "E-mail 1 - Value", "Phone 1 - Value"},
         {{F::Name, {"First Name", "Middle Name", "Last Name"}},
          {F::Company, {"Organization Name"}},
          {F::Phone, {"Phone 1 - Value", "Phone 2 - Value", "Phone 3 - Value"}},
          {F::Email, {"E-mail 1 - Value", "E-mail 2 - Value", "E-mail 3 - Value"}},
          {F::Site, {"Website 1 - Value", "Website 2 - Value"}},
          {F::Address, {"Address 1 - Formatted", "Address 2 - Formatted"}},
          {F::Note, {"Notes"}}}},
        {"Outlook",
         {"First Name", "Last Name", "E-mail Address", "Business Phone", "Mobile Phone"},
         {{F::Name, {"First Name", "Middle Name", "Last Name"}},
          {F::Company, {"Company"}},
          {F::Phone, {"Home Phone", "Business Phone", "Other Phone"}},
          {F::Mobile, {"Mobile Phone"}},
          {F::Fax, {"Business Fax", "Home Fax", "Other Fax"}},
          {F::Email, {"E-mail Address", "E-mail 2 Address", "E-mail 3 Address"}},
          {F::Site, {"Web Page", "Personal Web Page"}},
          {F::Address, {"Home Street", "Home Postal Code", "Home City"}},
          {F::Note, {"Notes"}},
          {F::Group, {"Categories"}}}},
        {"Thunderbird",
         {"First Name", "Last Name", "Display Name", "Primary Email", "Mobile Number"},
         {{F::Name, {"First Name", "Last Name"}},
          {F::Company, {"Organization"}},
          {F::Phone, {"Home Phone", "Work Phone"}},
          {F::Mobile, {"Mobile Number"}},
          {F::Fax, {"Fax Number"}},
          {F::Email, {"Primary Email", "Secondary Email"}},
          {F::Site, {"Web Page 1", "Web Page 2"}},
          {F::Address, {"Home Address", "Home ZipCode", "Home City"}},
          {F::Note, {"Notes"}}}},
    };
    return layouts;
}

} // namespace

std::optional<ImportMapping> knownLayoutMapping(const QStringList& header, QString* name)
{
    const auto columnOf = [&header](const char* title) {
        for (qsizetype c = 0; c < header.size(); ++c) {
            if (header[c].trimmed().compare(QLatin1String(title), Qt::CaseInsensitive) == 0)
                return int(c);
        }
        return ImportMapping::NotMapped;
    };
    for (const KnownLayout& layout : knownLayouts()) {
        // Every name in recognisedBy must be present, at any position.
        if (!std::all_of(layout.recognisedBy.begin(), layout.recognisedBy.end(),
                         [&](const char* title) { return columnOf(title) >= 0; }))
            continue;
        ImportMapping mapping;
        for (const auto& [field, titles] : layout.fields) {
            int part = 0;
            for (const char* title : titles) {
                // Titles missing from the file are skipped, so the parts found are packed from
                // part 0: an Outlook file without Middle Name maps its name from First Name and
                // Last Name as parts 0 and 1.
                if (const int c = columnOf(title); c >= 0 && part < 3)
                    mapping.at(field, part++) = c;
            }
        }
        if (name)
            *name = QString::fromLatin1(layout.program);
        return mapping;
    }
    return std::nullopt;
}

CsvDocument readContactsFile(const QString& path, QChar& delimiter)
{
    const auto known = [](const CsvDocument& doc) {
        const QStringList header = doc.records.isEmpty() ? QStringList() : doc.records.front().fields;
        // A file is known when its first record names the Name field as the complete export does,
        // or matches a known layout. An empty file has an empty header and is never known.
        return headerMapping(header).maps(ImportField::Name) || knownLayoutMapping(header);
    };
    CsvDocument doc = readCsvFile(path, delimiter);
    // A read error, a recognised header or a delimiter that already is a comma ends the search
    // with this reading.
    if (!doc.ok() || known(doc) || delimiter == u',')
        return doc;
    CsvDocument commas = readCsvFile(path, u',');
    // The comma reading replaces the first only when it parses and is recognised. Otherwise the
    // first reading, error included, is returned and delimiter is left unchanged.
    if (!commas.ok() || !known(commas))
        return doc;
    delimiter = u',';
    return commas;
}

QString withGroup(const QString& groups, const QString& group)
{
    // An empty list takes the group alone, even when the group is empty too.
    if (groups.isEmpty())
        return group;
    if (group.isEmpty())
        return groups;
    // Looks for group as a whole name, bounded by blanks or the ends. In "Work Friends", "Work" is
    // found at 0 and followed by a blank, so the text comes back unchanged. In "Workshop" the only
    // hit is followed by 's', so the result is "Workshop Work".
    for (qsizetype at = groups.indexOf(group); at >= 0; at = groups.indexOf(group, at + 1)) {
        const qsizetype end = at + group.size();
        if ((at == 0 || groups[at - 1] == u' ') && (end == groups.size() || groups[end] == u' '))
            return groups;
    }
    return groups + u' ' + group;
}

ImportValues buildImportValues(const QStringList& fields, const ImportMapping& mapping,
                               const ImportOptions& options)
{
    ImportValues values;
    for (int f = 0; f < ImportFieldCount; ++f) {
        QStringList parts;
        // Parts are taken in order 0 to 2. An unmapped part, a position past this line's end or an
        // empty cell adds nothing. With Name from columns 0 and 2, the line Ada,x,Lovelace gives
        // "Ada Lovelace" and Ada,x, gives "Ada".
        for (int position : mapping.columns[size_t(f)]) {
            if (position >= 0 && position < fields.size() && !fields[position].isEmpty())
                parts << fields[position];
        }
        values[size_t(f)] = parts.join(u' ');
    }
    // Done here for every mode, so an insert writes the assigned group even when the file has no
    // group column.
    if (options.addGroup) {
        QString& group = values[size_t(ImportField::Group)];
        group = withGroup(group, options.assignedGroup);
    }
    return values;
}

ImportResult importContacts(store::Database& db, const QList<CsvRecord>& records,
                            const ImportMapping& mapping, const ImportOptions& options,
                            const ImportProgress& progress)
{
    ImportResult result;
    struct Line
    {
        int record;
        ImportValues values;
    };
    QList<Line> lines;
    lines.reserve(records.size());
    // Records are numbered from 1 among all records, the skipped header included, so with
    // skipFirstLine the first line written is record 2.
    for (qsizetype i = options.skipFirstLine ? 1 : 0; i < records.size(); ++i) {
        // Stopping keeps what was read: the lines built so far are still written below.
        if (progress.reading && !progress.reading(int(i + 1))) {
            result.stopped = true;
            break;
        }
        lines.append({int(i + 1), buildImportValues(records[i].fields, mapping, options)});
    }

    // Delete all, the writes and the group entry all happen inside it and last only once commit is
    // reached.
    store::Transaction transaction(db);
    if (options.deleteAll) {
        store::Query q(db);
        q.setSql({QStringLiteral("DELETE FROM CRcon63")});
        q.execSql();
    }
    Importer importer(db, mapping, options);
    for (const Line& line : std::as_const(lines)) {
        // Counts only lines apply reports as written. Blank names, skipped duplicates, ambiguous
        // names and integrations that filled nothing are not counted.
        if (importer.apply(line.values))
            ++result.written;
        if (progress.writing)
            progress.writing(line.record, result.written);
    }
    // Registers the assigned group among the contact groups, only when one was given.
    if (options.addGroup && !options.assignedGroup.isEmpty())
        shared::groups::ensure(db, u'C', options.assignedGroup);
    transaction.commit();
    return result;
}

} // namespace contacts
