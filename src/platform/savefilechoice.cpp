/*
 * Turns a save dialog's answer into the file a save writes. The Qt filter text is parsed into file
 * types and their extensions, and the returned name is matched against them or given one.
 * chooseSaveFile places this between the Prompter's dialog and the caller's checks, so all of
 * those checks see the settled name.
 */
#include "savefilechoice.h"

#include "prompter.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace platform {
namespace {

// One entry of the filter. extensions holds only patterns of the form "*.ext" with no wildcard in
// ext, so "*" or "*.v?f" add none.
struct FileType
{
    QString filter;
    QStringList patterns;   // "*.vcf", "*"
    QStringList extensions; // "vcf": the patterns that name one extension
};

// "Rich Text Format (RTF) (*.rtf)": the patterns are in the last brackets.
QList<FileType> fileTypes(const QString& filters)
{
    // Only a bracket pair that closes the entry counts, so "Rich Text Format (RTF) (*.rtf)" yields
    // "*.rtf", not "RTF".
    static const QRegularExpression lastBrackets(QStringLiteral("\\(([^()]*)\\)\\s*$"));
    static const QRegularExpression oneExtension(QStringLiteral("^\\*\\.([^*?\\[\\]]+)$"));
    QList<FileType> types;
    for (const QString& filter : filters.split(QStringLiteral(";;"), Qt::SkipEmptyParts)) {
        FileType type{filter.trimmed(), {}, {}};
        const QRegularExpressionMatch brackets = lastBrackets.match(type.filter);
        if (brackets.hasMatch())
            type.patterns = brackets.captured(1).split(u' ', Qt::SkipEmptyParts);
        for (const QString& pattern : std::as_const(type.patterns)) {
            const QRegularExpressionMatch extension = oneExtension.match(pattern);
            if (extension.hasMatch())
                type.extensions.append(extension.captured(1));
        }
        types.append(type);
    }
    return types;
}

// The name must be longer than ".ext" itself: "a.csv" fits the CSV type, but a file named just
// ".csv" does not.
bool namedAs(const QString& fileName, const FileType& type)
{
    for (const QString& extension : type.extensions) {
        if (fileName.size() > extension.size() + 1 &&
            fileName.endsWith(u'.' + extension, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace

SaveChoice settleSaveName(const QString& path, const QString& chosen, const QString& filters)
{
    const QList<FileType> types = fileTypes(filters);
    const QString fileName = QFileInfo(path).fileName();
    const FileType* picked = nullptr;
    for (const FileType& type : types) {
        if (type.filter == chosen.trimmed())
            picked = &type;
    }
    // The chosen type is tried first, so a name that fits two offered types takes the one the
    // dialog was left on; the loop above has no break, so among identical entries the last is
    // picked.
    if (picked && namedAs(fileName, *picked))
        return {path, picked->filter};
    for (const FileType& type : types) {
        if (namedAs(fileName, type))
            return {path, type.filter};
    }
    // Only a chosen type with an extension of its own can add one; "All files (*)" or a chosen
    // text matching no entry falls to the fallbacks below.
    const FileType* typed = picked && !picked->extensions.isEmpty() ? picked : nullptr;
    if (!typed) {
        // Under a type without an extension, "notes.2026" keeps its name because QFileInfo finds
        // the suffix "2026".
        if (!QFileInfo(path).suffix().isEmpty())
            return {path, picked ? picked->filter : chosen};
        for (const FileType& type : types) {
            if (!typed && !type.extensions.isEmpty())
                typed = &type;
        }
        if (!typed)
            return {path, picked ? picked->filter : chosen};
    }
    QString bare = path;
    // "friends." would otherwise become "friends..csv".
    while (bare.endsWith(u'.'))
        bare.chop(1);
    return {bare + u'.' + typed->extensions.first(), typed->filter};
}

std::optional<SaveChoice> chooseSaveFile(Prompter& prompter, const SaveRequest& request)
{
    const Prompter::SaveAnswer answer =
        prompter.saveFile(request.title, request.proposedPath, request.filters);
    if (answer.path.isEmpty())
        return std::nullopt;
    SaveChoice choice = settleSaveName(answer.path, answer.filter, request.filters);
    if (request.refusal) {
        if (const QString refused = request.refusal(choice.path); !refused.isEmpty()) {
            prompter.tell(refused, Prompter::Kind::Warning);
            return std::nullopt;
        }
    }
    // The refusal and the overwrite question both see the settled name, which may differ from the
    // dialog's answer by an added extension.
    if (QFileInfo::exists(choice.path) &&
        !prompter.ask(QStringLiteral("Overwrite \"") + QFileInfo(choice.path).fileName() +
                      QStringLiteral("\"?")))
        return std::nullopt;
    return choice;
}

} // namespace platform
