#include "support/FakeClock.h"
#include "support/ScriptedMessageBoxes.h"
#include "support/ScriptedModalRunner.h"

#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

TEST(ScriptedMessageBoxes, RecordsEveryBoxAndAnswersFromTheScript) {
    test::ScriptedMessageBoxes boxes;
    boxes.expect(QMessageBox::No);
    const auto answer = boxes.show({"Confirmação", "Continua?", QMessageBox::Question,
                                    QMessageBox::Yes | QMessageBox::No, QMessageBox::No});
    EXPECT_EQ(QMessageBox::No, answer);
    ASSERT_EQ(1u, boxes.shown().size());
    EXPECT_EQ("Confirmação", boxes.last().caption);
    EXPECT_EQ(QMessageBox::No, boxes.last().defaultButton);
}

TEST(ScriptedMessageBoxes, UnexpectedBoxFailsTheTest) {
    EXPECT_NONFATAL_FAILURE(
        {
            test::ScriptedMessageBoxes boxes;
            boxes.ok("Aviso", "Inesperado", QMessageBox::Warning);
        },
        "unexpected message box");
}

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
    test::FakeClock clock(QDateTime(QDate(2026, 1, 2), QTime(8, 0)));
    clock.wait(3000);
    clock.wait(3000);
    EXPECT_EQ(QDateTime(QDate(2026, 1, 2), QTime(8, 0, 6)), clock.now());
    EXPECT_EQ((std::vector<int>{3000, 3000}), clock.waits());
}

} // namespace
