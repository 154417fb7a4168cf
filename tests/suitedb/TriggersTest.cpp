/*
 * Tests the triggers that keep research items (Pesquisa), their tasks (Tarefa) and requests
 * (SolicitacaoPesquisa) consistent, driven by the task statements the research module sends.
 * Inserting an open task (stTarefa 0) reserves its item as status 1 for the task's operator;
 * closing or deleting that task frees the item, and a release task frees or reopens it. Each item
 * change recomputes the request status unless the request is already at 6, 7 or 8. The database
 * clock is pinned to kAgora and rows are seeded with kAntes, so a row stamped by a trigger shows
 * kAgora; estado reads an item as "stPesq/cdOpAtual".
 */
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "suitedb/SuiteDatabase.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Holds milliseconds; ReleaseClosesTheHoldersTask compares stamps exactly, so they must survive
// storage.
const QDateTime kAgora(QDate(2026, 3, 10), QTime(14, 30, 15, 250));
// Earlier stamp for seeded rows, so that a row restamped by a trigger can be told apart.
const QDateTime kAntes(QDate(2026, 3, 9), QTime(8, 0));

// The statements the research module runs on tasks, as it words them.
const QString kCriarTarefa =
    "INSERT INTO Tarefa ( cdTarefa, cdPesq, dhRequis, cdOp, stTarefa, dtIncl, dtAlter) "
    "VALUES (:cdTarefa, :cdPesq, GETDATE(), :cdOp, 0, GETDATE(), GETDATE())";
// Cancelling closes the task with status 3 but sets no dtAlter; ChangesOfStateStampTheRows expects
// a trigger to stamp it.
const QString kCancTarefa =
    "UPDATE Tarefa SET dhEncer = GETDATE(), stTarefa = 3, dsObsConc = :dsObs WHERE cdTarefa = :cdTarefa";
// A release is a task inserted already closed with status 4; the triggers free or reopen its item
// and close the holder's open task with status 4 as well.
const QString kCancTarefaAdmin =
    "INSERT INTO TAREFA ( cdTarefa, cdPesq, dhRequis, dhEncer, cdOp, stTarefa, dtIncl, dtAlter) "
    "VALUES (:cdTarefa, :cdPesq, GETDATE(), GETDATE(), :cdOp, 4, GETDATE(), GETDATE())";
// What the item conclusion does: closes the open task, then writes the verdict, keeping the
// task's operator as the one who concluded.
const QString kConclusao =
    "DECLARE @cdOp INT SELECT @cdOp = CdOp FROM Tarefa WHERE cdPesq = :cdPesq AND stTarefa = 0 "
    "UPDATE Tarefa SET stTarefa = 1, dhEncer = GETDATE() WHERE cdPesq = :cdPesq AND stTarefa = 0 "
    "UPDATE Pesquisa SET stPesq = :st, dhConc = GETDATE(), tlPontosNeg = :pontos, cdOpAtual = @cdOp "
    "WHERE cdPesq = :cdPesq";

class Triggers : public testing::Test {
protected:
    // Members are built in declaration order, pasta before banco, so abre() finds the temporary
    // folder already made; banco is also destroyed before the folder.
    Triggers() : banco(abre()) { suitedb::criaEsquema(*banco); }

    std::unique_ptr<db::SqliteConnection> abre() {
        // Each call opens one more connection to the same file with the same pinned clock, which
        // the second-reservation test uses.
        return suitedb::abreBanco(pasta.filePath("suite.db"), [] { return kAgora; });
    }

    void solicitacao(int cdSolPesq, int st = 0) {
        // dtIncl and dtAlter start at kAntes, so a trigger stamp is visible.
        banco->run("INSERT INTO SolicitacaoPesquisa (cdSolPesq, stSolPesq, dtIncl, dtAlter) "
                   "VALUES (:cd, :st, :antes, :antes)",
                   {{"cd", cdSolPesq}, {"st", st}, {"antes", kAntes}});
    }
    void item(int cdPesq, int cdSolPesq, int st = 0, const QVariant& cdOpAtual = {}) {
        // TpPesq 2 and 3 negative points are fixed; dhConc is set only for statuses 2 and up, and
        // cdOpAtual stays NULL unless given.
        banco->run("INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, cdOpAtual, dhConc, tlPontosNeg, "
                   "dtIncl, dtAlter) VALUES (:cd, :sol, 2, :st, :op, :conc, 3, :antes, :antes)",
                   {{"cd", cdPesq},
                    {"sol", cdSolPesq},
                    {"st", st},
                    {"op", cdOpAtual},
                    {"conc", st >= 2 ? QVariant(kAntes) : QVariant()},
                    {"antes", kAntes}});
    }
    void reserva(int cdTarefa, int cdPesq, int cdOp, db::Connection& conexao) {
        // Runs on the given connection, so the reservation can come from a second session.
        conexao.run(kCriarTarefa, {{"cdTarefa", cdTarefa}, {"cdPesq", cdPesq}, {"cdOp", cdOp}});
    }
    void reserva(int cdTarefa, int cdPesq, int cdOp) { reserva(cdTarefa, cdPesq, cdOp, *banco); }
    void cancela(int cdTarefa) {
        banco->run(kCancTarefa, {{"cdTarefa", cdTarefa}, {"dsObs", "sem retorno"}});
    }
    void libera(int cdTarefa, int cdPesq, int cdOp) {
        banco->run(kCancTarefaAdmin, {{"cdTarefa", cdTarefa}, {"cdPesq", cdPesq}, {"cdOp", cdOp}});
    }
    void conclui(int cdPesq, int st) {
        // A conclusion writes 8 points, unlike the 3 that item seeds.
        banco->run(kConclusao, {{"cdPesq", cdPesq}, {"st", st}, {"pontos", 8}});
    }

    QVariant valor(const QString& sql, const db::Params& params, db::Connection* conexao = nullptr) {
        const db::ResultSet result = (conexao ? *conexao : *banco).run(sql, params);
        // Returns the text "no row" rather than a null QVariant, so a missing row fails equality
        // and isNull checks instead of passing as NULL.
        return result.rowCount() ? result.value(0, 0) : QVariant("no row");
    }
    // "stPesq/cdOpAtual", "-" for nobody: "1/7" is reserved for operator 7.
    QString estado(int cdPesq, db::Connection* conexao = nullptr) {
        return valor("SELECT CONVERT(VARCHAR(5), stPesq) + '/' + ISNULL(CONVERT(VARCHAR(5), cdOpAtual), '-') "
                     "FROM Pesquisa WHERE cdPesq = :cd",
                     {{"cd", cdPesq}}, conexao)
            .toString();
    }
    int stSolPesq(int cdSolPesq) {
        return valor("SELECT stSolPesq FROM SolicitacaoPesquisa WHERE cdSolPesq = :cd", {{"cd", cdSolPesq}})
            .toInt();
    }
    // "cdOp:stTarefa" of the item's tasks, by code.
    QStringList tarefas(int cdPesq) {
        const db::ResultSet result = banco->run(
            "SELECT CdOp, stTarefa FROM Tarefa WHERE cdPesq = :cd ORDER BY cdTarefa", {{"cd", cdPesq}});
        QStringList linhas;
        for (qsizetype r = 0; r < result.rowCount(); ++r)
            linhas << result.value(r, 0).toString() + ":" + result.value(r, 1).toString();
        return linhas;
    }

    QTemporaryDir pasta;
    std::unique_ptr<db::SqliteConnection> banco;
};

TEST_F(Triggers, AnOpenTaskHoldsItsItemUnlessConcluded) {
    struct Caso {
        const char* caso;
        int stPesq;
        QVariant cdOpAtual;
        int cdOp;
        QString esperado;
    };
    // Worked example: a free item (0/-) becomes 1/7 when operator 7's task opens, and operator 0
    // reserves in the same way; an item at 1 for operator 5 with no open task moves to 7;
    // concluded items (2 and 3) keep their status and operator 5.
    const std::vector<Caso> casos{
        {"free", 0, {}, 7, "1/7"},
        {"free, task queued for the system operator", 0, {}, 0, "1/0"},
        {"reserved without an open task", 1, 5, 7, "1/7"},
        {"approved", 2, 5, 7, "2/5"},
        {"refused", 3, 5, 7, "3/5"},
    };
    int cd = 0;
    for (const Caso& c : casos) {
        ++cd;
        solicitacao(cd);
        item(cd, cd, c.stPesq, c.cdOpAtual);
        reserva(cd, cd, c.cdOp);
        EXPECT_EQ(c.esperado, estado(cd)) << c.caso;
    }
}

TEST_F(Triggers, ClosingTheOpenTaskFreesAStillReservedItem) {
    struct Caso {
        const char* caso;
        std::function<void(int cdPesq)> acao;
        QString esperado;
    };
    // kConclusao reads the open task's operator before closing it, since afterwards no task of the
    // item is open; that is why a conclusion ends as 2/7 or 3/7 and not freed.
    const std::vector<Caso> casos{
        {"cancelled by the operator", [this](int cd) { cancela(cd * 10); }, "0/-"},
        {"closed by the conclusion", [this](int cd) { conclui(cd, 2); }, "2/7"},
        {"closed as refused", [this](int cd) { conclui(cd, 3); }, "3/7"},
        {"closed after the item was concluded",
         [this](int cd) {
             // The item is concluded first, so closing its task afterwards must not free it.
             banco->run("UPDATE Pesquisa SET stPesq = 2 WHERE cdPesq = :cd", {{"cd", cd}});
             banco->run("UPDATE Tarefa SET stTarefa = 1 WHERE cdPesq = :cd", {{"cd", cd}});
         },
         "2/7"},
        {"deleted",
         [this](int cd) {
             // Deleting the open task frees the item, just as a cancel does.
             banco->run("DELETE FROM Tarefa WHERE cdTarefa = :t", {{"t", cd * 10}});
         },
         "0/-"},
        {"an old closed task touched again while another operator holds the item",
         [this](int cd) {
             cancela(cd * 10);
             reserva(cd * 10 + 1, cd, 8);
             // Cancelling the already closed task again, while operator 8's open task holds the
             // item, leaves that reservation in place.
             cancela(cd * 10);
         },
         "1/8"},
    };
    int cd = 0;
    for (const Caso& c : casos) {
        ++cd;
        solicitacao(cd);
        item(cd, cd);
        // Every item starts reserved by operator 7 through task cd*10.
        reserva(cd * 10, cd, 7);
        c.acao(cd);
        EXPECT_EQ(c.esperado, estado(cd)) << c.caso;
    }
}

TEST_F(Triggers, ReleaseFreesAReservedItemAndReopensAConcludedOne) {
    struct Caso {
        const char* caso;
        int stPesq;
        bool reservada;
    };
    const std::vector<Caso> casos{
        {"reserved by another operator", 0, true},
        {"approved", 2, false},
        {"refused", 3, false},
        {"already free", 0, false},
    };
    int cd = 0;
    for (const Caso& c : casos) {
        ++cd;
        solicitacao(cd);
        // Concluded items get operator 5; free ones have none.
        item(cd, cd, c.stPesq, c.stPesq ? QVariant(5) : QVariant());
        if (c.reservada)
            reserva(cd * 10, cd, 5);
        // Operator 9 releases with a new task code.
        libera(cd * 10 + 1, cd, 9);
        EXPECT_EQ("0/-", estado(cd)) << c.caso;
        // A release clears dhConc but keeps the points item seeded.
        EXPECT_TRUE(valor("SELECT dhConc FROM Pesquisa WHERE cdPesq = :cd", {{"cd", cd}}).isNull()) << c.caso;
        EXPECT_EQ(3, valor("SELECT tlPontosNeg FROM Pesquisa WHERE cdPesq = :cd", {{"cd", cd}}).toInt())
            << c.caso;
        // After a release the item can be reserved again.
        reserva(cd * 10 + 2, cd, 8);
        EXPECT_EQ("1/8", estado(cd)) << c.caso << ": reserved again";
    }
}

TEST_F(Triggers, ReleaseClosesTheHoldersTask) {
    solicitacao(1);
    item(1, 1);
    reserva(10, 1, 5);
    libera(11, 1, 9);

    // Both tasks end at status 4: the holder's (operator 5) and the release's (operator 9).
    EXPECT_EQ(QStringList({"5:4", "9:4"}), tarefas(1));
    const db::ResultSet encerradas =
        banco->run("SELECT dhRequis, dhEncer, dtAlter FROM Tarefa ORDER BY cdTarefa");
    // Covers dhRequis, dhEncer and dtAlter of both rows, all of which must equal kAgora to the
    // millisecond.
    for (const QVariant& momento : encerradas.cells)
        EXPECT_EQ(kAgora, momento.toDateTime());
}

TEST_F(Triggers, RequestStatusFromItsItems) {
    struct Caso {
        std::vector<int> itens;
        int esperado;
    };
    // Derived rule, case by case: when every item is concluded, all approved gives 4 and any
    // refused gives 5; otherwise any refused gives 3, else any approved gives 2, else any reserved
    // gives 1, else 0.
    const std::vector<Caso> casos{
        {{0, 0}, 0},    {{1, 0}, 1}, {{1, 1}, 1}, {{2, 0}, 2}, {{2, 1}, 2}, {{3, 0}, 3},
        {{3, 2, 1}, 3}, {{2, 2}, 4}, {{2}, 4},    {{3, 2}, 5}, {{3, 3}, 5},
    };
    int cdSol = 0, cdPesq = 0;
    for (const Caso& c : casos) {
        solicitacao(++cdSol);
        QString itens;
        for (int st : c.itens) {
            item(++cdPesq, cdSol, st, st ? QVariant(5) : QVariant());
            itens += QString::number(st) + " ";
        }
        EXPECT_EQ(c.esperado, stSolPesq(cdSol)) << "items " << itens.toStdString();
    }
    // The last request had two refused items (5); with no items left it drops to 0.
    banco->run("DELETE FROM Pesquisa WHERE cdSolPesq = :cd", {{"cd", cdSol}});
    EXPECT_EQ(0, stSolPesq(cdSol)) << "without items";
}

TEST_F(Triggers, RequestStatusThroughAWholeLife) {
    solicitacao(1);
    for (int cd : {1, 2, 3})
        item(cd, 1);
    struct Passo {
        const char* passo;
        std::function<void()> acao;
        int esperado;
    };
    // Trace over three items: a refusal outranks open and approved items (3) until all are
    // concluded (5); releasing the refused item gives 2, approving it gives 4, a new free item
    // brings back 2, and deleting it gives 4 again. Once the request is set to 6, reopening an
    // item leaves it there.
    const std::vector<Passo> passos{
        {"items placed", [] {}, 0},
        {"first item reserved", [this] { reserva(10, 1, 7); }, 1},
        {"its task cancelled", [this] { cancela(10); }, 0},
        {"reserved again", [this] { reserva(11, 1, 7); }, 1},
        {"approved", [this] { conclui(1, 2); }, 2},
        {"second item reserved and refused",
         [this] {
             reserva(20, 2, 8);
             conclui(2, 3);
         },
         3},
        {"third item reserved", [this] { reserva(30, 3, 8); }, 3},
        {"third item approved", [this] { conclui(3, 2); }, 5},
        {"refused item reopened", [this] { libera(21, 2, 9); }, 2},
        {"reopened item approved",
         [this] {
             reserva(22, 2, 7);
             conclui(2, 2);
         },
         4},
        {"one more item placed", [this] { item(4, 1); }, 2},
        {"that item deleted", [this] { banco->run("DELETE FROM Pesquisa WHERE cdPesq = 4"); }, 4},
        {"request approved", [this] { banco->run("UPDATE SolicitacaoPesquisa SET stSolPesq = 6"); }, 6},
        {"an item reopened after the approval", [this] { libera(12, 1, 9); }, 6},
    };
    for (const Passo& p : passos) {
        p.acao();
        EXPECT_EQ(p.esperado, stSolPesq(1)) << p.passo;
    }
}

TEST_F(Triggers, ConcludedRequestsKeepTheirStatus) {
    int cd = 0;
    for (int st : {6, 7, 8}) {
        ++cd;
        solicitacao(cd);
        item(cd * 10, cd, 2, 5);
        item(cd * 10 + 1, cd, 3, 5);
        banco->run("UPDATE SolicitacaoPesquisa SET stSolPesq = :st WHERE cdSolPesq = :cd",
                   {{"st", st}, {"cd", cd}});
        // Reopens the approved item cd*10 with task cd*10 by operator 9.
        libera(cd * 10, cd * 10, 9);
        // Task cd*10+1 then reserves the same item for operator 7.
        reserva(cd * 10 + 1, cd * 10, 7);
        item(cd * 10 + 2, cd);
        // Removing the refused item would change the status of an open request; here it must stay
        // put.
        banco->run("DELETE FROM Pesquisa WHERE cdPesq = :cd", {{"cd", cd * 10 + 1}});
        EXPECT_EQ("1/7", estado(cd * 10)) << st;
        EXPECT_EQ(st, stSolPesq(cd));
    }
}

TEST_F(Triggers, ASecondReservationOfTheSameItemFails) {
    solicitacao(1);
    item(1, 1);
    // A second session on the same file, standing for another user.
    const auto outro = abre();
    const QString verifica = "SELECT cdopatual FROM Pesquisa p (NOLOCK) WHERE CdPesq = :cdPesq";
    // Both sessions see the item free before anyone reserves it.
    ASSERT_TRUE(valor(verifica, {{"cdPesq", 1}}).isNull());
    ASSERT_TRUE(valor(verifica, {{"cdPesq", 1}}, outro.get()).isNull());

    reserva(10, 1, 7);
    try {
        // Operator 8 tries the same item from the other session while task 10 is still open.
        reserva(11, 1, 8, *outro);
        FAIL() << "the second reservation went through";
    } catch (const db::DbError& erro) {
        // The server-style text wraps the embedded database's own unique-constraint message on
        // Tarefa.cdPesq.
        EXPECT_TRUE(erro.message().startsWith(
            "Violation of PRIMARY or UNIQUE KEY constraint. "
            "Cannot insert duplicate key. (UNIQUE constraint failed: Tarefa.cdPesq)"))
            << erro.what();
    }
    // The failed attempt leaves the first reservation, a single task and request status 1 in
    // place.
    EXPECT_EQ("1/7", estado(1, outro.get()));
    EXPECT_EQ(QStringList({"7:0"}), tarefas(1));
    EXPECT_EQ(1, stSolPesq(1));

    cancela(10);
    // Once task 10 is cancelled the item takes task 11, so the uniqueness binds only while a task
    // is open.
    reserva(11, 1, 8, *outro);
    EXPECT_EQ("1/8", estado(1));
}

TEST_F(Triggers, ChangesOfStateStampTheRows) {
    solicitacao(1);
    item(1, 1);
    item(2, 1);
    reserva(10, 1, 7);
    const QString alteracoes = "SELECT p.dtAlter, s.dtAlter FROM Pesquisa p INNER JOIN SolicitacaoPesquisa s "
                               "ON s.cdSolPesq = p.cdSolPesq WHERE p.cdPesq = :cd";
    // The reservation stamps both the item and its request with kAgora.
    EXPECT_EQ(kAgora, valor(alteracoes, {{"cd", 1}}).toDateTime());
    EXPECT_EQ(kAgora, banco->run(alteracoes, {{"cd", 1}}).value(0, 1).toDateTime());

    // With the request's stamp reset, reserving item 2 leaves its status at 1, and its stamp must
    // not move.
    banco->run("UPDATE SolicitacaoPesquisa SET dtAlter = :antes", {{"antes", kAntes}});
    reserva(20, 2, 8);
    EXPECT_EQ(kAntes, banco->run(alteracoes, {{"cd", 2}}).value(0, 1).toDateTime()) << "status still 1";
    cancela(20);
    // kCancTarefa sets no dtAlter, so this stamp comes from a trigger.
    EXPECT_EQ(kAgora, valor("SELECT dtAlter FROM Tarefa WHERE cdTarefa = 20", {}).toDateTime());
}

} // namespace
