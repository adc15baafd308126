#pragma once

#include "lock/passwordhash.h"

#include <QObject>
#include <QString>
#include <QThreadPool>
#include <optional>

namespace lock {

// Checks typed passwords on a thread of its own, so that the window stays
// responsive while a check costs its fraction of a second. The lock asks
// after every key; only the newest text counts: a request made while a check
// runs replaces any that waits, and the answer to a text the user has typed
// past is dropped. When a stored text is to be replaced (wantsNewHash), the
// new hash is made on the same thread.
class PasswordChecker final : public QObject
{
    Q_OBJECT
public:
    explicit PasswordChecker(QObject* parent = nullptr);
    // Waits for a check under way: its answer goes nowhere.
    ~PasswordChecker() override;

    void check(const QString& stored, const QString& typed);
    // No answer comes to the requests made so far (the field was emptied).
    void forget();
    // A check runs or waits.
    bool busy() const { return m_running || m_waiting.has_value(); }

signals:
    // The answer to the newest request: `typed` against `stored`, and the
    // hash to store in place of `stored` when the match asks for one.
    void checked(const QString& stored, const QString& typed, lock::PasswordMatch match,
                 const QString& newHash);

private:
    struct Request
    {
        quint64 serial;
        QString stored;
        QString typed;
    };
    void start(Request request);
    void finished(quint64 serial, const QString& stored, const QString& typed,
                  lock::PasswordMatch match, const QString& newHash);

    QThreadPool m_pool;
    quint64 m_serial = 0;
    bool m_running = false;
    std::optional<Request> m_waiting;
};

} // namespace lock
