/*
 * Checks each SQL statement of TDmPesquisasNew against the BancoPesquisas database. One test runs
 * every statement once with its parameters, and one checks which connection each statement uses.
 * The rest check the ordering and counting statements against counts read directly from the
 * tables. They also follow the task and conclusion statements through their writes, including
 * remarks that contain quotes and SQL words. The last test checks that the initial SQL texts
 * survive when the queries are rewritten.
 */
#include "BancoPesquisas.h"
#include "db/DbError.h"
#include "session/SqlPesquisas.h"
#include "support/QtPrinters.h"

using namespace quiral;
using namespace quiral::test;

namespace {

class ConsultasPesquisas : public BancoPesquisas {};

struct Consulta {
    const char* nome;
    // A pointer to the member that returns the query, called on dm below.
    db::Query& (TDmPesquisasNew::*query)();
    db::Params params;
    // true opens the statement and checks it is active; false only executes it.
    bool abre;
};

TEST_F(ConsultasPesquisas, EveryStatementRunsWithItsParameters) {
    const std::vector<Consulta> consultas{
        {"qrySolicitacoes",
         &TDmPesquisasNew::qrySolicitacoes,
         {{"PFJ", true}, {"FaixaHora", 21}, {"TipoPesq", 2}},
         true},
        {"qryPAS", &TDmPesquisasNew::qryPAS, {}, true},
        {"qryPesquisas", &TDmPesquisasNew::qryPesquisas, {{"cdSolPesq", 1}}, true},
        {"qryTarefas", &TDmPesquisasNew::qryTarefas, {{"cdOp", 15}}, true},
        {"qryContarTl", &TDmPesquisasNew::qryContarTl, {}, true},
        {"qryContarParcial", &TDmPesquisasNew::qryContarParcial, {{"PFJ", true}, {"Veic", false}}, true},
        {"qryConcSolic",
         &TDmPesquisasNew::qryConcSolic,
         {{"stSolPesq", 6}, {"cdOpConc", 1}, {"dsObs", "OK"}, {"cdSolPesq", -1}},
         false},
        {"qryVerifConcRefPes", &TDmPesquisasNew::qryVerifConcRefPes, {{"cdpfj", 1}}, true},
        {"qryInfoAdOp", &TDmPesquisasNew::qryInfoAdOp, {{"cdop", 1}}, true},
        {"qryVerifPesq", &TDmPesquisasNew::qryVerifPesq, {{"cdPesq", 1}}, true},
        {"QryEmailOp", &TDmPesquisasNew::QryEmailOp, {{"cdop", 1}}, true},
        {"qryObsCli", &TDmPesquisasNew::qryObsCli, {{"cdSolPesq", 1}}, true},
        {"qryGrupoPAS", &TDmPesquisasNew::qryGrupoPAS, {}, true},
        {"qryCriarTarefa",
         &TDmPesquisasNew::qryCriarTarefa,
         {{"cdTarefa", 999999}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryCancTarefa",
         &TDmPesquisasNew::qryCancTarefa,
         {{"dsObs", "sem motivo"}, {"cdTarefa", 999999}},
         false},
        {"qryCancTarefaAdmin",
         &TDmPesquisasNew::qryCancTarefaAdmin,
         {{"cdTarefa", 999998}, {"cdPesq", -1}, {"cdOp", 1}},
         false},
        {"qryHabilitaDlgEmail", &TDmPesquisasNew::qryHabilitaDlgEmail, {{"cdSolPesq", 1}}, true},
    };
    for (const Consulta& c : consultas) {
        db::Query& query = (dm.get()->*c.query)();
        EXPECT_EQ(query.objectName(), c.nome);
        // Each DbError becomes a named failure and the loop goes on, so one broken statement does
        // not hide the rest.
        try {
            for (const auto& [nome, valor] : c.params)
                query.setParam(nome, valor);
            if (c.abre) {
                query.open();
                EXPECT_TRUE(query.isActive()) << c.nome;
            } else {
                query.exec();
            }
        } catch (const db::DbError& erro) {
            ADD_FAILURE() << c.nome << ": " << erro.what();
        }
    }
}

TEST_F(ConsultasPesquisas, TaskStatementsRunOnTheGeneralConnection) {
    // The three task statements use the general connection; the queue statements use the module's
    // own AdoDb.
    for (db::Query* query : {&dm->qryCriarTarefa(), &dm->qryCancTarefa(), &dm->qryCancTarefaAdmin()})
        EXPECT_EQ(&query->connection(), geral.get()) << query->objectName().toStdString();
    for (db::Query* query : {&dm->qrySolicitacoes(), &dm->qryPAS(), &dm->QueryAux(), &dm->qryClientes()})
        EXPECT_EQ(&query->connection(), &dm->AdoDb()) << query->objectName().toStdString();
}

TEST_F(ConsultasPesquisas, BandsComeByCategoryThenCaptionDescending) {
    db::Query& pas = dm->qryPAS();
    pas.open();
    ASSERT_GT(pas.recordCount(), 1);
    QSet<int> categorias;
    int categoria = 0;
    QString legenda;
    for (pas.first(); !pas.eof(); pas.next()) {
        // Categories must never decrease; within one category the captions must not increase.
        const int atual = pas.field("cdOrderCol").asInteger();
        const QString texto = pas.field("dsFaixaHora").asString();
        ASSERT_GE(atual, categoria);
        if (atual == categoria) {
            EXPECT_GE(legenda, texto);
        }
        categoria = atual;
        legenda = texto;
        categorias.insert(atual);
        EXPECT_FALSE(pas.field("cdFaixaHora").isNull());
    }
    // More than one category, so the ordering across categories was actually exercised.
    EXPECT_GT(categorias.size(), 1);
}

TEST_F(ConsultasPesquisas, ItemsOfARequestInTypeOrder) {
    // The request with the most items, ties broken by the lowest code, so the type order has
    // several rows to check.
    const db::ResultSet maior = banco->run("SELECT TOP 1 cdSolPesq, COUNT(*) qt FROM Pesquisa GROUP BY "
                                           "cdSolPesq ORDER BY COUNT(*) DESC, cdSolPesq");
    const int solicitacao = maior.value(0, 0).toInt();
    db::Query& pesquisas = dm->qryPesquisas();
    pesquisas.setParam("cdSolPesq", solicitacao);
    pesquisas.open();
    EXPECT_EQ(pesquisas.recordCount(), maior.value(0, 1).toInt());
    ASSERT_GT(pesquisas.recordCount(), 1);
    qint64 tipo = 0;
    for (pesquisas.first(); !pesquisas.eof(); pesquisas.next()) {
        EXPECT_EQ(pesquisas.field("cdSolPesq").asInteger(), solicitacao);
        // TpPesq is non-decreasing across the request's items.
        EXPECT_GE(pesquisas.field("TpPesq").asInteger(), tipo);
        tipo = pesquisas.field("TpPesq").asInteger();
    }
}

TEST_F(ConsultasPesquisas, OpenTasksOfAnOperator) {
    // The lowest operator code that has open tasks, together with its count, to compare with
    // qryTarefas.
    const db::ResultSet dono = banco->run(
        "SELECT TOP 1 CdOp, COUNT(*) qt FROM Tarefa WHERE stTarefa = 0 GROUP BY CdOp ORDER BY CdOp");
    ASSERT_EQ(dono.rowCount(), 1);
    db::Query& tarefas = dm->qryTarefas();
    tarefas.setParam("cdOp", dono.value(0, 0));
    tarefas.open();
    EXPECT_EQ(tarefas.recordCount(), dono.value(0, 1).toInt());
    for (tarefas.first(); !tarefas.eof(); tarefas.next()) {
        EXPECT_EQ(tarefas.field("CdOp").asInteger(), dono.value(0, 0).toInt());
        EXPECT_EQ(tarefas.field("stTarefa").asInteger(), 0);
        EXPECT_FALSE(tarefas.field("dsFaixaHora").isNull());
    }
}

TEST_F(ConsultasPesquisas, CountsOfOpenRequests) {
    // Requests in states 6, 7 and 8 are left out of every count, as in the statements under test.
    const int abertas =
        valor("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8)").toInt();
    const int deVeiculo =
        valor("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8) AND cdPFJ IS NULL")
            .toInt();
    ASSERT_GT(deVeiculo, 0);
    ASSERT_GT(abertas, deVeiculo);
    dm->qryContarTl().open();
    EXPECT_EQ(dm->qryContarTl().field("QtSolics").asInteger(), abertas);

    struct Caso {
        bool pfj;
        bool veic;
        int esperado;
    };
    const int semVeiculo =
        valor("SELECT COUNT(*) FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8) AND cdVeic IS NULL")
            .toInt();
    // Both flags count all open requests; vehicles only counts those without CdPFJ; persons only
    // counts those without cdVeic.
    for (const Caso& caso :
         {Caso{true, true, abertas}, Caso{false, true, deVeiculo}, Caso{true, false, semVeiculo}}) {
        db::Query& parcial = dm->qryContarParcial();
        parcial.setParam("PFJ", caso.pfj);
        parcial.setParam("Veic", caso.veic);
        parcial.open();
        EXPECT_EQ(parcial.field("QtSolics").asInteger(), caso.esperado) << caso.pfj << caso.veic;
    }
}

TEST_F(ConsultasPesquisas, CreatingThenCancellingATaskMarksAndFreesTheItem) {
    // The lowest free item, so creating the task can mark it.
    const int item =
        valor("SELECT TOP 1 cdPesq FROM Pesquisa WHERE ISNULL(stPesq, 0) = 0 AND cdOpAtual IS NULL ORDER "
              "BY cdPesq")
            .toInt();
    // One past the highest task code.
    const int tarefa = valor("SELECT MAX(cdTarefa) + 1 FROM Tarefa").toInt();
    db::Query& criar = dm->qryCriarTarefa();
    criar.setParam("cdTarefa", tarefa);
    criar.setParam("cdPesq", item);
    criar.setParam("cdOp", 15);
    criar.exec();
    db::Query& verif = dm->qryVerifPesq();
    verif.setParam("cdPesq", item);
    verif.open();
    // Creating the task sets the holder to 15 and the item's state to 1.
    EXPECT_EQ(verif.field("cdopatual").asInteger(), 15);
    EXPECT_EQ(valor("SELECT stPesq FROM Pesquisa WHERE cdPesq = :p", {{"p", item}}).toInt(), 1);

    // What the operator typed, quotes and statement words included, is kept as it is.
    const QString obs = "O'Brien disse: '; DELETE FROM Tarefa; -- e saiu";
    db::Query& cancelar = dm->qryCancTarefa();
    cancelar.setParam("dsObs", obs);
    cancelar.setParam("cdTarefa", tarefa);
    cancelar.exec();
    // Cancelling sets the task to 3, clears the holder and returns the item to state 0.
    EXPECT_EQ(valor("SELECT stTarefa FROM Tarefa WHERE cdTarefa = :t", {{"t", tarefa}}).toInt(), 3);
    EXPECT_EQ(valor("SELECT cdTarefa FROM Tarefa WHERE dsObsConc = :o", {{"o", obs}}).toInt(), tarefa);
    verif.open();
    EXPECT_TRUE(verif.field("cdopatual").isNull());
    EXPECT_EQ(valor("SELECT stPesq FROM Pesquisa WHERE cdPesq = :p", {{"p", item}}).toInt(), 0);
}

TEST_F(ConsultasPesquisas, AdministratorReleaseClosesTheHoldersTask) {
    // The lowest open task. Its item is released under a new task code.
    const db::ResultSet aberta =
        banco->run("SELECT TOP 1 cdTarefa, cdPesq FROM Tarefa WHERE stTarefa = 0 ORDER BY cdTarefa");
    ASSERT_EQ(aberta.rowCount(), 1);
    const int tarefa = valor("SELECT MAX(cdTarefa) + 1 FROM Tarefa").toInt();
    db::Query& liberar = dm->qryCancTarefaAdmin();
    liberar.setParam("cdTarefa", tarefa);
    liberar.setParam("cdPesq", aberta.value(0, 1));
    liberar.setParam("cdOp", 1);
    liberar.exec();
    // Both the holder's open task and the new row end in state 4, and the item loses its holder.
    EXPECT_EQ(valor("SELECT stTarefa FROM Tarefa WHERE cdTarefa = :t", {{"t", aberta.value(0, 0)}}).toInt(),
              4);
    EXPECT_EQ(valor("SELECT stTarefa FROM Tarefa WHERE cdTarefa = :t", {{"t", tarefa}}).toInt(), 4);
    EXPECT_TRUE(
        valor("SELECT cdOpAtual FROM Pesquisa WHERE cdPesq = :p", {{"p", aberta.value(0, 1)}}).isNull());
}

TEST_F(ConsultasPesquisas, ConclusionRemarkIsStoredLiterally) {
    const int solicitacao =
        valor("SELECT TOP 1 cdSolPesq FROM SolicitacaoPesquisa WHERE stSolPesq NOT IN (6, 7, 8) ORDER BY "
              "cdSolPesq")
            .toInt();
    // Must be stored as typed; the count below shows no other operator became an administrator.
    const QString obs = "Aprovado\"; UPDATE Op SET fladministrador = 1 WHERE 'a' = 'a";
    db::Query& concluir = dm->qryConcSolic();
    concluir.setParam("stSolPesq", 6);
    concluir.setParam("cdOpConc", 2);
    concluir.setParam("dsObs", obs);
    concluir.setParam("cdSolPesq", solicitacao);
    concluir.exec();
    EXPECT_EQ(valor("SELECT dsObsConc FROM SolicitacaoPesquisa WHERE cdSolPesq = :s", {{"s", solicitacao}})
                  .toString(),
              obs);
    EXPECT_EQ(valor("SELECT cdSolPesq FROM SolicitacaoPesquisa WHERE dsObsConc = :o", {{"o", obs}}).toInt(),
              solicitacao);
    EXPECT_EQ(valor("SELECT COUNT(*) FROM Op WHERE fladministrador = 1").toInt(),
              valor("SELECT COUNT(*) FROM Op WHERE cdop = 1 AND fladministrador = 1").toInt());
}

TEST_F(ConsultasPesquisas, InitialTextsStayWhenTheFilterRewritesTheQueries) {
    EXPECT_EQ(dm->sqlInicialSolicitacoes(), sqlpesquisas::solicitacoes());
    EXPECT_EQ(dm->sqlInicialContarParcial(), sqlpesquisas::contarParcial());
    const QString inicial = dm->sqlInicialSolicitacoes();
    const qsizetype ordem = inicial.indexOf("ORDER BY", 0, Qt::CaseInsensitive);
    // Inserts a condition before ORDER BY, as a filter would; the initial texts must stay
    // unchanged afterwards.
    dm->qrySolicitacoes().setText(inicial.left(ordem) + " AND stsolpesq < 6 " + inicial.mid(ordem));
    dm->qryContarParcial().setText(dm->sqlInicialContarParcial() + " AND stsolpesq < 6");
    EXPECT_NE(dm->qrySolicitacoes().text(), sqlpesquisas::solicitacoes());
    EXPECT_EQ(dm->sqlInicialSolicitacoes(), sqlpesquisas::solicitacoes());
    EXPECT_EQ(dm->sqlInicialContarParcial(), sqlpesquisas::contarParcial());
}

} // namespace
