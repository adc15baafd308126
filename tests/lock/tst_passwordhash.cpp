// The password kept in the settings row: the older derivation against
// published vectors, the stored format, which texts match, the upgrade of a
// password stored before hashing or with an older hash, and the cost of one
// check.
#include "lock/passwordhash.h"

#include <QtTest>
#include <ctime>
#include <sodium.h>

using namespace lock;

// Lets PasswordMatch serve as a column type in addColumn and QFETCH.
Q_DECLARE_METATYPE(lock::PasswordMatch)

class TestPasswordHash : public QObject
{
    Q_OBJECT
private slots:
    // QtTest runs each slot once for every row of the _data slot with the same name.
    void derivesPublishedVectors_data();
    void derivesPublishedVectors();
    void storedFormat();
    void check_data();
    void check();
    void comparesInConstantTimeShape_data();
    void comparesInConstantTimeShape();
    void oneCheckKeepsTypingFluid();
};

void TestPasswordHash::derivesPublishedVectors_data()
{
    QTest::addColumn<QByteArray>("password");
    QTest::addColumn<QByteArray>("salt");
    QTest::addColumn<int>("iterations");
    QTest::addColumn<QByteArray>("hex");
    // RFC 7914, section 11: two blocks of output, so the block counter counts.
    QTest::newRow("one iteration") << QByteArray("passwd") << QByteArray("salt") << 1
                                   << QByteArray("55ac046e56e3089fec1691c22544b605f94185216dde04"
                                                 "65e68b9d57c20dacbc49ca9cccf179b645991664b39d77"
                                                 "ef317c71b845b1e30bd509112041d3a19783");
    // A high iteration count, so the loop over iterations is exercised, not only the first round.
    QTest::newRow("80000 iterations") << QByteArray("Password") << QByteArray("NaCl") << 80000
                                      << QByteArray("4ddcd8f60b98be21830cee5ef22701f9641a4418d04c"
                                                    "0414aeff08876b34ab56a1d425a1225833549adb841b"
                                                    "51c9b3176a272bdebba1d078478f62b397f33c8d");
    // A key longer than the hash block is hashed first.
    QTest::newRow("long key") << QByteArray(100, 'k') << QByteArray("salt") << 2
                              << QByteArray("2c1357648009149f57e4d5544c3435bbca87a6b231300fa3abb2"
                                            "a89b50f56ec3");
}

// The output length is taken from the expected bytes, so a 64-byte vector asks for two output
// blocks. Comparing hex strings gives a readable difference on failure.
void TestPasswordHash::derivesPublishedVectors()
{
    QFETCH(QByteArray, password);
    QFETCH(QByteArray, salt);
    QFETCH(int, iterations);
    QFETCH(QByteArray, hex);
    const QByteArray expected = QByteArray::fromHex(hex);
    QCOMPARE(pbkdf2Sha256(password, salt, iterations, int(expected.size())).toHex(),
             expected.toHex());
}

void TestPasswordHash::storedFormat()
{
    const QString first = hashPassword(QStringLiteral("Secret9"));
    const QString second = hashPassword(QStringLiteral("Secret9"));
    // $argon2id$v=19$m=65536,t=2,p=1$<salt>$<hash>
    const QStringList parts = first.split(u'$');
    QCOMPARE(parts.size(), 6);
    QCOMPARE(parts[1], QStringLiteral("argon2id"));
    QCOMPARE(parts[2], QStringLiteral("v=19"));
    const QRegularExpressionMatch cost =
        QRegularExpression(QStringLiteral("^m=(\\d+),t=(\\d+),p=1$")).match(parts[3]);
    QVERIFY2(cost.hasMatch(), qPrintable(parts[3]));
    // At least the library's interactive limits.
    QVERIFY(cost.captured(1).toLongLong() * 1024 >= qint64(crypto_pwhash_MEMLIMIT_INTERACTIVE));
    QVERIFY(cost.captured(2).toLongLong() >= qint64(crypto_pwhash_OPSLIMIT_INTERACTIVE));
    QVERIFY(!first.contains(QStringLiteral("Secret9")));
    // A fresh salt each time: equal passwords do not show as equal rows.
    QVERIFY(first != second);
    QVERIFY(isPasswordHash(first));
    QVERIFY(!isLegacyPassword(first));
    // The older form, still read.
    const QString older = pbkdf2PasswordHash(QStringLiteral("x"), "0123456789abcdef", 3);
    QCOMPARE(older, pbkdf2PasswordHash(QStringLiteral("x"), "0123456789abcdef", 3));
    QVERIFY(older.startsWith(QStringLiteral("$pbkdf2-sha256$3$")));
    QVERIFY(isPasswordHash(older));
    QVERIFY(!isLegacyPassword(older));
}

void TestPasswordHash::check_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<PasswordMatch>("expected");
    // Hashed once and shared by several rows. The tampered rows below are edits of this text.
    const QString argon = hashPassword(QStringLiteral("Secret9"));
    QTest::newRow("Argon2id, right") << argon << "Secret9" << PasswordMatch::Yes;
    QTest::newRow("Argon2id, wrong") << argon << "Secret8" << PasswordMatch::No;
    QTest::newRow("Argon2id, prefix typed") << argon << "Secret" << PasswordMatch::No;
    QTest::newRow("Argon2id, empty typed") << argon << "" << PasswordMatch::No;
    // Typing the stored hash text must not count as typing the password.
    QTest::newRow("Argon2id typed as password") << argon << argon << PasswordMatch::No;
    QTest::newRow("Argon2id, non-Latin letters")
        << hashPassword(QStringLiteral("città€")) << "città€" << PasswordMatch::Yes;
    // A hash made below today's limits opens the lock and is made again.
    char cheap[crypto_pwhash_STRBYTES];
    // The length 7 is the byte count of "Secret9". A return of 0 means the library built the
    // encoded string at its minimum limits.
    QVERIFY(crypto_pwhash_str(cheap, "Secret9", 7, crypto_pwhash_OPSLIMIT_MIN,
                              crypto_pwhash_MEMLIMIT_MIN) == 0);
    QTest::newRow("Argon2id below today's limits")
        << QString::fromLatin1(cheap) << "Secret9" << PasswordMatch::YesOutdated;
    // A tampered row may not ask for gigabytes or minutes.
    QString costly = argon;
    // Claims 4194304 KiB, that is 4 GiB. The expected answer is No, not a match after a long wait.
    costly.replace(QRegularExpression(QStringLiteral("m=\\d+")), QStringLiteral("m=4194304"));
    QTest::newRow("Argon2id stating 4 GB") << costly << "Secret9" << PasswordMatch::No;
    QString slow = argon;
    slow.replace(QRegularExpression(QStringLiteral("t=\\d+")), QStringLiteral("t=100000"));
    QTest::newRow("Argon2id stating 100000 passes") << slow << "Secret9" << PasswordMatch::No;
    // Dropping the last 5 characters shortens the encoded hash, which must then match nothing.
    QTest::newRow("Argon2id cut short")
        << argon.left(argon.size() - 5) << "Secret9" << PasswordMatch::No;

    // Older-form hashes built with 50 iterations. Every match against them is YesOutdated, so the
    // caller re-hashes.
    const QString hash = pbkdf2PasswordHash(QStringLiteral("Secret9"), "0123456789abcdef", 50);
    const QString accented = pbkdf2PasswordHash(QStringLiteral("città€"), "fedcba9876543210", 50);
    QTest::newRow("hash, right") << hash << "Secret9" << PasswordMatch::YesOutdated;
    QTest::newRow("hash, wrong") << hash << "Secret8" << PasswordMatch::No;
    QTest::newRow("hash, other case") << hash << "secret9" << PasswordMatch::No;
    QTest::newRow("hash, prefix typed") << hash << "Secret" << PasswordMatch::No;
    QTest::newRow("hash, empty typed") << hash << "" << PasswordMatch::No;
    QTest::newRow("hash typed as password") << hash << hash << PasswordMatch::No;
    QTest::newRow("non-Latin letters") << accented << "città€" << PasswordMatch::YesOutdated;
    // An empty stored value matches nothing, not even empty typed text.
    QTest::newRow("no password") << ""
                                 << "" << PasswordMatch::No;
    QTest::newRow("no password, typed") << ""
                                        << "x" << PasswordMatch::No;
    // Text without a hash prefix is compared as typed and case-sensitively, and a match reports
    // YesLegacy.
    QTest::newRow("legacy, right") << "Secret9"
                                   << "Secret9" << PasswordMatch::YesLegacy;
    QTest::newRow("legacy, wrong") << "Secret9"
                                   << "Secret" << PasswordMatch::No;
    QTest::newRow("legacy, other case") << "Secret9"
                                        << "SECRET9" << PasswordMatch::No;
    // Together these two rows fix the length limit for plain text: 30 characters still counts as a
    // stored password, 31 does not.
    QTest::newRow("legacy, 30 characters")
        << QString(30, u'a') << QString(30, u'a') << PasswordMatch::YesLegacy;
    QTest::newRow("31 characters, no prefix")
        << QString(31, u'a') << QString(31, u'a') << PasswordMatch::No;
    QTest::newRow("bad base64") << "$pbkdf2-sha256$50$@@@$AAAA"
                                << "x" << PasswordMatch::No;
    // Rewrites only the iteration field, keeping salt and key. With 51 the same key no longer
    // comes out. 0 and 2000000000 must be refused outright.
    const auto withIterations = [&hash](const char* count) {
        return QString(hash).replace(QStringLiteral("$50$"), u'$' + QLatin1String(count) + u'$');
    };
    QTest::newRow("same hash, 51 iterations")
        << withIterations("51") << "Secret9" << PasswordMatch::No;
    QTest::newRow("zero iterations") << withIterations("0") << "Secret9" << PasswordMatch::No;
    QTest::newRow("huge iterations")
        << withIterations("2000000000") << "Secret9" << PasswordMatch::No;
    // A salt field but no key field after it.
    QTest::newRow("missing key") << "$pbkdf2-sha256$50$MDEyMw=="
                                 << "x" << PasswordMatch::No;
    QTest::newRow("prefix alone") << "$pbkdf2-sha256$"
                                  << "$pbkdf2-sha256$" << PasswordMatch::No;
    QTest::newRow("Argon2id prefix alone") << "$argon2id$"
                                           << "$argon2id$" << PasswordMatch::No;
}

void TestPasswordHash::check()
{
    QFETCH(QString, stored);
    QFETCH(QString, typed);
    QFETCH(PasswordMatch, expected);
    QCOMPARE(checkPassword(stored, typed), expected);
}

// Mismatches at the first and at the last byte, and a length difference, must all give false. Two
// empty arrays are equal.
void TestPasswordHash::comparesInConstantTimeShape_data()
{
    QTest::addColumn<QByteArray>("a");
    QTest::addColumn<QByteArray>("b");
    QTest::addColumn<bool>("equal");
    QTest::newRow("same") << QByteArray("abc") << QByteArray("abc") << true;
    QTest::newRow("both empty") << QByteArray() << QByteArray() << true;
    QTest::newRow("first byte") << QByteArray("xbc") << QByteArray("abc") << false;
    QTest::newRow("last byte") << QByteArray("abx") << QByteArray("abc") << false;
    QTest::newRow("longer") << QByteArray("abcd") << QByteArray("abc") << false;
}

void TestPasswordHash::comparesInConstantTimeShape()
{
    QFETCH(QByteArray, a);
    QFETCH(QByteArray, b);
    QFETCH(bool, equal);
    QCOMPARE(constantTimeEquals(a, b), equal);
}

// The lock checks after every key, off the window's thread; the answer
// still has to come before the next key would. The processor time of the
// best of a few runs is taken, as other work on the machine only ever adds
// to it. (bench_lock measures it properly.)
void TestPasswordHash::oneCheckKeepsTypingFluid()
{
    // std::clock counts processor time, not wall time. Keeping the smallest of three runs discards
    // time lost to other load.
    const QString stored = hashPassword(QStringLiteral("Secret9"));
    std::clock_t best = std::numeric_limits<std::clock_t>::max();
    for (int i = 0; i < 3; ++i) {
        const std::clock_t start = std::clock();
        QCOMPARE(checkPassword(stored, QStringLiteral("Secret9")), PasswordMatch::Yes);
        best = std::min(best, std::clock() - start);
    }
    // Ticks to milliseconds: for example 120000 ticks at 1000000 per second give 120 ms.
    const double ms = 1000.0 * double(best) / CLOCKS_PER_SEC;
    qInfo("one check: %.1f ms of processor time", ms);
    QVERIFY2(ms < 500, "a check must cost well under half a second");
}

// No GUI is needed, so a core application object is enough.
QTEST_GUILESS_MAIN(TestPasswordHash)
#include "tst_passwordhash.moc"
