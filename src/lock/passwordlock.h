#pragma once

#include "lock/passwordhash.h"

#include <QString>

namespace shared {
struct AppState;
}
namespace store {
class Settings;
}

namespace lock {

// Whether the window locks at its creation and at every appearance: a
// password is stored and "Lock on startup" is on.
bool locksAtAppearance(const store::Settings& settings);

// The password lock over the window and the read-only access it may offer.
//
// The lock opens only for the stored password: a new one typed in the
// special panel counts once it is confirmed there. A password an older
// version stored as typed is replaced in the row by its hash as soon as the
// window opens the archive (hashPlainPassword()); an older kind of hash
// opens the lock and is replaced by a new one at that moment.
class PasswordLock final
{
public:
    PasswordLock(store::Settings& settings, shared::AppState& state);

    // Locks when a password is stored; false, and nothing changes, when none is.
    bool lock();
    bool isLocked() const;
    // Whether the lock panel offers "Read Only" ("Read" is on).
    bool readOnlyOffered() const;
    // The lock panel's field now holds `typed`: true when that opened the
    // lock. Checks on the calling thread; the window checks on another one
    // (PasswordChecker) and settles the answer with accept().
    bool tryUnlock(const QString& typed);
    // The stored text a typed password is checked against.
    QString stored() const;
    // Settles a check of a typed password against `stored` made elsewhere:
    // true when it opened the lock. Ignored when the lock is not up or the
    // password changed since. `newHash` replaces an outdated stored text.
    bool accept(const QString& stored, PasswordMatch match, const QString& newHash);
    // A password kept as typed by an older version is replaced by its hash,
    // so that it does not stay readable in the archive and in every backup
    // made until the next unlock. True when the row was written.
    bool hashPlainPassword();
    // "Read Only": the sections show but refuse every change until the next
    // unlock with the password. False when not locked or not offered.
    bool enterReadOnly();
    bool isReadOnly() const { return m_readOnly; }

private:
    store::Settings& m_settings;
    shared::AppState& m_state;
    bool m_readOnly = false;
};

} // namespace lock
