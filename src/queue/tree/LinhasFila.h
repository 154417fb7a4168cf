#pragma once

#include "queue/tree/RegistrosArvore.h"

#include <QString>
#include <array>
#include <span>
#include <unordered_map>
#include <vector>

namespace quiral {

namespace db {
class Query;
}

// An item row as a queue load reads it; the node's record is completed from its request.
struct LinhaPesquisa {
    int cdSolPesq = 0;
    int cdPesq = 0;
    int TpPesq = 0;
    int cdOpAtual = 0;
    int stPesq = 0;
    QString dsNomeAcesso;
};

// A load's items by request, each request's in the order the item statement of one request lists
// them (by kind, then code).
class PesquisasPorSolicitacao {
public:
    explicit PesquisasPorSolicitacao(std::vector<LinhaPesquisa> pesquisas = {});
    std::span<const LinhaPesquisa> de(int cdSolPesq) const;

private:
    // Finds each request's group; false when a request's items are not all together.
    bool agrupa();

    std::vector<LinhaPesquisa> pesquisas_;
    // A request's items in pesquisas_: the first and past the last.
    std::unordered_map<int, std::pair<size_t, size_t>> grupos_;
};

// Reads the request rows of a result that has the request statement's columns; the column
// positions are found once, not once per value.
class LeitorSolicitacoes {
public:
    explicit LeitorSolicitacoes(const db::Query& query);
    // The current row as the tree shows it.
    TDadosSolic le() const;

private:
    static constexpr size_t totalColunas = 21;
    const db::Query& query_;
    std::array<qsizetype, totalColunas> colunas_{};
};

// Reads the item rows of a result that has the item statement's columns.
class LeitorPesquisas {
public:
    explicit LeitorPesquisas(const db::Query& query);
    LinhaPesquisa le() const;

private:
    static constexpr size_t totalColunas = 6;
    const db::Query& query_;
    std::array<qsizetype, totalColunas> colunas_{};
};

// Items of a vehicle's owner (references, records, federal tax status) and of the vehicle itself
// (registry, licence).
bool doProprietario(int tipo);
bool doVeiculo(int tipo);

// The record of an item node: the row's values and what it takes from its request.
TDadosPesq dadosPesquisa(const LinhaPesquisa& linha, const TDadosSolic& solic, int operador);

} // namespace quiral
