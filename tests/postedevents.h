#pragma once

// For checks that something did NOT happen: instead of waiting a while and
// hoping the program had its turn, run the event loop until a call posted
// now has been delivered. Posted events are delivered in the order they were
// posted, so everything the program had queued before (its reactions to the
// input a test gave) has been handled by then.

#include <QMetaObject>
#include <QObject>
#include <QTest>

namespace testsupport {

// True once every event posted before the call has been delivered; false
// only when the event loop did not get there within `timeoutMs`.
[[nodiscard]] inline bool deliverPostedEvents(int timeoutMs = 30000)
{
    QObject marker;
    bool reached = false;
    QMetaObject::invokeMethod(
        &marker, [&reached] { reached = true; }, Qt::QueuedConnection);
    return QTest::qWaitFor([&reached] { return reached; }, timeoutMs);
}

} // namespace testsupport
