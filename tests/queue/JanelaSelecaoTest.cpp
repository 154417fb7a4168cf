/*
 * Drives the shown main window as an operator would and checks what the info panel, the selection,
 * the queue menu, the buttons and the trace entry show. The fixture seeds three requests and opens
 * and shows the window. It also attaches a VerificadorModelo to the tree model, so each test also
 * fails in TearDown if the verifier recorded a failure. clica reaches a node through its on-screen
 * rectangle. painelMostra reduces the stacked panel to its page name and main label, so each
 * expectation fits in one string.
 */
#include "JanelaPrincipal.h"
#include "TextoArvore.h"
#include "dialogs/TfrmDebug.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "support/Filhos.h"
#include "support/VerificadorModelo.h"

#include <QAbstractButton>
#include <QAction>
#include <QLabel>
#include <QMenuBar>
#include <QStackedWidget>
#include <QTest>
#include <QTreeView>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// The window shown, as an operator works with it: clicks on nodes, keys, the menus.
class JanelaSelecao : public JanelaPrincipal {
protected:
    JanelaSelecao() {
        // The tests rely on these requests appearing in the tree as ANA SOUZA, the vehicle ABC1234
        // with its owner, and BRUNO LIMA.
        solicitacao(1, ana, 10, {{0}, {2, 1, 15}});
        solicitacao(2, abc1234, 40, {{1}, {3}});
        solicitacao(3, bruno, 95, {{0}}, 1);
        abre();
        // Attached right after abre and before any filter, so the verifier sees every change the
        // tests cause in the model.
        verificador = std::make_unique<VerificadorModelo>(&arvore());
        janela->resize(1200, 700);
        janela->show();
        // Mouse clicks and visualRect need a laid-out, exposed window.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }

    void TearDown() override {
        EXPECT_TRUE(verificador->falhas().isEmpty()) << verificador->falhas().join('\n').toStdString();
    }

    void clica(const QString& texto) {
        QTreeView& arvoreVisivel = tvSolPesq();
        const QModelIndex indice = arvore().indice(noComTexto(arvore(), texto));
        // Scrolled first so that the centre of the row's rectangle lies inside the viewport the
        // click is sent to.
        arvoreVisivel.scrollTo(indice);
        QTest::mouseClick(arvoreVisivel.viewport(), Qt::LeftButton, {},
                          arvoreVisivel.visualRect(indice).center());
    }
    // objectName of the current page of nbInfoAd, such as Solicitacao or Pesquisa.
    QString pagina() const {
        return filho<QStackedWidget>(*janela, "nbInfoAd").currentWidget()->objectName();
    }
    QString rotulo(const char* nome) const { return filho<QLabel>(*janela, nome).text(); }
    // What the panel shows, in one line: its page and its main label.
    QString painelMostra() const {
        if (pagina() == "Solicitacao")
            return "Solicitacao: " + rotulo("lblDsAlvoSolic");
        if (pagina() == "Pesquisa")
            return "Pesquisa: " + rotulo("lblDsPesquisa") + " " + rotulo("lblDsAlvoPesq");
        // Any other page is reported with lblDsItemSint; in these tests that page is named
        // Sintetico.
        return pagina() + ": " + rotulo("lblDsItemSint");
    }

    std::unique_ptr<VerificadorModelo> verificador;
};

TEST_F(JanelaSelecao, ThePanelFollowsMouseClicks) {
    filtra();
    // Expanding first makes nested nodes such as Antecedentes and Detran visible, so they can be
    // clicked.
    acao("actExpandir").trigger();
    const std::pair<const char*, const char*> cliques[] = {
        {"ANA SOUZA", "Solicitacao: ANA SOUZA"},
        {"Antecedentes", "Pesquisa: Pesquisa de antecedentes para: ANA SOUZA"},
        {"BRUNO LIMA", "Solicitacao: BRUNO LIMA"},
        {"PESQUISA NORMAL - 00:30:00", "Sintetico: PAS: PESQUISA NORMAL - 00:30:00"},
        {"Detran", "Sintetico: Pesquisas do Detran do veículo ABC1234 (CARLOS DONO)"},
    };
    for (const auto& [no, esperado] : cliques) {
        clica(no);
        EXPECT_EQ(painelMostra(), esperado) << no;
        // The click must also move the navigation's selection to the clicked node.
        EXPECT_EQ(selecionado()->texto, no);
    }
}

TEST_F(JanelaSelecao, ThePanelTellsTheTruthAfterEveryChangeOfTheQueue) {
    EXPECT_EQ(painelMostra(), "Sintetico: Nenhum filtro aplicado") << "at start-up";

    filtra();
    EXPECT_EQ(painelMostra(), "Sintetico: PAS: PESQUISA EXPRESSA - 01:01 A 01:30")
        << "after the first filter";
    // The first filter selects the first root, whose summary is the PAS line above.
    EXPECT_EQ(selecionado(), arvore().raizes()[0].get());

    seleciona("ANA SOUZA");
    // Request 1, the selected one, is removed from the database behind the window; the reload must
    // move the selection and panel off the vanished node.
    exec("DELETE FROM Pesquisa WHERE cdSolPesq = 1");
    exec("DELETE FROM SolicitacaoPesquisa WHERE cdSolPesq = 1");
    acao("actAtualizar").trigger();
    EXPECT_EQ(painelMostra(), "Sintetico: PAS: PESQUISA EXPRESSA - 01:01 A 01:30")
        << "after a reload that drops the selected request";

    acao("actExpandir").trigger();
    seleciona("Licenciamento");
    // Collapsing hides the selected Licenciamento, and the panel is expected to show the PAS node
    // instead.
    acao("actReduzir").trigger();
    EXPECT_EQ(painelMostra(), "Sintetico: PAS: PESQUISA NORMAL - 00:30:00")
        << "after collapsing the selection";

    acao("actLimparFiltro").trigger();
    EXPECT_EQ(painelMostra(), "Sintetico: Nenhum filtro aplicado") << "after clearing the filter";

    // The cancel answer must be registered before the action opens the dialog; a cancelled filter
    // keeps the cleared state.
    respondeFiltro({}, true);
    acao("actFiltrar").trigger();
    EXPECT_EQ(painelMostra(), "Sintetico: Nenhum filtro aplicado") << "after cancelling the filter";
}

TEST_F(JanelaSelecao, TheQueueMenuListsEveryQueueActionWithItsKey) {
    QMenu* fila = nullptr;
    // The queue menu is found by the objectName mnFila of its menu, not by its caption.
    for (QAction* menu : janela->menuBar()->actions())
        if (menu->menu() && menu->menu()->objectName() == "mnFila")
            fila = menu->menu();
    ASSERT_NE(fila, nullptr);
    QStringList entradas;
    for (const QAction* entrada : fila->actions())
        entradas << entrada->text() + "\t" + entrada->shortcut().toString();
    EXPECT_THAT(entradas,
                ::testing::ElementsAre("Atualizar\tF5", "Filtrar\tF10", "Limpar filtro\tF11", "Cadastro\tF12",
                                       "Consultar\tF6", "Concl. Solicitação\tF2", "Dados da pessoa\tF9",
                                       "Buscar Placa/Pessoa\t", "Reduzir\tCtrl+F11", "Expandir\tCtrl+F12",
                                       "Reservar\tF3", "Abrir\tF4", "Liberar/Reabrir\tF8",
                                       "Concluir...\tCtrl+F2", "Tarefa selecionada\t", "Abrir...\tCtrl+F4",
                                       "Concluir...\tCtrl+Shift+F2", "Cancelar...\tF7"));
}

TEST_F(JanelaSelecao, TheButtonsShowTheCaptionsWithTheirKeys) {
    EXPECT_EQ(filho<QAbstractButton>(*janela, "btnFiltrar").text(), "Filtrar (F10)");
    EXPECT_EQ(filho<QAbstractButton>(*janela, "btnReduzir").text(), "Reduzir (Ctrl+F11)");
    EXPECT_EQ(filho<QAbstractButton>(*janela, "btnBuscar").text(), "Buscar Placa/Pessoa");
}

TEST_F(JanelaSelecao, TheTraceEntryTellsWhetherTracingIsOn) {
    QAction& trace = acao("mnTraceSql");
    ASSERT_TRUE(trace.isCheckable());
    // Triggering the checkable entry turns tracing on and shows a TfrmDebug child of the window.
    trace.trigger();
    EXPECT_TRUE(trace.isChecked());
    ASSERT_TRUE(ambiente.traceSql());
    auto* debug = janela->findChild<TfrmDebug*>();
    ASSERT_NE(debug, nullptr);
    EXPECT_TRUE(debug->isVisible());

    filho<QAbstractButton>(*debug, "btnFechar").click();
    // Closing is handled through the event loop, so pending events are processed before the trace
    // state is read.
    QTest::qWait(0);
    QCoreApplication::processEvents();
    EXPECT_FALSE(ambiente.traceSql()) << "closing the window turns tracing off";
    EXPECT_FALSE(trace.isChecked());

    trace.trigger();
    EXPECT_TRUE(ambiente.traceSql()) << "the next use turns it on again";
    EXPECT_TRUE(janela->findChild<TfrmDebug*>()->isVisible());
    trace.trigger();
    EXPECT_FALSE(ambiente.traceSql());
    EXPECT_FALSE(trace.isChecked());
}

TEST_F(JanelaSelecao, TheVersionHistoryLeavesAnEmptyVersionBehind) {
    // A version is stored under the empty path; after the history dialog is rejected, the stored
    // version is expected to be empty.
    contexto.context().registry.GravaValorRegistro("", "Versão", "1.0.0");
    contexto.modal().expect("frmHistoricoVersoes", [](QDialog& janelaHistorico) {
        janelaHistorico.reject();
        return QDialog::Rejected;
    });
    filho<QAbstractButton>(*janela, "btnSaibaMais").click();
    EXPECT_EQ(contexto.context().registry.value("", "Versão"), "");
}

} // namespace
