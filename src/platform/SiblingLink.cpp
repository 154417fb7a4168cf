#include "SiblingLink.h"

#include "ProcessStarter.h"

#include <QLocalSocket>
#include <QStandardPaths>

namespace quiral {

namespace {

// A local server that is there takes the connection at once; this only bounds a stuck one.
constexpr int connectionWait = 2000;

bool connectTo(QLocalSocket& socket, const SiblingModule& module) {
    socket.connectToServer(LocalSocketSiblingLink::serverName(module));
    return socket.waitForConnected(connectionWait);
}

} // namespace

LocalSocketSiblingLink::LocalSocketSiblingLink(ProcessStarter& starter, QString programFolder)
    : starter_(starter), programFolder_(std::move(programFolder)) {}

QString LocalSocketSiblingLink::serverName(const SiblingModule& module) {
    const QString name = module.service + '.' + module.topic;
#ifdef Q_OS_UNIX
    // A bare name would put the socket in the shared temporary folder, where another account
    // could listen in the module's place; the runtime folder is the user's alone.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + '/' + name;
#else
    return name;
#endif
}

bool LocalSocketSiblingLink::isRunning(const SiblingModule& module) {
    QLocalSocket socket;
    return connectTo(socket, module);
}

bool LocalSocketSiblingLink::execute(const SiblingModule& module, const QString& command) {
    QLocalSocket socket;
    if (!connectTo(socket, module))
        return false;
    socket.write((command + '\n').toUtf8());
    while (socket.bytesToWrite() > 0 && socket.waitForBytesWritten(connectionWait)) {
    }
    const bool written = socket.bytesToWrite() == 0;
    socket.disconnectFromServer();
    return written;
}

LocalSocketSiblingLink::Start LocalSocketSiblingLink::start(const SiblingModule& module,
                                                            const QStringList& arguments) {
    const QString program = QStandardPaths::findExecutable(module.executable, {programFolder_});
    if (program.isEmpty())
        return Start::missing;
    return starter_.startDetached({program, arguments, programFolder_}) ? Start::started : Start::failed;
}

} // namespace quiral
