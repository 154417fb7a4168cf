/*
 * Tests the main queue window through the JanelaPrincipal fixture. The fixture opens the window on
 * a seeded database and offers helpers to filter, select tree nodes by text, read status bar
 * panels and trigger actions by name. JanelaFila seeds three requests and covers the unfiltered
 * start, the filtered tree with its image indices and counters, and refreshes that keep the
 * selection. It also covers searching by name, a failing load, the blinking alert and plain-text
 * display of names. JanelaExpirados seeds an expired request for the automatic refresh option and
 * for clearing the filter. Boxes and modal dialogs are answered in advance through contexto.
 */
#include "JanelaPrincipal.h"
#include "TextoArvore.h"
#include "queue/filter/TfrmFiltro.h"
#include "queue/tree/ArvoreSolicitacoes.h"
#include "queue/tree/NavegacaoArvore.h"
#include "support/Filhos.h"
#include "support/QtPrinters.h"
#include "support/ResultText.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QInputDialog>
#include <QLabel>
#include <QStackedWidget>
#include <QStatusTipEvent>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <gmock/gmock.h>

using namespace quiral;
using namespace quiral::test;
using ::testing::ElementsAre;

namespace {

// Request 1 has two items, the second with extra values; request 3 takes the extra argument 1 and
// lands in the express band once filtered.
class JanelaFila : public JanelaPrincipal {
protected:
    JanelaFila() {
        solicitacao(1, ana, 10, {{0}, {2, 1, 15}});
        solicitacao(2, abc1234, 40, {{1}, {3}});
        solicitacao(3, bruno, 95, {{0}}, 1);
    }
    // Enabled state of a QAction found by object name.
    bool habilitada(const char* acao) const { return filho<QAction>(*janela, acao).isEnabled(); }
};

TEST_F(JanelaFila, OpensWithoutFilterShowingTheOperatorAndTheVersion) {
    abre();
    EXPECT_EQ(janela->windowTitle(), "Cadastro (F12)");
    EXPECT_EQ(filho<QLabel>(*janela, "lbVersao").text(), "6.0.1");
    EXPECT_EQ(filho<QLabel>(*janela, "lblDsTarefas").text(), "Tarefas agendadas para MARIA");
    // Before any filter the tree holds one placeholder node with image index -1.
    EXPECT_THAT(linhas(), ElementsAre("<Nenhum filtro aplicado> [-1]"));
    EXPECT_EQ(painel(1), "Nenhum filtro aplicado");
    EXPECT_EQ(painel(2), "Usuário");
    EXPECT_TRUE(painel(3).startsWith("MARIA ("));
    EXPECT_EQ(QStringList({painel(4), painel(5), painel(6), painel(7), painel(8), painel(9)}),
              QStringList({"Expirados: 0", "Expressa: 0", "Normal: 0", "Expirados-Val: 0", "Expressa-Val: 0",
                           "Normal-Val: 0"}));
    EXPECT_FALSE(janela->sessao().filtroAtivo());
    EXPECT_FALSE(filho<QAbstractButton>(*janela, "btnAtualizar").isEnabled());
    EXPECT_TRUE(habilitada("actFiltrar"));
    EXPECT_FALSE(habilitada("actLimparFiltro"));
    // The request actions stay disabled until something is selected in a filtered queue.
    for (const char* acao :
         {"actReservarPesq", "actAbrirPesq", "actConcSol", "actCancPesq", "actCancPesqAdmin"})
        EXPECT_FALSE(habilitada(acao)) << acao;
}

TEST_F(JanelaFila, TheAccessLogRecordsShowingAndClosing) {
    abre();
    janela->show();
    // Nao keeps the window open, so close() answers false.
    contexto.boxes().expect(Botao::Nao);
    EXPECT_FALSE(janela->close());
    EXPECT_EQ(contexto.boxes().last().text, "Deseja SAIR do Programa?");
    EXPECT_EQ(contexto.boxes().last().caption, "Confirmação");
    contexto.boxes().expect(Botao::Sim);
    EXPECT_TRUE(janela->close());
    // After a show and a confirmed close, LogAcessoOp holds one row with flTipoAcesso 0 and one
    // with 1, both for module Quiral and cdOp 15.
    EXPECT_THAT(
        rowTexts(banco->run("SELECT dsModulo, cdOp, flTipoAcesso FROM LogAcessoOp ORDER BY flTipoAcesso")),
        ElementsAre("Quiral|15|0", "Quiral|15|1"));
}

TEST_F(JanelaFila, FilteringWithTheDefaultsShowsTheQueueAndItsCounters) {
    abre();
    filtra();
    EXPECT_TRUE(janela->sessao().filtroAtivo());
    // Each line is a node's text and image index, indented two blanks per level.
    EXPECT_THAT(linhas(),
                ElementsAre("PESQUISA EXPRESSA - 01:01 A 01:30 [24]", "  Pessoas [1]", "    BRUNO LIMA [5]",
                            "      Referências Pessoais [9]", "PESQUISA NORMAL - 00:30:00 [25]",
                            "  Veículos [2]", "    ABC1234 [5]", "      Proprietário [3]",
                            "        Referências Comerciais [9]", "      Detran [19]",
                            "        Licenciamento [9]", "PESQUISA NORMAL - 00:00:00 (NOVO) [25]",
                            "  Pessoas [1]", "    ANA SOUZA [6]", "      Referências Pessoais [9]",
                            "      Antecedentes [10]"));
    EXPECT_EQ(painel(1), "Exibindo 3 de 3 solicitações");
    // The counters split the three requests into one express and two normal.
    EXPECT_EQ(QStringList({painel(4), painel(5), painel(6)}),
              QStringList({"Expirados: 0", "Expressa: 1", "Normal: 2"}));
    EXPECT_TRUE(filho<QAbstractButton>(*janela, "btnAtualizar").isEnabled());
    EXPECT_TRUE(habilitada("actLimparFiltro"));
    // The SQL shown in area is the one the load put on qrySolicitacoes.
    EXPECT_EQ(area.texto(), dm->qrySolicitacoes().text());
}

TEST_F(JanelaFila, AnEmptyResultTurnsTheFilterOff) {
    exec("DELETE FROM Pesquisa");
    exec("DELETE FROM SolicitacaoPesquisa");
    abre();
    filtra();
    // With no rows, a different placeholder replaces the tree and the filter turns off.
    EXPECT_THAT(linhas(), ElementsAre("<Nenhum registro localizado> [-1]"));
    EXPECT_EQ(painel(1), "Nenhum registro localizado");
    EXPECT_FALSE(janela->sessao().filtroAtivo());
}

TEST_F(JanelaFila, CancellingTheFilterEmptiesTheQueue) {
    abre();
    filtra();
    // The next filter dialog is cancelled, which empties the tree back to the no-filter
    // placeholder.
    respondeFiltro({}, true);
    acao("actFiltrar").trigger();
    EXPECT_THAT(linhas(), ElementsAre("<Nenhum filtro aplicado> [-1]"));
    EXPECT_FALSE(janela->sessao().filtroAtivo());
}

TEST_F(JanelaFila, TheSelectedItemIsFoundAgainInAnotherBand) {
    abre();
    filtra();
    const NoArvore* ana = noComTexto(arvore(), "ANA SOUZA");
    // Selects the second item under the person of request 1, pesquisa 12.
    navegacao->seleciona(ana->filhos[1].get());
    // Moving the request's time puts its items under another normal band after the refresh.
    exec("UPDATE SolicitacaoPesquisa SET DhSolPesq = '2026-03-10 13:00:00.000' WHERE cdSolPesq = 1");
    acao("actAtualizar").trigger();
    ASSERT_NE(selecionado(), nullptr);
    EXPECT_EQ(selecionado()->pesq()->cdPesq, 12);
    // The selection is found again by pesquisa code under the new band, three parents up.
    EXPECT_EQ(selecionado()->pai->pai->pai->texto, "PESQUISA NORMAL - 01:30:00");
}

TEST_F(JanelaFila, ASelectedRequestIsFoundAgainByItsName) {
    abre();
    filtra();
    // A person node, not a pesquisa, is found again by its text.
    seleciona("BRUNO LIMA");
    acao("actAtualizar").trigger();
    ASSERT_NE(selecionado(), nullptr);
    EXPECT_EQ(selecionado()->texto, "BRUNO LIMA");
}

TEST_F(JanelaFila, SearchingByNameOrPlate) {
    struct Caso {
        QString texto;
        QString selecionado;
        bool naoLocalizado;
    };
    // BRUNO LIMA is selected before each search; the last match stays selected.
    const Caso casos[] = {
        {"a", "ANA SOUZA", false},
        {"ZZZ", "BRUNO LIMA", true},
        {"", "BRUNO LIMA", true},
    };
    abre();
    filtra();
    for (const Caso& caso : casos) {
        SCOPED_TRACE(caso.texto.toStdString());
        seleciona("BRUNO LIMA");
        // The input dialog is answered before it opens: its title and label are checked, then the
        // case's text is accepted.
        contexto.modal().expect("dlgLocalizarNomePlaca", [&caso](QDialog& d) {
            auto& pergunta = static_cast<QInputDialog&>(d);
            EXPECT_EQ(pergunta.windowTitle(), "Localizar nome ou placa");
            EXPECT_EQ(pergunta.labelText(), "Informe o nome ou placa a localizar");
            pergunta.setTextValue(caso.texto);
            return QDialog::Accepted;
        });
        const size_t caixasAntes = contexto.boxes().shown().size();
        // Only a miss shows a box, and an empty text counts as a miss; the previous selection
        // stays.
        if (caso.naoLocalizado)
            contexto.boxes().expect();
        acao("actBuscar").trigger();
        ASSERT_NE(selecionado(), nullptr);
        EXPECT_EQ(selecionado()->texto, caso.selecionado);
        ASSERT_EQ(contexto.boxes().shown().size(), caixasAntes + (caso.naoLocalizado ? 1 : 0));
        if (!caso.naoLocalizado)
            continue;
        EXPECT_EQ(contexto.boxes().last().caption, "Informação!");
        EXPECT_EQ(contexto.boxes().last().text,
                  "Nome/Placa não localizado(a). Por favor, tente localizá-lo(a) manualmente.");
        EXPECT_EQ(contexto.boxes().last().icon, Icone::Informacao);
    }
}

TEST_F(JanelaFila, ABandAboutToRunOutBlinksTheAlert) {
    abre();
    filtra();
    auto* alerta = &filho<QLabel>(*janela, "pnlAlertaPesqExpressa");
    const bool antes = alerta->isHidden();
    // After 600 ms the alert's hidden state must differ from its state before.
    QTest::qWait(600);
    EXPECT_NE(alerta->isHidden(), antes);
}

TEST_F(JanelaFila, AFailingLoadIsTriedOnceMoreThenTheQueueIsEmptied) {
    abre();
    filtra();
    // Dropping Pesquisa makes every later load fail.
    exec("DROP TABLE Pesquisa");
    contexto.boxes().expect();
    contexto.boxes().expect();
    filho<QAbstractButton>(*janela, "btnAtualizar").click();
    // Two boxes are shown, the first carrying the exception text, and the queue ends with the
    // no-filter placeholder.
    ASSERT_EQ(contexto.boxes().shown().size(), 2u);
    EXPECT_TRUE(contexto.boxes().shown()[0].text.startsWith("Exceção: "));
    EXPECT_THAT(linhas(), ElementsAre("<Nenhum filtro aplicado> [-1]"));
    EXPECT_FALSE(janela->sessao().filtroAtivo());
}

TEST_F(JanelaFila, ExpandAndCollapse) {
    abre();
    filtra();
    acao("actExpandir").trigger();
    // Expanding reaches the deepest nodes, such as Detran; reducing closes the top band.
    EXPECT_TRUE(tvSolPesq().isExpanded(arvore().indice(noComTexto(arvore(), "Detran"))));
    acao("actReduzir").trigger();
    EXPECT_FALSE(tvSolPesq().isExpanded(arvore().indice(arvore().raizes()[0].get())));
}

} // namespace

namespace {

// Request 1 takes the extra arguments 2 and 821 and shows under the EXPIRADOS band; request 2 is a
// plain one.
class JanelaExpirados : public JanelaPrincipal {
protected:
    JanelaExpirados() {
        solicitacao(1, ana, 10, {{0}}, 2, 821);
        solicitacao(2, bruno, 10, {{0}});
    }
    // Leaves only ckbPesqExpirados checked; filtra applies it to the dialog before filtering.
    static void somenteExpirados(TfrmFiltro& filtro) {
        for (const char* tipo : {"ckbPesqExpressa", "ckbPesqNormal", "ckbPesqNormalVal", "ckbPesqExpressaVal",
                                 "ckbPesqExpiradosVal"})
            filho<QCheckBox>(filtro, tipo).setChecked(false);
    }
    QTimer* atualizacao() const { return &filho<QTimer>(*janela, "TimerAtualizacaoAutomatica"); }
};

// With only expired requests shown, cbDesabAtualizacao appears, and clicking it starts the refresh
// timer at 300000 ms.
TEST_F(JanelaExpirados, OnlyExpiredRequestsOfferTheAutomaticRefresh) {
    abre();
    filtra(somenteExpirados);
    EXPECT_THAT(linhas(), ElementsAre("EXPIRADOS BRINTEL [23]", "  Pessoas [1]", "    ANA SOUZA [5]",
                                      "      Referências Pessoais [9]"));
    auto* desabilita = &filho<QCheckBox>(*janela, "cbDesabAtualizacao");
    EXPECT_FALSE(desabilita->isHidden());
    desabilita->click();
    EXPECT_TRUE(atualizacao()->isActive());
    EXPECT_EQ(atualizacao()->interval(), 300000);

    // Filtering again with the defaults hides and unchecks the box and stops the timer.
    filtra();
    EXPECT_TRUE(desabilita->isHidden());
    EXPECT_FALSE(desabilita->isChecked());
    EXPECT_FALSE(atualizacao()->isActive());
}

TEST_F(JanelaExpirados, ClearingTheFilterKeepsTheNodesUntilTheNextLoad) {
    abre();
    filtra();
    // Clearing turns the filter off and disables its own action, but the eight lines stay until
    // the next load.
    acao("actLimparFiltro").trigger();
    EXPECT_FALSE(janela->sessao().filtroAtivo());
    EXPECT_EQ(linhas().size(), 8);
    EXPECT_FALSE(acao("actLimparFiltro").isEnabled());
}

TEST_F(JanelaExpirados, HintsGoToTheFirstPanel) {
    abre();
    // A status tip sent to the window lands in panel 0.
    QStatusTipEvent dica("Seleciona um conjunto de solicitações para visualização");
    QApplication::sendEvent(janela.get(), &dica);
    EXPECT_EQ(painel(0), "Seleciona um conjunto de solicitações para visualização");
}

} // namespace

namespace {

TEST_F(JanelaFila, KeysPressedDuringALoadDoNotStartAnother) {
    abre();
    filtra();
    int recargas = 0;
    // This runs inside the load started by the click below, since recargas is already 1 when the
    // click returns. The three refresh requests it makes during that load are all ignored, so the
    // tree and counters match a single load.
    QTimer::singleShot(0, janela.get(), [&] {
        ++recargas;
        acao("actAtualizar").trigger();
        filho<QAbstractButton>(*janela, "btnAtualizar").click();
        janela->sessao().Atualizar();
    });
    filho<QAbstractButton>(*janela, "btnAtualizar").click();
    EXPECT_EQ(recargas, 1);
    EXPECT_EQ(linhas().size(), 16);
    EXPECT_EQ(painel(1), "Exibindo 3 de 3 solicitações");
}

} // namespace

namespace {

// Names come from the database: one that looks like markup is shown as it is, never rendered, on
// every label of the window.
TEST_F(JanelaFila, NamesThatLookLikeMarkupAreShownAsTheyAre) {
    // Markup and an image tag in a name must appear as literal text.
    const QString nome = "<b>ANA</b> <img src=\"/home/op/foto.png\">";
    const QString cliente = "<i>TRANSPORTES</i> ALFA";
    banco->run("UPDATE CadastroPFJ SET dsNome = :nome WHERE CdPFJ = :cd", {{"nome", nome}, {"cd", 10}});
    banco->run("UPDATE CadastroPFJ SET dsNome = :nome WHERE CdPFJ = :cd", {{"nome", cliente}, {"cd", 50}});
    abre();
    filtra();
    seleciona(nome);

    EXPECT_EQ(filho<QLabel>(*janela, "lblDsAlvoSolic").text(), nome);
    EXPECT_EQ(filho<QLabel>(*janela, "lblDsCliSolic").text(), cliente);
    // Every QLabel of the window, not only these two, must use Qt::PlainText.
    for (const QLabel* rotulo : janela->findChildren<QLabel*>())
        EXPECT_EQ(rotulo->textFormat(), Qt::PlainText) << rotulo->objectName().toStdString();
}

TEST_F(JanelaFila, TheInformationPanelAndThePopUpFollowTheSelection) {
    abre();
    filtra();
    auto* paginas = &filho<QStackedWidget>(*janela, "nbInfoAd");
    auto* manutencao = &filho<QAction>(*janela, "actStatusManutVeic");
    auto* suspensao = &filho<QAction>(*janela, "actStatusSuspMot");

    // A person selection shows the Solicitacao page and enables actStatusSuspMot but not
    // actStatusManutVeic.
    seleciona("ANA SOUZA");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "Solicitacao");
    EXPECT_EQ(filho<QLabel>(*janela, "lblDsAlvoSolic").text(), "ANA SOUZA");
    EXPECT_EQ(filho<QLabel>(*janela, "lblPesquisa").text(), "CADASTRO NOVO");
    EXPECT_TRUE(suspensao->isEnabled());
    EXPECT_FALSE(manutencao->isEnabled());

    // A vehicle selection reverses the two actions.
    seleciona("ABC1234");
    EXPECT_TRUE(manutencao->isEnabled());
    EXPECT_FALSE(suspensao->isEnabled());

    // The Detran node switches the panel to the Sintetico page with a summary line naming the
    // vehicle and its owner.
    seleciona("Detran");
    EXPECT_EQ(paginas->currentWidget()->objectName(), "Sintetico");
    EXPECT_EQ(filho<QLabel>(*janela, "lblDsItemSint").text(),
              "Pesquisas do Detran do veículo ABC1234 (CARLOS DONO)");
}

} // namespace
