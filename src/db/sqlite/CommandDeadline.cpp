/*
 * Limits how long a batch's statements may run on one SQLite connection, through its progress
 * handler.
 */
#include "CommandDeadline.h"

#include <sqlite3.h>

namespace quiral::db {

// Steps between two looks at the clock: a few microseconds of work each.
constexpr int stepsBetweenChecks = 4096;

CommandDeadline::~CommandDeadline() {
    if (installed_)
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int CommandDeadline::check(void* self) {
    auto* owner = static_cast<CommandDeadline*>(self);
    // A nonzero return makes SQLite interrupt the running statement; once expired_ is set, later
    // calls interrupt too until a batch clears it.
    if (owner->armed_ && std::chrono::steady_clock::now() >= owner->deadline_)
        owner->expired_ = true;
    return owner->expired_ ? 1 : 0;
}

CommandDeadline::Batch::Batch(CommandDeadline& owner, int seconds)
    : owner_(owner), outerArmed_(owner.armed_), outerDeadline_(owner.deadline_) {
    owner_.expired_ = false;
    owner_.armed_ = seconds > 0;
    if (!owner_.armed_)
        return;
    owner_.deadline_ = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    // The handler stays after a batch without a deadline; it then returns 0, since armed_ is false
    // and expired_ was cleared.
    if (!owner_.installed_)
        sqlite3_progress_handler(owner_.db_, stepsBetweenChecks, &CommandDeadline::check, &owner_);
    owner_.installed_ = true;
}

CommandDeadline::Batch::~Batch() {
    owner_.armed_ = outerArmed_;
    owner_.deadline_ = outerDeadline_;
    owner_.expired_ = false;
}

} // namespace quiral::db
