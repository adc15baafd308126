/*
 * Builds CSV text field by field and line by line into UTF-8 bytes, then hands the whole text to
 * writeWholeFile in one call.
 */
#include "csvwriter.h"

#include "savefile.h"
#include "textutils.h"

namespace shared {
namespace {

const QByteArray LineEnd = QByteArrayLiteral("\r\n");

void appendLine(QByteArray& out, const QStringList& fields, const CsvFormat& format)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        // The delimiter goes through UTF-8 as well, so a non-ASCII delimiter is written as its
        // multi-byte form.
        if (i > 0)
            out += QString(format.delimiter).toUtf8();
        out += csvField(fields.at(i), format).toUtf8();
    }
    out += LineEnd;
}

} // namespace

QString csvField(const QString& value, const CsvFormat& format)
{
    const QString flat = format.keepLineBreaks ? value : shared::flattenLineBreaks(value);
    // Line breaks force quoting only when they are kept; otherwise the flattened text decides
    // alone.
    const bool breaks = format.keepLineBreaks && (flat.contains(u'\n') || flat.contains(u'\r'));
    if (!breaks && !flat.contains(format.delimiter) && !flat.contains(u'"'))
        return flat;
    QString quoted = flat;
    // Example: say "hi" becomes "say ""hi""" in the file.
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QByteArray csvBytes(const CsvTable& table, const CsvFormat& format)
{
    QByteArray out;
    // A capacity guess of 64 bytes per line; longer rows just grow the buffer.
    out.reserve(qsizetype(64 * (table.rows.size() + 1)));
    appendLine(out, table.header, format);
    for (const QStringList& row : table.rows)
        appendLine(out, row, format);
    return out;
}

QString writeCsvFile(const QString& path, const CsvTable& table, const CsvFormat& format)
{
    return writeWholeFile(path, csvBytes(table, format));
}

} // namespace shared
