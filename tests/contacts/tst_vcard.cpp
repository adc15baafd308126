// vCards: the address book goes out and comes back whole, cards of other
// programs (2.1, 3.0, 4.0) give the values they mean, duplicates follow the
// import modes, and bad files write nothing.
#include "../calendar/archivefixture.h"
#include "../archivedump.h"

#include "contacts/birthdays.h"
#include "contacts/contactcardlinks.h"
#include "contacts/contactlist.h"
#include "contacts/contactrecord.h"
#include "contacts/vcard.h"
#include "contacts/vcardtransfer.h"

using namespace contacts;

namespace {

// Every import gets this fixed day, so birthday handling does not depend on the clock.
const QDate Today(2026, 6, 1);

// Loads each contact in codcon order through ContactWriter::load, so comparisons cover the same
// fields the program edits. Each key read from the table is expected to load.
std::vector<ContactFields> stored(store::Database& db)
{
    store::Query q(db);
    q.setSql({"SELECT codcon FROM CRcon63 ORDER BY codcon"});
    q.open();
    std::vector<ContactFields> out;
    ContactWriter w(db);
    for (; !q.eof(); q.next())
        out.push_back(*w.load(q.fieldByName("codcon").asInteger()));
    return out;
}

// Opens the contact list with an empty filter and writes every listed contact as vCards of the
// given version, birthdays and kept cards included through vcardContacts.
QByteArray exported(store::Database& db, VCardVersion version)
{
    store::Query list(db);
    openContactList(list, ContactFilter{});
    return writeVCards(vcardContacts(db, list.rows()), version);
}

// A file that cannot be opened gives an empty array, so a missing picture compares equal to no
// picture.
QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The table name is pasted into the statement text, so callers pass only literal table names.
int count(store::Database& db, const char* table)
{
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT COUNT(*) AS n FROM ") + table});
    q.open();
    return int(q.fieldByName("n").asInteger());
}

// The unfolded lines of the card of `name` in a vCard file.
QStringList cardLines(const QByteArray& file, const QString& name)
{
    // Unfolds by removing each CR LF followed by one blank, then collects lines from BEGIN:VCARD
    // to END:VCARD. It returns the first card holding an FN line equal to the name, or an empty
    // list when none does.
    const QString text = QString::fromUtf8(file).replace("\r\n ", "");
    QStringList card;
    for (const QString& line : text.split("\r\n")) {
        if (line == "BEGIN:VCARD")
            card.clear();
        card << line;
        if (line == "END:VCARD" && card.contains("FN:" + name))
            return card;
    }
    return {};
}

// Keeps lines whose text begins with head, in order. A head such as "N:" includes the colon so it
// does not also match NOTE lines.
QStringList startingWith(const QStringList& lines, const QString& head)
{
    QStringList out;
    for (const QString& line : lines)
        if (line.startsWith(head))
            out << line;
    return out;
}

// After the examples of the standards, by hand: a 4.0 card, a folded 3.0
// card, a 2.1 card in quoted-printable with a soft line break and another
// character set, a base64 picture, escaped commas and semicolons.
const char* const ForeignCards = "BEGIN:VCARD\r\n"
    "VERSION:4.0\r\n"
    "FN:Simon Perreault\r\n"
    "N:Perreault;Simon;;;ing. jr,M.Sc.\r\n"
    "BDAY:--0203\r\n"
    "GENDER:M\r\n"
    "LANG;PREF=1:fr\r\n"
    "ORG:Viagenie;Research\r\n"
    "ADR;TYPE=work:;Suite D2-630;2875 Laurier;\r\n"
    " Quebec;QC;G1V 2M2;Canada\r\n"
    "TEL;VALUE=uri;TYPE=\"work,voice\";PREF=1:tel:+1-418-656-9254;ext=102\r\n"
    "TEL;VALUE=uri;TYPE=\"work,cell,voice,video,text\":tel:+1-418-262-6501\r\n"
    "EMAIL;TYPE=work:simon.perreault@viagenie.ca\r\n"
    "URL;TYPE=home:http://nomis80.org\r\n"
    "END:VCARD\r\n"
    "BEGIN:VCARD\n"
    "VERSION:3.0\n"
    "FN:Frank Dawson\n"
    "ORG:Lotus Development Corporation\n"
    "ADR;TYPE=WORK,POSTAL,PARCEL:;;6544 Battleford Drive\n"
    " ;Raleigh;NC;27613-3502;U.S.A.\n"
    "TEL;TYPE=VOICE,MSG,WORK:+1-919-676-9515\n"
    "TEL;TYPE=FAX,WORK:+1-919-676-9564\n"
    "EMAIL;TYPE=INTERNET,PREF:Frank_Dawson@Lotus.com\n"
    "EMAIL;TYPE=INTERNET:fdawson@earthlink.net\n"
    "NOTE:Meeting at 10\\, room 3\\; bring the \\\\ key\\nand the notes\n"
    "CATEGORIES:Work,Partners\n"
    "PHOTO;ENCODING=b;TYPE=JPEG:MIICajCCAdOgAwIBAgICBEUwDQYJKoZIhvcNAQEEBQAwdzELMAkGA1UEBhMCVVMxLDAqBgNV\n"
    " BAoTI05ldHNjYXBlIENvbW11bmljYXRpb25zIENvcnBvcmF0aW9uMRwwGgYDVQQLExNJbmZv\n"
    "END:VCARD\n"
    "BEGIN:VCARD\r\n"
    "VERSION:2.1\r\n"
    "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=FCrgen\r\n"
    "TEL;CELL;VOICE:+49 170 1234567\r\n"
    "TEL;HOME:0049 30 123\r\n"
    "ADR;HOME;ENCODING=QUOTED-PRINTABLE;CHARSET=UTF-8:;;Hauptstra=C3=9Fe 1=0D=0A=\r\n"
    "Hinterhaus;Berlin;;10115;\r\n"
    "NOTE;QUOTED-PRINTABLE:First line=0D=0ASecond =\r\n"
    "line\r\n"
    "PHOTO;TYPE=JPEG;VALUE=URI:file:///home/juergen/pics/me.jpg\r\n"
    "END:VCARD\r\n";

} // namespace

class TestVCard final : public QObject
{
    Q_OBJECT
private slots:
    void exportReadsBackAsTheSameContacts_data()
    {
        QTest::addColumn<int>("version");
        QTest::newRow("4.0") << int(VCardVersion::V40);
        QTest::newRow("3.0") << int(VCardVersion::V30);
    }
    // Source archive a holds one contact whose values use every character vCards must escape
    // (commas, semicolons, quotes, backslashes, line breaks) plus non-ASCII text. Its note is long
    // enough to be folded inside multi-byte characters. A bare second contact checks that empty
    // fields stay empty.
    void exportReadsBackAsTheSameContacts()
    {
        QFETCH(int, version);
        ArchiveFixture a;
        ContactWriter w(a.db);
        ContactFields anna;
        anna.name = QString::fromUtf8("Anna \"Nanà\" Rossi, jr.");
        anna.company = "Rossi; Figli & Co., S.p.A.";
        anna.phone = "+39061234, 0612/345";
        anna.mobile = "\"333 444 555\", 347000";
        anna.fax = "0698765";
        anna.email = "anna@example.com, a.rossi@example.org";
        anna.site = "http://example.com/a?b=1;c=2, www.example.org";
        anna.skype = "anna.rossi";
        anna.address = "Via Roma 1, int. 4\nI-00100 Roma; Italia";
        anna.note = QString::fromUtf8("Line one\nline \\two\\ with 日本語 and 🎂, long enough to "
                                      "be folded across the middle of its characters éééééééé");
        anna.group = "Friends, old";
        anna.photo = "/home/anna/Bilder/anna été.jpg";
        const qint64 annaKey = w.insert(anna);
        ContactFields firm;
        firm.name = "Acme";
        w.insert(firm);
        calendar::TaskDraft birthday = draftOn(QDate(1980, 5, 17), "Birthday of Anna");
        // A yearly task linked to the contact and counting years is what the export writes as its
        // BDAY.
        birthday.linkedContact = annaKey;
        birthday.countYears = true;
        a.add("Y", birthday);

        const QByteArray file = exported(a.db, VCardVersion(version));
        // Splitting on LF leaves each line's CR, so 76 bytes here means at most 75 before the line
        // end.
        for (const QByteArray& line : file.split('\n'))
            QVERIFY2(line.size() <= 76, line.constData());

        ArchiveFixture b;
        ImportOptions options;
        options.mode = ImportMode::CreateNew;
        // Imported into an empty archive with CreateNew, so nothing is skipped as a duplicate.
        const VCardImportReport report = importVCards(b.db, file, options, b.locale, Today);
        QCOMPARE(report.error, QString());
        QCOMPARE(report.written, 2);
        QCOMPARE(report.birthdays, 1);
        const std::vector<ContactFields> back = stored(b.db);
        QCOMPARE(back.size(), size_t(2));
        QCOMPARE(back[0], firm); // the list orders by name
        const ContactFields& got = back[1];
        QCOMPARE(got.name, anna.name);
        QCOMPARE(got.company, anna.company);
        QCOMPARE(got.phone, anna.phone);
        QCOMPARE(got.mobile, anna.mobile);
        QCOMPARE(got.fax, anna.fax);
        QCOMPARE(got.email, anna.email);
        QCOMPARE(got.site, anna.site);
        QCOMPARE(got.skype, anna.skype);
        QCOMPARE(got.address, anna.address);
        QCOMPARE(got.note, anna.note);
        QCOMPARE(got.group, anna.group);
        QCOMPARE(got.photo, anna.photo);
        QCOMPARE(got, anna);
        store::Query q(b.db);
        q.setSql({"SELECT codcon FROM CRcon63 WHERE ragsoc = 'Acme'"});
        q.open();
        // The export lists the bare contact first and the archive gives the next key to the next
        // insert. So the richer contact's key is that contact's key plus one: if it got 1, the
        // richer one got 2.
        const qint64 annaBack = q.fieldByName("codcon").asInteger() + 1;
        const QList<LinkedTask> linked = linkedYearlyTasks(b.db, annaBack);
        QCOMPARE(linked.size(), 1);
        // The linked task keeps the birth year, not just the day.
        QCOMPARE(linked.front().datefull, QDate(1980, 5, 17));
    }

    // A phone field's numbers are separated where the program separates
    // them, by commas and semicolons; the blanks inside a number stay.
    void phonesGoOutAsWholeNumbers_data()
    {
        QTest::addColumn<QString>("phone");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("blanks inside, comma between")
            << "+39 06 1234, 555-0100"
            << QStringList{"TEL;TYPE=VOICE:+39 06 1234", "TEL;TYPE=VOICE:555-0100"};
        QTest::newRow("semicolon between")
            << "+39 06 1234;555-0100"
            << QStringList{"TEL;TYPE=VOICE:+39 06 1234", "TEL;TYPE=VOICE:555-0100"};
        QTest::newRow("quoted as the import writes it")
            << "\"0049 30 123\", 333"
            << QStringList{"TEL;TYPE=VOICE:0049 30 123", "TEL;TYPE=VOICE:333"};
        // Worked case: the value splits at commas into four pieces. The three blank ones are
        // dropped, and the blanks inside the one number stay.
        QTest::newRow("empty values dropped")
            << " , 0612 345 ,," << QStringList{"TEL;TYPE=VOICE:0612 345"};
        QTest::newRow("one number") << "061234" << QStringList{"TEL;TYPE=VOICE:061234"};
    }
    void phonesGoOutAsWholeNumbers()
    {
        QFETCH(QString, phone);
        QFETCH(QStringList, lines);
        VCardContact card;
        card.fields.name = "Anna";
        card.fields.phone = phone;
        QStringList tel;
        // Only TEL lines are kept. trimmed() drops the CR left by splitting on LF.
        for (const QByteArray& line : writeVCards({card}, VCardVersion::V30).split('\n')) {
            if (line.startsWith("TEL"))
                tel << QString::fromUtf8(line.trimmed());
        }
        QCOMPARE(tel, lines);
    }

    void cardsOfOtherProgramsGiveTheirValues()
    {
        // readVCards only parses; nothing touches an archive.
        const VCardReading r = readVCards(ForeignCards);
        QCOMPARE(r.error, QString());
        QCOMPARE(r.contacts.size(), size_t(3));

        const VCardContact& simon = r.contacts[0];
        QCOMPARE(simon.fields.name, "Simon Perreault");
        // ORG components are joined with a comma and a blank.
        QCOMPARE(simon.fields.company, "Viagenie, Research");
        // ADR components become lines of one value; empty components are dropped, and the folded
        // continuation is joined first.
        QCOMPARE(simon.fields.address, "Suite D2-630\n2875 Laurier\nQuebec\nQC\nG1V 2M2\nCanada");
        // The tel: prefix of a URI value is removed; the extension stays after its semicolon.
        QCOMPARE(simon.fields.phone, "+1-418-656-9254;ext=102");
        QCOMPARE(simon.fields.mobile, "+1-418-262-6501");
        QCOMPARE(simon.fields.email, "simon.perreault@viagenie.ca");
        QCOMPARE(simon.fields.site, "http://nomis80.org");
        // A BDAY with no year is kept as year 2000 with birthdayHasYear false, so no age is
        // counted from it.
        QCOMPARE(simon.birthday, QDate(2000, 2, 3));
        QVERIFY(!simon.birthdayHasYear);

        const VCardContact& frank = r.contacts[1];
        QCOMPARE(frank.fields.address, "6544 Battleford Drive\nRaleigh\nNC\n27613-3502\nU.S.A.");
        QCOMPARE(frank.fields.phone, "+1-919-676-9515");
        QCOMPARE(frank.fields.fax, "+1-919-676-9564");
        // Several EMAIL lines become one field separated by a comma and a blank.
        QCOMPARE(frank.fields.email, "Frank_Dawson@Lotus.com, fdawson@earthlink.net");
        // Escaped commas, semicolons and backslashes and the escaped line break are undone.
        QCOMPARE(frank.fields.note, "Meeting at 10, room 3; bring the \\ key\nand the notes");
        // CATEGORIES values become one group field separated by blanks.
        QCOMPARE(frank.fields.group, "Work Partners");
        // A picture carried inside the card has no file path after parsing alone.
        QCOMPARE(frank.fields.photo, QString()); // carried inside: no file

        const VCardContact& juergen = r.contacts[2];
        // The 2.1 name is read from quoted-printable bytes in the declared character set. The N
        // components are put in given-name, family-name order.
        QCOMPARE(juergen.fields.name, QString::fromUtf8("Jürgen Müller"));
        // Numbers holding blanks are stored quoted, the form the import gives them.
        QCOMPARE(juergen.fields.mobile, "\"+49 170 1234567\"");
        QCOMPARE(juergen.fields.phone, "\"0049 30 123\"");
        // Encoded CR LF bytes stay inside the value, while component separators become plain LF. A
        // trailing equals sign joins the next physical line.
        QCOMPARE(juergen.fields.address, QString::fromUtf8("Hauptstraße 1\r\nHinterhaus\nBerlin\n10115"));
        QCOMPARE(juergen.fields.note, "First line\r\nSecond line");
        // A file: URI becomes a local path.
        QCOMPARE(juergen.fields.photo, "/home/juergen/pics/me.jpg");
    }

    // Duplicates by name follow the modes of the delimited-text import.
    void duplicatesFollowTheImportModes()
    {
        ArchiveFixture a;
        ImportOptions skip;
        // A default ImportOptions skips contacts whose name is already stored: 3 are written, then
        // 0.
        QCOMPARE(importVCards(a.db, ForeignCards, skip, a.locale, Today).written, 3);
        QCOMPARE(importVCards(a.db, ForeignCards, skip, a.locale, Today).written, 0);
        QCOMPARE(count(a.db, "CRcon63"), 3);
        // One card carries a BDAY, so one task row exists, and the second import adds none.
        QCOMPARE(count(a.db, "CRarc66"), 1); // Simon's birthday, once

        QByteArray changed(ForeignCards);
        changed.replace("+1-919-676-9515", "+1-919-000-0000");
        ImportOptions update;
        update.mode = ImportMode::UpdateExisting;
        // UpdateExisting rewrites all three matches by name without adding rows; the changed phone
        // then shows in the stored row.
        QCOMPARE(importVCards(a.db, changed, update, a.locale, Today).written, 3);
        QCOMPARE(count(a.db, "CRcon63"), 3);
        store::Query q(a.db);
        q.setSql({"SELECT tel FROM CRcon63 WHERE ragsoc = 'Frank Dawson'"});
        q.open();
        QCOMPARE(q.fieldByName("tel").asString(), "+1-919-000-0000");
    }

    // A bad line costs that line, a card without its end that card: a
    // phone's export damaged on the way.
    void badLinesCostOnlyThemselves()
    {
        QFile file(CORVANDINE_TEST_DATA "/phone-damaged.vcf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        ArchiveFixture a;
        const VCardImportReport r =
            importVCards(a.db, file.readAll(), ImportOptions{}, a.locale, Today);
        QCOMPARE(r.error, QString());
        // The report lists every dropped line with its number. The cards around the damage are
        // still read and written.
        QCOMPARE(r.text(), "Cards read: 2\nContacts imported or updated: 2\nBirthdays added: 0\n"
                           "Lines dropped: 4\n"
                           "  line 6 is not a vCard line: left out\n"
                           "  line 9 begins a card that has no END:VCARD: the card is left out\n"
                           "  line 20 stands outside any card: left out\n"
                           "  line 21 ends a card that was not begun: left out");
        // text(1) keeps one detail line and counts the rest. section('\n', 4) starts at the fifth
        // line, after the four totals.
        QCOMPARE(r.text(1).section('\n', 4), "  line 6 is not a vCard line: left out\n"
                                              "  ... and 3 more");
        const std::vector<ContactFields> contacts = stored(a.db);
        QCOMPARE(contacts.size(), size_t(2));
        QCOMPARE(contacts[0].name, "Maria Rossi");
        QCOMPARE(contacts[0].email, "maria@example.it"); // the line after the bad one
        QCOMPARE(contacts[1].name, "Anna Verdi");
        // A bare number holding a blank is stored quoted.
        QCOMPARE(contacts[1].phone, "\"06 1234567\""); // holds a blank: quoted
    }

    // A phone's card with its picture inside, a title and a nickname, and a
    // card with two ORG lines and its picture as a data: address.
    void carriedPicturesAndExtraFieldsAreKept()
    {
        QFile file(CORVANDINE_TEST_DATA "/iphone-photo.vcf");
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        ArchiveFixture a;
        const QString pics = a.folder.filePath("pics");
        // With a folder given, each carried picture is saved there under the contact's name, and
        // the photo field holds the path in native separators.
        const VCardImportReport r = importVCards(a.db, bytes, ImportOptions{}, a.locale, Today, pics);
        QCOMPARE(r.text(), "Cards read: 2\nContacts imported or updated: 2\nBirthdays added: 0");
        const std::vector<ContactFields> contacts = stored(a.db);
        QCOMPARE(contacts.size(), size_t(2));
        const ContactFields& johnny = contacts[0];
        QCOMPARE(johnny.company, "Apple Inc., Marketing");
        QCOMPARE(johnny.note, "Met at the fair\nNickname: Jonny\nTitle: Product Manager");
        QCOMPARE(johnny.photo, QDir::toNativeSeparators(pics + "/Johnny_Appleseed.jpg"));
        // The saved file is the card's decoded JPEG, 633 bytes, starting with the JPEG marker.
        QCOMPARE(fileBytes(johnny.photo).size(), 633); // the JPEG the card carries
        QVERIFY(fileBytes(johnny.photo).startsWith("\xFF\xD8\xFF"));
        const ContactFields& mara = contacts[1];
        // Two ORG lines give two values. Each holds a comma, so both are quoted, and splitValues
        // gives them back whole.
        QCOMPARE(mara.company, "\"Northwind Traders\", \"Wells & Sons, Bakers\"");
        QCOMPARE(splitValues(mara.company), (QStringList{"Northwind Traders", "Wells & Sons, Bakers"}));
        QCOMPARE(mara.photo, QDir::toNativeSeparators(pics + "/Mara_Wells.png"));
        QVERIFY(fileBytes(mara.photo).startsWith("\x89PNG"));

        // Again in creating mode: the new contacts get pictures of their own.
        ImportOptions again;
        again.mode = ImportMode::CreateNew;
        importVCards(a.db, bytes, again, a.locale, Today, pics);
        // The new third contact would take the same file name, so it gets a -2 suffix rather than
        // sharing the first file.
        QCOMPARE(stored(a.db)[2].photo, QDir::toNativeSeparators(pics + "/Johnny_Appleseed-2.jpg"));

        // A picture that is none, or no folder to save it in: named, left out.
        QByteArray broken = bytes;
        // Padding the PNG's data makes it unreadable, and archive b is given no picture folder.
        // Each of the two pictures is named in dropped, while its contact is still written without
        // a photo.
        broken.replace("PHOTO:data:image/png;base64,", "PHOTO:data:image/png;base64,AAAA");
        ArchiveFixture b;
        const VCardImportReport rb = importVCards(b.db, broken, ImportOptions{}, b.locale, Today);
        QCOMPARE(rb.dropped.size(), 2);
        QCOMPARE(rb.dropped[0].what, "carries a picture that has no folder to be saved in: left out");
        QCOMPARE(rb.dropped[1].what, "carries a picture that cannot be read: left out");
        QCOMPARE(stored(b.db)[0].photo, QString());
    }

    // A phone's cards come back from an export with what no contact field
    // holds: the card's UID, labels and groups of its lines, other programs'
    // properties, its picture inside it; the field the user changed from the
    // archive. Importing that export into the same address book changes
    // nothing, in the modes that look for the name; into another one it
    // gives the same contacts.
    void importedCardsGoBackWithWhatNoFieldHolds_data()
    {
        QTest::addColumn<int>("version");
        QTest::addColumn<int>("mode");
        QTest::newRow("3.0, skip") << int(VCardVersion::V30) << int(ImportMode::SkipDuplicates);
        QTest::newRow("3.0, update") << int(VCardVersion::V30) << int(ImportMode::UpdateExisting);
        QTest::newRow("4.0, update") << int(VCardVersion::V40) << int(ImportMode::UpdateExisting);
        QTest::newRow("4.0, integrate") << int(VCardVersion::V40) << int(ImportMode::DataIntegration);
    }
    void importedCardsGoBackWithWhatNoFieldHolds()
    {
        QFETCH(int, version);
        QFETCH(int, mode);
        // The first import also keeps each card in CRvcf80 under its contact's key, so the export
        // can write back lines that no field holds.
        const QByteArray phones = fileBytes(CORVANDINE_TEST_DATA "/phones-keep.vcf");
        ArchiveFixture a;
        const QString pics = a.folder.filePath("pics");
        const VCardImportReport first = importVCards(a.db, phones, ImportOptions{}, a.locale, Today, pics);
        QCOMPARE(first.written, 2);
        QCOMPARE(first.birthdays, 1);
        store::Query q(a.db);
        // Changing the company in the archive after import must win over the card's own ORG on
        // export.
        q.setSql({"UPDATE CRcon63 SET company = 'Nordic Design Studio' WHERE ragsoc = 'Sara Lindqvist'"});
        q.execSql();

        const QByteArray file = exported(a.db, VCardVersion(version));
        const QStringList sara = cardLines(file, "Sara Lindqvist");
        QVERIFY2(!sara.isEmpty(), file.constData());
        QCOMPARE(startingWith(sara, "ORG"), QStringList{"ORG:Nordic Design Studio"});
        // Fields as they stand, in the card's own lines.
        QCOMPARE(startingWith(sara, "item1.EMAIL"),
                 QStringList{"item1.EMAIL;type=INTERNET;type=pref:sara@nordic.example"});
        QCOMPARE(startingWith(sara, "TEL"),
                 (QStringList{"TEL;type=WORK;type=VOICE:+46 8 555 010 00",
                              "TEL;type=CELL;type=VOICE;type=pref:+46 70 123 45 67"}));
        QCOMPARE(startingWith(sara, "N:"), QStringList{"N:Lindqvist;Sara;;;"});
        // What no field holds, as the card had it.
        for (const char* line :
             {"item1.X-ABLabel:_$!<Work>!$_", "item3.X-ABADR:se", "item5.X-ABDATE;type=pref:2015-06-20",
              "item5.X-ABLabel:_$!<Anniversary>!$_",
              "X-SOCIALPROFILE;type=twitter;x-user=saralq:https://twitter.com/saralq",
              "IMPP;X-SERVICE-TYPE=Jabber;type=HOME;type=pref:xmpp:sara@jabber.example",
              "UID:3F2504E0-4F89-11D3-9A0C-0305E82C3301"})
            QVERIFY2(sara.contains(QString::fromUtf8(line)), line);
        // The picture it carried, inside the card again; the birthday from
        // the linked task.
        const QStringList photo = startingWith(sara, "PHOTO");
        QCOMPARE(photo.size(), 1);
        // Version 3.0 carries the picture as base64 with ENCODING=b; 4.0 uses a data URI.
        QVERIFY2(photo.front().startsWith(version == int(VCardVersion::V30)
                                              ? QString("PHOTO;ENCODING=b;TYPE=JPEG:/9j/")
                                              : QString("PHOTO:data:image/jpeg;base64,/9j/")),
                 qPrintable(photo.front()));
        // Exactly one BDAY: the one from the linked task, with none repeated from the kept card.
        QCOMPARE(startingWith(sara, "BDAY").size(), 1);
        // A 2.1 card's line kept in a card of another version, cut where it
        // does not read as a soft line break.
        const QStringList sato = cardLines(file, QString::fromUtf8("佐藤 紗良"));
        // The quoted-printable line is kept as it was, unfolded, and is not cut where it would
        // read as a soft line break.
        QVERIFY(sato.contains("X-PHONETIC-FIRST-NAME;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:"
                              "=E3=81=95=E3=82=89"));
        QVERIFY(sato.contains("X-ANDROID-CUSTOM:vnd.android.cursor.item/nickname;Sally;1;;;;;;;;;;;;;"));

        // archiveDump before and after must match. Importing the export again into the archive it
        // came from changes nothing in any listed mode.
        const QStringList before = testsupport::archiveDump(a.db);
        ImportOptions again;
        again.mode = ImportMode(mode);
        importVCards(a.db, file, again, a.locale, Today, pics);
        QCOMPARE(testsupport::archiveDump(a.db), before);

        ArchiveFixture b;
        const QString bPics = b.folder.filePath("pics");
        // Archive b saves pictures to its own folder, so pictures are compared by bytes. The paths
        // are then aligned before the whole contacts are compared.
        QCOMPARE(importVCards(b.db, file, ImportOptions{}, b.locale, Today, bPics).written, 2);
        std::vector<ContactFields> inA = stored(a.db), inB = stored(b.db);
        QCOMPARE(inB.size(), inA.size());
        for (size_t i = 0; i < inA.size(); ++i) {
            QCOMPARE(fileBytes(inB[i].photo), fileBytes(inA[i].photo));
            inA[i].photo = inB[i].photo;
            QCOMPARE(inB[i], inA[i]);
        }
        // From there the card goes on whole.
        QCOMPARE(cardLines(exported(b.db, VCardVersion(version)), "Sara Lindqvist"), sara);
    }

    // A picture the user took away does not come back with the card, nor
    // does anything of a contact deleted since.
    void whatWasTakenAwayStaysAway()
    {
        const QByteArray phones = fileBytes(CORVANDINE_TEST_DATA "/phones-keep.vcf");
        ArchiveFixture a;
        const QString pics = a.folder.filePath("pics");
        importVCards(a.db, phones, ImportOptions{}, a.locale, Today, pics);
        store::Query q(a.db);
        // Clearing the photo field in the archive must keep the kept card's picture out of the
        // export and out of an update import.
        q.setSql({"UPDATE CRcon63 SET foto = '' WHERE ragsoc = 'Sara Lindqvist'"});
        q.execSql();
        const QByteArray file = exported(a.db, VCardVersion::V40);
        QCOMPARE(startingWith(cardLines(file, "Sara Lindqvist"), "PHOTO"), QStringList());
        ImportOptions update;
        update.mode = ImportMode::UpdateExisting;
        const QStringList before = testsupport::archiveDump(a.db);
        importVCards(a.db, file, update, a.locale, Today, pics);
        QCOMPARE(testsupport::archiveDump(a.db), before);

        // Deleted, then imported again: a new contact, and the card kept for
        // the old one is forgotten.
        q.setSql({"SELECT codcon FROM CRcon63 WHERE ragsoc = 'Sara Lindqvist'"});
        q.open();
        const qint64 old = q.fieldByName("codcon").asInteger();
        q.close();
        // The contact row is removed directly. The next default import then finds no such name and
        // creates a new contact.
        q.setSql({"DELETE FROM CRcon63 WHERE codcon = " + QString::number(old)});
        q.execSql();
        importVCards(a.db, phones, ImportOptions{}, a.locale, Today, pics);
        q.setSql({"SELECT codcon FROM CRvcf80 ORDER BY codcon"});
        q.open();
        // Only cards of existing contacts remain: two rows, none under the deleted key.
        QCOMPARE(q.recordCount(), 2);
        for (; !q.eof(); q.next())
            QVERIFY(q.fieldByName("codcon").asInteger() != old);
    }

    void badFilesWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        const QByteArray good(ForeignCards);
        // The cut falls before the last END:VCARD, so the last card never ends and the whole file
        // is refused.
        QTest::newRow("cut short") << good.left(good.lastIndexOf("END:VCARD")) << "cut short";
        QByteArray junk(4096, '\0');
        // Each byte is (i × 7919 + 13) mod 256: i = 0 gives 13, i = 1 gives 252. The multiplier is
        // odd, so all 256 values, zero included, appear 16 times each.
        for (int i = 0; i < junk.size(); ++i)
            junk[i] = char((i * 7919 + 13) % 256);
        QTest::newRow("binary junk") << junk << "binary data";
        QTest::newRow("10 MB line")
            << QByteArray(good + QByteArray("BEGIN:VCARD\r\nFN:Long\r\nNOTE:")
                          + QByteArray(10 << 20, 'x') + "\r\nEND:VCARD\r\n")
            << "longer than";
        QTest::newRow("not a card") << QByteArray("Name;Phone\nAnna;123\n") << "not a vCard";
        QTest::newRow("empty") << QByteArray() << "not a vCard";
    }
    void badFilesWriteNothing()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        ArchiveFixture a;
        const VCardImportReport r = importVCards(a.db, bytes, ImportOptions{}, a.locale, Today);
        QVERIFY2(r.error.contains(message), qPrintable(r.error));
        // Every bad file leaves the contacts table empty.
        QCOMPARE(count(a.db, "CRcon63"), 0);
    }
};

// No widgets are used, so a core application is enough.
QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
