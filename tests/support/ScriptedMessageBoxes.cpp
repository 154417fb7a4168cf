#include "ScriptedMessageBoxes.h"

#include <gtest/gtest.h>

namespace quiral::test {

ScriptedMessageBoxes::~ScriptedMessageBoxes() {
    EXPECT_TRUE(answers_.empty()) << answers_.size() << " expected message box(es) did not appear";
}

QMessageBox::StandardButton ScriptedMessageBoxes::show(const MessageBoxSpec& box) {
    shown_.push_back(box);
    if (answers_.empty()) {
        ADD_FAILURE() << "unexpected message box \"" << box.caption.toStdString() << "\": "
                      << box.text.toStdString();
        return box.defaultButton != QMessageBox::NoButton ? box.defaultButton : QMessageBox::Ok;
    }
    const QMessageBox::StandardButton answer = answers_.front();
    answers_.pop_front();
    EXPECT_TRUE(box.buttons.testFlag(answer))
        << "scripted answer is not a button of \"" << box.text.toStdString() << "\"";
    return answer;
}

} // namespace quiral::test
