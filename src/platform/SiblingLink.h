#pragma once

#include <QString>
#include <QStringList>

namespace quiral {

class ProcessStarter;

// Another module of the suite: the service and topic its conversation is known by, and its
// executable in the program folder (the name without the system's extension).
struct SiblingModule {
    QString service;
    QString topic;
    QString executable;
};

// The conversation with a sibling module: is it there, hand it a command, start it.
class SiblingLink {
public:
    enum class Start { started, missing, failed };

    virtual ~SiblingLink() = default;
    virtual bool isRunning(const SiblingModule& module) = 0;
    // Hands over the command text without waiting for it to be carried out; false when the
    // module is not there to take it.
    virtual bool execute(const SiblingModule& module, const QString& command) = 0;
    // Starts the module detached from the program folder; missing when its executable is not there.
    virtual Start start(const SiblingModule& module, const QStringList& arguments) = 0;
};

// A module is there when its local server, named after service and topic, takes a connection;
// a command goes over as one line of UTF-8 text. On Unix the server's socket is "service.topic"
// in the user's runtime folder, and the module listens on it for its owner only.
class LocalSocketSiblingLink : public SiblingLink {
public:
    LocalSocketSiblingLink(ProcessStarter& starter, QString programFolder);

    static QString serverName(const SiblingModule& module);

    bool isRunning(const SiblingModule& module) override;
    bool execute(const SiblingModule& module, const QString& command) override;
    Start start(const SiblingModule& module, const QStringList& arguments) override;

private:
    ProcessStarter& starter_;
    QString programFolder_;
};

} // namespace quiral
