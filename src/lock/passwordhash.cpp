/*
 * Stores and checks the lock's password. New hashes are libsodium Argon2id strings, while
 * PBKDF2-SHA-256 strings and plain legacy texts are still accepted and reported as outdated or
 * legacy so that the caller rehashes. checkPassword chooses by the stored text's shape: legacy
 * texts are compared in constant time, Argon2id strings are verified after their stated cost is
 * bounded, and PBKDF2 strings are parsed, derived again with the stored salt and iteration count,
 * then compared. Each path into libsodium first passes sodiumReady, which initialises the library
 * once.
 */
#include "lock/passwordhash.h"

#include <QList>
#include <sodium.h>

namespace lock {

namespace {

const QString argonPrefix = QStringLiteral("$argon2id$");
const QString pbkdf2Prefix = QStringLiteral("$pbkdf2-sha256$");
constexpr int keyLength = 32;
// Stored costs above these would let a tampered archive freeze the window.
constexpr int maxIterations = 1'000'000;
// The Argon2id bounds are libsodium's sensitive limits; memory is kept in KiB because the text's
// m= states KiB, as in m=65536 for 64 MB.
constexpr qint64 maxArgonKiB = qint64(crypto_pwhash_MEMLIMIT_SENSITIVE / 1024);
constexpr qint64 maxArgonPasses = qint64(crypto_pwhash_OPSLIMIT_SENSITIVE);

bool sodiumReady()
{
    // Picks the fastest implementations and seeds the random source; safe to
    // call from several threads, and once is enough.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

struct ParsedHash
{
    int iterations = 0;
    QByteArray salt;
    QByteArray key;
};

bool parsePbkdf2(const QString& stored, ParsedHash& out)
{
    if (!stored.startsWith(pbkdf2Prefix))
        return false;
    // The text after the prefix must split into exactly iterations, salt and key; an extra or
    // missing '$' fails the size check.
    const QList<QStringView> parts = QStringView(stored).mid(pbkdf2Prefix.size()).split(u'$');
    if (parts.size() != 3)
        return false;
    bool ok = false;
    out.iterations = parts[0].toInt(&ok);
    // Iterations outside 1..maxIterations reject the row before any hashing is done.
    if (!ok || out.iterations < 1 || out.iterations > maxIterations)
        return false;
    const auto decode = [](QStringView text, QByteArray& into) {
        auto result = QByteArray::fromBase64Encoding(text.toLatin1(),
                                                     QByteArray::AbortOnBase64DecodingErrors);
        into = *result;
        // An empty salt or key counts as malformed, just like a base64 error.
        return bool(result) && !into.isEmpty();
    };
    // Bounded so that a tampered row cannot make one check take long.
    return decode(parts[1], out.salt) && decode(parts[2], out.key) && out.salt.size() <= 64 &&
           out.key.size() <= 64;
}

// The memory (KiB) and passes an Argon2id text states, when both are within
// what a check may cost.
bool argonCostBounded(const QString& stored)
{
    // $argon2id$v=19$m=65536,t=2,p=1$...
    const QList<QStringView> parts = QStringView(stored).split(u'$');
    // The leading '$' yields an empty first part, so the header's example gives six parts: '',
    // 'argon2id', 'v=19', 'm=65536,t=2,p=1', salt, hash; parts[3] holds the costs.
    if (parts.size() != 6)
        return false;
    qint64 memory = -1;
    qint64 passes = -1;
    for (QStringView item : parts[3].split(u',')) {
        bool ok = false;
        // Every item needs a number after its two-character key: 'p=1' reads 1 and is then
        // ignored, while 'm=abc' rejects the whole text.
        const qint64 value = item.mid(2).toLongLong(&ok);
        if (!ok)
            return false;
        if (item.startsWith(u"m="))
            memory = value;
        else if (item.startsWith(u"t="))
            passes = value;
    }
    // A text with no m= or no t= keeps -1 there and fails.
    return memory > 0 && memory <= maxArgonKiB && passes > 0 && passes <= maxArgonPasses;
}

PasswordMatch checkArgon(const QString& stored, const QString& typed)
{
    const QByteArray text = stored.toLatin1();
    // The text plus its terminating zero must fit libsodium's string size; too long, too costly or
    // libsodium not ready all mean no match.
    if (text.size() >= crypto_pwhash_STRBYTES || !argonCostBounded(stored) || !sodiumReady())
        return PasswordMatch::No;
    const QByteArray password = typed.toUtf8();
    if (crypto_pwhash_str_verify(text.constData(), password.constData(),
                                 static_cast<unsigned long long>(password.size())) != 0)
        return PasswordMatch::No;
    // A hash made at lower limits than today's is made again.
    return crypto_pwhash_str_needs_rehash(text.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE) == 0
               ? PasswordMatch::Yes
               : PasswordMatch::YesOutdated;
}

} // namespace

QByteArray pbkdf2Sha256(QByteArrayView password, QByteArrayView salt, int iterations, int length)
{
    if (!sodiumReady())
        return {};
    // The key's pads are computed once: PBKDF2 runs the HMAC thousands of
    // times with the same key.
    crypto_auth_hmacsha256_state keyed;
    // The state keyed with the password is copied inside hmac for each call, so the password is
    // absorbed only once.
    crypto_auth_hmacsha256_init(&keyed, reinterpret_cast<const unsigned char*>(password.data()),
                                size_t(password.size()));
    const auto hmac = [&keyed](QByteArrayView message, unsigned char* out) {
        crypto_auth_hmacsha256_state state = keyed;
        crypto_auth_hmacsha256_update(
            &state, reinterpret_cast<const unsigned char*>(message.data()), size_t(message.size()));
        crypto_auth_hmacsha256_final(&state, out);
    };
    QByteArray derived;
    unsigned char u[crypto_auth_hmacsha256_BYTES];
    unsigned char t[crypto_auth_hmacsha256_BYTES];
    // Each block yields 32 bytes: a length of 32 runs one block, a length of 40 runs two and is
    // truncated to 40.
    for (quint32 block = 1; derived.size() < length; ++block) {
        QByteArray first = salt.toByteArray();
        // The block index follows the salt big-endian: block 1 appends the bytes 0, 0, 0, 1.
        first.append(char(block >> 24)).append(char(block >> 16));
        first.append(char(block >> 8)).append(char(block));
        hmac(first, u);
        std::copy(std::begin(u), std::end(u), std::begin(t));
        // t starts as U1 = HMAC(salt, index), and each further U = HMAC(previous U) is XORed into
        // it; with 1 iteration t is U1 alone.
        for (int i = 1; i < iterations; ++i) {
            hmac(QByteArrayView(reinterpret_cast<const char*>(u), sizeof u), u);
            for (size_t j = 0; j < sizeof t; ++j)
                t[j] ^= u[j];
        }
        derived.append(reinterpret_cast<const char*>(t), sizeof t);
    }
    sodium_memzero(u, sizeof u);
    sodium_memzero(&keyed, sizeof keyed);
    derived.truncate(length);
    return derived;
}

bool constantTimeEquals(QByteArrayView a, QByteArrayView b)
{
    if (a.size() != b.size())
        return false;
    // Differences are ORed into one byte with no early exit, so every byte pair is visited; only
    // unequal lengths return early.
    unsigned char diff = 0;
    for (qsizetype i = 0; i < a.size(); ++i)
        diff |= static_cast<unsigned char>(a[i] ^ b[i]);
    return diff == 0;
}

QString pbkdf2PasswordHash(const QString& password, const QByteArray& salt, int iterations)
{
    const QByteArray key = pbkdf2Sha256(password.toUtf8(), salt, iterations, keyLength);
    // Produces the layout parsePbkdf2 reads back, with standard base64 for salt and key.
    return pbkdf2Prefix + QString::number(iterations) + u'$' +
           QString::fromLatin1(salt.toBase64()) + u'$' + QString::fromLatin1(key.toBase64());
}

QString hashPassword(const QString& password)
{
    if (!sodiumReady())
        return QString();
    const QByteArray typed = password.toUtf8();
    // crypto_pwhash_str writes a zero-terminated text into this buffer, which fromLatin1 reads up
    // to the zero.
    char out[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(out, typed.constData(), static_cast<unsigned long long>(typed.size()),
                          crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return QString();
    return QString::fromLatin1(out);
}

bool isPasswordHash(const QString& stored)
{
    return stored.startsWith(argonPrefix) || stored.startsWith(pbkdf2Prefix);
}

bool isLegacyPassword(const QString& stored)
{
    // An empty text is neither legacy nor a hash; checkPassword then sends it to parsePbkdf2,
    // which rejects it.
    return !stored.isEmpty() && stored.size() <= legacyPasswordLength && !isPasswordHash(stored);
}

PasswordMatch checkPassword(const QString& stored, const QString& typed)
{
    if (typed.isEmpty())
        return PasswordMatch::No;
    if (isLegacyPassword(stored))
        return constantTimeEquals(stored.toUtf8(), typed.toUtf8()) ? PasswordMatch::YesLegacy
                                                                   : PasswordMatch::No;
    if (stored.startsWith(argonPrefix))
        return checkArgon(stored, typed);
    ParsedHash parsed;
    if (!parsePbkdf2(stored, parsed))
        return PasswordMatch::No;
    const QByteArray key =
        pbkdf2Sha256(typed.toUtf8(), parsed.salt, parsed.iterations, int(parsed.key.size()));
    // A PBKDF2 match is YesOutdated, so the caller replaces it with an Argon2id hash.
    return constantTimeEquals(key, parsed.key) ? PasswordMatch::YesOutdated : PasswordMatch::No;
}

} // namespace lock
