/*
 * Tests the main window's actions on request items and operator tasks: reserving, opening,
 * cancelling, releasing or reopening, and concluding. The fixture extends JanelaPrincipal, seeds
 * requests and open Tarefa rows, then opens, shows and filters the window and makes it active,
 * because the actions' enabled state depends on where the focus is. A typical test selects a node
 * with item(), which also focuses the tree, refreshes the action table through habilitada(),
 * registers the expected boxes and modal dialogs on the context, triggers an action, and then
 * checks the node's image, the task panel's lines and the Tarefa rows.
 */
#include "JanelaPrincipal.h"
#include "queue/tasks/JanelasPesquisa.h"
#include "queue/tasks/ListaTarefas.h"
#include "queue/tasks/PainelTarefas.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "support/Filhos.h"
#include "support/ResultText.h"
#include "widgets/TabelaAcoes.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QSignalSpy>
#include <QTest>
#include <QTreeView>
#include <gmock/gmock.h>

namespace quiral::test {
namespace {

using ::testing::ElementsAre;

// The error box expected when the item was taken by another operator after the tree loaded;
// compared against ultimaCaixa().
const MessageBoxSpec ocupada{"Erro!", "Esta pesquisa já foi reservada por outro usuário.", Icone::Erro,
                             Botao::Ok, Botao::Ok};

// ANA SOUZA's request 1: references free (10), criminal records (12) and federal tax (16) held by
// MARIA, licence approved (15); BRUNO LIMA's request 3: references held by MARIA (30); ABC1234's
// request 2: commercial references of the owner held by ANA (21), registry refused (23).
class AcoesTarefasTest : public JanelaPrincipal {
protected:
    AcoesTarefasTest() {
        solicitacao(1, ana, 10, {{0}, {2, 1, 15}, {5, 2, 15}, {6, 1, 15}});
        solicitacao(2, abc1234, 40, {{1, 1, 17}, {3, 3, 17}});
        solicitacao(3, bruno, 95, {{0, 1, 15}});
        // Operator 15 is the one who acts in these tests (a reservation writes "10|15|0"), so the
        // task on item 21 under operator 17 is another's.
        tarefa(101, 12, 15);
        tarefa(102, 16, 15);
        tarefa(103, 30, 15);
        tarefa(104, 21, 17);
        // The window is opened, shown and filtered before it is activated, so the actions see a
        // loaded tree.
        abre();
        janela->show();
        filtra();
        // The focus checks of the actions need the window active.
        janela->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
    }

    // Inserts an open task (stTarefa 0) stamped with the database's current time; tests also call
    // it after the load to make an item taken behind the window's back.
    void tarefa(int cdTarefa, int cdPesq, int operador) {
        exec(QString(
                 "INSERT INTO Tarefa (cdTarefa, cdPesq, dhRequis, CdOp, stTarefa) VALUES (%1, %2, GETDATE(), "
                 "%3, 0)")
                 .arg(cdTarefa)
                 .arg(cdPesq)
                 .arg(operador));
    }
    // The item selected in the tree, with the focus there.
    const NoArvore& item(int cdPesq) {
        // Looks the node up by item code; a missing code is reported with that code in the failure
        // message.
        const NoArvore* no = navegacao->buscaPesquisa(cdPesq);
        EXPECT_NE(no, nullptr) << cdPesq;
        // A modal dialog or another window may have taken the activation; the focus checks of the
        // actions need it back.
        if (!janela->isActiveWindow()) {
            janela->activateWindow();
            EXPECT_TRUE(QTest::qWaitForWindowActive(janela.get()));
        }
        // Giving the tree the focus makes tree-scoped actions such as actAbrirPesq apply to this
        // node.
        tvSolPesq().setFocus();
        return *no;
    }
    MessageBoxSpec ultimaCaixa() {
        // An empty default spec is returned when no box was shown, so a comparison fails instead
        // of reading an empty list.
        return contexto.boxes().shown().empty() ? MessageBoxSpec{} : contexto.boxes().last();
    }
    QCheckBox& cbDesabAtualizacao() const { return filho<QCheckBox>(*janela, "cbDesabAtualizacao"); }
    PainelTarefas& tarefas() const { return filho<PainelTarefas>(*janela, "pnlTarefas"); }
    // Each line is the first column's text, a space and the item code, which lets the tests check
    // both order and identity.
    QStringList linhasTarefas() const {
        QStringList linhas;
        const ListaTarefas& lista = tarefas().lista();
        for (int linha = 0; linha < lista.rowCount(); ++linha)
            linhas << lista.index(linha, 0).data().toString() + " " +
                          QString::number(lista.linha(linha).dados.cdPesq);
        return linhas;
    }
    QStringList tarefasNoBanco() const {
        // Rows come in task-number order as cdPesq|CdOp|stTarefa, so indices 0 to 3 are the seeded
        // tasks 101 to 104 and last() is the newest row.
        return rowTexts(banco->run("SELECT cdPesq, CdOp, stTarefa FROM Tarefa ORDER BY cdTarefa"));
    }
    bool habilitada(const char* nome) {
        // Enabled states are recomputed only when the action table updates, so it is refreshed
        // before each read.
        janela->findChild<TabelaAcoes*>()->atualiza();
        return acao(nome).isEnabled();
    }
    // A registration window for references that answers as told.
    void janelaReferencias(std::vector<int>& abertas) {
        // Under key 0, registers a factory that records the item code and returns a bare dialog
        // with the references window's object name, so the modal expectation matches it without
        // building the real window.
        janela->janelasPesquisa().registra(0, [&abertas](int cdPesq, int, const AberturaItem&) {
            abertas.push_back(cdPesq);
            auto janelaItem = std::make_unique<QDialog>();
            janelaItem->setObjectName("frmCadRefPesNew");
            return janelaItem;
        });
    }
};

TEST_F(AcoesTarefasTest, TheOperatorsOpenTasksAreListedOldestRequestFirst) {
    // Item 21 is absent because its task belongs to operator 17; only the acting operator's open
    // tasks are listed.
    EXPECT_THAT(linhasTarefas(), ElementsAre("BRUNO LIMA 30", "ANA SOUZA 12", "ANA SOUZA 16"));
}

TEST_F(AcoesTarefasTest, ReservingAFreeItemMakesItMineAndSelectsItsTask) {
    const NoArvore& no = item(10);
    ASSERT_TRUE(habilitada("actReservarPesq"));
    acao("actReservarPesq").trigger();
    // The node becomes the operator's own and a new open task row is written, so the panel grows
    // from 3 to 4 lines with no box shown.
    EXPECT_EQ(no.dados.imageIndex, imagem::pesquisaMinha);
    EXPECT_EQ(no.pesq()->dsNomeAcesso, "MARIA");
    EXPECT_EQ(tarefasNoBanco().last(), "10|15|0");
    ASSERT_TRUE(tarefas().tarefaSelecionada());
    EXPECT_EQ(tarefas().tarefaSelecionada()->cdPesq, 10);
    EXPECT_EQ(linhasTarefas().size(), 4);
    EXPECT_TRUE(contexto.boxes().shown().empty());
}

TEST_F(AcoesTarefasTest, AnItemTakenSinceTheLoadIsMarkedAsAnothersWithoutATask) {
    const NoArvore& no = item(10);
    // Operator 17's task is written after the load, so the tree still shows item 10 as free while
    // the database says it is taken.
    tarefa(105, 10, 17);
    contexto.boxes().expect();
    acao("actReservarPesq").trigger();
    EXPECT_EQ(ultimaCaixa(), ocupada);
    EXPECT_EQ(no.dados.imageIndex, imagem::pesquisaOutro);
    EXPECT_EQ(tarefasNoBanco().last(), "10|17|0");
    // No task is added for the acting operator: the newest row stays operator 17's and the panel
    // keeps its 3 lines.
    EXPECT_EQ(linhasTarefas().size(), 3);
}

TEST_F(AcoesTarefasTest, OpeningAnItemJustTakenStillOpensItsWindow) {
    std::vector<int> abertas;
    janelaReferencias(abertas);
    item(10);
    tarefa(105, 10, 17);
    contexto.boxes().expect();
    contexto.modal().expect("frmCadRefPesNew", [](QDialog&) { return QDialog::Rejected; });
    // The taken-item box is shown first, and the window still opens afterwards for item 10.
    acao("actAbrirPesq").trigger();
    EXPECT_EQ(ultimaCaixa(), ocupada);
    EXPECT_EQ(abertas, std::vector<int>{10});
}

TEST_F(AcoesTarefasTest, ReferencesAndLicenceItemsOpenTheirOwnWindows) {
    QStringList abertas;
    const auto anota = [&abertas](QDialog& janelaItem) {
        abertas << janelaItem.objectName() + ": " + janelaItem.windowTitle();
        return QDialog::Rejected;
    };
    item(30);
    contexto.modal().expect("frmCadRefPesNew", anota);
    acao("actAbrirPesq").trigger();
    // Task 103 is item 30's task; actAbrirTarefa needs the focus in the task list to open it from
    // there.
    tarefas().selecionaTarefa(103);
    filho<QTreeView>(*janela, "lvTarefas").setFocus();
    contexto.modal().expect("frmCadRefPesNew", anota);
    acao("actAbrirTarefa").trigger();
    // Item 35 is added under request 3 with TpPesq 5 and status 1, already held by operator 15,
    // and gets its own task.
    exec("INSERT INTO Pesquisa (cdPesq, cdSolPesq, TpPesq, stPesq, cdOpAtual) VALUES (35, 3, 5, 1, 15)");
    tarefa(106, 35, 15);
    // The tree reloads while keeping the selection, so item 35 appears as a node before it is
    // selected.
    janela->sessao().atualizaMantendoSelecao();
    const NoArvore& licenca = item(35);
    ASSERT_EQ(licenca.dados.imageIndex, imagem::pesquisaMinha);
    contexto.modal().expect("frmCadCNHNew", anota);
    acao("actAbrirPesq").trigger();
    EXPECT_EQ(abertas, (QStringList{"frmCadRefPesNew: Pesquisa de Referências Pessoais",
                                    "frmCadRefPesNew: Pesquisa de Referências Pessoais",
                                    "frmCadCNHNew: Pesquisa de CNH"}));
}

TEST_F(AcoesTarefasTest, OpeningRunsOnlyFromTheTreeAndAWindowClosedWithOkReloadsTheQueue) {
    std::vector<int> abertas;
    janelaReferencias(abertas);
    item(30);
    filho<QTreeView>(*janela, "lvTarefas").setFocus();
    // With the focus in the task list, actAbrirPesq opens nothing, so abertas stays empty.
    acao("actAbrirPesq").trigger();
    EXPECT_TRUE(abertas.empty());

    tvSolPesq().setFocus();
    // The status changes in the database before the dialog closes; only a reload after Accepted
    // can make the node show as approved.
    exec("UPDATE Pesquisa SET stPesq = 2 WHERE cdPesq = 30");
    contexto.modal().expect("frmCadRefPesNew", [](QDialog&) { return QDialog::Accepted; });
    acao("actAbrirPesq").trigger();
    EXPECT_EQ(abertas, std::vector<int>{30});
    EXPECT_EQ(selecionado()->pesq()->cdPesq, 30);
    // After the reload the selection is still on item 30 and shows the approved image.
    EXPECT_EQ(selecionado()->dados.imageIndex, imagem::pesquisaAprovada);
}

// The button stands beside the tree: while it has the focus, the focus counts as the tree's.
TEST_F(AcoesTarefasTest, TheOpenButtonOpensTheItemSelectedInTheTree) {
    std::vector<int> abertas;
    janelaReferencias(abertas);
    item(30);
    ASSERT_TRUE(habilitada("actAbrirPesq"));
    contexto.modal().expect("frmCadRefPesNew", [](QDialog&) { return QDialog::Rejected; });
    auto& abrir = filho<QAbstractButton>(*janela, "btnAbrir");
    // The click moves the focus to the button, and the open still reaches the node selected in the
    // tree.
    QTest::mouseClick(&abrir, Qt::LeftButton);
    EXPECT_EQ(QApplication::focusWidget(), &abrir);
    EXPECT_EQ(abertas, std::vector<int>{30});
}

TEST_F(AcoesTarefasTest, CancellingTheSelectedItemsTaskFreesItWithoutAReload) {
    const NoArvore& no = item(12);
    // Selecting item 12 in the tree also selects its task in the panel.
    ASSERT_EQ(tarefas().tarefaSelecionada()->cdPesq, 12);
    ASSERT_TRUE(habilitada("actCancPesq"));
    contexto.modal().expect("frmCancPesq", [](QDialog&) { return QDialog::Accepted; });
    acao("actCancTarefa").trigger();
    EXPECT_EQ(no.dados.imageIndex, imagem::pesquisaLivre);
    EXPECT_EQ(no.pesq()->dsNomeAcesso, "Livre");
    EXPECT_THAT(linhasTarefas(), ElementsAre("BRUNO LIMA 30", "ANA SOUZA 16"));
    // The first row, task 101, is closed with stTarefa 3, and its line leaves the panel without
    // the tree being rebuilt.
    EXPECT_EQ(tarefasNoBanco()[0], "12|15|3");
}

TEST_F(AcoesTarefasTest, CancellingATaskOfAnotherItemThanTheSelectedReloadsTheTree) {
    ASSERT_NE(navegacao->buscaPesquisa(10), nullptr);
    tarefas().selecionaTarefa(103);
    contexto.modal().expect("frmCancPesq", [](QDialog&) { return QDialog::Accepted; });
    // A new node may well be built where the old one was: the tree tells its views it was rebuilt.
    QSignalSpy recarga(&arvore(), &QAbstractItemModel::modelReset);
    acao("actCancTarefa").trigger();
    EXPECT_EQ(tarefasNoBanco()[2], "30|15|3");
    // The node is looked up again after the reload, because pointers taken before it may refer to
    // replaced nodes.
    const NoArvore* bruno = navegacao->buscaPesquisa(30);
    EXPECT_EQ(bruno->dados.imageIndex, imagem::pesquisaLivre);
    EXPECT_GE(recarga.count(), 1);
    EXPECT_NE(navegacao->buscaPesquisa(10), nullptr);
}

TEST_F(AcoesTarefasTest, ReleaseOrReopenFollowsTheItemAndRecordsTheReleasersTask) {
    // Each case gives item code, expected enabled state, text and status tip: 21 is held by
    // another operator, so Liberar; 23 is refused and 15 approved, so Reabrir; 10 is free, so the
    // action is disabled with its neutral text and an empty tip.
    const std::tuple<int, bool, const char*, const char*> casos[] = {
        {21, true, "Liberar", "Cancela a reserva de pesquisa feita pelo usuário"},
        {23, true, "Reabrir", "Torna a pesquisa novamente disponível para os usuários"},
        {15, true, "Reabrir", "Torna a pesquisa novamente disponível para os usuários"},
        {10, false, "Liberar/Reabrir", ""},
    };
    for (const auto& [cdPesq, habilita, texto, hint] : casos) {
        item(cdPesq);
        // Task 103 stays selected in the panel in every case, so the action's state follows the
        // tree item, not the selected task.
        tarefas().selecionaTarefa(103);
        EXPECT_EQ(habilitada("actCancPesqAdmin"), habilita) << cdPesq;
        EXPECT_EQ(acao("actCancPesqAdmin").text(), texto) << cdPesq;
        EXPECT_EQ(acao("actCancPesqAdmin").statusTip(), hint) << cdPesq;
        // The button mirrors the action's text with the " (F8)" suffix.
        EXPECT_EQ(filho<QAbstractButton>(*janela, "btnLiberarReabrir").text(), QString(texto) + " (F8)");
    }

    const NoArvore& no = item(21);
    tarefas().selecionaTarefa(103);
    // The result is ignored; the call only refreshes the action before it is triggered.
    habilitada("actCancPesqAdmin");
    contexto.boxes().expect(Botao::Ok);
    acao("actCancPesqAdmin").trigger();
    EXPECT_EQ(ultimaCaixa().text, "Você tem certeza que deseja liberar a pesquisa selecionada?");
    EXPECT_EQ(no.dados.imageIndex, imagem::pesquisaLivre);
    EXPECT_EQ(tarefasNoBanco()[3], "21|17|4");
    // Releasing closes the holder's task 104 with stTarefa 4 and adds a row for the releasing
    // operator 15, also with state 4.
    EXPECT_EQ(tarefasNoBanco().last(), "21|15|4");
}

TEST_F(AcoesTarefasTest, ConcludingIsRefusedForFederalTaxAndForUnclassifiedReferences) {
    item(16);
    ASSERT_EQ(tarefas().tarefaSelecionada()->cdPesq, 16);
    // Item 16 stays disabled even with its own task selected.
    EXPECT_FALSE(habilitada("actConcPesq"));
    item(12);
    EXPECT_TRUE(habilitada("actConcPesq"));

    // A reference with a null flClassifRef makes the references item not yet concludable;
    // classifying it enables the action again.
    exec("INSERT INTO RefPes (CdPFJ, cdRefPes, dsNome, flClassifRef) VALUES (11, 1, 'VIZINHO', NULL)");
    item(30);
    EXPECT_FALSE(habilitada("actConcPesq"));
    exec("UPDATE RefPes SET flClassifRef = 1");
    EXPECT_TRUE(habilitada("actConcPesq"));
}

TEST_F(AcoesTarefasTest, ConcludingTheSelectedItemMarksItAndDropsItsTask) {
    const NoArvore& no = item(12);
    // The callback clicks the dialog's own btnOk and returns its result, so the dialog's accept
    // path runs instead of a forced result.
    contexto.modal().expect("frmConcPesqNew", [](QDialog& dialogo) {
        filho<QAbstractButton>(dialogo, "btnOk").click();
        return dialogo.result();
    });
    // Even with cbDesabAtualizacao checked, the node, the task panel and the database all reflect
    // the conclusion.
    cbDesabAtualizacao().setChecked(true);
    acao("actConcPesq").trigger();
    EXPECT_EQ(no.dados.imageIndex, imagem::pesquisaAprovada);
    EXPECT_THAT(linhasTarefas(), ElementsAre("BRUNO LIMA 30", "ANA SOUZA 16"));
    // The item's stPesq becomes 2, the value that shows the approved image elsewhere in these
    // tests.
    EXPECT_EQ(rowTexts(banco->run("SELECT stPesq FROM Pesquisa WHERE cdPesq = 12")).join(""), "2");
}

} // namespace
} // namespace quiral::test
