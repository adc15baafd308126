/*
 * Converts the nine section colours between values and the texts the settings row keeps, reads and
 * writes colour-list files, chooses the folder the list dialogs start in, and builds a section's
 * menu mark. Opening a list is all or nothing: any bad line yields no colours and a warning
 * instead.
 */
#include "sectioncolours.h"

#include "colourtext.h"
#include "themetext.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace themes {

SectionColourTexts sectionColourTexts(const SectionColours& colours)
{
    SectionColourTexts texts;
    for (int i = 0; i < SectionCount; ++i)
        texts[i] = writeColour(colours[i]);
    return texts;
}

SectionColours sectionColoursOf(const SectionColourTexts& texts)
{
    // Starting from the defaults means a text that readColour rejects keeps its section's built-in
    // colour.
    SectionColours colours = defaultSectionColours();
    for (int i = 0; i < SectionCount; ++i) {
        if (const auto value = readColour(texts[i]))
            colours[i] = *value;
    }
    return colours;
}

ColourListOpened openColourList(const QString& path)
{
    const QString name = QFileInfo(path).fileName();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {std::nullopt, QStringLiteral("I can not read ") + name + u'.'};
    const ColourListRead read = readColourList(readTextLines(file.readAll()));
    // readColourList already filled bad lines from the fallback, but those colours are dropped
    // here so a partly bad list changes nothing.
    if (!read.badLines.isEmpty()) {
        return {std::nullopt, QStringLiteral("This is not a color list, nothing changed: ") +
                                  badLinesText(name, read.badLines) + u'.'};
    }
    return {read.colours, QString()};
}

bool saveColourList(const QString& path, const SectionColours& colours)
{
    QSaveFile file(path);
    const QByteArray bytes = textFileBytes(colourListLines(colours));
    // Short-circuit order: a failed open skips the write and a short write skips commit, so
    // QSaveFile drops its temporary file and the old list stays.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

QString colourListFolder(const QString& programFolder, const QString& fallback)
{
    const QString colours = QDir(programFolder).filePath(QStringLiteral("colors"));
    return QFileInfo(colours).isDir() ? colours : fallback;
}

ColourMark colourMark(int section, const SectionColours& colours, bool defaultColours,
                      bool border)
{
    const SectionColours& source = defaultColours ? defaultSectionColours() : colours;
    // at() throws std::out_of_range for a section outside 0 to 8 instead of reading past the
    // array.
    return {source.at(size_t(section)), border};
}

} // namespace themes
