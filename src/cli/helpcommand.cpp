// --help and --version. The help is built from the command table: a usage
// line and a paragraph for every command.
#include "commandcontext.h"
#include "commands.h"

#include <QTextStream>

namespace cli {
namespace {

constexpr int Width = 79;
constexpr int TextColumn = 19; // where the paragraphs of the commands begin

// The words of `text`, an option in brackets with its value taken as one.
QStringList wordsOf(const QString& text)
{
    QStringList words{QString()};
    int depth = 0;
    for (const QChar c : text) {
        depth += c == u'[' ? 1 : c == u']' ? -1 : 0;
        if (c == u' ' && depth == 0)
            words << QString();
        else
            words.last() += c;
    }
    words.removeAll(QString());
    return words;
}

// `text` in lines of at most Width characters, broken between words: the
// first line after `first`, the others after `indent` blanks.
QString wrapped(const QString& first, const QString& text, int indent)
{
    QString out = first;
    qsizetype lineStart = 0;
    bool lineEmpty = true;
    for (const QString& word : wordsOf(text)) {
        if (!lineEmpty && out.size() - lineStart + 1 + word.size() > Width) {
            out += u'\n' + QString(indent, u' ');
            lineStart = out.size() - indent;
            lineEmpty = true;
        }
        if (!lineEmpty)
            out += u' ';
        out += word;
        lineEmpty = false;
    }
    return out + u'\n';
}

// "  --agenda [DATE]  print ...", or the text under a name too long for its
// column.
QString paragraph(const QString& name, const QString& text)
{
    const QString head = QStringLiteral("  ") + name;
    if (head.size() + 1 <= TextColumn)
        return wrapped(head.leftJustified(TextColumn), text, TextColumn);
    return head + u'\n' + wrapped(QString(TextColumn, u' '), text, TextColumn);
}

} // namespace

int printHelp(CommandContext& command)
{
    const auto& table = commandTable();
    QString text = QStringLiteral("Usage: corvandine [--archive DIR]\n");
    for (const CommandSpec& c : table)
        text += wrapped(QStringLiteral("       corvandine "), c.usage(), 18);
    text += QStringLiteral("\nWithout options the organizer window starts.\n\n");
    for (const CommandSpec& c : table)
        text += paragraph(c.head(), c.help);
    text += paragraph(QStringLiteral("--archive DIR"),
                      QStringLiteral("use the archive in folder DIR, or the server archive at "
                                     "the address DIR; without it the archive is found as the "
                                     "window finds it"));
    text += QStringLiteral(
        "\n"
        "The agenda, the exports and the reports only read the archive; an import\n"
        "writes all of its file or, on any error, nothing. An archive the window opens\n"
        "locked is read only when its password comes as one line on standard input,\n"
        "for example\n"
        "  corvandine --agenda < password-file\n"
        "Exit codes: 0 done, 2 bad option, date or file, archive missing, unreadable\n"
        "or locked, file not written.\n");
    command.out() << text;
    return ExitOk;
}

int printVersion(CommandContext& command)
{
    command.out() << "Corvandine Organizer " << CORVANDINE_VERSION << '\n';
    return ExitOk;
}

} // namespace cli
