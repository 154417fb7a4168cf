#pragma once

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>

namespace quiral {

// A program to start: its file, its arguments one by one (never through a shell), and the folder
// it starts in (empty: this program's current folder).
struct ProgramCall {
    QString program;
    QStringList arguments;
    QString workingFolder;

    bool operator==(const ProgramCall&) const = default;
};

// Starts other programs; nothing here waits for them.
class ProcessStarter {
public:
    // The exit code, or failed when the program could not be started or did not end normally.
    using Finished = std::function<void(int exitCode)>;
    static constexpr int failed = -1;

    virtual ~ProcessStarter() = default;
    // Starts the program on its own, to outlive this one; false when it could not be started.
    virtual bool startDetached(const ProgramCall& call) = 0;
    // Starts the program and returns at once; finished is called from the event loop when it ends.
    virtual void run(const ProgramCall& call, Finished finished) = 0;
};

class QtProcessStarter : public ProcessStarter {
public:
    QtProcessStarter() = default;
    ~QtProcessStarter() override;
    QtProcessStarter(const QtProcessStarter&) = delete;
    QtProcessStarter& operator=(const QtProcessStarter&) = delete;

    bool startDetached(const ProgramCall& call) override;
    void run(const ProgramCall& call, Finished finished) override;

private:
    // Owns the programs still running, so none outlives the starter unnoticed.
    QObject running_;
};

} // namespace quiral
