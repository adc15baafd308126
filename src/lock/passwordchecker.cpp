#include "lock/passwordchecker.h"

namespace lock {

PasswordChecker::PasswordChecker(QObject* parent) : QObject(parent)
{
    // One check at a time: each takes 64 MB, and only the newest matters.
    m_pool.setMaxThreadCount(1);
}

PasswordChecker::~PasswordChecker()
{
    m_pool.waitForDone();
}

void PasswordChecker::check(const QString& stored, const QString& typed)
{
    Request request{++m_serial, stored, typed};
    if (m_running)
        m_waiting = std::move(request);
    else
        start(std::move(request));
}

void PasswordChecker::forget()
{
    ++m_serial;
    m_waiting.reset();
}

void PasswordChecker::start(Request request)
{
    m_running = true;
    m_pool.start([this, request = std::move(request)] {
        const PasswordMatch match = checkPassword(request.stored, request.typed);
        const QString newHash = wantsNewHash(match) ? hashPassword(request.typed) : QString();
        // Back on the checker's thread. The destructor waits for this job, so
        // the checker is still there to receive it.
        QMetaObject::invokeMethod(
            this,
            [this, serial = request.serial, stored = request.stored, typed = request.typed, match,
             newHash] { finished(serial, stored, typed, match, newHash); },
            Qt::QueuedConnection);
    });
}

void PasswordChecker::finished(quint64 serial, const QString& stored, const QString& typed,
                               PasswordMatch match, const QString& newHash)
{
    m_running = false;
    if (m_waiting) {
        Request next = std::move(*m_waiting);
        m_waiting.reset();
        start(std::move(next));
    }
    if (serial == m_serial)
        emit checked(stored, typed, match, newHash);
}

} // namespace lock
