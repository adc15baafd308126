#pragma once

#include "contactrecord.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>

#include <optional>
#include <vector>

namespace contacts {

// Contacts as vCards, the address-book files phones and mail programs read.
// No Debian library reads and writes them without pulling in a desktop's
// address-book stack, so this small reader and writer does, after the
// standard (RFC 6350 for 4.0, RFC 2426 for 3.0, and the 2.1 cards older
// phones still write).
//
// Written: name (FN, and N with the whole name), company (ORG), the address
// (ADR, its lines as the street), phones by kind (TEL voice, cell, fax), each
// e-mail and web address of the fields (split as the dialler splits them),
// Skype (IMPP), the note, the group (CATEGORIES), the birthday (BDAY) and the
// picture as a file reference (PHOTO).
//
// A contact imported from a card goes back as that card: every field the
// contact holds is written from the contact, in that card's own lines (with
// their kinds, labels and groups) while the field still has the value they
// give and they can stand in the written version; and the lines no field
// holds (UID, other programs' properties, instant messengers other than
// Skype, anniversaries, ...) are kept as the card had them. The picture the
// card carried goes back inside the card while it is still the contact's
// picture (or, never saved, could not be). The birthday is always the linked
// task's: one that was deleted does not come back.
//
// Read: versions 2.1, 3.0 and 4.0; folded lines, quoted-printable values
// (with their soft line breaks and character sets), base64 values, escaped
// commas, semicolons and line breaks, several cards in one file. A picture
// carried inside the card (base64 or a data: address) is handed over as its
// bytes; several ORG lines are joined as the other repeated fields are; the
// title and nickname, which the record has no field for, go in the note
// under a label.
enum class VCardVersion
{
    V30,
    V40
};

struct VCardContact
{
    ContactFields fields;
    std::optional<QDate> birthday;
    // A birthday without its year (phones allow "--0517"): month and day only.
    bool birthdayHasYear = true;
    // A picture carried inside the card, and the line it began on.
    QByteArray photoData;
    int photoLine = 0;
    QString uid; // the card's UID, empty when it has none
    // Read: the card's lines as the file had them, unfolded, BEGIN to END.
    // Written: the card this contact was imported from, merged as above.
    QByteArray original;
    // Written: the picture the original card carries is still the contact's.
    bool keepCarriedPicture = false;
};

QByteArray writeVCards(const std::vector<VCardContact>& contacts, VCardVersion version);

// A line of the file (or a whole card, named by its first line) that was
// left out, and why.
struct VCardDropped
{
    int line = 0;
    QString what;
};

struct VCardReading
{
    QString error; // the file as a whole is refused
    std::vector<VCardContact> contacts;
    QList<VCardDropped> dropped;
};

inline constexpr qsizetype MaxVCardLineBytes = 1 << 20;
inline constexpr qsizetype MaxVCardFileBytes = 64 << 20;

// A bad line costs that line and a card without its end that card; the file
// is refused when it is no text, is cut short or holds no card.
VCardReading readVCards(const QByteArray& bytes);

// The lines of a card that no contact field holds, unfolded, in their
// order: what an export keeps of it.
QList<QByteArray> keptLines(const QByteArray& card);

// The file name ending of a picture by its first bytes, as cards carry
// them; empty for anything else.
QString pictureSuffix(const QByteArray& bytes);

// Values for a field holding several: joined by ", ", each value that holds a
// blank, a comma or a double quote put in double quotes with its quotes
// doubled, so that splitValues() gives them back.
QString joinValues(const QStringList& values);

} // namespace contacts
