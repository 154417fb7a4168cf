/*
 * Checks the reserve, cancel and release operations of OperacoesTarefas against the fixture
 * database, reading the Tarefa rows and one Pesquisa row back as text after each call. Each test
 * builds the operations over a counters connection. That connection is the fixture's own or a
 * wrapper that either runs extra statements between steps or scripts the counter answers, which is
 * how the race, the lock time-out and the missing code are produced. Message boxes and the cancel
 * dialog are answered through the fixture context. Each failure case checks that the operation
 * wrote no task of its own.
 */
#include "queue/tasks/OperacoesTarefas.h"

#include "dialogs/TfrmCancPesq.h"
#include "queue/tree/RegUsuario.h"
#include "session/DireitosOperador.h"
#include "support/BancoFila.h"
#include "support/ConexaoComIntervalo.h"
#include "support/ConexaoRoteirizada.h"
#include "support/Filhos.h"
#include "support/ResultText.h"

#include <QDialog>
#include <QPlainTextEdit>
#include <QWidget>
#include <functional>

namespace quiral::test {
namespace {

// The one message expected whenever the item is already held, whether the check finds it so or the
// race is lost.
const MessageBoxSpec ocupada{"Erro!", "Esta pesquisa já foi reservada por outro usuário.", Icone::Erro,
                             Botao::Ok, Botao::Ok};

class OperacoesTarefasTest : public BancoFila {
protected:
    // Request 1 with searches 10, 11 and 12; the extra values of the third entry leave search 12
    // held by someone else, so reserving it gives DeOutro.
    OperacoesTarefasTest() { solicitacao(1, ana, 10, {{0}, {1}, {2, 1, 17}}); }

    // contadores is the connection passed to the operations as the counters connection; tests pass
    // *geral or a wrapper around it.
    OperacoesTarefas operacoes(db::Connection& contadores) {
        return OperacoesTarefas(ContextoFila{.plataforma = contexto.context().platform,
                                             .ambiente = ambiente,
                                             .dm = *dm,
                                             .geral = *geral,
                                             .contadores = contadores,
                                             .operador = operador,
                                             .direitos = direitos,
                                             .janela = janela});
    }
    QString tarefas() const {
        // One line per task in task order, as cdPesq|CdOp|stTarefa|remark; a null remark prints
        // empty, so an open task without a remark reads 10|15|0|.
        return rowTexts(banco->run("SELECT cdPesq, CdOp, stTarefa, ISNULL(dsObsConc, '') FROM Tarefa "
                                   "ORDER BY cdTarefa"))
            .join('\n');
    }
    QString pesquisa(int cdPesq) const {
        // stPesq and the current operator, 0 when there is none.
        return rowTexts(banco->run("SELECT stPesq, ISNULL(cdOpAtual, 0) FROM Pesquisa WHERE cdPesq = :p",
                                   {{"p", cdPesq}}))
            .join('\n');
    }

    // Operator 15, whose code is expected in the CdOp of the rows this operator writes.
    const TRegUsuario operador{15, "MARIA", false};
    const DireitosOperador direitos;
    QWidget janela;
};

TEST_F(OperacoesTarefasTest, AFreeItemBecomesAnOpenTaskOfTheOperator) {
    const ResultadoReserva resultado = operacoes(*geral).reserva(10);
    EXPECT_EQ(resultado.reserva, Reserva::Feita);
    EXPECT_GT(resultado.cdTarefa, 0);
    // An open task of operator 15 on search 10, and the search now shows status 1 held by 15.
    EXPECT_EQ(tarefas(), "10|15|0|");
    EXPECT_EQ(pesquisa(10), "1|15");
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(OperacoesTarefasTest, AnItemHeldByAnotherIsAnsweredWithoutATask) {
    contexto.boxes().expect();
    EXPECT_EQ(operacoes(*geral).reserva(12).reserva, Reserva::DeOutro);
    EXPECT_EQ(contexto.boxes().last(), ocupada);
    EXPECT_EQ(tarefas(), "");
}

// Both passed the check; the database keeps the first open task and refuses the second.
TEST_F(OperacoesTarefasTest, LosingTheRaceForAnItemGetsTheSameAnswer) {
    // Between this workstation's check and its insert, another one reserves the item.
    ConexaoComIntervalo contadores(*geral, "BuscaID", [this] {
        // The other workstation's task 500 on search 11 belongs to operator 17, and the expected
        // rows show it as the only task, with the search held by 17.
        exec("INSERT INTO Tarefa (cdTarefa, cdPesq, dhRequis, CdOp, stTarefa) VALUES (500, 11, GETDATE(), "
             "17, 0)");
    });
    contexto.boxes().expect();
    EXPECT_EQ(operacoes(contadores).reserva(11).reserva, Reserva::DeOutro);
    EXPECT_EQ(contexto.boxes().last(), ocupada);
    EXPECT_EQ(tarefas(), "11|17|0|");
    EXPECT_EQ(pesquisa(11), "1|17");
}

TEST_F(OperacoesTarefasTest, ABusyDatabaseIsExplainedAndLeavesNoTask) {
    // BuscaID is scripted to answer 900 and the lock time-out is lowered. The open transaction
    // holding Contador then makes the reservation fail with the server's lock time-out message.
    ConexaoRoteirizada contadores(geral.get(), "EXEC BuscaID", "NovoCod");
    contadores.responde({900});
    geral->setLockTimeout(50);
    exec("BEGIN TRANSACTION");
    exec("UPDATE Contador SET vlContador = vlContador");
    contexto.boxes().expect();
    EXPECT_EQ(operacoes(contadores).reserva(10).reserva, Reserva::Falhou);
    // Rolled back only after the call, so the lock is held for the whole reservation.
    exec("ROLLBACK TRANSACTION");
    EXPECT_EQ(contexto.boxes().last().caption, "Erro!");
    EXPECT_EQ(
        contexto.boxes().last().text,
        "Ocoreu um erro a efetuar a reserva.\nLock request time out period exceeded. (line 1, column 1)");
    EXPECT_EQ(tarefas(), "");
}

TEST_F(OperacoesTarefasTest, WithoutATaskCodeNothingIsReserved) {
    ConexaoRoteirizada contadores(geral.get(), "EXEC BuscaID", "NovoCod");
    // Every scripted answer is 0, and a zero code is not accepted as a task code; the message
    // names the cdtarefa counter.
    contadores.responde({0, 0, 0, 0, 0});
    contexto.boxes().expect();
    EXPECT_EQ(operacoes(contadores).reserva(10).reserva, Reserva::Falhou);
    EXPECT_EQ(contexto.boxes().last().text,
              "Ocoreu um erro a efetuar a reserva.\nNão foi possível obter um novo código do contador "
              "\"cdtarefa\".");
    EXPECT_EQ(tarefas(), "");
}

TEST_F(OperacoesTarefasTest, CancellingClosesTheTaskWithTheRemarkOrDoesNothing) {
    OperacoesTarefas tarefasMaria = operacoes(*geral);
    const int cdTarefa = tarefasMaria.reserva(10).cdTarefa;
    // A rejected cancel dialog leaves the task open and returns false.
    contexto.modal().expect("frmCancPesq", [](QDialog&) { return QDialog::Rejected; });
    EXPECT_FALSE(tarefasMaria.cancela(cdTarefa));
    EXPECT_EQ(tarefas(), "10|15|0|");

    contexto.modal().expect("frmCancPesq", [](QDialog& dialogo) {
        // The text typed in memObs is stored as the task's dsObsConc.
        filho<QPlainTextEdit>(dialogo, "memObs").setPlainText("Sem retorno do cliente");
        return QDialog::Accepted;
    });
    EXPECT_TRUE(tarefasMaria.cancela(cdTarefa));
    EXPECT_EQ(tarefas(), "10|15|3|Sem retorno do cliente");
    // After cancelling, the task is at status 3 and the search is back to 0 with no current
    // operator.
    EXPECT_EQ(pesquisa(10), "0|0");
}

TEST_F(OperacoesTarefasTest, ReleasingAsksFirstThenRecordsAClosedTaskInTheReleasersName) {
    // Search 12 starts with an open task of operator 17.
    exec(
        "INSERT INTO Tarefa (cdTarefa, cdPesq, dhRequis, CdOp, stTarefa) VALUES (500, 12, GETDATE(), 17, 0)");
    // Answering Cancelar to the confirmation leaves the tasks as they were.
    contexto.boxes().expect(Botao::Cancelar);
    EXPECT_FALSE(operacoes(*geral).libera(12, "Liberar"));
    EXPECT_EQ(contexto.boxes().last(),
              (MessageBoxSpec{"Confirmação", "Você tem certeza que deseja liberar a pesquisa selecionada?",
                              Icone::Pergunta, Botao::Ok | Botao::Cancelar, Botao::Ok}));
    EXPECT_EQ(tarefas(), "12|17|0|");

    contexto.boxes().expect(Botao::Ok);
    EXPECT_TRUE(operacoes(*geral).libera(12, "Liberar"));
    // Release sets operator 17's task to 4 and adds a second task, already at 4, in operator 15's
    // name.
    EXPECT_EQ(tarefas(), "12|17|4|\n12|15|4|");
    EXPECT_EQ(pesquisa(12), "0|0");
}

} // namespace
} // namespace quiral::test
