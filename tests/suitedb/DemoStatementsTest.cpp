/*
 * Runs every statement text the program sends, with the parameters it binds, against a freshly
 * generated demo database. A schema or demo change that breaks a statement therefore fails here
 * under the statement's name. Statements marked with rows must also return at least one row.
 */
#include "db/DbError.h"
#include "session/SqlPesquisas.h"
#include "suitedb/Demo.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// The request statement as the queue filter sends it: the module's text with a filter before its order.
QString solicitacoesFiltradas() {
    const QString inicial = sqlpesquisas::solicitacoes();
    // The module's statement must contain ORDER BY. The filter for plates and names starting with
    // a letter and for open requests is spliced in just before it, as the queue filter does.
    const qsizetype ordem = inicial.indexOf("ORDER BY", 0, Qt::CaseInsensitive);
    return inicial.left(ordem) +
           " AND ((sp.cdveic is null) OR (v.nrplaca like '[A-Z]%'))  AND ((sp.cdpfj is null) OR "
           "(pfj.dsnome like '[A-Z]%')) AND stsolpesq < 6 " +
           inicial.mid(ordem);
}

struct Statement {
    QString name;
    QString sql;
    db::Params params;
    // When false, the statement only has to run without error; this covers updates and look-ups
    // given codes such as -1 or 999999.
    bool rows; // the statement must find something in the demo
};

// Every statement text the program sends, with the parameters it binds.
std::vector<Statement> programStatements() {
    // The two request queries share one text and differ only in the PFJ, FaixaHora and TipoPesq
    // values. The cancel note carries quotes and a semicolon inside a bound value.
    return {
        {"qrySolicitacoes pessoas",
         solicitacoesFiltradas(),
         {{"PFJ", 1}, {"FaixaHora", 21}, {"TipoPesq", 2}},
         false},
        {"qrySolicitacoes veiculos",
         solicitacoesFiltradas(),
         {{"PFJ", 0}, {"FaixaHora", 25}, {"TipoPesq", 2}},
         false},
        {"qryPAS", sqlpesquisas::faixas(), {}, true},
        {"qryPesquisas", sqlpesquisas::pesquisas(), {{"cdSolPesq", QVariant()}}, false},
        {"qryTarefas", sqlpesquisas::tarefas(), {{"cdOp", QVariant()}}, false},
        {"qryContarTl", sqlpesquisas::contarTl(), {}, true},
        {"qryContarParcial", sqlpesquisas::contarParcial(), {{"PFJ", 1}, {"Veic", 1}}, true},
        {"qryVerifConcRefPes", sqlpesquisas::verifConcRefPes(), {{"cdpfj", 1}}, true},
        {"qryVerifPesq", sqlpesquisas::verifPesq(), {{"cdPesq", 1}}, false},
        {"QryEmailOp", sqlpesquisas::emailOp(), {{"cdop", 1}}, false},
        {"qryObsCli", sqlpesquisas::obsCli(), {{"cdSolPesq", 1}}, false},
        {"qryGrupoPAS", sqlpesquisas::grupoPAS(), {}, true},
        {"qryHabilitaDlgEmail", sqlpesquisas::habilitaDlgEmail(), {{"cdSolPesq", 1}}, true},
        {"qryInfoAdOp", sqlpesquisas::infoAdOp(), {{"cdop", 1}}, false},
        {"qryCriarTarefa",
         sqlpesquisas::criarTarefa(),
         {{"cdTarefa", 999999}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryCancTarefa",
         sqlpesquisas::cancTarefa(),
         {{"dsObs", "cancelada; 'sem' motivo"}, {"cdTarefa", 999999}},
         false},
        {"qryCancTarefaAdmin",
         sqlpesquisas::cancTarefaAdmin(),
         {{"cdTarefa", 999998}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryConcSolic",
         sqlpesquisas::concSolic(),
         {{"stSolPesq", 6}, {"cdOpConc", 1}, {"dsObs", "OK"}, {"cdSolPesq", -1}},
         false},
        {"BuscaID", "EXEC BuscaID @Campo = 'cdtarefa', @inc = 1", {}, true},
        {"ServerNow", "SELECT GETDATE() ", {}, true},
        {"SpidConexao", "Select @@SPID SPID", {}, true},
        {"SituacaoCadastral", "SELECT dbo.F_SITUACAOCADASTRAL(2)", {}, true},
        {"CarregaDireitos",
         "select cdapl from aplgrupo (nolock) where cdgrupo = (select cdgrupo from op (nolock) where "
         "cdop=1)  and cdapl like '50%' order by cdapl",
         {},
         true},
        {"CarregaTransportadoras",
         "select tc.cdtransp, c.dsnome dsNomeTransp from transpcli tc inner join transp t on tc.cdtransp "
         "= t.cdtransp inner join cadastropfj c on t.cdtransp = c.cdpfj where tc.cdcli = 1 order by "
         "c.dsnome ",
         {},
         false},
        {"FaixasPesquisa",
         "select cdSeq, cdFaixa, nrTempoIni, nrTempoFim, flTipoPesq, cdCorFaixa from FaixasPesquisa "
         "(NOLOCK)order by cdfaixa ",
         {},
         true},
    };
}

TEST(DemoStatements, EveryProgramStatementRunsOnTheDemoDatabase) {
    QTemporaryDir folder;
    // No clock is passed here, and the demo is generated for the current date-time.
    auto connection = suitedb::abreBanco(folder.filePath("demo.db"));
    suitedb::criaEsquema(*connection);
    suitedb::criaDemo(*connection, QDateTime::currentDateTime());
    for (const Statement& statement : programStatements()) {
        try {
            const db::ResultSet result = connection->run(statement.sql, statement.params);
            if (statement.rows) {
                EXPECT_GT(result.rowCount(), 0) << statement.name.toStdString();
            }
        } catch (const db::DbError& error) {
            ADD_FAILURE() << statement.name.toStdString() << ": " << error.what();
        }
    }
}

} // namespace
