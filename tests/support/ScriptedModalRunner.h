#pragma once

#include "platform/ModalRunner.h"

#include <QString>

#include <deque>
#include <functional>

namespace quiral::test {

// Answers the modal windows that the code under test opens, in order. Each handler gets the
// shown window, may drive it, and returns its result. An unexpected window fails the test.
class ScriptedModalRunner : public ModalRunner {
public:
    using Handler = std::function<int(QDialog&)>;

    ~ScriptedModalRunner() override;

    void expect(const QString& objectName, Handler handler) {
        handlers_.push_back({objectName, std::move(handler)});
    }
    int run(QDialog& dialog) override;

private:
    std::deque<std::pair<QString, Handler>> handlers_;
};

} // namespace quiral::test
