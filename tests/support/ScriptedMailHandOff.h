#pragma once

#include "platform/MailHandOff.h"

#include <deque>
#include <vector>

namespace quiral::test {

// Records every message handed off and holds its outcome until the test answers it with a
// result code; a hand-off never answered fails the test.
class ScriptedMailHandOff : public MailHandOff {
public:
    ~ScriptedMailHandOff() override;

    // Answers the oldest hand-off still waiting.
    void answer(int resultCode);

    void handOff(const MailMessage& message, Outcome outcome) override;

    const std::vector<MailMessage>& messages() const { return messages_; }

private:
    std::deque<Outcome> waiting_;
    std::vector<MailMessage> messages_;
};

} // namespace quiral::test
