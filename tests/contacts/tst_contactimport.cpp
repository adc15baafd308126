/*
 * Checks CSV contact import. readCsvFile or parseCsv turn a file into records, an ImportMapping
 * says which column feeds each ImportField (Name can take several parts), and importContacts
 * writes the records into CRcon63 under one of four modes. Every test starts from three stored
 * contacts whose names differ from the file's only in letter case. Stored rows are compared field
 * by field with expected hashes in which an absent key means an empty column. Other tests cover
 * building values from one line, the assigned group, rollback on an engine error, stopping through
 * progress callbacks, long values and mappings taken from known headers.
 */
#include "../calendar/archivefixture.h"
#include "contacts/contactimport.h"
#include "shared/groups.h"
#include "store/sqlerror.h"

#include <sqlite3.h>

using namespace contacts;

namespace {

using Row = QHash<QString, QString>; // column -> value; absent columns are empty
using Rows = QList<Row>;

// Columns that add() writes and stored() reads back, in this order.
const QStringList Compared = {"ragsoc", "company", "tel",       "mobile", "skype", "fax",
                              "email",  "site",    "indirizzo", "note",   "gruppo"};

// The file's columns: Name, Surname, Phone, Mobile, Address, Note, Group.
ImportMapping fixtureMapping()
{
    ImportMapping m;
    // Two Name parts, from columns 0 and 1, joined into one name.
    m.at(ImportField::Name, 0) = 0;
    m.at(ImportField::Name, 1) = 1;
    m.at(ImportField::Phone) = 2;
    m.at(ImportField::Mobile) = 3;
    m.at(ImportField::Address) = 4;
    m.at(ImportField::Note) = 5;
    m.at(ImportField::Group) = 6;
    return m;
}

// Its name differs from FileAnna's only in case, and its company and e-mail have no column in the
// file.
const Row StoredAnna{{"ragsoc", "ANNA ROSSI"}, {"company", "ACME"},  {"mobile", "347 000"},
                     {"email", "anna@x.it"},   {"note", "old note"}, {"gruppo", "Family"}};
// Two stored Smiths that differ only in letter case; the file's Smith line matches both, and in
// update and integration modes neither one is changed.
const Row StoredSmith{{"ragsoc", "Smith, John"}, {"tel", "111"}};
const Row StoredSmith2{{"ragsoc", "smith, john"}, {"tel", "222"}};
// The values the file's lines give when written as new contacts.
const Row FileAnna{{"ragsoc", "Anna Rossi"},
                   {"tel", "06 1234"},
                   {"indirizzo", "Via Roma 1\r\n00100 Roma"},
                   {"note", "say \"hi\""},
                   {"gruppo", "Work"}};
const Row FileSmith{{"ragsoc", "Smith, John"},
                    {"tel", "555 1000"},
                    {"mobile", "333 1"},
                    {"note", "long line"},
                    {"gruppo", "Friends"}};
const Row FileJurgen{{"ragsoc", "Jürgen Müller"}, {"indirizzo", "Straße 5"}};

// Applies changes to a copy of row; an empty value removes the key, matching stored(), which omits
// empty columns.
Row merged(Row row, const Row& changes)
{
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (it.value().isEmpty())
            row.remove(it.key());
        else
            row[it.key()] = it.value();
    }
    return row;
}

} // namespace

class TestContactImport final : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<ArchiveFixture> m_archive;

    // Binds each column, writing an empty string where the row has no key.
    void add(const Row& row)
    {
        QStringList params;
        for (const QString& c : Compared)
            params << ":" + c;
        store::Query q(m_archive->db);
        q.setSql(
            {"INSERT INTO CRcon63 (" + Compared.join(',') + ") VALUES (" + params.join(',') + ")"});
        for (const QString& c : Compared)
            q.setText(c, row.value(c));
        q.execSql();
    }

    Rows stored()
    {
        store::Query q(m_archive->db);
        q.setSql({"SELECT * FROM CRcon63 ORDER BY codcon"});
        q.open();
        Rows rows;
        for (; !q.eof(); q.next()) {
            Row row;
            for (const QString& c : Compared) {
                if (!q.fieldByName(c).asString().isEmpty())
                    row[c] = q.fieldByName(c).asString();
            }
            rows << row;
        }
        return rows;
    }

    // Closes the fixture's connection, runs the statement through the sqlite3 C API on the same
    // file and reopens; a failing QCOMPARE here returns only from this helper.
    void rawExec(const char* sql)
    {
        m_archive->db.close();
        sqlite3* raw = nullptr;
        QCOMPARE(sqlite3_open(m_archive->databasePath().toUtf8().constData(), &raw), SQLITE_OK);
        QCOMPARE(sqlite3_exec(raw, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(raw);
        m_archive->db.reopen();
    }

    ImportResult import(const QString& file, const ImportMapping& mapping,
                        const ImportOptions& options, const ImportProgress& progress = {})
    {
        // The fixture files are comma-separated; a parse failure stops the run.
        const CsvDocument doc = readCsvFile(file, u',');
        if (!doc.ok())
            qFatal("%s", qPrintable(doc.error));
        return importContacts(m_archive->db, doc.records, mapping, options, progress);
    }

private slots:
    // Inserted in this order, so stored() lists Anna, Smith and smith first, by codcon.
    void init()
    {
        m_archive = std::make_unique<ArchiveFixture>();
        add(StoredAnna);
        add(StoredSmith);
        add(StoredSmith2);
    }
    void cleanup() { m_archive.reset(); }

    // Both code pages of one file, each mode, compared field by field. The
    // stored names differ from the file's only in letter case; the Smith line
    // is longer than the header, Jürgen's shorter, one line has no name.
    void modes_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<ImportMode>("mode");
        QTest::addColumn<int>("written");
        QTest::addColumn<Rows>("expected");

        const Row stored[] = {StoredAnna, StoredSmith, StoredSmith2};
        const Rows before(std::begin(stored), std::end(stored));
        // The same content in two encodings must give the same rows in each mode.
        for (const char* file : {"contacts-utf8.csv", "contacts-cp1252.csv"}) {
            const QString path = QString(CORVANDINE_TEST_DATA "/") + file;
            // Skip duplicates writes only Jürgen; every stored row keeps its values.
            QTest::addRow("%s, skip duplicates", file)
                << path << ImportMode::SkipDuplicates << 1 << before + Rows{FileJurgen};
            // Company and e-mail have no column in the file: they stay. A
            // mapped column the line leaves empty is written empty.
            QTest::addRow("%s, update existing", file)
                << path << ImportMode::UpdateExisting << 1
                << Rows{merged(StoredAnna, {{"ragsoc", "Anna Rossi"},
                                            {"tel", "06 1234"},
                                            {"mobile", ""},
                                            {"indirizzo", "Via Roma 1\r\n00100 Roma"},
                                            {"note", "say \"hi\""},
                                            {"gruppo", "Work"}}),
                        StoredSmith, StoredSmith2};
            // Create new ignores the stored matches and appends all three lines, so it writes 3.
            QTest::addRow("%s, create new", file) << path << ImportMode::CreateNew << 3
                                                  << before + Rows{FileAnna, FileSmith, FileJurgen};
            // Only Anna's empty fields are filled; the two Smiths are left alone.
            QTest::addRow("%s, data integration", file)
                << path << ImportMode::DataIntegration << 2
                << Rows{merged(StoredAnna, {{"ragsoc", "Anna Rossi"},
                                            {"tel", "06 1234"},
                                            {"indirizzo", "Via Roma 1\r\n00100 Roma"}}),
                        StoredSmith, StoredSmith2, FileJurgen};
        }
    }

    void modes()
    {
        QFETCH(QString, file);
        QFETCH(ImportMode, mode);
        QFETCH(int, written);
        QFETCH(Rows, expected);
        ImportOptions options;
        options.mode = mode;
        // The fixture files start with a header line, skipped here.
        options.skipFirstLine = true;
        const ImportResult result = import(file, fixtureMapping(), options);
        QCOMPARE(result.written, written);
        // No progress callbacks are given, so the import runs to the end.
        QVERIFY(!result.stopped);
        QCOMPARE(stored(), expected);
    }

    void buildValues_data()
    {
        QTest::addColumn<QStringList>("fields");
        QTest::addColumn<bool>("addGroup");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("group");

        // Name from columns 0, 1 and 3; group from column 2; the assigned
        // group is "Imported-2026-05-01".
        QTest::newRow("parts joined")
            << QStringList{"Anna", "Rossi", "Work", "Jr."} << false << "Anna Rossi Jr."
            << "Work";
        // Name parts are joined with single blanks, and empty or missing columns are skipped: {"",
        // "Rossi", "", ""} gives Rossi.
        QTest::newRow("empty parts leave no blanks")
            << QStringList{"", "Rossi", "", ""} << false << "Rossi"
            << "";
        QTest::newRow("parts past the line's end give nothing")
            << QStringList{"Anna"} << false << "Anna"
            << "";
        QTest::newRow("unmapped columns of a long line give nothing")
            << QStringList{"Anna", "", "", "", "x", "y", "z"} << false << "Anna"
            << "";
        QTest::newRow("assigned group alone") << QStringList{"Anna", "", ""} << true << "Anna"
                                              << "Imported-2026-05-01";
        QTest::newRow("assigned group after the file's")
            << QStringList{"Anna", "", "Work"} << true << "Anna"
            << "Work Imported-2026-05-01";
        // The assigned group is appended after the file's with a blank, and only when no
        // blank-separated word equals it; a word that merely starts with it counts as a different
        // group.
        QTest::newRow("assigned group already there")
            << QStringList{"Anna", "", "Imported-2026-05-01 Work"} << true << "Anna"
            << "Imported-2026-05-01 Work";
        QTest::newRow("a longer name is another group")
            << QStringList{"Anna", "", "Imported-2026-05-01x"} << true << "Anna"
            << "Imported-2026-05-01x Imported-2026-05-01";
    }

    void buildValues()
    {
        QFETCH(QStringList, fields);
        QFETCH(bool, addGroup);
        QFETCH(QString, name);
        QFETCH(QString, group);
        // Columns 0, 1 and 3 give the name and column 2 the group, so in the first row Work is the
        // group and Jr. ends the name.
        ImportMapping m;
        m.at(ImportField::Name, 0) = 0;
        m.at(ImportField::Name, 1) = 1;
        m.at(ImportField::Name, 2) = 3;
        m.at(ImportField::Group) = 2;
        ImportOptions options;
        options.addGroup = addGroup;
        options.assignedGroup = "Imported-2026-05-01";
        const ImportValues values = buildImportValues(fields, m, options);
        // Unmapped fields such as Phone come out empty.
        QCOMPARE(values[size_t(ImportField::Name)], name);
        QCOMPARE(values[size_t(ImportField::Group)], group);
        QCOMPARE(values[size_t(ImportField::Phone)], QString());
    }

    // Importing the same file twice with "Add group" names the group once,
    // in the modes that keep the stored group too; the group is listed.
    void reimportAddsGroupOnce_data()
    {
        QTest::addColumn<ImportMode>("mode");
        QTest::addColumn<bool>("groupMapped");
        QTest::addColumn<QString>("annaGroup");
        QTest::newRow("integration") << ImportMode::DataIntegration << true << "Family Imp";
        QTest::newRow("update, group not in the file")
            << ImportMode::UpdateExisting << false << "Family Imp";
        QTest::newRow("update, group in the file")
            << ImportMode::UpdateExisting << true << "Work Imp";
    }

    void reimportAddsGroupOnce()
    {
        QFETCH(ImportMode, mode);
        QFETCH(bool, groupMapped);
        QFETCH(QString, annaGroup);
        ImportMapping mapping = fixtureMapping();
        // With the group column unmapped, the stored group is kept and only the assigned group is
        // added.
        if (!groupMapped)
            mapping.at(ImportField::Group) = ImportMapping::NotMapped;
        ImportOptions options;
        options.mode = mode;
        options.skipFirstLine = true;
        options.addGroup = true;
        options.assignedGroup = "Imp";
        // The second pass finds the assigned group already there and does not add it again, so
        // Family becomes "Family Imp" and not "Family Imp Imp"; in update mode with the group
        // mapped, the file's Work first replaces Family.
        for (int pass = 0; pass < 2; ++pass)
            import(CORVANDINE_TEST_DATA "/contacts-utf8.csv", mapping, options);
        QCOMPARE(stored().front().value("gruppo"), annaGroup);
        // The assigned group is also added to the list of contact groups.
        QVERIFY(shared::groups::load(m_archive->db, u'C').contains("Imp"));
    }

    // An engine error part-way undoes the whole import, the emptying of
    // "Delete all" included.
    void engineErrorUndoesEverything()
    {
        const Rows before = stored();
        // The trigger is created through the raw connection, so the import meets only its abort,
        // raised when the Jürgen line is inserted.
        rawExec("CREATE TRIGGER refuse BEFORE INSERT ON CRcon63 WHEN NEW.ragsoc LIKE 'J%rgen%' "
                "BEGIN SELECT RAISE(ABORT, 'no Juergen'); END");
        ImportOptions options;
        options.mode = ImportMode::CreateNew;
        options.skipFirstLine = true;
        options.deleteAll = true;
        options.addGroup = true;
        options.assignedGroup = "Imp";
        QVERIFY_THROWS_EXCEPTION(store::SqlError, import(CORVANDINE_TEST_DATA "/contacts-utf8.csv",
                                                         fixtureMapping(), options));
        // The error escapes as store::SqlError with no transaction left open, and the rows and the
        // group list are as they were before.
        QVERIFY(!m_archive->db.inTransaction());
        QCOMPARE(stored(), before);
        QVERIFY(!shared::groups::load(m_archive->db, u'C').contains("Imp"));
    }

    // Stopping keeps what was written before, "Delete all" included.
    void stopKeepsWrittenRows()
    {
        ImportOptions options;
        options.mode = ImportMode::CreateNew;
        options.skipFirstLine = true;
        options.deleteAll = true;
        QList<int> asked;
        QList<int> told;
        bool readOutside = true;
        bool toldInside = true;
        ImportProgress progress;
        // reading is called before each record, outside the transaction; returning false stops the
        // import.
        progress.reading = [&](int record) {
            readOutside = readOutside && !m_archive->db.inTransaction();
            asked << record;
            // Records are numbered from 1 with the header as record 1, so the answer for record 4
            // stops the import after Anna and Smith.
            return record < 4;
        };
        // writing reports each record with the running count of rows written, from inside the
        // transaction.
        progress.writing = [&](int record, int written) {
            toldInside = toldInside && m_archive->db.inTransaction();
            told << record << written;
        };
        const ImportResult result =
            import(CORVANDINE_TEST_DATA "/contacts-utf8.csv", fixtureMapping(), options, progress);
        QVERIFY(result.stopped);
        QCOMPARE(result.written, 2);
        QCOMPARE(asked, QList<int>({2, 3, 4}));
        QCOMPARE(told, QList<int>({2, 1, 3, 2}));
        QVERIFY(readOutside);
        QVERIFY(toldInside);
        // The three stored rows are gone: the deletion is kept together with the two written rows.
        QCOMPARE(stored(), Rows({FileAnna, FileSmith}));
    }

    // Values longer than the dialogs let anyone type are stored whole.
    void longValuesKeptWhole()
    {
        const QString name = "Anna " + QString(300, 'n');
        const QString note = QString(5000, 'x');
        ImportMapping m;
        m.at(ImportField::Name) = 0;
        m.at(ImportField::Note) = 1;
        ImportOptions options;
        options.mode = ImportMode::CreateNew;
        // A single ';'-separated line with the 5000-character note quoted; no header is skipped.
        const CsvDocument doc = parseCsv(name + ";\"" + note + "\"", u';');
        QCOMPARE(importContacts(m_archive->db, doc.records, m, options).written, 1);
        // back() is the new row, after the three added in init().
        QCOMPARE(stored().back(), Row({{"ragsoc", name}, {"note", note}}));
    }

    // A file the complete export wrote maps itself, column for column.
    void completeExportHeader()
    {
        const QStringList header = contacts::completeExportHeader();
        QCOMPARE(header.join(';') + ';', "Name;Company;Phone;Mobile;Skype;Fax;E-mail;Web;"
                                         "Address;Note;Group;");
        QVERIFY(isCompleteExportHeader(header));
        // A header missing its last column, or all its names in one field, is not the complete
        // export's header.
        QVERIFY(!isCompleteExportHeader(header.mid(0, 10)));
        QVERIFY(!isCompleteExportHeader({header.join(';')}));
        const ImportMapping m = completeExportMapping();
        QCOMPARE(m.at(ImportField::Name), 0);
        QCOMPARE(m.at(ImportField::Address), 8);
        QCOMPARE(m.at(ImportField::Group), 10);
        // Group takes only a first part, so its second part is unmapped.
        QCOMPARE(m.at(ImportField::Group, 1), ImportMapping::NotMapped);
        QCOMPARE(headerMapping(header), m);

        // The command line maps other files by their columns' names.
        const ImportMapping named = headerMapping({" e-mail", "NAME", "x", "Name"});
        QCOMPARE(named.at(ImportField::Email), 0);
        QCOMPARE(named.at(ImportField::Name), 1);
        QVERIFY(!named.maps(ImportField::Phone));
    }

    // The exports of other address books, as they write them (commas, their
    // own column names): recognised by their first line and mapped at once.
    void otherAddressBooksMapThemselves_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("program");
        QTest::addColumn<QStringList>("fields"); // as stored, in the import's field order
        QTest::newRow("Google Contacts")
            << "google-contacts.csv" << "Google Contacts"
            << QStringList{"Giulia Maria Conti", "Conti & Figli", "+39 347 1112223 06 5556677", "",
                           "", "", "giulia@example.it g.conti@example.com",
                           "https://example.it/giulia", "Via Roma 1\r\n00100 Roma RM",
                           "Call after six", ""};
        QTest::newRow("Outlook")
            << "outlook-contacts.csv" << "Outlook"
            << QStringList{"Peter Brown", "Fabrikam Ltd", "+44 20 7946 0000", "+44 7700 900123",
                           "", "+44 20 7946 0001", "peter.brown@example.com",
                           "https://fabrikam.example", "12 High Street SW1A 1AA London",
                           "Met at the trade fair", "Customers"};
        QTest::newRow("Thunderbird")
            << "thunderbird-contacts.csv" << "Thunderbird"
            << QStringList{"Hanna Schmidt", "Schmidt GmbH", "030 7654321 030 1234567",
                           "0170 1234567", "", "030 1234568", "hanna@example.de hs@example.org",
                           "https://schmidt.example", "Gartenweg 5 10115 Berlin",
                           "Allergic to nuts", ""};
    }
    void otherAddressBooksMapThemselves()
    {
        QFETCH(QString, file);
        QFETCH(QString, program);
        QFETCH(QStringList, fields);
        // readContactsFile detects the file's delimiter and writes it back through this argument,
        // replacing ';' with ','.
        QChar delimiter = u';'; // the program's own, as the dialog starts
        const CsvDocument doc = readContactsFile(CORVANDINE_TEST_DATA "/" + file, delimiter);
        QVERIFY(doc.ok());
        QCOMPARE(delimiter, QChar(u','));
        QString name;
        // knownLayoutMapping recognises the header line and reports the layout's name through the
        // pointer.
        const std::optional<ImportMapping> mapping = knownLayoutMapping(doc.records.front().fields, &name);
        QVERIFY(mapping);
        QCOMPARE(name, program);
        ArchiveFixture a;
        ImportOptions options;
        options.skipFirstLine = true;
        // The one data line after the header becomes one contact.
        QCOMPARE(importContacts(a.db, doc.records, *mapping, options).written, 1);
        store::Query q(a.db);
        q.setSql({"SELECT * FROM CRcon63"});
        q.open();
        QStringList stored;
        // Reads each ImportField's column in field order; the expected values show several file
        // columns joined by blanks into one field, such as two phone numbers.
        for (int f = 0; f < ImportFieldCount; ++f)
            stored << q.fieldByName(importColumn(ImportField(f))).asString();
        QCOMPARE(stored, fields);
        // The program's own layout and any other file are none of these.
        QVERIFY(!knownLayoutMapping(contacts::completeExportHeader()));
        QVERIFY(!knownLayoutMapping({"x", "PHONE", "name"}));
    }
};

QTEST_GUILESS_MAIN(TestContactImport)
#include "tst_contactimport.moc"
