#include "ApoioProcedimentos.h"
#include "ArgumentosSessao.h"
#include "ProcedimentosPesquisa.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

constexpr int receitaFederal = 6;

// The reopening's choices: the argument and the item kind it reopens.
struct Escolha {
    const char* nome;
    int tpPesq;
};
const Escolha escolhas[] = {{"BREFPES", 0}, {"BREFCOM", 1},       {"BANTCRIM", 2},
                            {"BDETRAN", 3}, {"BPROPRIETARIO", 4}, {"BCNH", 5}};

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
void exigeConcluida(db::tsql::Engine& engine, const sessao::Argumentos& argumentos, qint64 cdSolPesq) {
    const QVariant situacao =
        valorDe(engine, "SELECT stSolPesq FROM SolicitacaoPesquisa WHERE cdSolPesq = :cdSolPesq",
                {{"cdSolPesq", cdSolPesq}});
    if (situacao.isNull())
        argumentos.recusa(QString("solicitação %1 não encontrada.").arg(cdSolPesq));
    if (situacao.toInt() < 6)
        argumentos.recusa(QString("a solicitação %1 não está concluída.").arg(cdSolPesq));
}

// The chosen kinds that the request has. The federal-tax item has no choice of its own: it is
// redone whenever the request had one, and the caller then queues its task.
QList<int> tiposReabertos(db::tsql::Engine& engine, const sessao::Argumentos& argumentos, qint64 cdSolPesq) {
    const db::ResultSet linhas = engine.run(
        "SELECT DISTINCT TpPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq", {{"cdSolPesq", cdSolPesq}});
    QList<int> existentes;
    for (qsizetype linha = 0; linha < linhas.rowCount(); ++linha)
        existentes << linhas.value(linha, 0).toInt();
    QList<int> tipos;
    for (const Escolha& escolha : escolhas)
        if (argumentos.valor(escolha.nome).toBool() && existentes.contains(escolha.tpPesq))
            tipos << escolha.tpPesq;
    if (tipos.isEmpty())
        argumentos.recusa(
            QString("nenhuma pesquisa da solicitação %1 foi escolhida para reabrir.").arg(cdSolPesq));
    if (existentes.contains(receitaFederal))
        tipos << receitaFederal;
    return tipos;
}

} // namespace

// The concluded request stays as it was; the new one points back to it through cdSolAnc, so the
// request lists show the old one as "reaberta em" the new one. The operator in charge
// (@CDOPENCARREGADO) is accepted and not used: the new items start free, like those of any request.
db::ResultSet reabreSolicitacao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const sessao::Argumentos argumentos(chamada, {{"ICDSOLPESQ"},
                                                  {"BREFPES", true},
                                                  {"BREFCOM", true},
                                                  {"BANTCRIM", true},
                                                  {"BDETRAN", true},
                                                  {"ICDOP"},
                                                  {"FLMOTREAB", true},
                                                  {"BCNH", true},
                                                  {"BPROPRIETARIO", true},
                                                  {"CDOPENCARREGADO", true}});
    const qint64 anterior = argumentos.inteiroObrigatorio("ICDSOLPESQ");
    const qint64 operador = argumentos.inteiroObrigatorio("ICDOP");
    exigeConcluida(engine, argumentos, anterior);
    const QList<int> tipos = tiposReabertos(engine, argumentos, anterior);

    db::Transacao transacao(engine);
    engine.run(novaSolicitacao,
               {{"cdOp", operador}, {"flMotReab", argumentos.valor("FLMOTREAB")}, {"anterior", anterior}});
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
