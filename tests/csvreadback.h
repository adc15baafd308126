#pragma once

// A written CSV file read back by a reader of its own: Python's csv module,
// so that what the file holds is judged by what a real reader makes of it,
// not by our writer's idea of it.

#include <QJsonArray>
#include <QJsonDocument>
#include <QList>
#include <QProcess>
#include <QStringList>
#include <QtDebug>

namespace testsupport {

// The rows of the file at `path`, fields split at `delimiter`. `strict`
// makes the reader refuse a malformed field; a reader that fails is named
// in a warning and gives what it read.
inline QList<QStringList> csvRowsByPython(const QString& path, QChar delimiter = u',',
                                          bool strict = false)
{
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    rows = csv.reader(f, delimiter=sys.argv[2],\n"
                                 "                      strict=sys.argv[3] == 'strict')\n"
                                 "    print(json.dumps(list(rows)))\n"),
                  path, QString(delimiter),
                  strict ? QStringLiteral("strict") : QStringLiteral("lenient")});
    if (!python.waitForFinished(20000) || python.exitCode() != 0)
        qWarning() << "python:" << python.readAllStandardError();
    QList<QStringList> rows;
    for (const QJsonValue& row : QJsonDocument::fromJson(python.readAllStandardOutput()).array()) {
        QStringList fields;
        for (const QJsonValue& field : row.toArray())
            fields << field.toString();
        rows << fields;
    }
    return rows;
}

} // namespace testsupport
