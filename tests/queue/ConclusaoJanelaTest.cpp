/*
 * Tests the request-conclusion action in the main window. The fixture gives operator 15 the group
 * that holds application 500002001, then creates one request whose items are all in state 2 and
 * another whose item is still held. Tests select a request and check whether the action is
 * enabled, then trigger it with the dialog and message boxes scripted. They read the resulting
 * rows and tree back to confirm what changed.
 */
#include "JanelaPrincipal.h"
#include "TextoArvore.h"
#include "support/Filhos.h"
#include "support/ResultText.h"
#include "widgets/TabelaAcoes.h"

#include <QAction>
#include <QDialog>
#include <QPlainTextEdit>
#include <QToolButton>
#include <gtest/gtest.h>

namespace quiral::test {
namespace {

// MARIA may conclude requests. ANA SOUZA's request 1 is done with its items; BRUNO LIMA's
// request 2 is still being worked.
class ConclusaoJanela : public JanelaPrincipal {
protected:
    ConclusaoJanela() {
        // Moves operator 15 into group 2 and grants that group the application, so the action can
        // be enabled at all.
        exec(R"(
UPDATE Op SET cdGrupo = 2 WHERE cdOp = 15
INSERT INTO AplGrupo (cdGrupo, cdApl) VALUES (2, '500002001')
)");
        solicitacao(1, ana, 20, {{0, 2}, {1, 2}, {2, 2}, {5, 2}, {6, 2}});
        solicitacao(2, bruno, 25, {{0, 1, 15}});
        abre();
        janela->show();
        filtra();
    }
    bool habilitada() {
        // The actions table updates enabled states only when asked, so it is refreshed before the
        // action is read.
        janela->findChild<TabelaAcoes*>()->atualiza();
        return acao("actConcSol").isEnabled();
    }
};

TEST_F(ConclusaoJanela, TheButtonTakesTheActionWhichFollowsTheSelection) {
    EXPECT_EQ(filho<QToolButton>(*janela, "btnConclSolic").defaultAction(), &acao("actConcSol"));
    seleciona("BRUNO LIMA");
    EXPECT_FALSE(habilitada());
    seleciona("ANA SOUZA");
    EXPECT_TRUE(habilitada());
}

TEST_F(ConclusaoJanela, F2ConcludesTheRequestWhichLeavesTheQueue) {
    seleciona("ANA SOUZA");
    ASSERT_TRUE(habilitada());
    // Answers the conclusion dialog with a remark and accepts it, so the concluding statement runs
    // with that remark.
    contexto.modal().expect("frmConcSolic", [](QDialog& dialogo) {
        filho<QPlainTextEdit>(dialogo, "memObs").setPlainText("Sem ressalvas.");
        return int(QDialog::Accepted);
    });
    // The client wants results; the operator declines the e-mail.
    contexto.boxes().expect(Botao::Nao);
    acao("actConcSol").trigger();
    // State 6, the concluding operator 15 and the remark are all stored, and the request then
    // leaves the tree.
    EXPECT_EQ(rowTexts(banco->run("SELECT stSolPesq, CdOpConc, dsObsConc FROM SolicitacaoPesquisa "
                                  "WHERE cdSolPesq = 1")),
              QStringList{"6|15|Sem ressalvas."});
    EXPECT_EQ(noComTexto(arvore(), "ANA SOUZA"), nullptr);
    EXPECT_NE(noComTexto(arvore(), "BRUNO LIMA"), nullptr);
}

// A conclusion refused by the database is undone whole: the request stays in the queue.
TEST_F(ConclusaoJanela, ARefusedConclusionLeavesTheRequestInTheQueue) {
    // Any insert into PFCli now aborts. The link between clients 50 and 60 makes the conclusion
    // reach that insert.
    exec("CREATE TRIGGER trRecusa BEFORE INSERT ON PFCli BEGIN SELECT RAISE(ABORT, 'recusada'); END");
    exec("INSERT INTO CliVinculoPesquisa (CdCli, CdVinc) VALUES (50, 60)");
    seleciona("ANA SOUZA");
    contexto.modal().expect("frmConcSolic", [](QDialog&) { return int(QDialog::Accepted); });
    contexto.boxes().expect();
    acao("actConcSol").trigger();
    // The single box is the error report.
    EXPECT_EQ(contexto.boxes().shown().size(), 1u);
    // State stays 4 and no concluding operator is written, so the earlier update in the conclusion
    // was rolled back.
    EXPECT_EQ(rowTexts(banco->run("SELECT stSolPesq, CdOpConc FROM SolicitacaoPesquisa WHERE cdSolPesq = 1")),
              QStringList{"4|NULL"});
    EXPECT_NE(noComTexto(arvore(), "ANA SOUZA"), nullptr);
}

} // namespace
} // namespace quiral::test
