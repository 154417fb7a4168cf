#pragma once

#include "queue/tree/FonteFila.h"

#include <map>
#include <set>
#include <tuple>

namespace quiral {

class TDmPesquisasNew;

// Reads the whole filtered queue in two statements at the start of a load (its requests, with
// each band computed once, and their items) and hands out bands, families and items from memory,
// so a load's round trips do not grow with the queue.
class FilaEmLote : public FonteFila {
public:
    explicit FilaEmLote(TDmPesquisasNew& dm);

    void prepara(const QString& condicao) override;
    bool temSolicitacoes(const LinhaFaixa& faixa) override;
    const std::vector<TDadosSolic>& solicitacoes(const LinhaFaixa& faixa, bool pessoas) override;
    std::span<const LinhaPesquisa> pesquisas(int cdSolPesq) override;

private:
    // Band code, type, people.
    using Grupo = std::tuple<int, int, bool>;

    void leSolicitacoes(const QString& condicao);
    void lePesquisas(const QString& condicao);

    TDmPesquisasNew& dm_;
    std::set<std::pair<int, int>> faixasComSolicitacoes_;
    std::map<Grupo, std::vector<TDadosSolic>> grupos_;
    std::vector<LinhaPesquisa> pesquisas_;
    const std::vector<TDadosSolic> nenhuma_;
};

} // namespace quiral
