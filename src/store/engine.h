#pragma once

#include "sqldialect.h"

#include <QHash>
#include <QString>

namespace store {

class ResultSet;
struct ParameterValue;

// What a statement text wrote: the rows it inserted, changed or deleted, and
// the key of the row it inserted last (0 when it inserted none). Both belong
// to the one run, so they hold even when another program writes to the same
// archive at the same time.
struct Written
{
    qint64 rowsChanged = 0;
    qint64 insertedKey = 0;
};

// One open archive in one engine. The database object in front of it keeps
// the statement translations; an engine runs them, keeps its own prepared
// statements, and reports its failures as SqlError.
class Engine
{
public:
    virtual ~Engine() = default;

    virtual Dialect dialect() const = 0;
    virtual bool inTransaction() const = 0;
    virtual bool tableExists(const QString& name) = 0;
    // Writes a compacted copy of the archive, as a file of the program's own
    // single-file format, to `path` (which must not exist).
    virtual void compactCopyTo(const QString& path) = 0;

    // Runs every statement of `translation`. A text of several statements runs
    // all or nothing. When `rows` is given, the result of the last statement
    // that returns rows is read into it.
    virtual Written run(const Translation& translation,
                        const QHash<QString, ParameterValue>& params, ResultSet* rows) = 0;

    // Writes that belong together. A nested group is a part of the one around it.
    virtual void begin(bool nested) = 0;
    virtual void commit(bool nested) = 0;
    // After some failures the engine has already undone everything itself;
    // then there is nothing left to roll back, and nothing to report.
    virtual void rollbackQuietly(bool nested) noexcept = 0;

    // How long a write waits for another program's lock, in milliseconds.
    virtual void setBusyTimeout(int msecs) = 0;
};

} // namespace store
