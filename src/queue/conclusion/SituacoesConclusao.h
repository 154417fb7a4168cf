#pragma once

namespace quiral::situacaoConclusao {

// Request statuses before and after its conclusion (stSolPesq).
constexpr int semNegativacoes = 4;
constexpr int comNegativacoes = 5;
constexpr int aprovada = 6;
constexpr int aprovadaComRessalvas = 7;
constexpr int negativada = 8;
// Items of a full request: fewer make a partial one, normally a reopening.
constexpr int itensCompletos = 4;

} // namespace quiral::situacaoConclusao
