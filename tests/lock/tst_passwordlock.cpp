// The lock's decisions without a window: which typed texts open it, what
// read-only access allows, how an old plain-text password or an older hash
// is upgraded, which late answers of a check are ignored, and
// what the special panel's password field stores when it is changed,
// emptied, mistyped or left alone. A test fails if the lock compares with
// an unconfirmed password, if a plain-text password survives an unlock, or
// if the field ever hands the stored hash back.
#include "lock/passwordhash.h"
#include "lock/passwordlock.h"
#include "lock/passwordsetting.h"
#include "platform/testing/scriptedprompter.h"
#include "shared/appstate.h"
#include "store/database.h"
#include "store/query.h"
#include "store/schema.h"
#include "store/settings.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace lock;

namespace {
// The table's way of naming a stored value: "hash:x" is a hash of x,
// "pbkdf2:x" one of the kind earlier versions wrote, any other text is
// stored as it stands (a password from before hashing).
QString storedForm(const QString& written)
{
    // mid(7) drops the "pbkdf2:" prefix: "pbkdf2:abc" becomes an older-form hash of "abc", with a
    // fixed salt and 10000 iterations.
    if (written.startsWith(QLatin1String("pbkdf2:")))
        return pbkdf2PasswordHash(written.mid(7), "0123456789abcdef", 10000);
    // mid(5) drops "hash:". Any other text, including the empty one, is stored unchanged, and
    // empty means no password.
    return written.startsWith(QLatin1String("hash:")) ? hashPassword(written.mid(5)) : written;
}
} // namespace

// The directory, database and settings are made anew in init for every test and dropped in
// cleanup.
class TestPasswordLock final : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<store::Database> m_db;
    std::unique_ptr<store::Settings> m_settings;
    // Hands out queued answers for the prompts and records the texts shown.
    platform::ScriptedPrompter m_prompter;
    shared::AppState m_state;

    // Reads the column straight from the query's current row, not through Settings. Tests can then
    // check that the row and the settings' cached value agree.
    QString stored(const QString& column)
    {
        store::Query q(*m_db);
        q.setSql({"SELECT * FROM CRset63"});
        q.open();
        return q.fieldByName(column).asString();
    }

    // Saves through Settings, then reloads, so m_settings->password() reflects what was written.
    void store(const QString& password, bool lockOnStartup = true, bool readOffered = false)
    {
        store::OptionValues values = m_settings->currentOptions();
        values.password = password;
        values.lockOnStartup = lockOnStartup;
        m_settings->saveOptions(values);
        m_settings->writeReadOnlyOffered(readOffered);
        m_settings->load();
    }

    // What the options tab does when the field asks for the options to be written.
    void saveOptions()
    {
        m_settings->saveOptions(m_settings->currentOptions());
        m_settings->load();
    }

private slots:
    // The prompter and state are reset, so queued answers and the locked flag do not carry over
    // between tests. The archive is built with both folders in the temporary directory, then the
    // settings are loaded from it.
    void init()
    {
        m_prompter = {};
        m_state = {};
        m_dir = std::make_unique<QTemporaryDir>();
        m_db = std::make_unique<store::Database>();
        m_db->create(m_dir->filePath("coarc.abs"));
        m_settings = std::make_unique<store::Settings>(*m_db);
        store::Query general(*m_db);
        store::ArchiveEnvironment env;
        env.archiveFolder = m_dir->path();
        env.programFolder = m_dir->path();
        store::ArchiveBuilder(*m_db, general, m_settings->query(), env).build();
        m_settings->load();
    }
    // Reverse order of creation: Settings uses the database, and the database file lives in the
    // directory.
    void cleanup()
    {
        m_settings.reset();
        m_db.reset();
        m_dir.reset();
    }

    void unlock_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("opens");
        QTest::newRow("right") << "hash:Secret9"
                               << "Secret9" << true;
        QTest::newRow("wrong") << "hash:Secret9"
                               << "Secret8" << false;
        QTest::newRow("other letter case") << "hash:Secret9"
                                           << "SECRET9" << false;
        QTest::newRow("a character before it") << "hash:Secret9"
                                               << "xSecret9" << false;
        QTest::newRow("empty") << "hash:Secret9"
                               << "" << false;
        // Typing the prefix of the stored hash text must not open the lock.
        QTest::newRow("the hash itself") << "hash:Secret9"
                                         << "$pbkdf2-sha256$" << false;
        QTest::newRow("plain text, right") << "Secret9"
                                           << "Secret9" << true;
        QTest::newRow("plain text, wrong") << "Secret9"
                                           << "secret9" << false;
        QTest::newRow("older hash, right") << "pbkdf2:Secret9"
                                           << "Secret9" << true;
        QTest::newRow("older hash, wrong") << "pbkdf2:Secret9"
                                           << "Secret8" << false;
    }
    void unlock()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(bool, opens);
        store(storedForm(stored));
        const QString before = this->stored("psw");
        PasswordLock lock(*m_settings, m_state);
        // A password is stored and store() defaulted lockOnStartup to true, so the lock must
        // engage when the window appears.
        QVERIFY(locksAtAppearance(*m_settings));
        QVERIFY(lock.lock());
        QVERIFY(m_state.programLocked);
        // The field is checked after every key: no shorter text opens it.
        for (int length = 1; length < typed.size(); ++length)
            QVERIFY2(!lock.tryUnlock(typed.left(length)), qPrintable(typed.left(length)));
        QCOMPARE(lock.tryUnlock(typed), opens);
        QCOMPARE(lock.isLocked(), !opens);
        QCOMPARE(m_state.programLocked, !opens);
        QVERIFY(!lock.isReadOnly());

        // A failed attempt leaves the row exactly as it was.
        const QString after = this->stored("psw");
        if (!opens) {
            QCOMPARE(after, before);
            return;
        }
        // Whatever was stored, the row now holds a current hash of the password.
        QVERIFY(after.startsWith("$argon2id$"));
        QVERIFY(!after.contains(typed));
        QCOMPARE(checkPassword(after, typed), PasswordMatch::Yes);
        QCOMPARE(m_settings->password(), after);
        // When the stored value already gave Yes, it was current and is kept, not replaced by a
        // fresh salt.
        if (checkPassword(before, typed) == PasswordMatch::Yes)
            QCOMPARE(after, before); // an up-to-date hash is not rewritten
        // And the lock keeps working with it.
        QVERIFY(lock.lock());
        QVERIFY(lock.tryUnlock(typed));
    }

    // A password kept as typed is hashed without waiting for an unlock; a
    // hash of any kind is left alone.
    void plainPasswordIsHashedAtOnce_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<bool>("hashed");
        QTest::newRow("plain text") << "Secret9" << true;
        QTest::newRow("hash") << "hash:Secret9" << false;
        QTest::newRow("older hash") << "pbkdf2:Secret9" << false;
        QTest::newRow("none") << "" << false;
    }
    void plainPasswordIsHashedAtOnce()
    {
        QFETCH(QString, stored);
        QFETCH(bool, hashed);
        store(storedForm(stored));
        const QString before = this->stored("psw");
        PasswordLock lock(*m_settings, m_state);
        // The second call must return false, because nothing plain is left to hash.
        QCOMPARE(lock.hashPlainPassword(), hashed);
        QVERIFY(!lock.hashPlainPassword());
        const QString after = this->stored("psw");
        QCOMPARE(m_settings->password(), after);
        if (!hashed) {
            QCOMPARE(after, before);
            return;
        }
        QVERIFY(after.startsWith("$argon2id$"));
        QVERIFY(!after.contains(stored));
        QVERIFY(lock.lock());
        QVERIFY(lock.tryUnlock(stored));
    }

    // The window checks on another thread: an answer about a stored text
    // that has changed since, or one that comes when the lock is down, opens
    // nothing and writes nothing.
    void lateAnswersAreIgnored()
    {
        store(storedForm("hash:old"));
        const QString old = this->stored("psw");
        PasswordLock lock(*m_settings, m_state);
        // The first three arguments are the stored text the check used, its answer and a
        // replacement hash. Before lock() any answer is refused.
        QVERIFY(!lock.accept(old, PasswordMatch::Yes, {})); // not locked
        QVERIFY(lock.lock());
        QCOMPARE(lock.stored(), old);
        store(storedForm("hash:new"));
        // The answer is about the old stored text, and the row has changed since, so it is
        // ignored.
        QVERIFY(!lock.accept(old, PasswordMatch::Yes, {}));
        QVERIFY(!lock.accept(lock.stored(), PasswordMatch::No, {}));
        QVERIFY(lock.isLocked());
        const QString current = lock.stored();
        const QString replacement = hashPassword("new");
        // Even a match with a replacement writes nothing when it refers to stale stored text.
        QVERIFY(!lock.accept(old, PasswordMatch::YesOutdated, replacement));
        QCOMPARE(this->stored("psw"), current);
        // A match about the current text opens the lock and stores the replacement hash.
        QVERIFY(lock.accept(current, PasswordMatch::YesOutdated, replacement));
        QVERIFY(!lock.isLocked());
        QCOMPARE(this->stored("psw"), replacement);
    }

    void noPasswordNeverLocks_data()
    {
        QTest::addColumn<bool>("lockOnStartup");
        QTest::newRow("lock on startup") << true;
        QTest::newRow("no lock on startup") << false;
    }
    // Without a password, locking, unlocking and read-only access are all refused, whatever the
    // startup option says.
    void noPasswordNeverLocks()
    {
        QFETCH(bool, lockOnStartup);
        store(QString(), lockOnStartup);
        PasswordLock lock(*m_settings, m_state);
        QVERIFY(!locksAtAppearance(*m_settings));
        QVERIFY(!lock.lock());
        QVERIFY(!m_state.programLocked);
        QVERIFY(!lock.tryUnlock(""));
        QVERIFY(!lock.enterReadOnly());
    }

    void lockAtAppearanceNeedsTheOption()
    {
        // lockOnStartup is false, so the lock does not engage when the window appears.
        store(hashPassword("pw"), false);
        QVERIFY(!locksAtAppearance(*m_settings));
        // "Lock" itself still locks.
        PasswordLock lock(*m_settings, m_state);
        QVERIFY(lock.lock());
    }

    void readOnly_data()
    {
        QTest::addColumn<bool>("offered");
        QTest::newRow("offered") << true;
        QTest::newRow("not offered") << false;
    }
    void readOnly()
    {
        QFETCH(bool, offered);
        store(hashPassword("pw"), true, offered);
        PasswordLock lock(*m_settings, m_state);
        QCOMPARE(lock.readOnlyOffered(), offered);
        // Read-only access is only an option from the locked state.
        QVERIFY(!lock.enterReadOnly()); // not locked yet
        QVERIFY(lock.lock());
        QCOMPARE(lock.enterReadOnly(), offered);
        QCOMPARE(lock.isReadOnly(), offered);
        QCOMPARE(lock.isLocked(), !offered);
        if (!offered)
            return;
        // Read-only lasts through a new lock until the password is typed.
        QVERIFY(lock.lock());
        QVERIFY(lock.isReadOnly());
        QVERIFY(!lock.tryUnlock("px"));
        QVERIFY(lock.isReadOnly());
        QVERIFY(lock.tryUnlock("pw"));
        QVERIFY(!lock.isReadOnly());
        QVERIFY(!lock.isLocked());
    }

    void unconfirmedPasswordNeverOpens()
    {
        store(hashPassword("old"));
        PasswordSetting field(*m_settings, m_prompter);
        field.reset();
        // edit returns false here, so no save is asked for. The new text stays pending, and the
        // lock must still compare with the old password.
        QVERIFY(!field.edit("new"));
        QVERIFY(field.pending());
        PasswordLock lock(*m_settings, m_state);
        QVERIFY(lock.lock());
        QVERIFY(!lock.tryUnlock("new"));
        QVERIFY(lock.tryUnlock("old"));
    }

    // Columns: edits are the texts in the field after each key. retyped is the answer queued for
    // the confirmation prompt, and none means the prompt is cancelled. told lists the texts shown,
    // in order.
    void passwordField_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QStringList>("edits");
        QTest::addColumn<std::optional<QString>>("retyped");
        QTest::addColumn<QString>("opensWith"); // empty: no password afterwards
        QTest::addColumn<QStringList>("told");
        const QString confirmed = "New password CONFIRMED!";
        const QString restored = "New password NOT confirmed!\rThe old password was restored!";
        const QString none = "New password NOT confirmed!\rNO password set!";
        const QString retype = "Retype new password";
        QTest::newRow("untouched")
            << "hash:old" << QStringList{} << std::optional<QString>() << "old" << QStringList{};
        QTest::newRow("untouched, no password")
            << "" << QStringList{} << std::optional<QString>() << "" << QStringList{};
        QTest::newRow("untouched, plain text kept for the lock")
            << "old" << QStringList{} << std::optional<QString>() << "old" << QStringList{};
        QTest::newRow("changed") << "hash:old" << QStringList{"n", "ne", "new"}
                                 << std::optional<QString>("new") << "new"
                                 << QStringList{retype, confirmed};
        QTest::newRow("set, none before")
            << "" << QStringList{"pa\"ss"} << std::optional<QString>("pa\"ss") << "pa\"ss"
            << QStringList{retype, confirmed};
        QTest::newRow("mistyped, old restored")
            << "hash:old" << QStringList{"new"} << std::optional<QString>("nex") << "old"
            << QStringList{retype, restored};
        QTest::newRow("retype cancelled, old restored")
            << "hash:old" << QStringList{"new"} << std::optional<QString>() << "old"
            << QStringList{retype, restored};
        QTest::newRow("mistyped, none before")
            << "" << QStringList{"abc"} << std::optional<QString>("abd") << ""
            << QStringList{retype, none};
        // Emptying the field removes the password at once, with no prompt.
        QTest::newRow("emptied") << "hash:old" << QStringList{""} << std::optional<QString>() << ""
                                 << QStringList{};
        QTest::newRow("typed, then emptied") << "hash:old" << QStringList{"n", ""}
                                             << std::optional<QString>() << "" << QStringList{};
        QTest::newRow("emptied, then a new one")
            << "hash:old" << QStringList{"", "new"} << std::optional<QString>("new") << "new"
            << QStringList{retype, confirmed};
        // The old password was already removed by emptying, so a mistyped confirmation leaves no
        // password.
        QTest::newRow("emptied, then one mistyped")
            << "hash:old" << QStringList{"", "new"} << std::optional<QString>("old") << ""
            << QStringList{retype, none};
    }
    void passwordField()
    {
        QFETCH(QString, stored);
        QFETCH(QStringList, edits);
        QFETCH(std::optional<QString>, retyped);
        QFETCH(QString, opensWith);
        QFETCH(QStringList, told);
        store(storedForm(stored));
        PasswordSetting field(*m_settings, m_prompter);
        field.reset();
        // A stored password shows as the placeholder, never as its text. With none stored the
        // field is empty.
        QCOMPARE(field.placeholderShown(), !stored.isEmpty());
        QCOMPARE(field.fieldText(), stored.isEmpty() ? QString() : PasswordSetting::placeholder());
        for (const QString& text : edits) {
            // edit returns true only for a text that empties the field. The caller then saves at
            // once.
            if (field.edit(text)) {
                QVERIFY(text.isEmpty());
                saveOptions(); // removed at once, without a question
                QCOMPARE(this->stored("psw"), QString());
            }
            QCOMPARE(field.fieldText(), text);
            QCOMPARE(field.pending(), !text.isEmpty());
        }
        // Queued even when no prompt comes. close returns true when the options should be written.
        m_prompter.texts.enqueue(retyped);
        if (field.close())
            saveOptions();
        QCOMPARE(m_prompter.shownTexts(), told);

        const QString after = this->stored("psw");
        QCOMPARE(m_settings->password(), after);
        QVERIFY(!field.pending());
        if (opensWith.isEmpty()) {
            QCOMPARE(after, QString());
            QCOMPARE(field.fieldText(), QString());
        } else {
            // Any match counts, so plain text left untouched passes as YesLegacy.
            QVERIFY(checkPassword(after, opensWith) != PasswordMatch::No);
            // Only the placeholder shows, never the stored text.
            QCOMPARE(field.fieldText(), PasswordSetting::placeholder());
        }
        // A password set through the field must be stored as a hash.
        if (!edits.isEmpty() && !opensWith.isEmpty() && edits.last() == opensWith)
            QVERIFY(isPasswordHash(after));
    }
};

QTEST_GUILESS_MAIN(TestPasswordLock)
#include "tst_passwordlock.moc"
