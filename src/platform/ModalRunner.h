#pragma once

class QDialog;

namespace quiral {

// Every modal window is run through here, so a test can answer a window that another one opens.
class ModalRunner {
public:
    virtual ~ModalRunner() = default;
    virtual int run(QDialog& dialog) = 0;
};

// Real modal windows, centred on the window they belong to.
class QtModalRunner : public ModalRunner {
public:
    int run(QDialog& dialog) override;
};

} // namespace quiral
