#pragma once

#include <chrono>

struct sqlite3;

namespace quiral::db {

// While it lives, interrupts a statement of the connection that runs past the deadline. SQLite
// calls it back every few thousand steps of its machine, so the clock is read rarely; without a
// deadline nothing is installed at all.
class CommandDeadline {
public:
    // seconds: 0 sets no deadline.
    CommandDeadline(sqlite3* db, int seconds);
    ~CommandDeadline();
    CommandDeadline(const CommandDeadline&) = delete;
    CommandDeadline& operator=(const CommandDeadline&) = delete;

    // Whether a statement was interrupted for running past it.
    bool expired() const { return expired_; }

private:
    static int check(void* self);

    sqlite3* db_;
    std::chrono::steady_clock::time_point deadline_;
    bool expired_ = false;
};

} // namespace quiral::db
