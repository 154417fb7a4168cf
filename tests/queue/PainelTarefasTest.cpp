/*
 * Tests the task panel: the list of tasks scheduled for an operator, the buttons for sorting and
 * expanding, selection by task or by research code, removal of rows, the double-click and expand
 * signals, the popup menu and the height toggle. The fixture makes three requests on the
 * BancoTarefas database. carrega then adds tasks 7, 8 and 9, linked to research codes 10, 20 and
 * 33, and loads the list for operator 15. Several tests depend on the load order, which puts
 * XYZ9876, BRUNO LIMA and ANA SOUZA in that order.
 */
#include "queue/tasks/PainelTarefas.h"

#include "BancoTarefas.h"
#include "queue/tree/ImagensArvore.h"
#include "support/Filhos.h"
#include "support/QtPrinters.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>
#include <QToolButton>
#include <QTreeView>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;

namespace {

// These four buttons follow the list's contents. They start disabled, become enabled after
// carrega, and are disabled again by a reload for operator 17. The height toggle is not among
// them.
const char* const botoesDaLista[] = {"btnOrdemNomeASC", "btnOrdemNomeDESC", "btnOrdemDataSolicASC",
                                     "btnExpandMyPesqs"};

class PainelTarefasTest : public BancoTarefas {
protected:
    PainelTarefasTest() {
        solicitacao(1, ana, 10, {{0}});
        solicitacao(2, bruno, 20, {{0}, {2}});
        solicitacao(3, xyz9876, 30, {{3}});
    }
    // Loads for operator 15, which is the operator these tasks belong to in the assertions below.
    void carrega() {
        tarefa(7, 10);
        tarefa(8, 20);
        tarefa(9, 33);
        painel.lista().CarregarTarefas(*dm, 15);
    }
    QToolButton& botao(const char* nome) { return filho<QToolButton>(painel, nome); }
    QTreeView& lvTarefas() { return filho<QTreeView>(painel, "lvTarefas"); }
    // Returns 0 when no row is selected, so a test can compare task codes without checking the
    // optional first.
    int selecionada() {
        const std::optional<TDadosTarefa> tarefa = painel.tarefaSelecionada();
        return tarefa ? tarefa->cdTarefa : 0;
    }

    ImagensArvore imagens;
    PainelTarefas painel{imagens, "MARIA"};
};

TEST_F(PainelTarefasTest, TheListAndItsButtonsAsTheOperatorMeetsThem) {
    EXPECT_EQ(painel.objectName(), "pnlTarefas");
    EXPECT_EQ(filho<QLabel>(painel, "lblDsTarefas").text(), "Tarefas agendadas para MARIA");
    QTreeView& lista = lvTarefas();
    EXPECT_EQ(lista.accessibleName(), "Tarefas agendadas para MARIA");
    EXPECT_EQ(lista.toolTip(), "Dê duplo clique sobre o nome para localizar o nome na pesquisa.");
    EXPECT_EQ(lista.selectionBehavior(), QAbstractItemView::SelectRows);
    EXPECT_EQ(lista.selectionMode(), QAbstractItemView::SingleSelection);
    EXPECT_EQ(lista.editTriggers(), QAbstractItemView::NoEditTriggers);
    EXPECT_FALSE(lista.header()->sectionsClickable());
    // The widths given, wider where a caption or an item kind would be cut in this font.
    const int larguras[] = {250, 80, 150, 130, 200, 170};
    for (int coluna = 0; coluna < totalColunasTarefa; ++coluna) {
        const QString titulo = painel.lista().headerData(coluna, Qt::Horizontal).toString();
        EXPECT_GE(lista.columnWidth(coluna), larguras[coluna]) << coluna;
        EXPECT_GT(lista.columnWidth(coluna), lista.header()->fontMetrics().horizontalAdvance(titulo))
            << coluna;
    }
    EXPECT_GT(lista.columnWidth(colTipoPesquisa),
              lista.fontMetrics().horizontalAdvance("Referências comerciais"));
    const std::pair<const char*, const char*> hints[] = {
        {"btnOrdemNomeASC", "Ordena a coluna Pesquisa em ordem Alfabética crescente"},
        {"btnOrdemNomeDESC", "Ordena a coluna Pesquisa em ordem Alfabética decrescente"},
        {"btnOrdemDataSolicASC", "Ordena a coluna Data e Hora da Solicitação em ordem crescente de data"},
        {"btnExpandMyPesqs", "Localizar e expandir as pesquisas que estão comigo"},
    };
    for (const auto& [nome, hint] : hints) {
        QToolButton& b = botao(nome);
        EXPECT_EQ(b.toolTip(), hint) << nome;
        EXPECT_EQ(b.statusTip(), hint) << nome;
        EXPECT_TRUE(b.text().isEmpty()) << nome;
        EXPECT_FALSE(b.icon().isNull()) << nome;
        EXPECT_FALSE(b.accessibleName().isEmpty()) << nome;
        EXPECT_FALSE(b.isEnabled()) << nome;
    }
    carrega();
    for (const char* nome : botoesDaLista)
        EXPECT_TRUE(botao(nome).isEnabled()) << nome;
    painel.lista().CarregarTarefas(*dm, 17);
    for (const char* nome : botoesDaLista)
        EXPECT_FALSE(botao(nome).isEnabled()) << nome;
}

// Each sort marks only the column it sorted. After the date sort, the name column reports -1,
// meaning no header image.
TEST_F(PainelTarefasTest, SortButtonsOrderTheRowsAndMarkTheirColumn) {
    carrega();
    botao("btnOrdemNomeDESC").click();
    EXPECT_THAT(captions(painel.lista()), ElementsAre("XYZ9876", "BRUNO LIMA", "ANA SOUZA"));
    EXPECT_EQ(painel.lista().imagemCabecalho(colPesquisa), ListaTarefas::imagemDecrescente);
    botao("btnOrdemNomeASC").click();
    EXPECT_THAT(captions(painel.lista()), ElementsAre("ANA SOUZA", "BRUNO LIMA", "XYZ9876"));
    EXPECT_EQ(painel.lista().imagemCabecalho(colPesquisa), ListaTarefas::imagemCrescente);
    botao("btnOrdemDataSolicASC").click();
    EXPECT_THAT(captions(painel.lista()), ElementsAre("XYZ9876", "BRUNO LIMA", "ANA SOUZA"));
    EXPECT_EQ(painel.lista().imagemCabecalho(colPesquisa), -1);
    EXPECT_EQ(painel.lista().imagemCabecalho(colDataSolicitacao), ListaTarefas::imagemCrescente);
}

// The selection follows task 9 through the sort. It ends in row 2 because XYZ9876 sorts last in
// ascending name order.
TEST_F(PainelTarefasTest, SelectionFollowsItsRowThroughASort) {
    carrega();
    EXPECT_FALSE(painel.tarefaSelecionada());
    ASSERT_TRUE(painel.selecionaTarefa(9));
    botao("btnOrdemNomeASC").click();
    EXPECT_EQ(selecionada(), 9);
    EXPECT_EQ(lvTarefas().currentIndex().row(), 2);
    ASSERT_TRUE(painel.selecionaPesquisa(20));
    const TDadosTarefa tarefa = *painel.tarefaSelecionada();
    // Task 8 belongs to research code 20, target 11, kind 0 and request 2.
    EXPECT_EQ(std::tuple(tarefa.cdTarefa, tarefa.cdPesq, tarefa.cdAlvo, tarefa.TpPesq, tarefa.cdSolPesq),
              std::tuple(8, 20, 11, 0, 2));
    // Research code 22 has no task, and task 1 does not exist. Both calls fail and leave task 8
    // selected.
    EXPECT_FALSE(painel.selecionaPesquisa(22));
    EXPECT_FALSE(painel.selecionaTarefa(1));
    EXPECT_EQ(selecionada(), 8);
}

// Removing row 1 (BRUNO LIMA) selects ANA SOUZA, which moves up into row 1. Removing the last row
// leaves no row at that index, so nothing is selected. A removal with no selection leaves the list
// unchanged. Once the list is empty, the expand button is disabled.
TEST_F(PainelTarefasTest, RemovingTheSelectedRowSelectsTheRowThatTakesItsIndex) {
    carrega();
    painel.selecionaTarefa(8);
    painel.removeSelecionada();
    EXPECT_THAT(captions(painel.lista()), ElementsAre("XYZ9876", "ANA SOUZA"));
    EXPECT_EQ(selecionada(), 7);
    painel.removeSelecionada();
    EXPECT_THAT(captions(painel.lista()), ElementsAre("XYZ9876"));
    EXPECT_FALSE(painel.tarefaSelecionada());
    painel.removeSelecionada();
    EXPECT_EQ(painel.lista().rowCount(), 1);
    painel.selecionaTarefa(9);
    painel.removeSelecionada();
    EXPECT_TRUE(painel.lista().vazia());
    EXPECT_FALSE(botao("btnExpandMyPesqs").isEnabled());
}

// The panel is shown and sized so that the list's rows have real geometry for the simulated
// clicks.
TEST_F(PainelTarefasTest, DoubleClicksAndTheExpandButtonAreSignalled) {
    carrega();
    painel.resize(900, 300);
    painel.show();
    QSignalSpy duplo(&painel, &PainelTarefas::duploClique);
    QSignalSpy expande(&painel, &PainelTarefas::expandeMinhasPesquisas);
    QWidget* area = lvTarefas().viewport();
    QTest::mouseDClick(area, Qt::LeftButton, {}, lvTarefas().visualRect(painel.lista().index(1, 0)).center());
    EXPECT_EQ(duplo.count(), 1);
    EXPECT_EQ(selecionada(), 8);
    // A double-click in the viewport's bottom margin, below the three rows, still emits
    // duploClique, and the selection stays on task 8.
    QTest::mouseDClick(area, Qt::LeftButton, {}, QPoint(10, area->height() - 5));
    EXPECT_EQ(duplo.count(), 2);
    botao("btnExpandMyPesqs").click();
    ASSERT_EQ(expande.count(), 1);
    // The expand signal carries each row's request code between bars, in row order: 3 for XYZ9876,
    // then 2 and 1.
    EXPECT_EQ(expande.at(0).at(0).toString(), "|3||2||1|");
}

TEST_F(PainelTarefasTest, ThePopupMenuHoldsTheWindowsActions) {
    QAction abrir("Abrir..."), concluir("Concluir..."), cancelar("Cancelar...");
    // The actions appear in pmTarefas in the order they were handed over, and the list asks for a
    // custom context menu.
    painel.adicionaAcoes({&abrir, &concluir, &cancelar});
    QStringList textos;
    for (const QAction* acao : filho<QMenu>(painel, "pmTarefas").actions())
        textos << acao->text();
    EXPECT_THAT(textos, ElementsAre("Abrir...", "Concluir...", "Cancelar..."));
    EXPECT_EQ(lvTarefas().contextMenuPolicy(), Qt::CustomContextMenu);
}

// The panel sits in a vertical splitter of 500 pixels next to a tree of at least 100 pixels. The
// toggle switches between alturaReduzida, which hides the list, and alturaAmpliada, and it changes
// its arrow and accessible name each time. The final check shows that the splitter's total stays
// at 500 pixels minus the handle, so the tree takes up whatever height the panel gives up.
TEST_F(PainelTarefasTest, TheToggleSwitchesTheHeightBetweenShortAndTall) {
    QSplitter divisor(Qt::Vertical);
    auto* arvore = new QWidget(&divisor);
    arvore->setMinimumHeight(100);
    auto* tarefas = new PainelTarefas(imagens, "MARIA", &divisor);
    divisor.addWidget(arvore);
    divisor.addWidget(tarefas);
    divisor.resize(800, 500);
    divisor.setSizes({300, 200});
    divisor.show();
    QToolButton& alterna = filho<QToolButton>(*tarefas, "btnAlturaTarefas");
    EXPECT_EQ(alterna.text(), "▼");
    alterna.click();
    EXPECT_EQ(tarefas->height(), PainelTarefas::alturaReduzida);
    EXPECT_EQ(alterna.text(), "▲");
    EXPECT_EQ(alterna.accessibleName(), "Ampliar o painel de tarefas");
    EXPECT_TRUE(filho<QTreeView>(*tarefas, "lvTarefas").isHidden());
    alterna.click();
    EXPECT_EQ(tarefas->height(), PainelTarefas::alturaAmpliada);
    EXPECT_EQ(alterna.text(), "▼");
    EXPECT_EQ(alterna.accessibleName(), "Reduzir o painel de tarefas");
    EXPECT_FALSE(filho<QTreeView>(*tarefas, "lvTarefas").isHidden());
    EXPECT_EQ(divisor.sizes().at(0) + divisor.sizes().at(1), 500 - divisor.handleWidth());
}

} // namespace
