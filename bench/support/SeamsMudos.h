#pragma once

#include "platform/AreaTransferencia.h"
#include "platform/AvisoConexao.h"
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

// No window tells of the connections being made.
class AvisoMudo : public AvisoConexao {
public:
    void mostra(const QString&) override {}
    void fecha() override {}
};

} // namespace quiral::bench
