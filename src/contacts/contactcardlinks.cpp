#include "contactcardlinks.h"

#include "shared/textutils.h"

#include <QRegularExpression>
#include <QUrl>
#include <algorithm>

namespace contacts {
namespace {

bool isBlank(QChar c)
{
    // Control characters and the space, code points 1 to 32, count as blanks; the code point 0
    // does not.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

// One letter before the colon is a drive ("C:\..."), not a scheme.
bool hasScheme(const QString& text)
{
    // At least two characters are needed before the colon, so "C:\x" has no scheme while "ftp:"
    // does.
    static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.-]+:"));
    return scheme.match(text).hasMatch();
}

bool isMailList(const QString& text)
{
    const QStringList parts = text.split(u';');
    // Every part between semicolons must be an address; a single address passes as a list of one.
    return std::all_of(parts.begin(), parts.end(),
                       [](const QString& part) { return !shared::isNotEmailAddress(part); });
}

QByteArray encoded(const QString& text)
{
    return QUrl::toPercentEncoding(text);
}

} // namespace

QStringList splitValues(const QString& field)
{
    // For example ` a, "b ""c""" ,` gives "a", `b "c"` and an empty value; an empty or all-blank
    // field gives no values.
    QStringList values;
    const qsizetype n = field.size();
    qsizetype i = 0;
    while (i < n && isBlank(field.at(i)))
        ++i;
    if (i >= n)
        return values;
    while (true) {
        QString value;
        if (field.at(i) == u'"') {
            ++i;
            while (i < n) {
                if (field.at(i) == u'"') {
                    if (i + 1 < n && field.at(i + 1) == u'"') {
                        value += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                value += field.at(i++);
            }
        } else {
            // An unquoted value ends at a comma or a blank, so "a b" gives two values.
            while (i < n && field.at(i) != u',' && !isBlank(field.at(i)))
                value += field.at(i++);
        }
        values << value;
        while (i < n && isBlank(field.at(i)))
            ++i;
        if (i >= n)
            break;
        // When a value is followed by neither a comma nor the end of the text, the next value
        // starts at once, so blanks separate values as commas do; two commas in a row give an
        // empty value.
        if (field.at(i) == u',') {
            ++i;
            while (i < n && isBlank(field.at(i)))
                ++i;
            if (i >= n) {
                values << QString(); // a comma at the very end
                break;
            }
        }
    }
    return values;
}

QStringList splitNumbers(const QString& field)
{
    QStringList numbers;
    QString number;
    // quoted flips at every quote, so a doubled quote inside a quoted number flips it twice and
    // leaves it unchanged; the quotes themselves stay in number until close() handles them.
    bool quoted = false;
    const auto close = [&] {
        number = number.trimmed();
        // The outer quotes are removed only when the trimmed number both begins and ends with one.
        if (number.size() >= 2 && number.startsWith(u'"') && number.endsWith(u'"'))
            number = number.mid(1, number.size() - 2)
                         .replace(QLatin1String("\"\""), QLatin1String("\""))
                         .trimmed();
        if (!number.isEmpty())
            numbers << number;
        number.clear();
    };
    for (const QChar c : field) {
        if (c == u'"')
            quoted = !quoted;
        if (!quoted && (c == u',' || c == u';'))
            close();
        else
            number += c;
    }
    close();
    return numbers;
}

QStringList mailValues(const QString& field)
{
    static const QRegularExpression blanksAroundSemicolon(QStringLiteral("\\s*;\\s*"));
    return splitValues(QString(field).replace(blanksAroundSemicolon, QStringLiteral(";")));
}

QString mailTarget(const QString& value)
{
    const QString text = value.trimmed();
    if (!text.contains(u'@') || hasScheme(text))
        return openTarget(text);
    QStringList addresses;
    for (const QString& address : text.split(u';')) {
        if (!address.trimmed().isEmpty())
            addresses << address.trimmed();
    }
    return QStringLiteral("mailto:") + addresses.join(u';');
}

QString openTarget(const QString& text)
{
    if (text.isEmpty() || hasScheme(text))
        return text;
    if (isMailList(text))
        return QStringLiteral("mailto:") + text;
    if (text.startsWith(QStringLiteral("www"), Qt::CaseInsensitive))
        return QStringLiteral("http://") + text;
    return text;
}

QString mapSearchUrl(const QString& address)
{
    if (address.isEmpty())
        return {};
    QString joined;
    // Every line, the last one included, is followed by a blank, so the query ends with an encoded
    // blank.
    for (const QString& line : address.split(QRegularExpression(QStringLiteral("\r\n|\r|\n"))))
        joined += line + u' ';
    return QStringLiteral("https://www.google.com/maps?q=") + QString::fromLatin1(encoded(joined));
}

QString webSearchUrl(const QString& name)
{
    QStringList words;
    // The text is cut to 50 characters before it is split at single blanks, so two blanks in a row
    // give an empty word and appear as "++".
    for (const QString& word : name.left(50).split(u' '))
        words << QString::fromLatin1(encoded(word));
    return QStringLiteral("https://www.google.com/#q=") + words.join(u'+');
}

QString cardTitle(const QString& name)
{
    const QString title = name + QStringLiteral("   ");
    // A name of 27 characters gives a title of 30, which becomes its first 26 characters and
    // "..."; a name of 26 characters keeps all three trailing blanks.
    return title.size() > 29 ? title.left(26) + QStringLiteral("...") : title;
}

} // namespace contacts
