#pragma once

#include <QString>
#include <functional>
#include <optional>

namespace platform {

class Prompter;

// The file a save writes, once its name is settled.
struct SaveChoice
{
    QString path;
    // The type the file is written as: one entry of the offered filter, the
    // one whose extension the name carries (or, for a name that fits none,
    // the type the dialog was left on).
    QString filter;
};

// The name a save dialog's answer stands for. `filters` is what the dialog
// offered, in Qt's form ("vCard (*.vcf *.vcard);;All files (*)"), `chosen`
// the entry it was left on.
// - A name whose extension belongs to one of the offered types keeps it, and
//   that type is the file's: "letter.txt" is a text file whatever the dialog
//   showed.
// - Otherwise the chosen type adds its first extension: "friends" with the
//   CSV type becomes "friends.csv", "notes.2026" as a text file
//   "notes.2026.txt".
// - A type without an extension of its own ("All files (*)") keeps a name
//   that has one and gives a bare name the first offered type's.
SaveChoice settleSaveName(const QString& path, const QString& chosen, const QString& filters);

struct SaveRequest
{
    QString title = {};
    QString proposedPath = {}; // folder and name the dialog starts with
    QString filters = {};      // Qt's form; the first entry is selected
    // A settled name the file must not take: the warning to tell, or an
    // empty text when the name will do.
    std::function<QString(const QString& path)> refusal = {};
};

// Every file the window writes is chosen here: the save dialog, then the
// settled name (settleSaveName), then a refusal, if any, told as a warning,
// and, when a file of that name exists, "Overwrite "<name>"?". Nothing when
// the dialog is cancelled, the name refused, or the user keeps the old file.
std::optional<SaveChoice> chooseSaveFile(Prompter& prompter, const SaveRequest& request);

} // namespace platform
