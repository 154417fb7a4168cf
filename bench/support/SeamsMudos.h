#pragma once

#include "platform/AreaTransferencia.h"
#include "platform/ModalRunner.h"

#include <QDialog>

namespace quiral::bench {

// Benchmarks run unattended: every modal window is accepted at once.
class ModalAceita : public ModalRunner {
public:
    int run(QDialog&) override { return QDialog::Accepted; }
};

// Nothing reaches the desktop's clipboard.
class AreaMuda : public AreaTransferencia {
public:
    void copia(const QString&) override {}
};

} // namespace quiral::bench
