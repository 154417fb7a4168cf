#include "ApoioProcedimentos.h"
#include "ProcedimentosPesquisa.h"
#include "db/DbError.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

constexpr int receitaFederal = 6;

// The reopening's choices: argument name, its position in the call, the item kind it reopens.
struct Escolha {
    const char* nome;
    int posicao;
    int tpPesq;
};
const Escolha escolhas[] = {{"BREFPES", 1, 0}, {"BREFCOM", 2, 1},       {"BANTCRIM", 3, 2},
                            {"BDETRAN", 4, 3}, {"BPROPRIETARIO", 8, 4}, {"BCNH", 7, 5}};

// The new request asks for the same target, client and profile, and counts its deadline from now.
const char* const novaSolicitacao = R"(
INSERT INTO SolicitacaoPesquisa (cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, stSolPesq, DhSolPesq, CdOp,
  cdSolAnc, flMotReab, cdPasCobr, flTipoCad, flTipoPesq, dsEmailRetorno, dtIncl, dtAlter)
SELECT cdPAS, CdCli, CdPFJ, cdVeic, cdPropVeic, 0, GETDATE(), :cdOp,
  cdSolPesq, :flMotReab, cdPasCobr, flTipoCad, flTipoPesq, dsEmailRetorno, GETDATE(), GETDATE()
FROM SolicitacaoPesquisa WHERE cdSolPesq = :anterior)";

const char* const novoItem = R"(
INSERT INTO Pesquisa (cdSolPesq, TpPesq, stPesq, tlPontosNeg, dsEmailRetorno, dtIncl, dtAlter)
SELECT :nova, TpPesq, 0, 0, dsEmailRetorno, GETDATE(), GETDATE() FROM Pesquisa
WHERE cdPesq = (SELECT MAX(cdPesq) FROM Pesquisa WHERE cdSolPesq = :anterior AND TpPesq = :tpPesq))";

// Only a concluded request is reopened: an open one is still being worked.
void exigeConcluida(db::tsql::Engine& engine, qint64 cdSolPesq) {
    const QVariant situacao =
        valorDe(engine, "SELECT stSolPesq FROM SolicitacaoPesquisa WHERE cdSolPesq = :cdSolPesq",
                {{"cdSolPesq", cdSolPesq}});
    if (situacao.isNull())
        throw db::DbError(QString("ReabSolPesqCMot: solicitação %1 não encontrada.").arg(cdSolPesq));
    if (situacao.toInt() < 6)
        throw db::DbError(QString("ReabSolPesqCMot: a solicitação %1 não está concluída.").arg(cdSolPesq));
}

// The chosen kinds that the request has. The federal-tax item has no choice of its own: it is
// redone whenever the request had one, and the caller then queues its task.
QList<int> tiposReabertos(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada,
                          qint64 cdSolPesq) {
    const db::ResultSet linhas = engine.run(
        "SELECT DISTINCT TpPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq", {{"cdSolPesq", cdSolPesq}});
    QList<int> existentes;
    for (qsizetype linha = 0; linha < linhas.rowCount(); ++linha)
        existentes << linhas.value(linha, 0).toInt();
    QList<int> tipos;
    for (const Escolha& escolha : escolhas)
        if (chamada.argument(escolha.posicao, escolha.nome).toBool() && existentes.contains(escolha.tpPesq))
            tipos << escolha.tpPesq;
    if (tipos.isEmpty())
        throw db::DbError(
            QString("ReabSolPesqCMot: nenhuma pesquisa da solicitação %1 foi escolhida para reabrir.")
                .arg(cdSolPesq));
    if (existentes.contains(receitaFederal))
        tipos << receitaFederal;
    return tipos;
}

} // namespace

// The concluded request stays as it was; the new one points back to it through cdSolAnc, so the
// request lists show the old one as "reaberta em" the new one. The operator in charge
// (@CDOPENCARREGADO) is accepted and not used: the new items start free, like those of any request.
db::ResultSet reabreSolicitacao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const qint64 anterior = inteiroObrigatorio(chamada, 0, "ICDSOLPESQ");
    const qint64 operador = inteiroObrigatorio(chamada, 5, "ICDOP");
    exigeConcluida(engine, anterior);
    const QList<int> tipos = tiposReabertos(engine, chamada, anterior);

    Transacao transacao(engine);
    engine.run(novaSolicitacao,
               {{"cdOp", operador}, {"flMotReab", chamada.argument(6, "FLMOTREAB")}, {"anterior", anterior}});
    const qint64 nova = valorDe(engine, "SELECT SCOPE_IDENTITY()", {}).toLongLong();
    for (int tipo : tipos)
        engine.run(novoItem, {{"nova", nova}, {"anterior", anterior}, {"tpPesq", tipo}});
    transacao.confirma();

    db::ResultSet resultado;
    resultado.columns = QStringList{"cdSolPesq"};
    resultado.cells = {nova};
    return resultado;
}

} // namespace quiral::suitedb
