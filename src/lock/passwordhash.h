#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace lock {

// The archive and every backup of it travel where the user copies them, so
// the settings row keeps a salted slow hash of the password, never the
// password itself: Argon2id in libsodium's own text form, which carries its
// salt and cost with it:
//     $argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>
// One check costs 64 MB and up to a fifth of a second on a modest machine,
// which makes guessing a copied archive's password costly; the window checks
// off its own thread (PasswordChecker), so typing stays fluid.
//
// Rows of earlier versions are recognised by how they begin and still open
// the lock, after which the caller stores a new hash in their place: a
// password kept as typed, and PBKDF2 with HMAC-SHA-256,
//     $pbkdf2-sha256$<iterations>$<salt, base64>$<key, base64>
inline constexpr int legacyPasswordLength = 30;

enum class PasswordMatch
{
    No,
    Yes,
    // The stored text is a password from before hashing: it matched, and the
    // caller should store hashPassword(typed) in its place.
    YesLegacy,
    // An older or cheaper hash matched: the caller should store
    // hashPassword(typed) in its place.
    YesOutdated,
};

// Whether the stored text is to be replaced by hashPassword(typed).
inline bool wantsNewHash(PasswordMatch match)
{
    return match == PasswordMatch::YesLegacy || match == PasswordMatch::YesOutdated;
}

// A new Argon2id hash with a fresh random salt, at libsodium's interactive
// limits. Empty only when the memory for it cannot be had.
QString hashPassword(const QString& password);

// A hash as earlier versions stored it (PBKDF2-SHA-256), for reading old
// rows and for tests that need one.
QString pbkdf2PasswordHash(const QString& password, const QByteArray& salt, int iterations);

// A hash of any version this program wrote.
bool isPasswordHash(const QString& stored);
// An older archive keeps the password as typed: at most 30 characters and
// without a hash prefix.
bool isLegacyPassword(const QString& stored);

// Compares `typed` with the stored text (a hash or a legacy password). An
// empty typed text, an empty stored text and a malformed hash never match;
// nor does a hash whose stated cost is beyond what this program ever writes,
// so that a tampered row cannot make one check take minutes or gigabytes.
// Safe to call from any thread.
PasswordMatch checkPassword(const QString& stored, const QString& typed);

// The time taken depends on the lengths only, not on where the texts differ.
bool constantTimeEquals(QByteArrayView a, QByteArrayView b);

// PBKDF2 with HMAC-SHA-256 (RFC 8018), to read the rows earlier versions wrote.
QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int length);

} // namespace lock
