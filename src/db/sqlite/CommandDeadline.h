#pragma once

#include <chrono>

struct sqlite3;

namespace quiral::db {

// Interrupts a statement of the connection that runs past the deadline of the batch that sent it.
// SQLite calls it back every few thousand steps of its machine, so the clock is read rarely; it is
// installed once, by the first batch that has a deadline, and costs nothing before.
class CommandDeadline {
public:
    explicit CommandDeadline(sqlite3* db) : db_(db) {}
    ~CommandDeadline();
    CommandDeadline(const CommandDeadline&) = delete;
    CommandDeadline& operator=(const CommandDeadline&) = delete;

    // The deadline of one batch, seconds from its start (0: none), for as long as it runs. A batch
    // run inside another has its own, and the outer one's holds again after it.
    class Batch {
    public:
        Batch(CommandDeadline& owner, int seconds);
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

        // Whether a statement was interrupted for running past it.
        bool expired() const { return owner_.expired_; }

    private:
        CommandDeadline& owner_;
        bool outerArmed_;
        std::chrono::steady_clock::time_point outerDeadline_;
    };

private:
    static int check(void* self);

    sqlite3* db_;
    bool installed_ = false;
    bool armed_ = false;
    bool expired_ = false;
    std::chrono::steady_clock::time_point deadline_;
};

} // namespace quiral::db
