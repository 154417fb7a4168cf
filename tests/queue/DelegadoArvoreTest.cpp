/*
 * Tests the tree delegate, its paint clock and the deadline legend. The fixture wires a delegate
 * to a RelogioPintura built on a SQLite connection and a fake workstation clock. The connection's
 * server-time callback counts each read and returns agora. The delegate's initStyleOption is
 * exposed so tests can read the colour, text and font it would draw with. The filter flag is read
 * through a lambda, so a test can turn colouring off between calls. The clock tests check that the
 * server is read once per workstation second, however many nodes are painted.
 */
#include "queue/tree/DelegadoArvore.h"

#include "ArvoreCores.h"
#include "queue/tree/LegendaPrazo.h"
#include "queue/tree/RelogioPintura.h"
#include "suitedb/SuiteDatabase.h"
#include "support/FakeClock.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QTreeView>
#include <gtest/gtest.h>

using namespace quiral;
using namespace quiral::test;

namespace {

// Lets the tests ask the delegate what it would draw.
class DelegadoExposto : public DelegadoArvore {
public:
    using DelegadoArvore::DelegadoArvore;
    using DelegadoArvore::initStyleOption;
};

// The server a minute ahead of the workstation; every reading of its clock is counted.
class PinturaArvore : public ::testing::Test, public ArvoreCores {
protected:
    // The minute's offset lets the tests tell the server's time from the workstation's.
    PinturaArvore() { estacao.set(agora.addSecs(-60)); }

    // Selected options are checked on HighlightedText, unselected ones on Text.
    QStyleOptionViewItem opcao(const NoArvore* no, bool selecionado) {
        QStyleOptionViewItem opcao;
        opcao.state = QStyle::State_Enabled | (selecionado ? QStyle::State_Selected : QStyle::State_None);
        delegado.initStyleOption(&opcao, arvore.indice(no));
        return opcao;
    }

    QTemporaryDir pasta;
    int leituras = 0;
    // Members initialise in declaration order. The database opens inside pasta, relogio needs
    // banco and estacao, and delegado needs relogio, so reordering these fields breaks
    // construction.
    std::unique_ptr<db::SqliteConnection> banco = suitedb::abreBanco(pasta.filePath("suite.db"), [this] {
        ++leituras;
        return agora;
    });
    FakeClock estacao;
    RelogioPintura relogio{*banco, estacao};
    bool filtroAtivo = true;
    DelegadoExposto delegado{relogio, [this] { return filtroAtivo; }};
};

TEST_F(PinturaArvore, TheDelegateWritesNodesBoldInTheirColourAlsoWhenSelected) {
    NoArvore* faixa = this->faixa("NORMAL", tipoNormal);
    NoArvore* pessoas = grupo(faixa, sintPessoas, haMinutos(45));
    NoArvore* ana = solicitacao(pessoas, "ANA", tipoNormal, haMinutos(45));
    NoArvore* item = pesquisa(ana);
    NoArvore* validada = this->faixa("NORMAL VALIDADO", 4);

    EXPECT_EQ(opcao(ana, false).palette.color(QPalette::Text), corPrazo::roxo);
    EXPECT_EQ(opcao(ana, false).text, "ANA");
    EXPECT_TRUE(opcao(ana, false).font.bold());
    // Selected requests turn white, but a selected validated band stays black.
    EXPECT_EQ(opcao(ana, true).palette.color(QPalette::HighlightedText), corPrazo::branco);
    EXPECT_EQ(opcao(validada, true).palette.color(QPalette::HighlightedText), corPrazo::preto);
    // Items are bold too, but they keep the default palette because they have no colour.
    EXPECT_TRUE(opcao(item, false).font.bold());
    const QPalette padrao = QStyleOptionViewItem().palette;
    EXPECT_EQ(opcao(item, false).palette.color(QPalette::Text), padrao.color(QPalette::Text));
    EXPECT_EQ(opcao(item, true).palette.color(QPalette::HighlightedText),
              padrao.color(QPalette::HighlightedText));
    filtroAtivo = false;
    EXPECT_EQ(opcao(ana, false).palette.color(QPalette::Text), corPrazo::preto);
}

TEST_F(PinturaArvore, ExpressRequestsAreColouredByTheBandsGiven) {
    NoArvore* faixa = this->faixa("EXPRESSA", tipoExpressa);
    NoArvore* placa = solicitacao(grupo(faixa, sintVeiculos, haMinutos(5), tipoExpressa), "ABC1234",
                                  tipoExpressa, haMinutos(5));
    // With no bands set, a 5-minute express request is blue; setFaixasExpressas takes effect on
    // the next call.
    EXPECT_EQ(opcao(placa, false).palette.color(QPalette::Text), corPrazo::azul);
    delegado.setFaixasExpressas({{1, 11, 0, 20, 1, QColor(0, 192, 0)}});
    EXPECT_EQ(opcao(placa, false).palette.color(QPalette::Text), QColor(0, 192, 0));
}

// The first call reads the server. For the next second of workstation time, the cached reading
// moves forward by the workstation's elapsed time, so 999 ms later it returns agora plus 999 ms
// without a read. A full second after the read it asks again and picks up the new agora.
TEST_F(PinturaArvore, TheServerIsAskedOncePerSecondOfTheWorkstation) {
    EXPECT_EQ(relogio.agoraServidor(), agora);
    EXPECT_EQ(relogio.agoraEstacao(), estacao.now());
    for (int i = 0; i < 50; ++i)
        relogio.agoraServidor();
    EXPECT_EQ(leituras, 1);
    estacao.set(estacao.now().addMSecs(999));
    EXPECT_EQ(relogio.agoraServidor(), agora.addMSecs(999));
    EXPECT_EQ(leituras, 1);
    agora = agora.addSecs(5);
    estacao.set(estacao.now().addMSecs(1));
    EXPECT_EQ(relogio.agoraServidor(), agora);
    EXPECT_EQ(leituras, 2);
}

// Sixty requests with their items, groups and bands are drawn in one grab, yet the server is read
// once. Moving the workstation one second makes the next grab read again.
TEST_F(PinturaArvore, APaintPassCostsOneReadingOfTheServer) {
    for (const char* caption : {"EXPIRADOS", "EXPRESSA", "NORMAL"}) {
        NoArvore* pessoas = grupo(faixa(caption, tipoNormal), sintPessoas, haMinutos(90));
        for (int i = 0; i < 20; ++i)
            pesquisa(solicitacao(pessoas, QString("PESSOA %1").arg(i), tipoNormal, haMinutos(90 - i)));
    }
    QTreeView tree;
    tree.setModel(&arvore);
    tree.setItemDelegate(&delegado);
    tree.resize(300, 2000);
    tree.expandAll();
    tree.grab();
    EXPECT_EQ(leituras, 1);
    estacao.set(estacao.now().addSecs(1));
    tree.grab();
    EXPECT_EQ(leituras, 2);
}

// Each step label is found by object name and checked for its caption, bold font and window-text
// colour, matching the palette CoresPrazo pins.
TEST(LegendaPrazo, ShowsEachStepInBoldInItsColour) {
    LegendaPrazo legenda;
    const auto* normal = legenda.findChild<QLabel*>("lblLegendaNormal");
    ASSERT_NE(normal, nullptr);
    EXPECT_EQ(normal->text(), "Pesquisa Normal");
    EXPECT_TRUE(normal->font().bold());
    const std::tuple<const char*, const char*, QColor> degraus[] = {
        {"lblLegendaNovo", "Novo", QColor(160, 160, 164)}, {"lblLegenda30", "00:30:00", QColor(128, 0, 128)},
        {"lblLegenda01", "01:00:00", QColor(255, 0, 255)}, {"lblLegenda0130", "01:30:00", QColor(0, 0, 255)},
        {"lblLegenda02", "02:00:00", QColor(255, 0, 0)},
    };
    for (const auto& [nome, texto, cor] : degraus) {
        const auto* rotulo = legenda.findChild<QLabel*>(nome);
        ASSERT_NE(rotulo, nullptr) << nome;
        EXPECT_EQ(rotulo->text(), texto);
        EXPECT_TRUE(rotulo->font().bold()) << nome;
        EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), cor) << nome;
    }
}

} // namespace
