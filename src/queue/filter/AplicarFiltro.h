#pragma once

#include "queue/filter/CriteriosFiltro.h"

#include <QString>

namespace quiral {

// What a filter turns into: the WHERE fragment for the request and count statements, the bands
// the tree may show ("|code|...|", empty for all) and whether the automatic refresh box is offered.
struct ResultadoFiltro {
    QString condicao;
    QString listaFaixas;
    // No band at all was chosen: the caller warns and opens the dialog again; the rest was built
    // with an empty band list.
    bool faltaFaixa = false;
    bool mostraDesabAtualizacao = false;
};

inline constexpr char textoFaltaFaixa[] = "É necessário selecionar ao menos 1 (uma) faixa de horário!";

// Builds the filter from the criteria; listaFaixasExpressas is the "|cdFaixa|...|" list of FaixasPesquisa.
ResultadoFiltro montaFiltro(const CriteriosFiltro& c, const QString& listaFaixasExpressas);

} // namespace quiral
