#pragma once

#include "QtPrinters.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <vector>

namespace quiral::test {

// Records every box and answers from a script. A box that the test did not expect fails the
// test, and so does an expected answer left unused.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    ~ScriptedMessageBoxes() override;

    void expect(QMessageBox::StandardButton answer = QMessageBox::Ok) { answers_.push_back(answer); }
    QMessageBox::StandardButton show(const MessageBoxSpec& box) override;

    const std::vector<MessageBoxSpec>& shown() const { return shown_; }
    const MessageBoxSpec& last() const { return shown_.back(); }

private:
    std::deque<QMessageBox::StandardButton> answers_;
    std::vector<MessageBoxSpec> shown_;
};

} // namespace quiral::test
