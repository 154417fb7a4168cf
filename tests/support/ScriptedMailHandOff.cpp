/*
 * Queues each mail outcome until the test answers it, oldest first. The destructor fails on any
 * outcome still waiting.
 */
#include "ScriptedMailHandOff.h"

#include <gtest/gtest.h>

namespace quiral::test {

ScriptedMailHandOff::~ScriptedMailHandOff() {
    EXPECT_TRUE(waiting_.empty()) << waiting_.size() << " mail hand-off(s) never answered by the test";
}

void ScriptedMailHandOff::answer(int resultCode) {
    if (waiting_.empty()) {
        ADD_FAILURE() << "no mail hand-off is waiting";
        return;
    }
    // The outcome is taken off the queue before it runs, so one that starts another hand-off
    // appends to a consistent queue.
    const Outcome outcome = std::move(waiting_.front());
    waiting_.pop_front();
    outcome(resultCode);
}

void ScriptedMailHandOff::handOff(const MailMessage& message, Outcome outcome) {
    messages_.push_back(message);
    waiting_.push_back(std::move(outcome));
}

} // namespace quiral::test
