#include "vcardtransfer.h"

#include "calendar/taskrecord.h"
#include "calendar/tasktexts.h"
#include "shared/savefile.h"
#include "store/database.h"
#include "store/importorigins.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QSet>

namespace contacts {
namespace {

QList<CsvRecord> asRecords(const std::vector<VCardContact>& cards)
{
    QList<CsvRecord> records;
    records.reserve(qsizetype(cards.size()));
    for (const VCardContact& c : cards) {
        const ContactFields& f = c.fields;
        CsvRecord r;
        // In the order the complete export writes the fields, which maps itself.
        // A ";" would split the name in every list and export that splits at
        // it, so it becomes a blank as the dialogs store it.
        r.fields = {QString(f.name).replace(u';', u' '), f.company, f.phone,   f.mobile, f.skype, f.fax,
                    f.email, f.site,    f.address, f.note,   f.group};
        records << r;
    }
    return records;
}

// Saves a picture carried in a card as a file of its own, named after the
// contact, beside those the contact dialog offers. Its path as the dialog
// stores a chosen one, or empty with the reason in `why`.
QString savePicture(const QByteArray& bytes, const QString& name, const QString& folder,
                    QString& why)
{
    const QString suffix = pictureSuffix(bytes);
    if (suffix.isEmpty()) {
        why = QStringLiteral("carries a picture that cannot be read: left out");
        return QString();
    }
    if (folder.isEmpty() || !QDir().mkpath(folder)) {
        why = QStringLiteral("carries a picture that has no folder to be saved in: left out");
        return QString();
    }
    QString base;
    for (const QChar c : name.trimmed())
        base += c.isLetterOrNumber() || c == u'-' || c == u'_' ? c : QChar(u'_');
    if (base.isEmpty())
        base = QStringLiteral("contact");
    const QDir dir(folder);
    QString path = dir.filePath(base + u'.' + suffix);
    for (int n = 2; QFileInfo::exists(path); ++n)
        path = dir.filePath(base + QStringLiteral("-%1.").arg(n) + suffix);
    const QString failure = shared::writeWholeFile(path, bytes);
    if (!failure.isEmpty()) {
        why = QStringLiteral("carries a picture that cannot be saved (%1): left out").arg(failure);
        return QString();
    }
    return QDir::toNativeSeparators(path);
}

// Keeps each card beside the contact it wrote, for the export to write back
// what no field holds. A card that brings its contact back as it stands,
// with the same lines no field holds (the program's own export of it, read
// again), leaves the kept one as it was, so that importing an export
// changes nothing.
class CardKeeper
{
public:
    explicit CardKeeper(store::Database& db)
        : m_db(db), m_exists(db.tableExists(QString::fromLatin1(store::origins::CardTable))),
          m_read(db), m_forget(db), m_insert(db)
    {
        m_read.setSql({QStringLiteral("SELECT original FROM CRvcf80 WHERE codcon = :codcon")});
        m_forget.setSql({QStringLiteral("DELETE FROM CRvcf80 WHERE codcon = :codcon")});
        m_insert.setSql({QStringLiteral("INSERT INTO CRvcf80 (uid, codcon, original)"),
                         QStringLiteral("values (:uid, :codcon, :original)")});
        // Its index, lost when a restore copied the table, before the cards
        // are looked up one by one.
        if (m_exists)
            store::origins::createCardTables(m_db);
    }

    // `changed`: the card wrote the contact new, or changed its values.
    void keep(qint64 codcon, const VCardContact& card, bool changed)
    {
        if (!changed && keptLines(kept(codcon)) == keptLines(card.original))
            return;
        if (!m_writing) {
            // The first card kept forgets those of contacts deleted since.
            store::origins::createCardTables(m_db);
            store::origins::forgetOrphans(m_db);
            m_exists = m_writing = true;
        }
        m_forget.setInteger(QStringLiteral("codcon"), codcon);
        m_forget.execSql();
        m_insert.setText(QStringLiteral("uid"), card.uid);
        m_insert.setInteger(QStringLiteral("codcon"), codcon);
        m_insert.setText(QStringLiteral("original"), QString::fromUtf8(card.original));
        m_insert.execSql();
    }

private:
    QByteArray kept(qint64 codcon)
    {
        if (!m_exists)
            return QByteArray();
        m_read.setInteger(QStringLiteral("codcon"), codcon);
        m_read.open();
        const QByteArray text = m_read.isEmpty() ? QByteArray() : m_read.rows().text(0, 0).toUtf8();
        m_read.close();
        return text;
    }

    store::Database& m_db;
    bool m_exists;
    bool m_writing = false;
    store::Query m_read;
    store::Query m_forget;
    store::Query m_insert;
};

// Whether the picture the contact's card carried goes back inside the card:
// it is still the contact's picture (the file the import saved it in holds
// the same bytes), or it never became one because no picture could be made
// of it. A picture the user took away or replaced does not come back.
bool carriedPictureIsCurrent(const VCardContact& c)
{
    if (c.original.isEmpty())
        return false;
    const VCardReading card = readVCards(c.original);
    if (card.contacts.size() != 1 || card.contacts.front().photoData.isEmpty())
        return false;
    const QByteArray& carried = card.contacts.front().photoData;
    if (c.fields.photo.isEmpty())
        return pictureSuffix(carried).isEmpty();
    QFile file(c.fields.photo);
    return file.size() == carried.size() && file.open(QIODevice::ReadOnly)
           && file.readAll() == carried;
}

} // namespace

QString contactPictureFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(QStringLiteral("pics"));
}

std::vector<VCardContact> vcardContacts(store::Database& db, const store::ResultSet& rows)
{
    // The first linked yearly task of each contact.
    QHash<qint64, std::pair<QDate, bool>> birthdays;
    if (db.tableExists(QStringLiteral("CRarc66"))) {
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT dayindex, datefull, dayofmonth FROM CRarc66"),
                  QStringLiteral("WHERE flag = \"Y\" AND dayindex > 0 ORDER BY codimp DESC")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r) {
            birthdays.insert(qint64(q.rows().number(r, 0)),
                             {q.rows().dateTime(r, 1).date(),
                              q.rows().text(r, 2) != calendar::EveryYearCode});
        }
    }
    // The cards the contacts were imported from. A row of a contact deleted
    // since is never read: keys are not given twice.
    QHash<qint64, QByteArray> originals;
    if (db.tableExists(QString::fromLatin1(store::origins::CardTable))) {
        store::Query q(db);
        q.setSql({QStringLiteral("SELECT codcon, original FROM CRvcf80")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r)
            originals.insert(q.rows().integer(r, 0), q.rows().text(r, 1).toUtf8());
    }
    const auto col = [&rows](const char* name) {
        return rows.columnIndex(QString::fromLatin1(name));
    };
    const int codcon = col("codcon"), ragsoc = col("ragsoc"), company = col("company"),
              tel = col("tel"), mobile = col("mobile"), skype = col("skype"), fax = col("fax"),
              email = col("email"), site = col("site"), indirizzo = col("indirizzo"),
              note = col("note"), gruppo = col("gruppo"), foto = col("foto");
    std::vector<VCardContact> out;
    out.reserve(size_t(rows.rowCount()));
    for (int r = 0; r < rows.rowCount(); ++r) {
        VCardContact c;
        ContactFields& f = c.fields;
        f.name = rows.text(r, ragsoc);
        f.company = rows.text(r, company);
        f.phone = rows.text(r, tel);
        f.mobile = rows.text(r, mobile);
        f.skype = rows.text(r, skype);
        f.fax = rows.text(r, fax);
        f.email = rows.text(r, email);
        f.site = rows.text(r, site);
        f.address = rows.text(r, indirizzo);
        f.note = rows.text(r, note);
        f.group = rows.text(r, gruppo);
        f.photo = foto >= 0 ? rows.text(r, foto) : QString();
        if (const auto b = birthdays.find(rows.integer(r, codcon)); b != birthdays.end()) {
            c.birthday = b->first;
            c.birthdayHasYear = b->second;
        }
        c.original = originals.value(rows.integer(r, codcon));
        c.keepCarriedPicture = carriedPictureIsCurrent(c);
        out.push_back(std::move(c));
    }
    return out;
}

QString writeVCardFile(const QString& path, const std::vector<VCardContact>& contacts,
                       VCardVersion version)
{
    return shared::writeWholeFile(path, writeVCards(contacts, version));
}

QString VCardImportReport::text(qsizetype listed) const
{
    if (!error.isEmpty())
        return QStringLiteral("Nothing imported: ") + error;
    QString out =
        QStringLiteral("Cards read: %1\nContacts imported or updated: %2\nBirthdays added: %3")
            .arg(cards)
            .arg(written)
            .arg(birthdays);
    if (dropped.isEmpty())
        return out;
    out += QStringLiteral("\nLines dropped: %1").arg(dropped.size());
    const qsizetype shown = listed < 0 ? dropped.size() : std::min(listed, dropped.size());
    for (qsizetype i = 0; i < shown; ++i)
        out += QStringLiteral("\n  line %1 ").arg(dropped[i].line) + dropped[i].what;
    if (shown < dropped.size())
        out += QStringLiteral("\n  ... and %1 more").arg(dropped.size() - shown);
    return out;
}

VCardImportReport importVCards(store::Database& db, const QByteArray& bytes,
                               const ImportOptions& options, const QLocale& locale,
                               const QDate& today, const QString& pictureFolder)
{
    VCardImportReport report;
    const VCardReading reading = readVCards(bytes);
    if (!reading.error.isEmpty()) {
        report.error = reading.error;
        return report;
    }
    report.cards = int(reading.contacts.size());
    report.dropped = reading.dropped;

    store::Transaction transaction(db);
    store::Query q(db);
    q.setSql({QStringLiteral("SELECT MAX(codcon) AS k FROM CRcon63")});
    q.open();
    const qint64 lastBefore = q.fieldByName(QStringLiteral("k")).asInteger();
    q.close();

    // What the picture and the birthday are given to, and the card kept
    // for: the contact the card wrote. Skipping and creating modes wrote new
    // contacts only, each for one card; updating ones the one of that name,
    // whose values before tell whether the card changed it.
    const bool onlyNew = options.mode == ImportMode::SkipDuplicates
                         || options.mode == ImportMode::CreateNew;
    const QString values = QStringLiteral(
        "ragsoc, indirizzo, tel, fax, email, note, gruppo, site, company, mobile, skype");
    const auto valuesAt = [](const store::ResultSet& rows, int r, int from) {
        QStringList out;
        for (int c = from; c < rows.columnCount(); ++c)
            out << rows.text(r, c);
        return out;
    };
    QHash<qint64, QStringList> before;
    if (!onlyNew) {
        q.setSql({QStringLiteral("SELECT codcon, ") + values + QStringLiteral(" FROM CRcon63")});
        q.open();
        for (int r = 0; r < q.rows().rowCount(); ++r)
            before.insert(q.rows().integer(r, 0), valuesAt(q.rows(), r, 1));
        q.close();
    }

    ImportOptions cardOptions = options;
    cardOptions.skipFirstLine = false;
    const QList<CsvRecord> records = asRecords(reading.contacts);
    report.written = importContacts(db, records, completeExportMapping(), cardOptions).written;

    // The contacts as they stand now, by name as the import compares names.
    struct Written
    {
        qint64 codcon;
        QString photo;
        QStringList values;
    };
    QHash<QString, QList<Written>> byName;
    q.setSql({QStringLiteral("SELECT codcon, foto, ") + values + QStringLiteral(" FROM CRcon63"),
              QStringLiteral("ORDER BY codcon")});
    q.open();
    for (int r = 0; r < q.rows().rowCount(); ++r)
        byName[q.rows().text(r, 2).toUpper()].append(
            {q.rows().integer(r, 0), q.rows().text(r, 1), valuesAt(q.rows(), r, 2)});
    q.close();

    store::Query linked(db);
    linked.setSql({QStringLiteral("SELECT codimp FROM CRarc66"),
                   QStringLiteral("WHERE flag = \"Y\" AND dayindex = :codcon")});
    store::Query setPhoto(db);
    setPhoto.setSql({QStringLiteral("UPDATE CRcon63"), QStringLiteral("SET foto = :foto"),
                     QStringLiteral("WHERE codcon = :codcon")});
    store::Query tasks(db);
    calendar::TaskWriter writer(tasks, locale);
    CardKeeper keeper(db);
    QSet<qint64> claimed;
    for (size_t i = 0; i < reading.contacts.size(); ++i) {
        const VCardContact& card = reading.contacts[i];
        const ContactFields& f = card.fields;
        const QString name = records[qsizetype(i)].fields.front();
        if (name.trimmed().isEmpty())
            continue;
        QList<Written>& found = byName[name.toUpper()];
        Written* w = nullptr;
        for (Written& each : found) {
            if (onlyNew && each.codcon > lastBefore && !claimed.contains(each.codcon)) {
                w = &each;
                break;
            }
        }
        if (!onlyNew && found.size() == 1)
            w = &found.front();
        if (!w)
            continue;
        const qint64 codcon = w->codcon;
        claimed.insert(codcon);
        const auto was = before.constFind(codcon);
        keeper.keep(codcon, card, was == before.cend() || *was != w->values);

        QString picture = f.photo;
        if (picture.isEmpty() && !card.photoData.isEmpty() && w->photo.isEmpty()) {
            QString why;
            picture = savePicture(card.photoData, f.name, pictureFolder, why);
            if (picture.isEmpty())
                report.dropped.append({card.photoLine, why});
        }
        if (!picture.isEmpty() && w->photo.isEmpty()) {
            setPhoto.setText(QStringLiteral("foto"), picture);
            setPhoto.setInteger(QStringLiteral("codcon"), codcon);
            setPhoto.execSql();
            w->photo = picture;
        }
        if (card.birthday) {
            linked.setFloat(QStringLiteral("codcon"), double(codcon));
            linked.open();
            const bool has = !linked.isEmpty();
            linked.close();
            if (!has) {
                calendar::TaskDraft d;
                d.description = QStringLiteral("Birthday of ") + f.name;
                d.searchKey = f.name;
                d.date = card.birthdayHasYear
                             ? *card.birthday
                             : QDate(today.year(), card.birthday->month(), card.birthday->day());
                if (!d.date.isValid()) // 29 February without a year
                    d.date = *card.birthday;
                d.expiry = d.date;
                d.from = d.to = calendar::emptyTimeText(locale);
                d.countYears = card.birthdayHasYear;
                d.linkedContact = codcon;
                writer.insert(calendar::kind::Yearly, d, today);
                ++report.birthdays;
            }
        }
    }
    transaction.commit();
    return report;
}

VCardImportReport importVCardFile(store::Database& db, const QString& path,
                                  const ImportOptions& options, const QLocale& locale,
                                  const QDate& today, const QString& pictureFolder)
{
    VCardImportReport report;
    QFile file(path);
    if (file.size() > MaxVCardFileBytes) {
        report.error = QStringLiteral("the file is larger than %1 MB").arg(MaxVCardFileBytes >> 20);
        return report;
    }
    if (!file.open(QIODevice::ReadOnly)) {
        report.error = QStringLiteral("cannot read %1: %2")
                           .arg(QDir::toNativeSeparators(path), file.errorString());
        return report;
    }
    return importVCards(db, file.readAll(), options, locale, today, pictureFolder);
}

} // namespace contacts
