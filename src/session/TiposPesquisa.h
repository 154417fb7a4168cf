#pragma once

#include "session/SujeitoPesquisa.h"

#include <QString>
#include <span>

namespace quiral {

// The kind of a research item (Pesquisa.TpPesq).
enum class TipoPesquisa : int {
    refPessoais = 0,
    refComerciais = 1,
    antecedentes = 2,
    licenciamento = 3,
    proprietario = 4,
    cnh = 5,
    receitaFederal = 6,
};

constexpr int totalTiposPesquisa = 7;

// Everything the program tells about an item kind, in one row.
struct LinhaTipoPesquisa {
    TipoPesquisa tipo;
    // The caption of the kind's item window.
    QString legenda;
    // The kind in the queue's tree and information panel.
    QString texto;
    // The kind in the task list.
    QString textoTarefa;
    // The parameter column with the kind's maximum of negative points.
    QString colunaMaximoPontos;
    // Why a negative conclusion of the kind is asked about first.
    QString motivoNegativacao;
    Sujeito sujeito;
    RegraCadastro cadastro;

    int codigo() const { return static_cast<int>(tipo); }
};

// Every kind, in the order of their codes.
std::span<const LinhaTipoPesquisa> tiposPesquisa();
// Throws std::invalid_argument for a code no kind has.
const LinhaTipoPesquisa& tipoPesquisa(int tpPesq);
const LinhaTipoPesquisa& tipoPesquisa(TipoPesquisa tipo);
// Null for a code no kind has: for codes read from the database.
const LinhaTipoPesquisa* procuraTipoPesquisa(int tpPesq);
bool ehTipo(int tpPesq, TipoPesquisa tipo);

} // namespace quiral
