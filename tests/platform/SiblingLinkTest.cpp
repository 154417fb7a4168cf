/*
 * Checks LocalSocketSiblingLink, which finds a sibling module through a local socket named after
 * its service and topic, sends it commands as lines, and starts the module's executable from the
 * program folder through a ProcessStarter. The fixture plays the module with a QLocalServer that
 * it starts listening only when a test needs it, and ScriptedProcessStarter records detached
 * starts instead of running them.
 */
#include "platform/SiblingLink.h"

#include "support/QtPrinters.h"
#include "support/ScriptedProcessStarter.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

class LocalSocketLink : public testing::Test {
protected:
    // The module's server listens for its owner only.
    LocalSocketLink() { server.setSocketOptions(QLocalServer::UserAccessOption); }

    // What arrived on the next connection the module's server took.
    QString received() {
        // Waits up to 30 seconds for a connection and returns a marker otherwise, so a missing
        // connection fails the comparison instead of crashing.
        if (!server.hasPendingConnections() && !server.waitForNewConnection(30000))
            return "<no connection>";
        QLocalSocket* socket = server.nextPendingConnection();
        // Waits until a whole line is there or the wait times out; readAll keeps the trailing
        // newline.
        while (!socket->canReadLine() && socket->waitForReadyRead(30000)) {
        }
        return QString::fromUtf8(socket->readAll());
    }
    void writeExecutable(const QString& name, QFile::Permissions permissions) {
        QFile file(programFolder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n");
        file.setPermissions(permissions);
    }

    QTemporaryDir programFolder;
    test::ScriptedProcessStarter starter;
    // Relies on programFolder and starter being declared earlier, so both exist when the link is
    // built.
    LocalSocketSiblingLink link{starter, programFolder.path()};
    // Its own service name, so test runs side by side do not meet.
    SiblingModule fendo{"Fendo" + QString::number(QCoreApplication::applicationPid()), "ddeFendo", "Fendo"};
    QLocalServer server;
};

// Not the shared temporary folder, where any account could put a server of that name first.
TEST_F(LocalSocketLink, TheServerIsNamedAfterServiceAndTopicInTheUsersRuntimeFolder) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    ASSERT_FALSE(runtime.isEmpty());
    // The name is the runtime folder, a slash, the service, a dot and the topic. The folder itself
    // is expected to be open to its owner only.
    EXPECT_EQ(runtime + "/Fendo.ddeFendo", LocalSocketSiblingLink::serverName({"Fendo", "ddeFendo", "Fendo"}));
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser,
              QFileInfo(runtime).permissions());

    // The full path puts the socket in the runtime folder, and UserAccessOption keeps it to the
    // owner.
    ASSERT_TRUE(server.listen(LocalSocketSiblingLink::serverName(fendo)));
    const QFileInfo socket(server.fullServerName());
    EXPECT_EQ(runtime, socket.absolutePath());
    EXPECT_EQ(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadUser | QFile::WriteUser |
                  QFile::ExeUser,
              socket.permissions());
    EXPECT_TRUE(link.isRunning(fendo));
}

TEST_F(LocalSocketLink, TheModuleIsThereWhileItsServerListens) {
    EXPECT_FALSE(link.isRunning(fendo));
    ASSERT_TRUE(server.listen(LocalSocketSiblingLink::serverName(fendo)));
    EXPECT_TRUE(link.isRunning(fendo));
    // A different topic names a different server, so that module is not found.
    EXPECT_FALSE(link.isRunning({fendo.service, "outroTopico", "Fendo"}));
    server.close();
    EXPECT_FALSE(link.isRunning(fendo));
}

TEST_F(LocalSocketLink, EachCommandArrivesAsOneLine) {
    // With no server listening, execute reports false.
    EXPECT_FALSE(link.execute(fendo, "pf(123)"));
    ASSERT_TRUE(server.listen(LocalSocketSiblingLink::serverName(fendo)));
    EXPECT_TRUE(link.execute(fendo, "pf(123)"));
    EXPECT_TRUE(link.execute(fendo, "veic(45)"));
    // Each received() takes a new connection, so every command arrives on its own connection as a
    // single newline-ended line, in the order sent.
    EXPECT_EQ("pf(123)\n", received());
    EXPECT_EQ("veic(45)\n", received());
}

TEST_F(LocalSocketLink, StartsTheExecutableOfTheProgramFolderDetached) {
    EXPECT_EQ(SiblingLink::Start::missing, link.start(fendo, {"15", "MARIA"}));
    writeExecutable("Fendo", QFile::ReadOwner | QFile::WriteOwner);
    // A file without the execute bit counts as missing just like no file at all, and no start is
    // attempted in either case.
    EXPECT_EQ(SiblingLink::Start::missing, link.start(fendo, {"15", "MARIA"}));
    EXPECT_TRUE(starter.detached().empty());

    writeExecutable("Fendo", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    starter.expectStart(true);
    EXPECT_EQ(SiblingLink::Start::started, link.start(fendo, {"15", "MARIA"}));
    starter.expectStart(false);
    // A start the starter refuses gives failed. Each call passes the executable's full path, the
    // arguments, and the program folder as the working folder.
    EXPECT_EQ(SiblingLink::Start::failed, link.start(fendo, {"15", "MARIA"}));
    const ProgramCall expected{programFolder.filePath("Fendo"), {"15", "MARIA"}, programFolder.path()};
    EXPECT_EQ((std::vector<ProgramCall>{expected, expected}), starter.detached());
}

} // namespace
