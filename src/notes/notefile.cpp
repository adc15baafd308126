/*
 * Reads and writes note files as text. Reading rejects any control byte other than tab, line feed,
 * carriage return and 0x1A, and drops one trailing 0x1A. It then decodes as UTF-8 when there is a
 * byte-order mark or the bytes read as UTF-8, and otherwise with the code page of the given font
 * character set. Reading and writing both rebuild the text from logicalLines with CRLF after each
 * line. Writing goes through QSaveFile, so the old file stays until the new one is committed.
 */
#include "notefile.h"

#include "notestats.h"
#include "shared/utf8text.h"

#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <array>

namespace notes {
namespace {

struct CharsetPage
{
    int charset;
    int codePage;
};

// The platform's font character sets and the code pages they write with.
constexpr std::array<CharsetPage, 18> CodePages{{
    {0, 1252},
    {1, 1252},
    {2, 1252},
    {77, 10000},
    {128, 932},
    {129, 949},
    {130, 1361},
    {134, 936},
    {136, 950},
    {161, 1253},
    {162, 1254},
    {163, 1258},
    {177, 1255},
    {178, 1256},
    {186, 1257},
    {204, 1251},
    {222, 874},
    {238, 1250},
}};

bool isTextByte(uchar byte)
{
    // Every byte from 32 up passes, so UTF-8 and code-page bytes are accepted, while a zero byte
    // makes the file not text.
    return byte >= 32 || byte == 9 || byte == 10 || byte == 13 || byte == 26;
}

QString decodeWith(const QByteArray& bytes, int codePage)
{
    // 437 is the only page named without the windows- prefix; 1252, for example, becomes
    // "windows-1252".
    const QByteArray name = codePage == 437
                                ? QByteArrayLiteral("IBM437")
                                : QByteArrayLiteral("windows-") + QByteArray::number(codePage);
    QStringDecoder decoder(name.constData());
    // Johab has no converter here; its bytes read best as the common page.
    if (!decoder.isValid())
        decoder = QStringDecoder("windows-1252");
    return decoder.decode(bytes);
}

} // namespace

int codePageOf(int charset)
{
    if (charset == 255)
        return 437;
    // Charsets absent from the table, such as 3, give 1252.
    for (const CharsetPage& entry : CodePages) {
        if (entry.charset == charset)
            return entry.codePage;
    }
    return 1252;
}

QString notTextMessage()
{
    return QStringLiteral("Spiacente, posso importare soltanto i file di tipo ascii!");
}

std::optional<QString> decodeNoteFile(const QByteArray& bytes, int charset, bool* cutShort)
{
    if (cutShort)
        *cutShort = false;
    for (const char byte : bytes) {
        if (!isTextByte(uchar(byte)))
            return std::nullopt;
    }
    QByteArray body = bytes;
    // Only one trailing 0x1A is dropped; one earlier in the bytes stays in the text.
    if (body.endsWith('\x1a'))
        body.chop(1);
    QString text;
    // With a byte-order mark the rest is decoded as UTF-8 without the readUtf8 check, so cutShort
    // stays false.
    if (body.startsWith("\xEF\xBB\xBF")) {
        text = QString::fromUtf8(body.constData() + 3, body.size() - 3);
    } else if (std::optional<shared::Utf8Reading> utf8 = shared::readUtf8(body)) {
        text = utf8->text;
        if (cutShort)
            *cutShort = utf8->cutShort;
    } else {
        text = decodeWith(body, codePageOf(charset));
    }
    const QStringList lines = logicalLines(text);
    QString out;
    out.reserve(text.size() + lines.size());
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out;
}

QByteArray encodeNoteFile(const QString& text)
{
    QString out;
    const QStringList lines = logicalLines(text);
    out.reserve(text.size() + lines.size());
    for (const QString& line : lines)
        out += line + QStringLiteral("\r\n");
    return out.toUtf8();
}

QString writeNoteFile(const QString& path, const QString& text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return file.errorString();
    const QByteArray bytes = encodeNoteFile(text);
    // A short write cancels the save file, so the target on disk keeps its old contents.
    if (file.write(bytes) != bytes.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    // Only commit replaces the target; an empty returned string means success.
    if (!file.commit())
        return file.errorString();
    return {};
}

QString fileNameOnly(const QString& path)
{
    return QFileInfo(path).fileName();
}

} // namespace notes
