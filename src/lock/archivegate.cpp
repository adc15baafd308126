/*
 * Decides whether a command-line command may read an archive. Settings are loaded only when their
 * table exists. The password is read from standard input only when the archive would lock at
 * appearance. The answer is an empty string, or a one-line refusal when no password came or the
 * password is wrong.
 */
#include "lock/archivegate.h"

#include "lock/passwordhash.h"
#include "lock/passwordlock.h"
#include "platform/secretline.h"
#include "store/database.h"
#include "store/settings.h"

namespace lock {

PasswordLine standardInputPassword()
{
    return [] { return platform::readSecretLine(QStringLiteral("Password: ")); };
}

QString lockedArchiveRefusal(store::Database& database, const PasswordLine& password)
{
    // An archive without its settings yet opens unlocked in the window too.
    if (!database.tableExists(QStringLiteral("CRset63")))
        return QString();
    store::Settings settings(database);
    settings.load();
    if (!locksAtAppearance(settings))
        return QString();
    // A null PasswordLine counts the same as no line given.
    const std::optional<QString> typed = password ? password() : std::nullopt;
    if (!typed || typed->isEmpty())
        return QStringLiteral("the archive is locked: give its password as one line on standard "
                              "input");
    if (checkPassword(settings.password(), *typed) == PasswordMatch::No)
        return QStringLiteral("wrong password for the locked archive");
    return QString();
}

} // namespace lock
