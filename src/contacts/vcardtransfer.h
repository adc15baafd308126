#pragma once

#include "contactimport.h"
#include "vcard.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QString>

namespace store {
class Database;
class ResultSet;
} // namespace store

namespace contacts {

// The contacts of `rows` (a contact list's rows, in their order) as vCards,
// each with the date of its birthday: the first yearly task linked to it
// (without its year when that task counts no years).
std::vector<VCardContact> vcardContacts(store::Database& db, const store::ResultSet& rows);

// Writes the file whole; an earlier file stays as it was when writing fails.
// Empty on success, otherwise the reason.
QString writeVCardFile(const QString& path, const std::vector<VCardContact>& contacts,
                       VCardVersion version);

struct VCardImportReport
{
    QString error; // nothing was written
    int cards = 0;
    int written = 0;  // contacts inserted or changed
    int birthdays = 0; // yearly tasks made for the birthdays of new contacts
    QList<VCardDropped> dropped; // lines and cards left out

    // Counts, then one line per line or card left out, at most `listed` of
    // them (a message box must stay on the screen).
    QString text(qsizetype listed = -1) const;
};

// Writes the cards into the address book in one transaction, duplicates by
// name following `options.mode` as the delimited-text import does. A card's
// picture file is given to the contact it wrote when that one has none; a
// picture carried inside the card is first saved as a file of its own in
// `pictureFolder` (the "pics" folder the contact dialog offers pictures
// from) and given the same way, and left out and named when it is no
// picture, cannot be saved or no folder is given. Its
// birthday becomes a yearly task linked to it ("Birthday of" and the name),
// unless one is linked already. Engine errors are thrown as store::SqlError
// and leave the archive as it was.
VCardImportReport importVCards(store::Database& db, const QByteArray& bytes,
                               const ImportOptions& options, const QLocale& locale,
                               const QDate& today, const QString& pictureFolder = QString());
VCardImportReport importVCardFile(store::Database& db, const QString& path,
                                  const ImportOptions& options, const QLocale& locale,
                                  const QDate& today, const QString& pictureFolder = QString());

// The folder of the contacts' pictures under a program folder.
QString contactPictureFolder(const QString& programFolder);

} // namespace contacts
