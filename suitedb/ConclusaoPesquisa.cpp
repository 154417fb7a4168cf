#include "ApoioProcedimentos.h"
#include "ArgumentosSessao.h"
#include "PontosNegativos.h"
#include "ProcedimentosPesquisa.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

constexpr int aprovada = 2;
constexpr int naoIndicada = 3;

// What the verdict needs: the same figures the conclusion dialog shows the operator.
const char* const leituraItem = R"(
SELECT p.TpPesq, p.stPesq, ISNULL(p.tlPontosNeg, 0),
  ISNULL(cli.vlQtMinRefPessoais, 0),
  (SELECT COUNT(*) FROM RefPes WHERE CdPesq = p.cdPesq AND flClassifRef <> 2),
  ISNULL((SELECT CASE p.TpPesq WHEN 0 THEN vlMaxPNRefPes WHEN 1 THEN vlMaxPNRefCom WHEN 2 THEN vlMaxPNAntCrim
            WHEN 3 THEN vlMaxPNDetran WHEN 4 THEN vlMaxPNProprietario WHEN 5 THEN vlMaxPNCNH
            WHEN 6 THEN vlMaxPNRF END FROM Param), 0)
FROM Pesquisa p
  INNER JOIN SolicitacaoPesquisa sp ON sp.cdSolPesq = p.cdSolPesq
  LEFT JOIN Cliente cli ON cli.CdCli = sp.CdCli
WHERE p.cdPesq = :cdPesq)";

struct Item {
    int tipo = 0;
    int situacao = 0;
    qint64 pontos = 0;
    qint64 minimoReferencias = 0;
    qint64 referenciasPositivas = 0;
    qint64 maximoPontos = 0;
};

Item leItem(db::tsql::Engine& engine, const sessao::Argumentos& argumentos, qint64 cdPesq) {
    const db::ResultSet linhas = engine.run(leituraItem, {{"cdPesq", cdPesq}});
    if (linhas.rowCount() == 0)
        argumentos.recusa(QString("pesquisa %1 não encontrada.").arg(cdPesq));
    const auto numero = [&](int coluna) { return linhas.value(0, coluna).toLongLong(); };
    return {int(numero(0)), int(numero(1)), numero(2), numero(3), numero(4), numero(5)};
}

// Personal references of a client who demands a minimum are judged by how many are positive
// (reaching the minimum approves; unclassified ones do not count). Every other item, and personal
// references of a client without a minimum, by its points against the kind's maximum.
int veredito(const Item& item) {
    if (item.tipo == 0 && item.minimoReferencias > 0)
        return item.referenciasPositivas >= item.minimoReferencias ? aprovada : naoIndicada;
    return item.pontos > item.maximoPontos ? naoIndicada : aprovada;
}

// Closes the open task with the remark and stamps the verdict. The item keeps the operator of
// that task as its holder, whatever the task's closing did to it, so the histories can tell
// who concluded it.
void registraConclusao(db::tsql::Engine& engine, qint64 cdPesq, const Item& item,
                       const QVariant& observacao) {
    db::Transacao transacao(engine);
    const QVariant operador = valorDe(
        engine,
        "SELECT TOP 1 CdOp FROM Tarefa WHERE cdPesq = :cdPesq AND stTarefa = 0 ORDER BY dhRequis DESC",
        {{"cdPesq", cdPesq}});
    engine.run("UPDATE Tarefa SET stTarefa = 1, dhEncer = GETDATE(), dsObsConc = :dsObs, dtAlter = GETDATE()"
               " WHERE cdPesq = :cdPesq AND stTarefa = 0",
               {{"cdPesq", cdPesq}, {"dsObs", observacao}});
    engine.run("UPDATE Pesquisa SET stPesq = :stPesq, dhConc = GETDATE(), tlPontosNeg = :pontos,"
               " cdOpAtual = ISNULL(:cdOp, cdOpAtual), dtAlter = GETDATE() WHERE cdPesq = :cdPesq",
               {{"stPesq", veredito(item)}, {"pontos", item.pontos}, {"cdOp", operador}, {"cdPesq", cdPesq}});
    transacao.confirma();
}

} // namespace

db::ResultSet concluiPesquisa(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    const sessao::Argumentos argumentos(chamada, {{"cdPesq"}, {"dsObs", true}});
    const qint64 cdPesq = argumentos.inteiroObrigatorio("cdPesq");
    Item item = leItem(engine, argumentos, cdPesq);
    // Once concluded, only reopening the item (which frees it) allows another verdict.
    if (item.situacao == aprovada || item.situacao == naoIndicada)
        argumentos.recusa(QString("a pesquisa %1 já está concluída.").arg(cdPesq));
    if (const auto pontos = pontosDasOcorrencias(engine, cdPesq, item.tipo))
        item.pontos = *pontos;
    registraConclusao(engine, cdPesq, item, argumentos.valor("dsObs"));
    return engine.run("SELECT cdPesq, stPesq, tlPontosNeg, dhConc FROM Pesquisa WHERE cdPesq = :cdPesq",
                      {{"cdPesq", cdPesq}});
}

} // namespace quiral::suitedb
