#pragma once

#include <QString>

namespace quiral {

// Where the statement routines put their statement text for the operator to paste.
class AreaTransferencia {
public:
    virtual ~AreaTransferencia() = default;
    virtual void copia(const QString& texto) = 0;
};

// The system clipboard.
class AreaTransferenciaSistema : public AreaTransferencia {
public:
    void copia(const QString& texto) override;
};

} // namespace quiral
