/*
 * Places a PanelStatusBar at the bottom of a window and adds three panels with minimum widths of
 * 120, 80 and 60 pixels. Each test shows the window at a given width and measures the QLabel
 * panels, which are found by the names "painel0", "painel1" and so on. The tests cover panels
 * keeping their widths while the last takes the rest, a panel growing to fit its text but never
 * shrinking below its width, and the narrowest window still showing every short text. They also
 * cover texts with fractional widths showing without ellipsis, a long text that widens the window
 * only up to the screen and gives way first, and stretching panels sharing the spare width.
 */
#include "widgets/PanelStatusBar.h"

#include "support/QtPrinters.h"

#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// A window of a given width whose bottom is a bar of panels 120, 80 and 60 pixels wide.
class BarraPaineis : public testing::Test {
protected:
    BarraPaineis() {
        auto* layout = new QVBoxLayout(&janela);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addStretch();
        layout->addWidget(&barra);
        // Each panel is empty and left-aligned, with 0 as the third argument and the given minimum
        // width.
        for (const int largura : {120, 80, 60})
            barra.addPanel("", Qt::AlignLeft, 0, largura);
    }
    void mostra(int largura) {
        janela.resize(largura, 100);
        janela.show();
        // Waiting until the window is exposed and then running pending events lets the layout
        // settle before anything is measured.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&janela));
        QCoreApplication::processEvents();
    }
    const QLabel& painel(int indice) { return *barra.findChild<QLabel*>("painel" + QString::number(indice)); }
    int larguraDoTexto(const QString& texto) { return painel(0).fontMetrics().horizontalAdvance(texto); }
    // The panel's frame shows all of its text.
    bool cabe(int indice) {
        const QLabel& p = painel(indice);
        // contentsRect excludes the frame, so this compares the inner width with the text's
        // advance.
        return p.contentsRect().width() >= larguraDoTexto(p.text());
    }

    QWidget janela;
    PanelStatusBar& barra = *new PanelStatusBar(&janela);
};

TEST_F(BarraPaineis, PanelsKeepTheirWidthAndTheLastTakesTheRest) {
    mostra(600);
    barra.setPanelText(0, "Ok");
    EXPECT_EQ(120, painel(0).width());
    EXPECT_EQ(80, painel(1).width());
    EXPECT_GE(painel(2).width(), 60);
    // No empty strip at either end of the bar.
    EXPECT_LE(painel(0).mapTo(&barra, QPoint(0, 0)).x(), 4);
    const int fim = painel(2).mapTo(&barra, QPoint(painel(2).width(), 0)).x();
    EXPECT_GE(fim, barra.width() - 4);
    EXPECT_LE(fim, barra.width());
}

TEST_F(BarraPaineis, APanelGrowsToFitItsTextAndNeverShrinksBelowItsWidth) {
    mostra(600);
    const struct {
        int painel;
        QString texto;
    } casos[] = {{0, "Exibindo 39 de 42 solicitações"}, {1, "Expirados-Val: 100"}, {0, ""}, {1, "0"}};
    for (const auto& [indice, texto] : casos) {
        barra.setPanelText(indice, texto);
        QCoreApplication::processEvents();
        EXPECT_TRUE(cabe(indice)) << texto.toStdString();
        EXPECT_GE(painel(indice).width(), indice == 0 ? 120 : 80) << texto.toStdString();
    }
    EXPECT_EQ(120, painel(0).width());
    EXPECT_EQ(80, painel(1).width());
}

TEST_F(BarraPaineis, AtItsNarrowestTheWindowStillShowsEveryShortText) {
    barra.setPanelText(0, "Exibindo 39 de 42 solicitações");
    barra.setPanelText(1, "Expirados-Val: 100");
    barra.setPanelText(2, "Usuário");
    // A request for 100 pixels is below the minimum, so the window settles at its minimumSizeHint
    // width.
    mostra(100);
    EXPECT_EQ(janela.minimumSizeHint().width(), janela.width());
    for (int indice = 0; indice < 3; ++indice)
        EXPECT_TRUE(cabe(indice)) << indice;
}

// Texts are fractions of a pixel wide: a panel as narrow as its text still shows all of it.
TEST_F(BarraPaineis, APanelSizedByItsTextShowsItWithoutEllipsis) {
    const QStringList textos{"Msg:", "Operador:", "strOp", "Versão:", "strVersao"};
    for (const QString& texto : textos)
        barra.addPanel(texto);
    mostra(100);
    for (int indice = 3; indice < barra.panelCount(); ++indice) {
        const QLabel& p = painel(indice);
        // The test allows 4 pixels of text margin on each side inside the contents rect.
        const int areaTexto = p.contentsRect().width() - 2 * 4;
        EXPECT_EQ(p.fontMetrics().elidedText(p.text(), Qt::ElideRight, areaTexto), p.text());
    }
}

TEST_F(BarraPaineis, ALongTextWidensTheWindowOnlyUpToTheScreenAndGivesWayFirst) {
    mostra(330);
    const int tela = janela.screen()->availableGeometry().width();
    const QString longo =
        QString("Localizar pessoa ou placa (procura o texto informado em qualquer parte do nome) ")
            .repeated(3);
    barra.setPanelText(0, longo);
    barra.setPanelText(1, "Exibindo 39 de 42");
    QCoreApplication::processEvents();
    EXPECT_LE(janela.width(), tela);
    EXPECT_LE(janela.minimumSizeHint().width(), tela);
    EXPECT_TRUE(cabe(1));
    // The long text no longer fits, but panel 1's text does: panel 0 gives way before the others.
    EXPECT_FALSE(cabe(0));
    EXPECT_GE(painel(0).width(), 120);
    EXPECT_GE(painel(2).width(), 60);
    EXPECT_LE(painel(2).geometry().right(), barra.width());

    barra.setPanelText(0, "Localizar pessoa ou placa");
    QCoreApplication::processEvents();
    EXPECT_TRUE(cabe(0));
    EXPECT_TRUE(cabe(1));
}

TEST_F(BarraPaineis, StretchingPanelsShareTheRest) {
    // Panel 3 has 1 as its third argument and takes the spare width, while panel 2 stops being
    // last and keeps its 60 pixels.
    barra.addPanel("", Qt::AlignLeft, 1, 50);
    barra.addPanel("fim", Qt::AlignRight);
    mostra(700);
    EXPECT_EQ(5, barra.panelCount());
    EXPECT_EQ(60, painel(2).width());
    EXPECT_GT(painel(3).width(), 200);
    EXPECT_EQ(40, painel(4).width());
    EXPECT_EQ("fim", barra.panelText(4));
    // Asking for a panel index past the last returns an empty text.
    EXPECT_EQ("", barra.panelText(5));
}

} // namespace
