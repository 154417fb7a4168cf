#pragma once

#include "queue/tree/FonteFila.h"

namespace quiral {
class TDmPesquisasNew;
}

namespace quiral::test {

// The queue read request by request with the data module's band statements: the band list, a
// count per band, the requests of a band and family, the items of each request. The reference a
// load in one go must match.
class FilaPorSolicitacao : public FonteFila {
public:
    explicit FilaPorSolicitacao(TDmPesquisasNew& dm) : dm_(dm) {}

    void prepara(const QString& condicao) override { condicao_ = condicao; }
    std::vector<LinhaFaixa> faixas() override;
    bool temSolicitacoes(const LinhaFaixa& faixa) override;
    const std::vector<TDadosSolic>& solicitacoes(const LinhaFaixa& faixa, bool pessoas) override;
    std::span<const LinhaPesquisa> pesquisas(int cdSolPesq) override;

private:
    TDmPesquisasNew& dm_;
    QString condicao_;
    std::vector<TDadosSolic> solicitacoes_;
    std::vector<LinhaPesquisa> pesquisas_;
};

} // namespace quiral::test
