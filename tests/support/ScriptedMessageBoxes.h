#pragma once

#include "QtPrinters.h"
#include "platform/MessageBoxes.h"

#include <deque>
#include <ostream>
#include <vector>

namespace quiral {

// GoogleTest prints the seam's icons and buttons by name.
void PrintTo(Icone icone, std::ostream* out);
void PrintTo(Botao botao, std::ostream* out);
void PrintTo(Botoes botoes, std::ostream* out);
void PrintTo(const MessageBoxSpec& caixa, std::ostream* out);

} // namespace quiral

namespace quiral::test {

// Records every box and answers from a script. A box that the test did not expect fails the
// test, and so does an expected answer left unused.
class ScriptedMessageBoxes : public MessageBoxes {
public:
    ~ScriptedMessageBoxes() override;

    void expect(Botao answer = Botao::Ok) { answers_.push_back(answer); }
    Botao show(const MessageBoxSpec& box) override;

    const std::vector<MessageBoxSpec>& shown() const { return shown_; }
    const MessageBoxSpec& last() const { return shown_.back(); }

private:
    std::deque<Botao> answers_;
    std::vector<MessageBoxSpec> shown_;
};

} // namespace quiral::test
