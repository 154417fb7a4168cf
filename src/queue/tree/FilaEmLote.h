#pragma once

#include "queue/tree/FonteFila.h"

#include <map>
#include <set>
#include <tuple>

namespace quiral {

class TDmPesquisasNew;

// Reads the whole queue in two statements at the start of a load (every open request, with its
// band computed once and whether the filter's condition holds for it, and the items of those under
// the condition) and hands out the band list, families and items from memory, so a load's round
// trips do not grow with the queue.
class FilaEmLote : public FonteFila {
public:
    explicit FilaEmLote(TDmPesquisasNew& dm);

    void prepara(const QString& condicao) override;
    std::vector<LinhaFaixa> faixas() override { return faixas_; }
    bool temSolicitacoes(const LinhaFaixa& faixa) override;
    const std::vector<TDadosSolic>& solicitacoes(const LinhaFaixa& faixa, bool pessoas) override;
    std::span<const LinhaPesquisa> pesquisas(int cdSolPesq) override;

private:
    // Band code, type, people.
    using Grupo = std::tuple<int, int, bool>;

    void leSolicitacoes(const QString& condicao);
    void lePesquisas(const QString& condicao);

    TDmPesquisasNew& dm_;
    std::vector<LinhaFaixa> faixas_;
    std::set<std::pair<int, int>> faixasComSolicitacoes_;
    std::map<Grupo, std::vector<TDadosSolic>> grupos_;
    PesquisasPorSolicitacao pesquisas_;
    const std::vector<TDadosSolic> nenhuma_;
};

} // namespace quiral
