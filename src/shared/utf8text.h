#pragma once

#include <QByteArrayView>
#include <QString>
#include <optional>

namespace shared {

struct Utf8Reading
{
    QString text;
    // The bytes stop inside a character (a copy or download broken off): its
    // first bytes are replaced by one U+FFFD at the end of the text.
    bool cutShort = false;
};

// The bytes read as UTF-8, or nullopt when they are not UTF-8 text. Bytes
// that are valid UTF-8 except that they end inside a character are still
// UTF-8, with the broken character replaced, provided the rest holds at
// least one character beyond ASCII: without one, a single high byte at the
// end is more likely a letter of an older 8-bit code page, which the caller
// then reads the file with.
std::optional<Utf8Reading> readUtf8(QByteArrayView bytes);

// What the user is told about a file that was read with its end cut short.
QString cutShortMessage(const QString& fileName);

} // namespace shared
