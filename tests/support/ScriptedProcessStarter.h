#pragma once

#include "platform/ProcessStarter.h"

#include <deque>
#include <vector>

namespace quiral::test {

// Starts nothing. Records every program it was asked to start; a detached start is answered from
// the script (an unexpected one fails the test), a run is held until the test ends it with an
// exit code (one never ended fails the test).
class ScriptedProcessStarter : public ProcessStarter {
public:
    ~ScriptedProcessStarter() override;

    void expectStart(bool started = true) { starts_.push_back(started); }
    // Ends the oldest run still going.
    void finish(int exitCode);

    bool startDetached(const ProgramCall& call) override;
    void run(const ProgramCall& call, Finished finished) override;

    const std::vector<ProgramCall>& detached() const { return detached_; }
    const std::vector<ProgramCall>& runs() const { return runs_; }

private:
    std::deque<bool> starts_;
    std::deque<Finished> running_;
    std::vector<ProgramCall> detached_;
    std::vector<ProgramCall> runs_;
};

} // namespace quiral::test
