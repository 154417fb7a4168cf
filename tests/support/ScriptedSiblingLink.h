#pragma once

#include "platform/SiblingLink.h"

#include <deque>
#include <vector>

namespace quiral::test {

// A sibling module that is there or not as the test says. Records the commands it took and the
// starts asked for; a start is answered from the script (an unexpected one fails the test), and a
// module that started is there from then on.
class ScriptedSiblingLink : public SiblingLink {
public:
    struct Command {
        SiblingModule module;
        QString text;
    };
    struct Launch {
        SiblingModule module;
        QStringList arguments;
    };

    ~ScriptedSiblingLink() override;

    void setRunning(bool running) { running_ = running; }
    void expectStart(Start outcome = Start::started) { starts_.push_back(outcome); }

    bool isRunning(const SiblingModule& module) override;
    bool execute(const SiblingModule& module, const QString& command) override;
    Start start(const SiblingModule& module, const QStringList& arguments) override;

    const std::vector<Command>& commands() const { return commands_; }
    const std::vector<Launch>& launches() const { return launches_; }

private:
    bool running_ = false;
    std::deque<Start> starts_;
    std::vector<Command> commands_;
    std::vector<Launch> launches_;
};

} // namespace quiral::test
