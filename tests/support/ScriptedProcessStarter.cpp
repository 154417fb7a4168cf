/*
 * Fakes program starts. Detached starts take their results from a queue of booleans. Runs hold
 * their completion callbacks until finish ends them, oldest first.
 */
#include "ScriptedProcessStarter.h"

#include <gtest/gtest.h>

namespace quiral::test {

ScriptedProcessStarter::~ScriptedProcessStarter() {
    EXPECT_TRUE(starts_.empty()) << starts_.size() << " expected program start(s) did not happen";
    EXPECT_TRUE(running_.empty()) << running_.size() << " program run(s) never ended by the test";
}

void ScriptedProcessStarter::finish(int exitCode) {
    if (running_.empty()) {
        ADD_FAILURE() << "no program is running";
        return;
    }
    const Finished finished = std::move(running_.front());
    running_.pop_front();
    finished(exitCode);
}

bool ScriptedProcessStarter::startDetached(const ProgramCall& call) {
    // The call is recorded even when it is unexpected; that case returns false, as if the program
    // failed to start.
    detached_.push_back(call);
    if (starts_.empty()) {
        ADD_FAILURE() << "unexpected program start " << call.program.toStdString();
        return false;
    }
    const bool started = starts_.front();
    starts_.pop_front();
    return started;
}

void ScriptedProcessStarter::run(const ProgramCall& call, Finished finished) {
    runs_.push_back(call);
    // Nothing starts: the callback waits until the test calls finish, and the destructor fails if
    // it never does.
    running_.push_back(std::move(finished));
}

} // namespace quiral::test
