#pragma once

#include <QDateTime>

namespace quiral {

// The workstation's clock, and waiting on it.
class Clock {
public:
    virtual ~Clock() = default;
    virtual QDateTime now() const = 0;
    virtual void wait(int milliseconds) = 0;
};

class SystemClock : public Clock {
public:
    QDateTime now() const override;
    // Keeps windows painted while waiting, but takes no input, so nothing re-enters the caller.
    void wait(int milliseconds) override;
};

} // namespace quiral
