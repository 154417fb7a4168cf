/*
 * Checks QtProcessStarter against real processes. run reports an exit code, or
 * ProcessStarter::failed, through a callback from the event loop, and startDetached answers
 * whether the program started. exitCodeOf spins a local event loop until the callback quits it.
 */
#include "platform/ProcessStarter.h"

#include "support/QtPrinters.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>
#include <optional>

using namespace quiral;

namespace {

// Runs the program and waits in the event loop for its exit code; the long guard only keeps a
// broken run from hanging the suite.
std::optional<int> exitCodeOf(ProcessStarter& starter, const ProgramCall& call) {
    std::optional<int> exitCode;
    QEventLoop loop;
    starter.run(call, [&](int code) {
        exitCode = code;
        loop.quit();
    });
    // The outcome must never arrive synchronously inside run.
    EXPECT_FALSE(exitCode) << "the outcome came before run returned";
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    if (!exitCode)
        loop.exec();
    return exitCode;
}

ProgramCall shell(const QString& script, const QString& folder = {}) {
    // An empty folder means that no working folder is given.
    return {"/bin/sh", {"-c", script}, folder};
}

TEST(QtProcessStarter, RunReportsTheExitCodeOrFailedFromTheEventLoop) {
    struct Case {
        ProgramCall call;
        int exitCode;
    };
    // A process killed by a signal and a program that does not exist both report failed instead of
    // an exit code.
    const std::vector<Case> cases{{shell("exit 0"), 0},
                                  {shell("exit 3"), 3},
                                  {shell("kill -9 $$"), ProcessStarter::failed},
                                  {{"/nao/existe/programa", {}, {}}, ProcessStarter::failed}};
    QtProcessStarter starter;
    for (const Case& c : cases)
        EXPECT_EQ(c.exitCode, exitCodeOf(starter, c.call)) << c.call.arguments.join(' ').toStdString();
}

TEST(QtProcessStarter, ArgumentsArriveOneByOneInTheWorkingFolder) {
    QTemporaryDir folder;
    QFile marker(folder.filePath("marcador"));
    ASSERT_TRUE(marker.open(QIODevice::WriteOnly));
    QtProcessStarter starter;
    // The script passes only if marcador is in its current folder and its single argument arrived
    // intact, spaces and semicolon included; "sh" fills $0.
    const QString script = R"(test -f marcador && test "$1" = "a b; exit 9" && test $# = 1)";
    EXPECT_EQ(0, exitCodeOf(starter, {"/bin/sh", {"-c", script, "sh", "a b; exit 9"}, folder.path()}));
    // Without a folder the marker is not in the current folder, so test -f fails and the script
    // exits with 1.
    EXPECT_EQ(1, exitCodeOf(starter, {"/bin/sh", {"-c", script, "sh", "a b; exit 9"}, QString()}));
}

TEST(QtProcessStarter, DetachedStartAnswersWhetherTheProgramStarted) {
    QtProcessStarter starter;
    EXPECT_TRUE(starter.startDetached({"/bin/true", {}, QDir::tempPath()}));
    EXPECT_FALSE(starter.startDetached({"/nao/existe/programa", {}, {}}));
}

} // namespace
