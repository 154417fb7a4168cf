#pragma once

#include "data/SaidaTrace.h"

namespace quiral::test {

// Keeps the trace blocks written while tracing is on.
class SaidaTraceTeste : public SaidaTrace {
public:
    void acrescenta(const QString& bloco) override { texto_ += bloco; }
    const QString& texto() const { return texto_; }

private:
    QString texto_;
};

} // namespace quiral::test
