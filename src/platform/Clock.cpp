/*
 * Reads the system clock, and waits by splitting a deadline into short turns.
 */
#include "Clock.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

namespace quiral {

QDateTime SystemClock::now() const { return QDateTime::currentDateTime(); }

void SystemClock::wait(int milliseconds) {
    QDeadlineTimer deadline(milliseconds);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
        // Each turn sleeps at most 20 ms, and less near the deadline: with 7 ms left it sleeps 7.
        QThread::msleep(static_cast<unsigned long>(qMin<qint64>(20, deadline.remainingTime())));
    }
}

} // namespace quiral
