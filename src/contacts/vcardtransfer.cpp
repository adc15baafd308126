#include "vcardtransfer.h"

#include "calendar/taskrecord.h"
#include "calendar/tasktexts.h"
#include "shared/savefile.h"
#include "store/database.h"
#include "store/query.h"
#include "store/transaction.h"

#include <QDir>
#include <QFile>
#include <QHash>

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
// The file name ending of a picture by its first bytes, as cards carry
// them; empty for anything else.
QString pictureSuffix(const QByteArray& bytes)
{
    if (bytes.startsWith("\xFF\xD8\xFF"))
        return QStringLiteral("jpg");
    if (bytes.startsWith("\x89PNG\r\n\x1A\n"))
        return QStringLiteral("png");
    if (bytes.startsWith("GIF87a") || bytes.startsWith("GIF89a"))
        return QStringLiteral("gif");
    if (bytes.startsWith("BM") && bytes.size() > 14)
        return QStringLiteral("bmp");
    if (bytes.startsWith("RIFF") && bytes.mid(8, 4) == "WEBP")
        return QStringLiteral("webp");
    return QString();
}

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

    ImportOptions cardOptions = options;
    cardOptions.skipFirstLine = false;
    report.written =
        importContacts(db, asRecords(reading.contacts), completeExportMapping(), cardOptions).written;

    // What the delimited-text import has no column for: the picture and the
    // birthday, given to the contact the card wrote. Skipping and creating
    // modes wrote new contacts only; updating ones the one of that name.
    const bool onlyNew = options.mode == ImportMode::SkipDuplicates
                         || options.mode == ImportMode::CreateNew;
    store::Query find(db);
    find.setSql({QStringLiteral("SELECT codcon, foto FROM CRcon63"),
                 QStringLiteral("WHERE UPPER(ragsoc) = UPPER(:ragsoc) ORDER BY codcon DESC")});
    store::Query linked(db);
    linked.setSql({QStringLiteral("SELECT codimp FROM CRarc66"),
                   QStringLiteral("WHERE flag = \"Y\" AND dayindex = :codcon")});
    store::Query setPhoto(db);
    setPhoto.setSql({QStringLiteral("UPDATE CRcon63"), QStringLiteral("SET foto = :foto"),
                     QStringLiteral("WHERE codcon = :codcon")});
    store::Query tasks(db);
    calendar::TaskWriter writer(tasks, locale);
    for (const VCardContact& card : reading.contacts) {
        const ContactFields& f = card.fields;
        if (f.photo.isEmpty() && card.photoData.isEmpty() && !card.birthday)
            continue;
        if (f.name.trimmed().isEmpty())
            continue;
        find.setText(QStringLiteral("ragsoc"), f.name);
        find.open();
        const store::ResultSet& found = find.rows();
        qint64 codcon = 0;
        QString photo;
        if (onlyNew && found.rowCount() > 0 && found.integer(0, 0) > lastBefore) {
            codcon = found.integer(0, 0);
            photo = found.text(0, 1);
        } else if (!onlyNew && found.rowCount() == 1) {
            codcon = found.integer(0, 0);
            photo = found.text(0, 1);
        }
        find.close();
        if (codcon == 0)
            continue;
        QString picture = f.photo;
        if (picture.isEmpty() && !card.photoData.isEmpty() && photo.isEmpty()) {
            QString why;
            picture = savePicture(card.photoData, f.name, pictureFolder, why);
            if (picture.isEmpty())
                report.dropped.append({card.photoLine, why});
        }
        if (!picture.isEmpty() && photo.isEmpty()) {
            setPhoto.setText(QStringLiteral("foto"), picture);
            setPhoto.setInteger(QStringLiteral("codcon"), codcon);
            setPhoto.execSql();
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
