/*
 * Deletes one research request as a stored procedure. It reads the required code, checks the
 * request exists and counts its items and tasks first, so the answer reports what was there before
 * removal. Then, under one transaction, it deletes the rows hanging on the items, the tasks, the
 * items, relinks any reopening and deletes the request itself.
 */
#include "ApoioProcedimentos.h"
#include "ArgumentosSessao.h"
#include "ProcedimentosPesquisa.h"
#include "db/Transacao.h"
#include "db/tsql/Catalogue.h"
#include "db/tsql/Engine.h"

namespace quiral::suitedb {

namespace {

// What hangs on the request's items, removed before the items themselves. Personal references
// belong to the person and stay; so does the exclusion history the caller wrote.
const char* const dependentes[] = {
    "DELETE FROM DocsRestricao WHERE cdHistComerc IN (SELECT cdHistComerc FROM HistComercial WHERE cdPesq IN"
    " (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq))",
    "DELETE FROM HistComercial WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistCriminal WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistPesqCrim WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistConsultaCDL WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistRestrVeic WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistRestrVeicProp WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = "
    ":cdSolPesq)",
    "DELETE FROM HistRestrCNH WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM HistConsultaCPFRecFed WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = "
    ":cdSolPesq)",
    "DELETE FROM PesqRefPes WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
    "DELETE FROM ReenvioCadastro WHERE cdSolPesq = :cdSolPesq",
    "DELETE FROM AutomacaoOcorrencia WHERE tpOcorrencia = 1 AND cdChave = :cdSolPesq",
};

// Runs a count query bound to the request code and reads its single value as a number; every
// caller passes a COUNT(*) statement.
qint64 contagem(db::tsql::Engine& engine, const QString& sql, qint64 cdSolPesq) {
    return valorDe(engine, sql, {{"cdSolPesq", cdSolPesq}}).toLongLong();
}

} // namespace

// Answers with the request code and how many items and tasks went with it. A request that reopens
// the removed one is linked to the removed one's own predecessor, so the chain stays whole.
db::ResultSet apagaSolicitacao(db::tsql::Engine& engine, const db::tsql::ProcedureCall& chamada) {
    // cdSolPesq is the only argument this procedure reads.
    const sessao::Argumentos argumentos(chamada, {{"cdSolPesq"}});
    const qint64 cdSolPesq = argumentos.inteiroObrigatorio("cdSolPesq");
    const db::Params parametros{{"cdSolPesq", cdSolPesq}};
    // A code with no request is handed to recusa with that code in the message.
    if (contagem(engine, "SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE cdSolPesq = :cdSolPesq",
                 cdSolPesq) == 0)
        argumentos.recusa(QString("solicitação %1 não encontrada.").arg(cdSolPesq));
    // Counted before any delete, since the items and tasks are gone once the transaction runs.
    const qint64 itens =
        contagem(engine, "SELECT COUNT(*) FROM Pesquisa WHERE cdSolPesq = :cdSolPesq", cdSolPesq);
    const qint64 tarefas = contagem(engine,
                                    "SELECT COUNT(*) FROM Tarefa WHERE cdPesq IN (SELECT cdPesq FROM "
                                    "Pesquisa WHERE cdSolPesq = :cdSolPesq)",
                                    cdSolPesq);

    // The deletes and the update below run under this transaction, confirmed only after the last
    // of them.
    db::Transacao transacao(engine);
    // Runs in array order: DocsRestricao is reached through HistComercial, and every statement
    // reaches its rows through Pesquisa.cdSolPesq, so all must run before those tables lose their
    // rows.
    for (const char* sql : dependentes)
        engine.run(sql, parametros);
    // Tasks are found through their items, so they go before the Pesquisa rows.
    engine.run(
        "DELETE FROM Tarefa WHERE cdPesq IN (SELECT cdPesq FROM Pesquisa WHERE cdSolPesq = :cdSolPesq)",
        parametros);
    engine.run("DELETE FROM Pesquisa WHERE cdSolPesq = :cdSolPesq", parametros);
    // For example, if 4008 reopens 4007 and 4007 reopens 4002, removing 4007 points 4008 at 4002;
    // if 4007 reopens nothing, 4008's link becomes NULL.
    engine.run("UPDATE SolicitacaoPesquisa SET cdSolAnc = (SELECT cdSolAnc FROM SolicitacaoPesquisa"
               " WHERE cdSolPesq = :cdSolPesq), dtAlter = GETDATE() WHERE cdSolAnc = :cdSolPesq",
               parametros);
    // Removed last, once no item or reopening refers to it.
    engine.run("DELETE FROM SolicitacaoPesquisa WHERE cdSolPesq = :cdSolPesq", parametros);
    transacao.confirma();

    db::ResultSet resultado;
    // One row: the code plus the two counts taken before the deletes.
    resultado.columns = QStringList{"cdSolPesq", "qtPesquisas", "qtTarefas"};
    resultado.cells = {cdSolPesq, itens, tarefas};
    return resultado;
}

} // namespace quiral::suitedb
