/*
 * Reads vCard text into contacts and writes contacts back out as vCard 3.0 or 4.0. readVCards
 * first joins physical lines into logical ones (folded lines and quoted-printable soft breaks),
 * then parses each into a Property and feeds those between BEGIN:VCARD and END:VCARD to a
 * CardReader, whose finish() turns the collected values into contact fields; each card's unfolded
 * text is kept as the contact's original. writeVCards runs one CardWriter over all contacts: for
 * each field, OriginalCard reads that original again and, while the field still holds what the
 * import gave and its lines suit the target version, the original lines are copied unchanged;
 * otherwise fresh lines are written. Lines no field holds are always copied, and every output line
 * goes through appendFolded.
 */
#include "vcard.h"

#include "contactcardlinks.h"

#include <QHash>
#include <QStringDecoder>
#include <QUrl>

namespace contacts {
namespace {

// ---- writing ----

QString escaped(QString text)
{
    // CRLF is replaced before lone CR so a Windows break becomes one newline and one "\n" escape,
    // not two.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(u'\r', u'\n');
    QString out;
    out.reserve(text.size());
    // Backslash, comma and semicolon get a backslash so splitUnescaped on reading does not split
    // at them, e.g. "Smith, J" becomes "Smith\, J".
    for (const QChar c : std::as_const(text)) {
        if (c == u'\\' || c == u',' || c == u';')
            out += u'\\';
        if (c == u'\n')
            out += QLatin1String("\\n");
        else
            out += c;
    }
    return out;
}

// Lines of more than 75 octets go on in lines that begin with a blank; a
// character's UTF-8 bytes are never split.
void appendFolded(QByteArray& out, const QByteArray& line)
{
    qsizetype start = 0;
    // The first piece may hold 75 octets, later ones 74 because their leading blank counts; a
    // 200-byte ASCII line goes out as 75, 74 and 51 bytes.
    int limit = 75;
    while (line.size() - start > limit) {
        // The cut moves back over UTF-8 continuation bytes (10xxxxxx) but never to start itself,
        // so each piece holds at least one byte and the loop always advances.
        qsizetype cut = start + limit;
        // Nor is a line cut just after "=": a quoted-printable value kept
        // from a 2.1 card would read the cut as its own soft line break.
        while (cut > start + 1 && ((uchar(line[cut]) & 0xC0) == 0x80 || line[cut - 1] == '='))
            --cut;
        out += line.mid(start, cut - start);
        // The reader drops exactly one leading blank or tab when it joins this piece back on.
        out += "\r\n ";
        start = cut;
        limit = 74;
    }
    out += line.mid(start);
    out += "\r\n";
}

// True only for a non-empty run of ASCII digits and "+-.()/"; "+1 (555)" is false because of the
// space, so phones() writes it as text, not as a tel: URI.
bool plainNumber(const QString& v)
{
    if (v.isEmpty())
        return false;
    for (const QChar c : v) {
        if (!(c.isDigit() && c.unicode() < 128) && !QStringLiteral("+-.()/").contains(c))
            return false;
    }
    return true;
}

// ---- reading ----

struct Property
{
    QByteArray name; // upper case, without group
    QHash<QByteArray, QList<QByteArray>> params; // keys upper case, values as written
    QByteArray value;
    int line = 0;

    // Compares TYPE values case-insensitively, so "TYPE=CELL" and a bare 2.1 "CELL" both match
    // "cell".
    bool hasType(const char* type) const
    {
        for (const QByteArray& t : params.value("TYPE")) {
            if (t.compare(type, Qt::CaseInsensitive) == 0)
                return true;
        }
        return false;
    }
    // Empty when the key is absent.
    QByteArray param(const char* key) const { return params.value(key).value(0); }
};

bool quotedPrintable(const QByteArray& header)
{
    // Looks at the whole text before the colon, so both "ENCODING=QUOTED-PRINTABLE" and the bare
    // 2.1 parameter count.
    return header.toUpper().contains("QUOTED-PRINTABLE");
}

// Splits at `sep` outside double quotes.
QList<QByteArray> splitOutsideQuotes(const QByteArray& text, char sep)
{
    // Quote characters stay in the parts; the result always has at least one part, so "a;b;" gives
    // "a", "b" and "".
    QList<QByteArray> out;
    QByteArray part;
    bool quoted = false;
    for (const char c : text) {
        if (c == '"')
            quoted = !quoted;
        if (c == sep && !quoted) {
            out << part;
            part.clear();
        } else {
            part += c;
        }
    }
    out << part;
    return out;
}

std::optional<Property> parseLine(const QByteArray& line, int number)
{
    // The first colon outside quotes ends the name, so a quoted parameter value such as "x:y" does
    // not cut the line there.
    qsizetype colon = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted) {
            colon = i;
            break;
        }
    }
    // No colon, or a colon at the very start (no name), means the line is no property.
    if (colon <= 0)
        return std::nullopt;
    Property p;
    p.line = number;
    p.value = line.mid(colon + 1);
    // parts[0] is the name and the rest are parameters; front() is always there because splitting
    // yields at least one part.
    const QList<QByteArray> parts = splitOutsideQuotes(line.left(colon), ';');
    p.name = parts.front().trimmed().toUpper();
    if (const qsizetype dot = p.name.lastIndexOf('.'); dot >= 0)
        p.name = p.name.mid(dot + 1); // "item1.TEL": the group does not matter here
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const QByteArray& param = parts[i];
        const qsizetype eq = param.indexOf('=');
        // A parameter without "=" has an empty key and its whole text as value.
        QByteArray key = eq < 0 ? QByteArray() : param.left(eq).trimmed().toUpper();
        QByteArray value = eq < 0 ? param.trimmed() : param.mid(eq + 1).trimmed();
        if (key.isEmpty()) {
            // 2.1 writes bare parameters: "TEL;CELL;VOICE:", "NOTE;QUOTED-PRINTABLE:".
            const QByteArray upper = value.toUpper();
            key = upper == "QUOTED-PRINTABLE" || upper == "BASE64" || upper == "8BIT"
                          || upper == "7BIT"
                      ? QByteArray("ENCODING")
                      : QByteArray("TYPE");
        }
        // Values add to any already under the key, so "TYPE=home;TYPE=cell" holds both;
        // TYPE="voice,home" stays one part outside quotes, loses its quotes, then splits into
        // voice and home.
        for (QByteArray v : splitOutsideQuotes(value, ',')) {
            v = v.trimmed();
            if (v.startsWith('"') && v.endsWith('"') && v.size() >= 2)
                v = v.mid(1, v.size() - 2);
            // Quoted lists ("voice,home") hold several values in one.
            for (const QByteArray& each : v.split(','))
                p.params[key] << each.trimmed();
        }
    }
    return p;
}

// "=" followed by two hex digits becomes that byte, e.g. "=C3=A9" gives bytes C3 A9; any other
// text, including "=" before non-hex digits, is copied unchanged.
QByteArray decodeQuotedPrintable(const QByteArray& in)
{
    QByteArray out;
    out.reserve(in.size());
    for (qsizetype i = 0; i < in.size(); ++i) {
        if (in[i] == '=' && i + 2 < in.size()) {
            bool ok = false;
            const int byte = in.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += in[i];
    }
    return out;
}

QString decodeText(const QByteArray& bytes, const QByteArray& charset)
{
    // A non-UTF-8 charset is used only when Qt knows it; an unknown one falls through to UTF-8.
    if (!charset.isEmpty() && charset.compare("UTF-8", Qt::CaseInsensitive) != 0) {
        QStringDecoder named(charset.constData());
        if (named.isValid())
            return named.decode(bytes);
    }
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Latin-1 maps every byte to a character, so this last step never fails.
    return QString::fromLatin1(bytes); // old cards in the system code page
}

// The value's bytes as text, its transfer encoding undone; none for binary.
std::optional<QString> rawText(const Property& p)
{
    const QByteArray encoding = p.param("ENCODING").toUpper();
    // "B" (3.0) and "BASE64" (2.1) mark binary values, which only the PHOTO handling uses.
    if (encoding == "B" || encoding == "BASE64")
        return std::nullopt;
    const QByteArray bytes =
        encoding == "QUOTED-PRINTABLE" ? decodeQuotedPrintable(p.value) : p.value;
    return decodeText(bytes, p.param("CHARSET"));
}

QString unescaped(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // "\n" or "\N" becomes a newline, any other escaped character stays as itself ("\," gives
    // ","), and a lone trailing backslash is kept.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == u'\\' && i + 1 < text.size()) {
            const QChar n = text[++i];
            out += (n == u'n' || n == u'N') ? QChar(u'\n') : n;
        } else {
            out += c;
        }
    }
    return out;
}

// Splits at `sep` where it is not escaped, leaving the escapes in place.
QStringList splitUnescaped(const QString& text, QChar sep)
{
    // The escapes stay so unescaped() can undo them later; "a\;b;c" splits into "a\;b" and "c".
    QStringList out;
    QString part;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\' && i + 1 < text.size()) {
            part += text[i];
            part += text[++i];
        } else if (text[i] == sep) {
            out << part;
            part.clear();
        } else {
            part += text[i];
        }
    }
    out << part;
    return out;
}

QStringList components(const QString& raw)
{
    QStringList out;
    for (const QString& part : splitUnescaped(raw, u';'))
        out << unescaped(part);
    return out;
}

// Each part is trimmed and blank ones are dropped, so no double separators appear.
QString joinNonEmpty(const QStringList& parts, const QString& sep)
{
    QStringList kept;
    for (const QString& p : parts) {
        if (!p.trimmed().isEmpty())
            kept << p.trimmed();
    }
    return kept.join(sep);
}

std::optional<std::pair<QDate, bool>> birthdayOf(QString text)
{
    // A time after "T" is cut off; a "T" at position 0 is not.
    text = text.trimmed();
    if (const qsizetype t = text.indexOf(u'T'); t > 0)
        text = text.left(t);
    // A date without year ("--MMDD" or "--MM-DD") is read in 2000, a leap year, so "--0229" is
    // valid; the bool tells whether the year is known.
    if (text.startsWith(QLatin1String("--"))) {
        const QString md = QString(text.mid(2)).remove(u'-');
        const QDate d = QDate::fromString(QStringLiteral("2000") + md, QStringLiteral("yyyyMMdd"));
        return d.isValid() ? std::optional(std::pair(d, false)) : std::nullopt;
    }
    // "1980-05-17" loses its dashes and reads as 19800517 with a year; anything unreadable gives
    // no birthday.
    const QDate d = QDate::fromString(QString(text).remove(u'-'), QStringLiteral("yyyyMMdd"));
    return d.isValid() ? std::optional(std::pair(d, true)) : std::nullopt;
}

// Collects one card's values in the order its lines come; finish() then joins each list into one
// contact field. Names it does not know are ignored.
class CardReader
{
public:
    void add(const Property& p)
    {
        const std::optional<QString> raw = rawText(p);
        // PHOTO is handled before the text check because a binary picture has no text.
        if (p.name == "PHOTO") {
            photo(p, raw);
            return;
        }
        if (!raw)
            return;
        const QString& v = *raw;
        if (p.name == "FN") {
            m_fn = unescaped(v);
        } else if (p.name == "N") {
            const QStringList n = components(v); // family;given;additional;prefix;suffix
            // Reordered as prefix, given, additional, family, suffix: "Smith;John;;Dr.;" gives
            // "Dr. John Smith".
            m_n = joinNonEmpty({n.value(3), n.value(1), n.value(2), n.value(0), n.value(4)},
                               QStringLiteral(" "));
        } else if (p.name == "ORG") {
            const QString org = joinNonEmpty(components(v), QStringLiteral(", "));
            if (!org.isEmpty())
                m_orgs << org;
        } else if (p.name == "TITLE" || p.name == "NICKNAME") {
            const QString text = unescaped(v).trimmed();
            if (!text.isEmpty())
                m_labelled << (p.name == "TITLE" ? QStringLiteral("Title: ")
                                                 : QStringLiteral("Nickname: "))
                                  + text;
        } else if (p.name == "ADR") {
            const QString a = joinNonEmpty(components(v), QStringLiteral("\n"));
            if (!a.isEmpty())
                m_addresses << a;
        } else if (p.name == "LABEL") {
            m_labels << unescaped(v);
        } else if (p.name == "TEL") {
            QString number = unescaped(v).trimmed();
            // A 4.0 URI value "tel:+1555" keeps only the number.
            if (number.startsWith(QLatin1String("tel:"), Qt::CaseInsensitive))
                number = number.mid(4);
            (p.hasType("cell") ? m_mobile : p.hasType("fax") ? m_fax : m_phone) << number;
        } else if (p.name == "EMAIL") {
            m_email << unescaped(v).trimmed();
        } else if (p.name == "URL") {
            m_site << unescaped(v).trimmed();
        } else if (p.name == "IMPP" || p.name == "X-SKYPE" || p.name == "X-SKYPE-USERNAME") {
            QString name = unescaped(v).trimmed();
            // Only skype: addresses are kept; "skype:jdoe?call" gives "jdoe".
            if (p.name == "IMPP" && !name.startsWith(QLatin1String("skype:"), Qt::CaseInsensitive))
                return;
            if (p.name == "IMPP")
                name = name.mid(6).section(u'?', 0, 0);
            m_skype << name;
        } else if (p.name == "NOTE") {
            m_notes << unescaped(v);
        } else if (p.name == "CATEGORIES") {
            // Categories split at unescaped commas; finish() joins them with blanks.
            for (const QString& c : splitUnescaped(v, u','))
                if (!unescaped(c).trimmed().isEmpty())
                    m_groups << unescaped(c).trimmed();
        } else if (p.name == "UID") {
            m_card.uid = unescaped(v).trimmed();
        } else if (p.name == "BDAY") {
            // An unreadable birthday leaves any earlier one in place.
            if (const auto b = birthdayOf(unescaped(v))) {
                m_card.birthday = b->first;
                m_card.birthdayHasYear = b->second;
            }
        }
    }

    VCardContact finish()
    {
        ContactFields& f = m_card.fields;
        // FN wins over the name assembled from N.
        f.name = !m_fn.trimmed().isEmpty() ? m_fn.trimmed() : m_n;
        // Structured addresses win over LABEL; several are separated by blank lines.
        f.address = !m_addresses.isEmpty() ? m_addresses.join(QStringLiteral("\n\n"))
                                           : m_labels.join(QStringLiteral("\n\n"));
        f.phone = joinValues(m_phone);
        f.mobile = joinValues(m_mobile);
        f.fax = joinValues(m_fax);
        f.email = joinValues(m_email);
        f.site = joinValues(m_site);
        f.skype = joinValues(m_skype);
        // A single company goes in unquoted, so "Acme, Inc." is not wrapped in quotes as
        // joinValues would do.
        f.company = m_orgs.size() == 1 ? m_orgs.front() : joinValues(m_orgs);
        f.note = QStringList(m_notes + m_labelled).join(u'\n');
        f.group = m_groups.join(u' ');
        return m_card;
    }

private:
    // Takes three forms: binary bytes, a data: URI and a local file URL; any other address is not
    // read into the contact.
    void photo(const Property& p, const std::optional<QString>& raw)
    {
        const QByteArray encoding = p.param("ENCODING").toUpper();
        if (encoding == "B" || encoding == "BASE64") {
            carried(QByteArray::fromBase64(p.value.trimmed()), p.line);
            return;
        }
        if (!raw)
            return;
        const QString value = raw->trimmed();
        if (value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)) {
            // data:image/png;base64,iVBOR... or data:,percent%20encoded
            const qsizetype comma = value.indexOf(u',');
            if (comma < 0)
                return;
            const QByteArray data = value.mid(comma + 1).toLatin1();
            // "data:image/png;base64,..." is base64-decoded, "data:,a%20b" percent-decoded.
            carried(value.left(comma).endsWith(QLatin1String(";base64"), Qt::CaseInsensitive)
                        ? QByteArray::fromBase64(data)
                        : QByteArray::fromPercentEncoding(data),
                    p.line);
            return;
        }
        const QUrl url(value);
        if (url.isLocalFile())
            m_card.fields.photo = url.toLocalFile();
    }

    void carried(const QByteArray& bytes, int line)
    {
        // An empty decoding is ignored; otherwise a later picture replaces an earlier one, and
        // photoLine records where it came from.
        if (bytes.isEmpty())
            return;
        m_card.photoData = bytes;
        m_card.photoLine = line;
    }

    VCardContact m_card;
    QString m_fn, m_n;
    QStringList m_addresses, m_labels, m_phone, m_mobile, m_fax, m_email, m_site, m_skype,
        m_notes, m_groups, m_orgs, m_labelled;
};

// ---- what a card imported before keeps ----

// The contact field a card's line gives, none for a line no field holds, and
// the frame of the card itself.
enum class Held
{
    None,
    Frame,
    Name,
    Company,
    Address,
    Phone,
    Mobile,
    Fax,
    Email,
    Site,
    Skype,
    Note,
    Group,
    Birthday,
    Picture
};

// As the reader above takes each line.
Held heldBy(const Property& p)
{
    // Mirrors CardReader::add: TITLE and NICKNAME count as Note because the reader puts them
    // there; UID and any other name not handled below fall to None and are copied unchanged on
    // export.
    static const QHash<QByteArray, Held> named = {
        {"BEGIN", Held::Frame},     {"END", Held::Frame},       {"VERSION", Held::Frame},
        {"FN", Held::Name},         {"N", Held::Name},          {"ORG", Held::Company},
        {"TITLE", Held::Note},      {"NICKNAME", Held::Note},   {"NOTE", Held::Note},
        {"ADR", Held::Address},     {"LABEL", Held::Address},   {"EMAIL", Held::Email},
        {"URL", Held::Site},        {"X-SKYPE", Held::Skype},   {"X-SKYPE-USERNAME", Held::Skype},
        {"CATEGORIES", Held::Group}, {"BDAY", Held::Birthday}};
    if (const auto it = named.find(p.name); it != named.end())
        return *it;
    if (p.name == "TEL")
        return p.hasType("cell") ? Held::Mobile : p.hasType("fax") ? Held::Fax : Held::Phone;
    const std::optional<QString> raw = rawText(p);
    if (p.name == "IMPP")
        return raw && unescaped(*raw).trimmed().startsWith(QLatin1String("skype:"), Qt::CaseInsensitive)
                   ? Held::Skype
                   : Held::None;
    // Binary, data: and local-file pictures are what the reader takes; writing never copies
    // Picture lines, only the contact's picture.
    if (p.name == "PHOTO") {
        // Carried inside, or a file here; an address elsewhere is no
        // picture of the contact's and is kept as it is.
        if (!raw)
            return Held::Picture;
        const QString value = raw->trimmed();
        return value.startsWith(QLatin1String("data:"), Qt::CaseInsensitive)
                       || QUrl(value).isLocalFile()
                   ? Held::Picture
                   : Held::None;
    }
    return Held::None;
}

// Whether a line written for one version can stand in a card of another:
// not when it carries a 2.1 encoding, character set or bare parameter.
bool portable(const QByteArray& line)
{
    bool quoted = false;
    qsizetype colon = -1;
    // The parameters end at the first colon outside quotes; with no colon the whole line is a name
    // and counts as portable.
    for (qsizetype i = 0; i < line.size() && colon < 0; ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            colon = i;
    }
    const QList<QByteArray> parts = splitOutsideQuotes(line.left(std::max<qsizetype>(0, colon)), ';');
    for (qsizetype i = 1; i < parts.size(); ++i) {
        const qsizetype eq = parts[i].indexOf('=');
        // A bare parameter (2.1 style, as "TEL;CELL") makes the line unfit; "TEL;TYPE=cell"
        // passes.
        if (eq < 0)
            return false;
        const QByteArray key = parts[i].left(eq).trimmed().toUpper();
        if (key == "ENCODING" || key == "CHARSET")
            return false;
    }
    return true;
}

// A card as imported, read again for the export of its contact.
class OriginalCard
{
public:
    // Valid only when the text reads back without error as exactly one card; otherwise keeps() is
    // always false and lines() empty, so the writer writes every field afresh.
    explicit OriginalCard(const QByteArray& text)
    {
        if (text.isEmpty())
            return;
        const VCardReading reading = readVCards(text);
        if (!reading.error.isEmpty() || reading.contacts.size() != 1)
            return;
        m_read = reading.contacts.front();
        // The stored text holds unfolded logical lines, each followed by CRLF, so each split piece
        // is one whole property.
        for (const QByteArray& raw : text.split('\n')) {
            QByteArray line = raw;
            if (line.endsWith('\r'))
                line.chop(1);
            const std::optional<Property> p = parseLine(line, 0);
            if (!p)
                continue;
            if (p->name == "VERSION")
                m_version = p->value.trimmed();
            m_lines.append({line, heldBy(*p)});
        }
        m_valid = true;
    }

    // Whether the field goes out in the card's own lines: it still holds
    // what they give (as the import stored it) and they can stand in a card
    // of `version`.
    bool keeps(Held field, const QString& current, const QByteArray& version) const
    {
        // A field the user changed since import no longer matches what reading the original gives,
        // so it is written afresh.
        if (!m_valid || value(field) != current)
            return false;
        for (const Line& l : m_lines) {
            // Only across versions must every line of the field be portable: a 2.1 "TEL;CELL:555"
            // exported as 3.0 is rewritten as "TEL;TYPE=CELL:555".
            if (l.held == field && m_version != version && !portable(l.text))
                return false;
        }
        return true;
    }

    QList<QByteArray> lines(Held field) const
    {
        QList<QByteArray> out;
        for (const Line& l : m_lines) {
            if (l.held == field)
                out << l.text;
        }
        return out;
    }

    const QByteArray& carriedPicture() const { return m_read.photoData; }

private:
    QString value(Held field) const
    {
        const ContactFields& f = m_read.fields;
        switch (field) {
        case Held::Name:
            return QString(f.name).replace(u';', u' '); // as the import stores a name
        case Held::Company:
            return f.company;
        case Held::Address:
            return f.address;
        case Held::Phone:
            return f.phone;
        case Held::Mobile:
            return f.mobile;
        case Held::Fax:
            return f.fax;
        case Held::Email:
            return f.email;
        case Held::Site:
            return f.site;
        case Held::Skype:
            return f.skype;
        case Held::Note:
            return f.note;
        case Held::Group:
            return f.group;
        default:
            // None, Frame, Birthday and Picture have no comparable value.
            return QString();
        }
    }

    struct Line
    {
        QByteArray text;
        Held held;
    };
    bool m_valid = false;
    VCardContact m_read;
    QByteArray m_version;
    QList<Line> m_lines;
};

QByteArray pictureType(const QByteArray& bytes)
{
    const QString suffix = pictureSuffix(bytes);
    // Turns the suffix into the MIME subtype; "jpg" becomes "jpeg", an unknown picture gives an
    // empty type.
    return suffix == QLatin1String("jpg") ? QByteArray("jpeg") : suffix.toLatin1();
}

class CardWriter
{
public:
    // Appends to the caller's buffer; any version other than 4.0 is written as 3.0.
    CardWriter(QByteArray& out, VCardVersion version) : m_out(out), m_v4(version == VCardVersion::V40) {}

    void write(const VCardContact& c)
    {
        const ContactFields& f = c.fields;
        const OriginalCard original(c.original);
        const QByteArray version = m_v4 ? QByteArray("4.0") : QByteArray("3.0");
        // Either the original lines of the field or the writer's own ones, never both.
        const auto field = [&](Held held, const QString& current, const auto& ours) {
            if (!original.keeps(held, current, version)) {
                ours();
                return;
            }
            for (const QByteArray& text : original.lines(held))
                appendFolded(m_out, text);
        };
        line("BEGIN", QStringLiteral("VCARD"));
        line("VERSION", QString::fromLatin1(version));
        field(Held::Name, f.name, [&] {
            line("FN", escaped(f.name));
            // The whole name goes in the family component, followed by the four other empty
            // components.
            line("N", escaped(f.name) + QStringLiteral(";;;;"));
        });
        field(Held::Company, f.company, [&] {
            if (!f.company.isEmpty())
                line("ORG", escaped(f.company));
        });
        field(Held::Address, f.address, [&] {
            if (!f.address.isEmpty())
                line("ADR;TYPE=home", QStringLiteral(";;") + escaped(f.address) + QStringLiteral(";;;;"));
        });
        field(Held::Phone, f.phone, [&] { phones(f.phone, "voice"); });
        field(Held::Mobile, f.mobile, [&] { phones(f.mobile, "cell"); });
        field(Held::Fax, f.fax, [&] { phones(f.fax, "fax"); });
        field(Held::Email, f.email, [&] {
            for (const QString& v : values(f.email))
                line(m_v4 ? "EMAIL" : "EMAIL;TYPE=INTERNET", escaped(v));
        });
        field(Held::Site, f.site, [&] {
            for (const QString& v : values(f.site))
                line("URL", v);
        });
        field(Held::Skype, f.skype, [&] {
            for (const QString& v : values(f.skype))
                line("IMPP", QStringLiteral("skype:") + v);
        });
        field(Held::Note, f.note, [&] {
            if (!f.note.isEmpty())
                line("NOTE", escaped(f.note));
        });
        field(Held::Group, f.group, [&] {
            if (!f.group.isEmpty())
                line("CATEGORIES", escaped(f.group));
        });
        if (c.birthday) {
            // 4.0 uses the basic form, 3.0 the dashed one: 17 May 1980 gives 19800517 or
            // 1980-05-17, without year --0517 or --05-17.
            const QString date = c.birthdayHasYear
                                     ? c.birthday->toString(m_v4 ? QStringLiteral("yyyyMMdd")
                                                                 : QStringLiteral("yyyy-MM-dd"))
                                     : c.birthday->toString(m_v4 ? QStringLiteral("--MMdd")
                                                                 : QStringLiteral("--MM-dd"));
            line("BDAY", date);
        }
        // The imported picture bytes are written again only when the contact asks for it and the
        // original still carries them; otherwise a file path goes out as a file URL.
        if (c.keepCarriedPicture && !original.carriedPicture().isEmpty())
            carriedPicture(original.carriedPicture());
        else if (!f.photo.isEmpty())
            line(m_v4 ? "PHOTO" : "PHOTO;VALUE=uri",
                 QUrl::fromLocalFile(f.photo).toString(QUrl::FullyEncoded));
        // Lines no field holds follow the fields, just before END.
        for (const QByteArray& text : original.lines(Held::None))
            appendFolded(m_out, text);
        line("END", QStringLiteral("VCARD"));
    }

private:
    static QStringList values(const QString& field)
    {
        QStringList out;
        // Empty values are dropped.
        for (const QString& v : splitValues(field)) {
            if (!v.isEmpty())
                out << v;
        }
        return out;
    }

    void phones(const QString& field, const char* type)
    {
        const QByteArray kind(type);
        for (const QString& v : splitNumbers(field)) {
            // 3.0 writes the type upper case; 4.0 writes plain numbers as tel: URIs and others as
            // text, e.g. "+1-555-0100" gives "TEL;VALUE=uri;TYPE=cell:tel:+1-555-0100".
            if (!m_v4)
                line("TEL;TYPE=" + kind.toUpper(), escaped(v));
            else if (plainNumber(v))
                line("TEL;VALUE=uri;TYPE=" + kind, QStringLiteral("tel:") + v);
            else
                line("TEL;VALUE=text;TYPE=" + kind, escaped(v));
        }
    }

    // A picture inside the card, as the version carries one.
    void carriedPicture(const QByteArray& bytes)
    {
        const QByteArray type = pictureType(bytes);
        const QByteArray data = bytes.toBase64();
        // 4.0 uses a data URI, with application/octet-stream for an unknown format; 3.0 uses
        // ENCODING=b with TYPE when the format is known.
        if (m_v4)
            appendFolded(m_out, "PHOTO:data:"
                                    + (type.isEmpty() ? QByteArray("application/octet-stream")
                                                      : "image/" + type)
                                    + ";base64," + data);
        else
            appendFolded(m_out, "PHOTO;ENCODING=b" + (type.isEmpty() ? QByteArray() : ";TYPE=" + type.toUpper())
                                    + ':' + data);
    }

    void line(const QByteArray& head, const QString& value)
    {
        // The value goes out as UTF-8 after the head as given.
        appendFolded(m_out, head + ':' + value.toUtf8());
    }

    QByteArray& m_out;
    bool m_v4;
};

} // namespace

QString joinValues(const QStringList& values)
{
    QStringList out;
    // Empty values are skipped; a value with a blank, comma, quote, tab or newline is quoted with
    // inner quotes doubled, so "a b" and "c" give "\"a b\", c".
    for (const QString& v : values) {
        if (v.isEmpty())
            continue;
        const bool quote = v.contains(u' ') || v.contains(u',') || v.contains(u'"')
                           || v.contains(u'\t') || v.contains(u'\n');
        out << (quote ? u'"' + QString(v).replace(u'"', QLatin1String("\"\"")) + u'"' : v);
    }
    return out.join(QLatin1String(", "));
}

QList<QByteArray> keptLines(const QByteArray& card)
{
    // Empty when the card does not read back as one valid card.
    return OriginalCard(card).lines(Held::None);
}

QString pictureSuffix(const QByteArray& bytes)
{
    // Recognised by the format's leading signature bytes; BMP also needs more than 14 bytes, and
    // anything else gives an empty suffix.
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

QByteArray writeVCards(const std::vector<VCardContact>& contacts, VCardVersion version)
{
    QByteArray out;
    // Room for about 300 bytes per card, only a guess to spare regrowing.
    out.reserve(qsizetype(contacts.size()) * 300);
    CardWriter writer(out, version);
    for (const VCardContact& c : contacts)
        writer.write(c);
    return out;
}

VCardReading readVCards(const QByteArray& bytes)
{
    VCardReading out;
    // The size limit is checked before any parsing; the message gives it in MB.
    if (bytes.size() > MaxVCardFileBytes) {
        out.error = QStringLiteral("the file is larger than %1 MB").arg(MaxVCardFileBytes >> 20);
        return out;
    }
    // Physical lines into content lines: a line that begins with a blank goes
    // on the one before; a quoted-printable value that ends with "=" goes on
    // in the next line.
    struct Logical
    {
        QByteArray text;
        int number;
    };
    QList<Logical> lines;
    bool softBreak = false;
    int number = 0;
    // A UTF-8 byte order mark is skipped.
    qsizetype at = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', at);
        if (end < 0)
            end = bytes.size();
        ++number;
        // The length limit applies to each physical line before unfolding.
        if (end - at > MaxVCardLineBytes) {
            out.error = QStringLiteral("line %1 is longer than %2 KB")
                            .arg(number)
                            .arg(MaxVCardLineBytes >> 10);
            return out;
        }
        QByteArray line = bytes.mid(at, end - at);
        at = end + 1;
        // Lines may end in LF or CRLF.
        if (line.endsWith('\r'))
            line.chop(1);
        // A NUL byte rejects the whole file.
        if (line.contains('\0')) {
            out.error = QStringLiteral("line %1 holds binary data: this is not a text file")
                            .arg(number);
            return out;
        }
        // After a soft break the trailing "=" is dropped and the next physical line appended as it
        // stands, blanks included.
        if (softBreak && !lines.isEmpty()) {
            lines.last().text.chop(1);
            lines.last().text += line;
        } else if ((line.startsWith(' ') || line.startsWith('\t')) && !lines.isEmpty()) {
            // A folded line loses its one leading blank or tab.
            lines.last().text += line.mid(1);
        } else if (!line.trimmed().isEmpty()) {
            // A new logical line keeps the number of its first physical line for reports.
            lines.append({line, number});
        } else {
            // A blank line ends any soft break and adds nothing.
            softBreak = false;
            continue;
        }
        const QByteArray& last = lines.last().text;
        const qsizetype colon = last.indexOf(':');
        // Decided again on the logical line so far: "NOTE;ENCODING=QUOTED-PRINTABLE:a=" followed
        // by "b" becomes "...:ab".
        softBreak = colon > 0 && quotedPrintable(last.left(colon)) && last.endsWith('=');
    }

    std::optional<CardReader> card;
    int cardLine = 0;
    QByteArray cardText;
    for (const Logical& l : std::as_const(lines)) {
        const std::optional<Property> p = parseLine(l.text, l.number);
        if (!p) {
            out.dropped.append({l.number, QStringLiteral("is not a vCard line: left out")});
            continue;
        }
        const QByteArray value = p->value.trimmed().toUpper();
        // A new BEGIN while a card is open drops that card, reported at its own BEGIN line, and
        // starts afresh.
        if (p->name == "BEGIN" && value == "VCARD") {
            if (card)
                out.dropped.append({cardLine, QStringLiteral("begins a card that has no "
                                                             "END:VCARD: the card is left out")});
            card.emplace();
            cardLine = l.number;
            // Collects the card's logical lines with CRLF, kept as the contact's original for
            // export.
            cardText = l.text + "\r\n";
        } else if (p->name == "END" && value == "VCARD") {
            if (!card) {
                out.dropped.append({l.number, QStringLiteral("ends a card that was not begun: "
                                                             "left out")});
                continue;
            }
            out.contacts.push_back(card->finish());
            out.contacts.back().original = cardText + l.text + "\r\n";
            card.reset();
        } else if (!card) {
            out.dropped.append({l.number, QStringLiteral("stands outside any card: left out")});
        } else {
            card->add(*p);
            cardText += l.text + "\r\n";
        }
    }
    // An unterminated last card fails the whole reading and clears even complete earlier cards;
    // dropped lines are still returned.
    if (card) {
        out.error = QStringLiteral("the file is cut short (its last card has no END:VCARD)");
        out.contacts.clear();
    } else if (out.contacts.empty()) {
        out.error = QStringLiteral("this is not a vCard file (it holds no BEGIN:VCARD)");
    }
    return out;
}

} // namespace contacts
