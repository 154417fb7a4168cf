#pragma once

#include "platform/Clock.h"

#include <vector>

namespace quiral::test {

// A clock that stands still until told, and whose waits return at once.
class FakeClock : public Clock {
public:
    explicit FakeClock(QDateTime now = QDateTime(QDate(2026, 3, 10), QTime(14, 30))) : now_(now) {}

    QDateTime now() const override { return now_; }
    void wait(int milliseconds) override {
        waits_.push_back(milliseconds);
        now_ = now_.addMSecs(milliseconds);
    }

    void set(const QDateTime& now) { now_ = now; }
    const std::vector<int>& waits() const { return waits_; }

private:
    QDateTime now_;
    std::vector<int> waits_;
};

} // namespace quiral::test
