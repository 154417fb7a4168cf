#include "PontosNegativos.h"

#include "ApoioProcedimentos.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

// Each finding weighs the points of its restriction kind. Vehicle entries of the older kind table
// (cdTpRestrVeic other than -1) have no points. A criminal entry weighs its legal framing's points
// without conviction: the research records no process result.
const char* const somaPorTipo[] = {
    nullptr,
    "SELECT ISNULL(SUM(t.nrPontos), 0) FROM HistComercial h"
    " INNER JOIN TipoRestricao t ON t.cdTpRestr = h.cdTpRestr WHERE h.cdPesq = :cdPesq",
    "SELECT ISNULL(SUM(e.vlPontosNegNConc), 0) FROM HistCriminal h"
    " INNER JOIN EnquadLegal e ON e.cdEnquadLegal = h.cdEnquadLegal WHERE h.cdPesq = :cdPesq",
    "SELECT ISNULL(SUM(t.nrPontos), 0) FROM HistRestrVeic h"
    " INNER JOIN TipoRestricao t ON t.cdTpRestr = h.cdTpRestr WHERE h.cdPesq = :cdPesq AND h.cdTpRestrVeic = "
    "-1",
    "SELECT ISNULL(SUM(t.nrPontos), 0) FROM HistRestrVeicProp h"
    " INNER JOIN TipoRestricao t ON t.cdTpRestr = h.cdTpRestr WHERE h.cdPesq = :cdPesq",
    "SELECT ISNULL(SUM(t.nrPontos), 0) FROM HistRestrCNH h"
    " INNER JOIN TipoRestricao t ON t.cdTpRestr = h.cdTpRestr WHERE h.cdPesq = :cdPesq",
};

} // namespace

std::optional<qint64> pontosDasOcorrencias(db::tsql::Engine& engine, qint64 cdPesq, int tpPesq) {
    if (tpPesq < 0 || tpPesq >= int(std::size(somaPorTipo)) || !somaPorTipo[tpPesq])
        return std::nullopt;
    return valorDe(engine, somaPorTipo[tpPesq], {{"cdPesq", cdPesq}}).toLongLong();
}

void atualizaPontos(db::tsql::Engine& engine, qint64 cdPesq, int tpPesq) {
    const auto pontos = pontosDasOcorrencias(engine, cdPesq, tpPesq);
    if (pontos)
        engine.run("UPDATE Pesquisa SET tlPontosNeg = :pontos, dtAlter = GETDATE() WHERE cdPesq = :cdPesq",
                   {{"pontos", *pontos}, {"cdPesq", cdPesq}});
}

} // namespace quiral::suitedb
