/*
 * Answers a test's sibling-module calls: execute records commands only while the module is
 * running, and each start takes the next scripted outcome, with a started one leaving the module
 * running from then on.
 */
#include "ScriptedSiblingLink.h"

#include <gtest/gtest.h>

namespace quiral::test {

ScriptedSiblingLink::~ScriptedSiblingLink() {
    EXPECT_TRUE(starts_.empty()) << starts_.size() << " expected module start(s) did not happen";
}

bool ScriptedSiblingLink::isRunning(const SiblingModule&) {
    return running_;
}

bool ScriptedSiblingLink::execute(const SiblingModule& module, const QString& command) {
    if (!running_)
        return false;
    commands_.push_back({module, command});
    return true;
}

SiblingLink::Start ScriptedSiblingLink::start(const SiblingModule& module, const QStringList& arguments) {
    // Recorded first, so even an unexpected start shows in launches().
    launches_.push_back({module, arguments});
    if (starts_.empty()) {
        ADD_FAILURE() << "unexpected start of the module " << module.service.toStdString();
        return Start::failed;
    }
    const Start outcome = starts_.front();
    starts_.pop_front();
    running_ = running_ || outcome == Start::started;
    return outcome;
}

} // namespace quiral::test
