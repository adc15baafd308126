#pragma once

#include <QString>

namespace store {

class Database;

// Replaces every table of the open archive `target` by the tables of the
// archive file `backupFile` (a backup written by compactCopyTo), in one
// transaction: a failure half-way leaves the archive as it was. Tables of the
// target that the backup lacks are left alone, but for the imports' record of
// where tasks and contacts came from (see importorigins.h): it is emptied
// when the backup has none, and keeps only rows of restored tasks and
// contacts. Keys are kept, and keys given out later follow the highest
// restored one.
//
// Throws SqlError when the file is no archive or the engine fails.
void replaceArchive(Database& target, const QString& backupFile);

} // namespace store
