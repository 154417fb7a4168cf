#pragma once

#include "platform/AreaTransferencia.h"

namespace quiral::test {

// Keeps what the statement routines put on the clipboard.
class AreaTransferenciaTeste : public AreaTransferencia {
public:
    void copia(const QString& texto) override { texto_ = texto; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace quiral::test
