/*
 * Checks the scripted test doubles used by the other tests. Each one records what the code asked
 * of it and answers from a script the test set up beforehand. Each reports a nonfatal gtest
 * failure both for a call nobody expected and for an expectation still unmet when it is destroyed.
 * EXPECT_NONFATAL_FAILURE wraps the whole life of a double in a block, so the check in its
 * destructor runs inside the assertion.
 */
#include "support/FakeClock.h"
#include "support/ScriptedMailHandOff.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ScriptedModalRunner.h"
#include "support/ScriptedProcessStarter.h"
#include "support/ScriptedSiblingLink.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(ScriptedMessageBoxes, RecordsEveryBoxAndAnswersFromTheScript) {
    test::ScriptedMessageBoxes boxes;
    // The queued answer goes to the next box that is shown.
    boxes.expect(Botao::Nao);
    const auto answer =
        boxes.show({"Confirmação", "Continua?", Icone::Pergunta, Botao::Sim | Botao::Nao, Botao::Nao});
    EXPECT_EQ(Botao::Nao, answer);
    ASSERT_EQ(1u, boxes.shown().size());
    // last() gives back the spec exactly as it was passed.
    EXPECT_EQ("Confirmação", boxes.last().caption);
    EXPECT_EQ(Botao::Nao, boxes.last().defaultButton);
}

TEST(ScriptedMessageBoxes, UnexpectedBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMessageBoxes boxes;
            boxes.ok("Aviso", "Inesperado", Icone::Aviso);
        },
        "unexpected message box");
}

// An expect() with no answer given still has to be met by a box.
TEST(ScriptedMessageBoxes, ExpectedBoxThatNeverAppearsFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMessageBoxes boxes;
            boxes.expect();
        },
        "did not appear");
}

TEST(ScriptedModalRunner, HandlerDrivesTheShownWindow) {
    test::ScriptedModalRunner runner;
    QDialog dialog;
    dialog.setObjectName("frmTeste");
    // The handler is matched by the dialog's object name and runs while the dialog is visible. Its
    // return value becomes run's result, and the dialog is hidden afterwards.
    runner.expect("frmTeste", [](QDialog& shown) {
        EXPECT_TRUE(shown.isVisible());
        return int(QDialog::Accepted);
    });
    EXPECT_EQ(QDialog::Accepted, runner.run(dialog));
    EXPECT_FALSE(dialog.isVisible());
}

TEST(ScriptedModalRunner, UnexpectedWindowFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedModalRunner runner;
            QDialog dialog;
            EXPECT_EQ(QDialog::Rejected, runner.run(dialog));
        },
        "unexpected modal window");
}

TEST(FakeClock, WaitsAdvanceTheClockAtOnce) {
    // wait never sleeps: each call moves now() forward by its milliseconds and is recorded, so
    // 3000 plus 3000 gives 08:00:06.
    test::FakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    clock.wait(3000);
    clock.wait(3000);
    EXPECT_EQ(QDateTime(QDate(2026, 1, 2), QTime(8, 0, 6)), clock.now());
    EXPECT_EQ((std::vector<int>{3000, 3000}), clock.waits());
}

TEST(ScriptedProcessStarter, RunsWaitForTheTestToEndThemInOrder) {
    test::ScriptedProcessStarter starter;
    std::vector<int> ended;
    starter.run({"a", {"1"}, {}}, [&](int code) { ended.push_back(code); });
    starter.run({"b", {}, {}}, [&](int code) { ended.push_back(code * 10); });
    EXPECT_TRUE(ended.empty());
    // finish ends the oldest pending run first, so 3 goes to "a" and 4 goes to "b", whose callback
    // turns it into 40.
    starter.finish(3);
    starter.finish(4);
    EXPECT_EQ((std::vector<int>{3, 40}), ended);
    EXPECT_EQ((std::vector<ProgramCall>{{"a", {"1"}, {}}, {"b", {}, {}}}), starter.runs());
}

TEST(ScriptedProcessStarter, UnexpectedStartAndUnendedRunFailTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedProcessStarter starter;
            EXPECT_FALSE(starter.startDetached({"Fendo", {}, {}}));
        },
        "unexpected program start");
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedProcessStarter starter;
            starter.run({"xdg-email", {}, {}}, [](int) {});
        },
        "never ended");
}

TEST(ScriptedMailHandOff, RecordsTheMessageAndHoldsItsOutcomeUntilAnswered) {
    test::ScriptedMailHandOff mail;
    int result = 99;
    mail.handOff({{"ana@exemplo.com.br"}, {}, {}, "Assunto", "Texto", {}, ""},
                 [&](int code) { result = code; });
    EXPECT_EQ(99, result);
    ASSERT_EQ(1u, mail.messages().size());
    EXPECT_EQ("Assunto", mail.messages()[0].subject);
    // The answer reaches the callback only now, and noMailClient arrives there as -1.
    mail.answer(MailHandOff::noMailClient);
    EXPECT_EQ(-1, result);
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMailHandOff unanswered;
            unanswered.handOff({}, [](int) {});
        },
        "never answered");
}

TEST(ScriptedSiblingLink, AModuleTakesCommandsOnlyOnceItIsThere) {
    test::ScriptedSiblingLink link;
    const SiblingModule fendo{"Fendo", "ddeFendo", "Fendo"};
    // Before a start the module is not running, so execute refuses the command.
    EXPECT_FALSE(link.isRunning(fendo));
    EXPECT_FALSE(link.execute(fendo, "pf(1)"));
    // expectStart sets the result of the next start; once started, the module is running, its
    // commands are recorded, and each launch keeps its arguments.
    link.expectStart(SiblingLink::Start::started);
    EXPECT_EQ(SiblingLink::Start::started, link.start(fendo, {"15", "MARIA"}));
    EXPECT_TRUE(link.isRunning(fendo));
    EXPECT_TRUE(link.execute(fendo, "veic(45)"));
    ASSERT_EQ(1u, link.commands().size());
    EXPECT_EQ("veic(45)", link.commands()[0].text);
    ASSERT_EQ(1u, link.launches().size());
    EXPECT_EQ((QStringList{"15", "MARIA"}), link.launches()[0].arguments);
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedSiblingLink unexpected;
            unexpected.start(fendo, {});
        },
        "unexpected start");
}

} // namespace
