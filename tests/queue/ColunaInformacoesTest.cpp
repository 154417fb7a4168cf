/*
 * Shows the main window with the queue filtered and then selects one node of each kind. It checks
 * that the legend stays at the same height and that no visible label of the information panel cuts
 * its text. The client and profile get long names so the panel is under pressure. Layout requests
 * are flushed by hand before any geometry is read.
 */
#include "JanelaPrincipal.h"
#include "support/QtPrinters.h"

#include <QLabel>
#include <QTest>
#include <gmock/gmock.h>

namespace quiral::test {
namespace {

// One caption for each kind of node: band, request, item, group, vehicle, vehicle item, Detran
// group, and a second band.
const char* const nosDeCadaTipo[] = {"PESQUISA NORMAL - 00:00:00 (NOVO)",
                                     "ANA SOUZA",
                                     "Antecedentes",
                                     "Pessoas",
                                     "ABC1234",
                                     "Licenciamento",
                                     "Detran",
                                     "PESQUISA NORMAL - 00:30:00"};

// The main window shown with a filter applied, its client and profile named as long as in the
// demo database.
class ColunaInformacoes : public JanelaPrincipal {
protected:
    ColunaInformacoes() {
        // CdPFJ 50 is the client whose name the panel shows; this length matches the demo
        // database.
        nomeiaCliente("ATACADÃO PAULISTA DISTRIBUIDORA LTDA");
        exec("UPDATE PAS SET dsPAS = 'PESQUISA EXPRESSA MOTORISTA' WHERE CdPAS = 1");
        solicitacao(1, ana, 10, {{0}, {2, 1, 15}});
        solicitacao(2, abc1234, 40, {{1}, {3}});
        abre();
        janela->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(janela.get()));
    }
    void nomeiaCliente(const QString& nome) {
        banco->run("UPDATE CadastroPFJ SET dsNome = :nome WHERE CdPFJ = 50", {{"nome", nome}});
    }
    void mostra(const char* no) {
        seleciona(no);
        // Stops the test if the selection did not land on the requested node, since the layout
        // checks would then be meaningless.
        ASSERT_EQ(no, selecionado()->texto);
        assentaLayouts();
    }
    // A change of size climbs one level of widgets for each round of layout requests.
    static void assentaLayouts() {
        // Sixteen rounds let a size change climb up to sixteen widget levels before positions are
        // measured.
        for (int nivel = 0; nivel < 16; ++nivel)
            QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    }
    int alturaDaLegenda() const {
        const auto* legenda = janela->findChild<QLabel*>("lblLegendaNormal");
        // The legend's top edge in window coordinates. A change means the panel above it grew or
        // shrank.
        return legenda->mapTo(janela.get(), QPoint(0, 0)).y();
    }
    // The labels of the information panel that do not show all of their text.
    QStringList rotulosCortados() const {
        QStringList cortados;
        for (const QLabel* rotulo : janela->findChild<QWidget*>("pnlInformacoes")->findChildren<QLabel*>())
            if (rotulo->isVisible() && !mostraTudo(*rotulo))
                cortados << rotulo->objectName();
        return cortados;
    }
    static bool mostraTudo(const QLabel& rotulo) {
        // Wrapped labels must be at least as tall as their text needs at their width; single-line
        // labels must be at least as wide as the text's advance.
        if (rotulo.wordWrap())
            return rotulo.height() >= rotulo.heightForWidth(rotulo.width());
        return rotulo.contentsRect().width() >= rotulo.fontMetrics().horizontalAdvance(rotulo.text());
    }
};

TEST_F(ColunaInformacoes, TheLegendKeepsItsPlaceAndNoLabelIsCutWhateverIsSelected) {
    filtra();
    assentaLayouts();
    const int semSelecao = alturaDaLegenda();
    for (const char* no : nosDeCadaTipo) {
        mostra(no);
        EXPECT_EQ(semSelecao, alturaDaLegenda()) << no;
        EXPECT_THAT(rotulosCortados(), ::testing::IsEmpty()) << no;
    }
}

TEST_F(ColunaInformacoes, ANameLongerThanItsRoomIsShownWhole) {
    nomeiaCliente("TRANSPORTADORA RODOVIÁRIA ALFA DE CARGAS PESADAS DISTRIBUIDORA LTDA");
    filtra();
    for (const char* no : {"ANA SOUZA", "Antecedentes"}) {
        mostra(no);
        EXPECT_THAT(rotulosCortados(), ::testing::IsEmpty()) << no;
    }
}

} // namespace
} // namespace quiral::test
