/*
 * Keeps the window's locked state in the shared AppState flag and the read-only mode in the lock
 * itself. Unlocking, whether checked here or settled after a check elsewhere, goes through accept,
 * which also writes a fresh hash over a legacy or outdated stored text. hashPlainPassword rewrites
 * a plain stored password without any unlock.
 */
#include "lock/passwordlock.h"

#include "shared/appstate.h"
#include "store/settings.h"

namespace lock {

bool locksAtAppearance(const store::Settings& settings)
{
    // Both conditions are needed: an empty stored password never locks, whatever the option says.
    return !settings.storedPassword().isEmpty() && settings.lockOnStartup();
}

PasswordLock::PasswordLock(store::Settings& settings, shared::AppState& state)
    : m_settings(settings), m_state(state)
{
}

bool PasswordLock::lock()
{
    // With no password nothing could open the lock again, so the flag is left as it is.
    if (m_settings.password().isEmpty())
        return false;
    m_state.programLocked = true;
    return true;
}

bool PasswordLock::isLocked() const
{
    return m_state.programLocked;
}

bool PasswordLock::readOnlyOffered() const
{
    return m_settings.readOnlyOffered();
}

bool PasswordLock::tryUnlock(const QString& typed)
{
    if (!m_state.programLocked)
        return false;
    const QString now = stored();
    const PasswordMatch match = checkPassword(now, typed);
    return accept(now, match, wantsNewHash(match) ? hashPassword(typed) : QString());
}

QString PasswordLock::stored() const
{
    return m_settings.password();
}

bool PasswordLock::accept(const QString& checked, PasswordMatch match, const QString& newHash)
{
    // Comparing with stored() drops an answer about a password that changed while the check ran on
    // another thread.
    if (!m_state.programLocked || match == PasswordMatch::No || checked != stored())
        return false;
    // An empty newHash, when hashing failed, still unlocks and leaves the old text stored.
    if (wantsNewHash(match) && !newHash.isEmpty()) {
        // The row, and every backup made from now on, keeps the current hash only.
        store::OptionValues values = m_settings.currentOptions();
        // The hash goes into both the in-memory settings and the saved options, and the reload
        // makes later reads see the written row.
        values.password = newHash;
        m_settings.setPassword(values.password);
        m_settings.saveOptions(values);
        m_settings.load();
    }
    m_state.programLocked = false;
    // A successful unlock also ends any read-only access.
    m_readOnly = false;
    return true;
}

bool PasswordLock::hashPlainPassword()
{
    const QString plain = m_settings.password();
    if (!isLegacyPassword(plain))
        return false;
    const QString hash = hashPassword(plain);
    if (hash.isEmpty())
        return false;
    store::OptionValues values = m_settings.currentOptions();
    values.password = hash;
    m_settings.setPassword(hash);
    m_settings.saveOptions(values);
    m_settings.load();
    return true;
}

bool PasswordLock::enterReadOnly()
{
    if (!m_state.programLocked || !readOnlyOffered())
        return false;
    m_state.programLocked = false;
    m_readOnly = true;
    return true;
}

} // namespace lock
