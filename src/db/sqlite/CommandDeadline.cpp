#include "CommandDeadline.h"

#include <sqlite3.h>

namespace quiral::db {

// Steps between two looks at the clock: a few microseconds of work each.
constexpr int stepsBetweenChecks = 4096;

CommandDeadline::CommandDeadline(sqlite3* db, int seconds)
    : db_(seconds > 0 ? db : nullptr),
      deadline_(std::chrono::steady_clock::now() + std::chrono::seconds(seconds)) {
    if (db_)
        sqlite3_progress_handler(db_, stepsBetweenChecks, &CommandDeadline::check, this);
}

CommandDeadline::~CommandDeadline() {
    if (db_)
        sqlite3_progress_handler(db_, 0, nullptr, nullptr);
}

int CommandDeadline::check(void* self) {
    auto* deadline = static_cast<CommandDeadline*>(self);
    if (std::chrono::steady_clock::now() >= deadline->deadline_)
        deadline->expired_ = true;
    return deadline->expired_ ? 1 : 0;
}

} // namespace quiral::db
