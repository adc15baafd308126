#pragma once

// A written PDF read back as a reader gets it: its text through poppler's
// pdftotext, its pages and paper through pdfinfo. What a printer would get is
// checked by what comes out of the file, not by what the painter was told.

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryFile>
#include <QtDebug>

namespace testsupport {

inline bool popplerInstalled()
{
    return !QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() &&
           !QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty();
}

// What one of poppler's tools prints; a tool that fails is named in a warning
// and gives what it printed before.
inline QString popplerOutput(const QString& tool, const QStringList& arguments)
{
    QProcess process;
    process.start(tool, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        qWarning() << tool << process.readAllStandardError();
    return QString::fromUtf8(process.readAllStandardOutput());
}

// Layout keeps the columns where they stand on the page; Flow gives the text
// in reading order, one printed line a line.
enum class PdfText { Layout, Flow };

// The text of the file at `path`: of one page (counted from 1), or of all.
inline QString pdfText(const QString& path, PdfText form = PdfText::Layout, int page = 0)
{
    QStringList arguments;
    if (form == PdfText::Layout)
        arguments << QStringLiteral("-layout");
    if (page > 0)
        arguments << QStringLiteral("-f") << QString::number(page) << QStringLiteral("-l")
                  << QString::number(page);
    return popplerOutput(QStringLiteral("pdftotext"), arguments << path << QStringLiteral("-"));
}

// The text of a PDF held in memory, as a printer double records it.
inline QString pdfText(const QByteArray& pdf)
{
    QTemporaryFile file;
    if (!file.open())
        return {};
    file.write(pdf);
    file.flush();
    return pdfText(file.fileName());
}

// pdfinfo's report: "Pages:", "Page size:" and the rest.
inline QString pdfInfo(const QString& path)
{
    return popplerOutput(QStringLiteral("pdfinfo"), {path});
}

inline int pdfPageCount(const QString& path)
{
    static const QRegularExpression pages(QStringLiteral("Pages:\\s+(\\d+)"));
    return pages.match(pdfInfo(path)).captured(1).toInt();
}

} // namespace testsupport

// Only the functions that read a written file back need poppler's tools.
#define SKIP_WITHOUT_POPPLER()                                                                     \
    if (!testsupport::popplerInstalled())                                                          \
    QSKIP("poppler-utils (pdftotext, pdfinfo) are not installed: run scripts/setup.sh")
