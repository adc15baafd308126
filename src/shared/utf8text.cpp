/*
 * Reads bytes as UTF-8, strictly first. If that fails, readUtf8 checks whether the only fault is a
 * last character cut short: it finds that character's lead byte and checks that fewer bytes follow
 * than the lead calls for. The head before it must already hold non-ASCII bytes and decode
 * cleanly; the result is then the head plus U+FFFD, flagged as cut. For example, C3 A9 78 E2 82
 * ends with a three-byte character that has only two bytes, so the reading is the head's two
 * characters followed by U+FFFD.
 */
#include "shared/utf8text.h"

#include <QStringDecoder>
#include <algorithm>

namespace shared {
namespace {

// How many bytes the character begun by `lead` has; 0 for a byte that
// begins none.
int sequenceLength(unsigned char lead)
{
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

std::optional<QString> decodeWhole(QByteArrayView bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (utf8.hasError())
        return std::nullopt;
    return text;
}

} // namespace

std::optional<Utf8Reading> readUtf8(QByteArrayView bytes)
{
    if (std::optional<QString> whole = decodeWhole(bytes))
        return Utf8Reading{*whole, false};
    // The last character's first byte: at most three bytes from the end.
    qsizetype lead = bytes.size() - 1;
    // The walk stops at the first byte that is not a continuation byte, or after three
    // continuation bytes.
    while (lead >= 0 && bytes.size() - lead < 4 && (uchar(bytes[lead]) & 0xC0) == 0x80)
        --lead;
    // If every byte checked is a continuation byte, the last sequence is complete, or the lead
    // byte starts no sequence, then the error lies elsewhere.
    if (lead < 0 || bytes.size() - lead >= sequenceLength(uchar(bytes[lead])))
        return std::nullopt;
    const QByteArrayView head = bytes.first(lead);
    const bool beyondAscii =
        std::any_of(head.begin(), head.end(), [](char c) { return uchar(c) >= 0x80; });
    if (!beyondAscii)
        return std::nullopt;
    std::optional<QString> text = decodeWhole(head);
    if (!text)
        return std::nullopt;
    return Utf8Reading{*text + QChar(QChar::ReplacementCharacter), true};
}

QString cutShortMessage(const QString& fileName)
{
    return QStringLiteral("\"%1\" ends in the middle of a character: the file seems cut "
                          "short.\rIts last character was replaced by \uFFFD; check the end of "
                          "what was read.")
        .arg(fileName);
}

} // namespace shared
