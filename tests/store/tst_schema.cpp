/*
 * Tests for ArchiveBuilder, run against a new archive database that init() creates before every
 * test slot. build() fills an ArchiveEnvironment from the test's state: its folders, the migration
 * flag, a seeding callback that records each section or throws at m_failAt, and optionally a
 * counted settings loader. It then returns the builder's report text. dump(), groups() and
 * settingsRow() read the tables back so the slots can check the result. The slots cover a first
 * build, rollback after a failed seed, default settings, a second run, upgrading an old layout,
 * the DROPSET marker, the migration notice, and two processes building one server archive at once.
 */
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/sqlerror.h"

#include <QProcess>
#include <QTemporaryDir>
#include "../archivedump.h"
#include "../serverarchive.h"
#include <QtTest>

using namespace store;

namespace {
// The tables a complete build must leave behind; the existence checks and dump() walk them in this
// order.
const QStringList allTables = {"CRcat80", "CRnot80", "CRtod63", "CRarc66",
                               "CRshot80", "CRcon63", "CRset63"};
}

class TestSchema final : public QObject
{
    Q_OBJECT
private:
    // Both folders are new for each test, so marker files or old-format files made by one slot
    // never reach another.
    std::unique_ptr<QTemporaryDir> m_archive;
    std::unique_ptr<QTemporaryDir> m_program;
    std::unique_ptr<Database> m_db;
    // Sections in the order the builder reported them seeded; a section whose callback throws is
    // not added.
    QList<QChar> m_seeded;
    QChar m_failAt; // a section whose seeding fails

    // Returns the builder's report, where an empty string means nothing was created. Exceptions
    // thrown by the builder or by groupsSeeded pass straight to the caller. loadSettings is set
    // only when a counter is given, so the call counting applies only to that case.
    QString build(bool migrationPending = true, int* settingsReadings = nullptr)
    {
        Query general(*m_db);
        Query settings(*m_db);
        ArchiveEnvironment env;
        if (settingsReadings) {
            // The lambda keeps a reference to the local settings query, so it is usable only while
            // ArchiveBuilder::build below runs.
            env.loadSettings = [&settings, settingsReadings] {
                ++*settingsReadings;
                settings.setSql({QStringLiteral("SELECT * FROM CRset63")});
                settings.open();
            };
        }
        env.archiveFolder = m_archive->path();
        env.programFolder = m_program->path();
        env.migrationNoticePending = migrationPending;
        // Throwing here makes a seeding step fail part way through a build without needing a real
        // disk error.
        env.groupsSeeded = [this](QChar section) {
            if (section == m_failAt)
                throw SqlError(errorclass::Database, QStringLiteral("disk full"));
            m_seeded.append(section);
        };
        return ArchiveBuilder(*m_db, general, settings, env).build();
    }

    // Runs statements that return no rows; the tests use it to build old layouts and change rows
    // by hand.
    void exec(const QStringList& lines)
    {
        Query q(*m_db);
        q.setSql(lines);
        q.execSql();
    }

    // Every table's columns and rows as text, to tell whether anything changed.
    QString dump()
    {
        QString out;
        Query q(*m_db);
        for (const QString& table : allTables) {
            q.setSql({QStringLiteral("SELECT * FROM ") + table});
            q.open();
            out += table + u':' + q.fieldNames().join(u',') + u'\n';
            // One line per row, each field followed by '|'. NULL is written as "<null>", so a NULL
            // field and an empty string dump differently ("<null>|" against "|").
            for (; !q.eof(); q.next()) {
                for (const QString& name : q.fieldNames())
                    out += (q.fieldByName(name).isNull() ? QStringLiteral("<null>")
                                                         : q.fieldByName(name).asString())
                           + u'|';
                out += u'\n';
            }
        }
        return out;
    }

    // Ids of the CRcat80 rows whose sezione matches, in codcat order; returns an empty list when
    // the section has no rows.
    QStringList groups(QChar section)
    {
        Query q(*m_db);
        q.setSql({QStringLiteral("SELECT id FROM CRcat80 WHERE sezione = :s ORDER BY codcat")});
        q.setText(QStringLiteral("s"), QString(section));
        q.open();
        QStringList names;
        for (; !q.eof(); q.next())
            names.append(q.fieldByName(QStringLiteral("id")).asString());
        return names;
    }

    // Returns the query already open, so callers can read fields or recordCount() without another
    // step.
    Query settingsRow()
    {
        Query q(*m_db);
        q.setSql({QStringLiteral("SELECT * FROM CRset63")});
        q.open();
        return q;
    }

    // Creates an empty file, or empties an existing one. On failure QVERIFY records the failure
    // and returns from touch only, so the calling slot still runs.
    void touch(const QString& path)
    {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private slots:
    // Runs before every slot: new folders, a new database file coarc.abs in the archive folder, no
    // seeded sections and no failing section.
    void init()
    {
        m_archive = std::make_unique<QTemporaryDir>();
        m_program = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<Database>();
        m_db->create(testsupport::testArchive(m_archive->filePath(QStringLiteral("coarc.abs"))));
        m_seeded.clear();
        m_failAt = QChar();
    }

    void emptyFolderGetsTheWholeLayout()
    {
        // Each created table adds one line ending in '\r', in the order the builder creates them.
        const QString report = build();
        QCOMPARE(report, QStringLiteral("-> Archive GROUPS <<created>>\r"
                                        "-> Archive NOTE <<created>>\r"
                                        "-> Archive TO-DO <<created>>\r"
                                        "-> Archive TASKS <<created>>\r"
                                        "-> Archive REPOSITORY <<created>>\r"
                                        "-> Archive CONTACTS <<created>>\r"
                                        "-> Archive OPTIONS <<created>>\r"));
        for (const QString& table : allTables)
            QVERIFY2(m_db->tableExists(table), qPrintable(table));
        QCOMPARE(groups(u'C'), contactSeedGroups());
        QCOMPARE(groups(u'N'), noteSeedGroups());
        QCOMPARE(groups(u'L'), todoSeedGroups());
        // 20 contact, 15 note and 8 to-do groups, 43 in all; this catches seed lists that changed
        // length but still match each other.
        QCOMPARE(groups(u'C').size() + groups(u'N').size() + groups(u'L').size(), 20 + 15 + 8);
        // Seeding runs contacts first, then notes, then to-do.
        QCOMPARE(m_seeded, QList<QChar>({u'C', u'N', u'L'}));
    }

    void aBuildThatFailsHalfWayLeavesTheArchiveAsItWas()
    {
        // 'L' is the last section seeded, so the build fails after C and N have already been
        // written.
        m_failAt = u'L';
        QVERIFY_THROWS_EXCEPTION(SqlError, build());
        QCOMPARE(m_seeded, QList<QChar>({u'C', u'N'}));
        // Even the tables made before seeding are gone, so the whole build is undone, not just the
        // seed rows.
        for (const QString& table : allTables)
            QVERIFY2(!m_db->tableExists(table), qPrintable(table));
        // Nothing is left open: the next start builds the whole layout.
        m_failAt = QChar();
        // With nothing left half-built, a clean second build must create every table again.
        build();
        for (const QString& table : allTables)
            QVERIFY2(m_db->tableExists(table), qPrintable(table));
    }

    void defaultSettingsRow_data()
    {
        QTest::addColumn<QString>("column");
        QTest::addColumn<QString>("value");
        // Each pair is a settings column and the text its default should read as; numbers such as
        // fontsize compare as "8". The row name is the column name.
        const char* rows[][2] = {
            {"autostart", "N"}, {"minimized", "N"}, {"soundon", "Y"}, {"wavesound", "mailbeep"},
            {"breakline", "Y"}, {"formatbar", "N"}, {"fontname", "Fixedsys"},
            {"fontcolor", "clBlack"}, {"fontsize", "8"}, {"backcolor", "clWhite"},
            {"timecheck", "Y"}, {"ShotColor", "$00A6A6D2"}, {"YearColor", "$00A7E3F5"},
            {"MonthColor", "$0058A554"}, {"WeekColor", "$00BC8F07"},
            {"TodayColor", "$00CE9D9D"}, {"ContactColor", "$009A9A4E"},
            {"NotesColor", "$00AEAEAE"}, {"TodoColor", "$00BADCF8"},
            {"UserColor", "$0053A9FF"}, {"DataShot", "dddd d mmmm yyyy"},
            {"DataYear", "d mmmm"}, {"DataShotIndex", "3"}, {"DataYearIndex", "0"},
            {"WinWidth", "670"}, {"WinHeight", "592"}, {"WinStato", "wsNormal"}, {"psw", ""},
            {"blocco", "Y"}, {"showcale", "Y"}, {"startab", "4"}, {"futuro_flag", "False"},
            {"futuro_days", "5"}, {"scala_index", "0"}, {"ampm", "False"},
            {"theme_name", "default"}, {"TabShotVisible", "True"}, {"TabYearVisible", "True"},
            {"TabMonthVisible", "True"}, {"TabWeekVisible", "True"},
            {"TabTodayVisible", "True"}, {"TabContactsVisible", "True"},
            {"TabNotesVisible", "True"}, {"TabToDoVisible", "True"}, {"centralino", "False"},
            {"charset", "0"}, {"gridmode", "False"}, {"hidetips", "False"},
            {"migrationinfo", "False"}, {"solalettura", "False"}, {"mem_group_contact", ""},
            {"mem_group_note", ""}, {"mem_group_list", ""},
        };
        for (const auto& row : rows)
            QTest::newRow(row[0]) << QString::fromUtf8(row[0]) << QString::fromUtf8(row[1]);
    }

    void defaultSettingsRow()
    {
        QFETCH(QString, column);
        QFETCH(QString, value);
        build();
        Query q = settingsRow();
        // A new archive must hold exactly one settings row.
        QCOMPARE(q.recordCount(), 1);
        QCOMPARE(q.fieldByName(column).asString(), value);
    }

    void secondRunChangesNothing()
    {
        build();
        const QString before = dump();
        // An archive that needs nothing reads its settings once, not once
        // per upgrade step.
        int readings = 0;
        // An empty report means no table was created. The counter shows the settings were loaded
        // once during the whole build.
        QCOMPARE(build(true, &readings), QString());
        // Unchanged dump text means no row, column or value was added or changed.
        QCOMPARE(dump(), before);
        QCOMPARE(readings, 1);
    }

    void oldLayoutIsUpgraded()
    {
        // An archive as the oldest program wrote it: every table in its first
        // layout, a settings row, and contacts filed under UNCATEGORIZED.
        exec(schema::createGroups());
        exec(schema::createNotes());
        exec(schema::createToDo());
        exec(schema::createTasks(QStringLiteral("CRarc66")));
        exec(schema::createTasks(QStringLiteral("CRshot80")));
        exec(schema::createContacts());
        exec(schema::createSettings());
        // "V" is not a value the builder writes itself, so finding it afterwards shows the upgrade
        // keeps existing values.
        exec({QStringLiteral("INSERT INTO CRset63 (psw, blocco, soundon) values (\"pw\", \"N\", \"V\")")});
        exec({QStringLiteral("INSERT INTO CRcon63 (ragsoc, gruppo) values (\"Ann\", \"UNCATEGORIZED\");"
                             "INSERT INTO CRcon63 (ragsoc, gruppo) values (\"Bob\", \"Uncategorized\");"
                             "INSERT INTO CRcon63 (ragsoc, gruppo) values (\"Cid\", \"Friend\")")});
        exec({QStringLiteral("INSERT INTO CRnot80 (id, note) values (\"n\", \"kept\")")});

        // Every table already exists, so the upgrade only changes them and reports nothing.
        QCOMPARE(build(), QString());

        Query q(*m_db);
        q.setSql({QStringLiteral("SELECT ragsoc, gruppo FROM CRcon63 ORDER BY ragsoc")});
        q.open();
        QStringList seen;
        for (; !q.eof(); q.next())
            seen << q.fieldByName(QStringLiteral("ragsoc")).asString() + u'='
                        + q.fieldByName(QStringLiteral("gruppo")).asString();
        // Both spellings of UNCATEGORIZED become an empty group; a real group name is kept.
        QCOMPARE(seen, QStringList({"Ann=", "Bob=", "Cid=Friend"}));

        Query s = settingsRow();
        QCOMPARE(s.fieldByName(QStringLiteral("psw")).asString(), QStringLiteral("pw"));
        QCOMPARE(s.fieldByName(QStringLiteral("soundon")).asString(), QStringLiteral("V"));
        // Columns that the upgrade adds get the same defaults a new archive has.
        QCOMPARE(s.fieldByName(QStringLiteral("futuro_days")).asInteger(), 5);
        QCOMPARE(s.fieldByName(QStringLiteral("theme_name")).asString(), QStringLiteral("default"));
        QCOMPARE(s.fieldByName(QStringLiteral("TabToDoVisible")).asBoolean(), true);
        QVERIFY(s.findField(QStringLiteral("mem_group_list")).has_value());

        // The group table existed, so only notes and to-do groups are seeded.
        QCOMPARE(groups(u'C'), QStringList());
        QCOMPARE(groups(u'N'), noteSeedGroups());
        QCOMPARE(groups(u'L'), todoSeedGroups());

        q.setSql({QStringLiteral("SELECT * FROM CRnot80")});
        q.open();
        QCOMPARE(q.fieldByName(QStringLiteral("note")).asString(), QStringLiteral("kept"));
        // The existing note row is kept, and its new gruppo column is NULL, not an empty string.
        QVERIFY(q.fieldByName(QStringLiteral("gruppo")).isNull());
    }

    void dropsetResetsOnlyTheSettings()
    {
        build();
        // Changes away from the defaults, so the reset can be seen afterwards.
        exec({QStringLiteral("UPDATE CRset63 SET psw = \"secret\", blocco = \"N\", futuro_days = 9")});
        exec({QStringLiteral("INSERT INTO CRarc66 (id, flag) values (\"task\", \"O\")")});
        const QString marker = m_archive->filePath(QStringLiteral("DROPSET"));
        touch(marker);

        // A DROPSET file in the archive folder makes the builder rebuild only the settings table,
        // then delete the file.
        QCOMPARE(build(), QStringLiteral("-> Archive OPTIONS <<created>>\r"));
        QVERIFY(!QFile::exists(marker));
        Query s = settingsRow();
        QCOMPARE(s.recordCount(), 1);
        QCOMPARE(s.fieldByName(QStringLiteral("psw")).asString(), QString());
        QCOMPARE(s.fieldByName(QStringLiteral("blocco")).asString(), QStringLiteral("Y"));
        QCOMPARE(s.fieldByName(QStringLiteral("futuro_days")).asInteger(), 5);
        Query t(*m_db);
        t.setSql({QStringLiteral("SELECT * FROM CRarc66")});
        t.open();
        // The task row and the seeded groups survive, so only the settings were reset.
        QCOMPARE(t.recordCount(), 1);
        QCOMPARE(groups(u'C').size(), 20);
    }

    void migrationNotice_data()
    {
        QTest::addColumn<bool>("oldFiles");
        QTest::addColumn<bool>("bdeFolder");
        QTest::addColumn<bool>("pending");
        QTest::addColumn<bool>("expected");
        // The notice is set only when the old .DB files, a BDE folder in the program folder and a
        // pending flag are all present; each other row removes one of the three.
        QTest::newRow("all present") << true << true << true << true;
        QTest::newRow("no old files") << false << true << true << false;
        QTest::newRow("no BDE folder") << true << false << true << false;
        QTest::newRow("notice already given") << true << true << false << false;
    }

    void migrationNotice()
    {
        QFETCH(bool, oldFiles);
        QFETCH(bool, bdeFolder);
        QFETCH(bool, pending);
        QFETCH(bool, expected);
        if (oldFiles) {
            // These old-format files are placed in the archive folder, not the program folder.
            for (const char* name : {"CRarc66.DB", "CRcon63.DB", "CRtod63.DB", "CRset63.DB"})
                touch(m_archive->filePath(QString::fromUtf8(name)));
        }
        if (bdeFolder)
            QVERIFY(QDir(m_program->path()).mkdir(QStringLiteral("BDE")));
        build(pending);
        // The result is stored in the migrationinfo settings column.
        QCOMPARE(settingsRow().fieldByName(QStringLiteral("migrationinfo")).asBoolean(), expected);
    }

    // Two programs pointed at a new server archive start at the same moment:
    // both connect to it first, find it empty and build it. Neither fails, and
    // the archive is the one a single program builds: no table or seed row
    // twice, one settings row.
    void twoProgramsBuildANewServerArchiveAtOnce()
    {
        // Needs the test server, so the slot is skipped elsewhere.
        if (!testsupport::onTestServer())
            QSKIP("about server archives");
        const QString own = m_db->path();
        // The local database is closed so the runner process can open the same file.
        m_db->close();
        QProcess alone;
        alone.start(ARCHIVE_BUILD_RUNNER, {own, m_archive->path()});
        QVERIFY(alone.waitForFinished(60000));
        QCOMPARE(alone.readAllStandardError(), QByteArray());
        QCOMPARE(alone.exitCode(), 0);
        // A dump of an archive built by one process, used as the expected result for the
        // concurrent rounds.
        const QStringList single = testsupport::archiveDump(own);
        // More than 40 lines shows that the runner really built and seeded the archive.
        QVERIFY(single.size() > 40);

        // Four rounds on new archives give the two processes more chances to overlap differently.
        for (int round = 0; round < 4; ++round) {
            const QString location = testsupport::freshServerArchive(
                QStringLiteral("tst_schema_together_%1").arg(round));
            QProcess first;
            QProcess second;
            first.start(ARCHIVE_BUILD_RUNNER, {location, m_archive->path()});
            second.start(ARCHIVE_BUILD_RUNNER, {location, m_archive->path()});
            QVERIFY(first.waitForFinished(60000));
            QVERIFY(second.waitForFinished(60000));
            // The two stderr streams are joined so any output from either process fails the test.
            QCOMPARE(first.readAllStandardError() + second.readAllStandardError(), QByteArray());
            QCOMPARE(first.exitCode(), 0);
            QCOMPARE(second.exitCode(), 0);
            QCOMPARE(testsupport::archiveDump(location), single);
        }
    }
};

// Creates a main() for the test that needs no GUI application; the .moc include is needed because
// the Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
