/*
 * Hands each modal dialog to the next scripted handler, in the order expected, and returns the
 * handler's result as the dialog's result.
 */
#include "ScriptedModalRunner.h"

#include <QDialog>
#include <gtest/gtest.h>

namespace quiral::test {

ScriptedModalRunner::~ScriptedModalRunner() {
    EXPECT_TRUE(handlers_.empty()) << handlers_.size() << " expected window(s) did not open";
}

int ScriptedModalRunner::run(QDialog& dialog) {
    if (handlers_.empty()) {
        ADD_FAILURE() << "unexpected modal window " << dialog.objectName().toStdString();
        // An unexpected window fails the test and counts as rejected.
        return QDialog::Rejected;
    }
    auto [name, handler] = std::move(handlers_.front());
    handlers_.pop_front();
    // A name mismatch is reported, but the handler still runs on this dialog.
    EXPECT_EQ(name.toStdString(), dialog.objectName().toStdString());
    // The dialog is shown so that the handler drives a visible window.
    dialog.show();
    const int result = handler(dialog);
    dialog.hide();
    return result;
}

} // namespace quiral::test
