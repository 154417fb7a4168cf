/*
 * Tests that a ConectandoAoServidor guard built on a JanelaAvisoConexao shows a frameless
 * top-level window named "frmConectando" and sets the busy cursor for exactly as long as the guard
 * lives, and removes both when it is destroyed. janelaConectando finds that window among the
 * top-level widgets, so a null result means it has closed. The second test nests two guards on one
 * notice and checks that the inner guard reuses the outer window and that only the outer guard's
 * end closes it.
 */
#include "platform/TfrmConectando.h"

#include "support/Filhos.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// Returns the first top-level widget with the window's object name, or null when none is open.
QWidget* janelaConectando() {
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->objectName() == "frmConectando")
            return janela;
    return nullptr;
}

// The window is up, centred on the screen, with the busy cursor, for as long as the guard lives;
// without a server name only the first line shows.
TEST(TfrmConectando, ShowsTheServerCentredWithTheBusyCursorUntilTheConnectingEnds) {
    // Each case pairs the server text with whether lblServidor should show; an empty server text
    // hides that label.
    const std::pair<QString, bool> casos[] = {
        {"sql.brintel.local,1433", true}, {"Brintel.db", true}, {"", false}};
    // One notice object serves every case, so later passes also check that the window opens again
    // after it has closed.
    JanelaAvisoConexao aviso;
    for (const auto& [servidor, nomeVisivel] : casos) {
        SCOPED_TRACE(servidor.toStdString());
        {
            // The inner braces bound the guard's lifetime; its destructor at the closing brace is
            // what the two checks after the block observe.
            const ConectandoAoServidor conectando(aviso, servidor);
            QWidget* janela = janelaConectando();
            ASSERT_NE(nullptr, janela);
            EXPECT_TRUE(janela->isVisible());
            EXPECT_TRUE(janela->windowFlags().testFlag(Qt::FramelessWindowHint));
            EXPECT_EQ("Conectando ao servidor…", test::filho<QLabel>(*janela, "lblConectando").text());
            const auto& nome = test::filho<QLabel>(*janela, "lblServidor");
            EXPECT_EQ(servidor, nome.text());
            EXPECT_EQ(nomeVisivel, nome.isVisible());
            // Centres are compared within one pixel, because whole-pixel geometry cannot centre an
            // odd size exactly.
            const QPointF centroTela = QRectF(QGuiApplication::primaryScreen()->availableGeometry()).center();
            EXPECT_NEAR(centroTela.x(), QRectF(janela->geometry()).center().x(), 1.0);
            EXPECT_NEAR(centroTela.y(), QRectF(janela->geometry()).center().y(), 1.0);
            // ASSERT stops the test here, so the shape check never dereferences a null cursor.
            ASSERT_NE(nullptr, QApplication::overrideCursor());
            EXPECT_EQ(Qt::WaitCursor, QApplication::overrideCursor()->shape());
        }
        // A cursor left overridden would also break the next case's cursor checks.
        EXPECT_EQ(nullptr, janelaConectando());
        EXPECT_EQ(nullptr, QApplication::overrideCursor());
    }
}

// A connection made while the window is being painted keeps the one window, which closes with the
// first notice.
TEST(TfrmConectando, ANoticeWithinANoticeKeepsTheOneWindow) {
    JanelaAvisoConexao aviso;
    {
        const ConectandoAoServidor primeiro(aviso, "sql.brintel.local,1433");
        QWidget* janela = janelaConectando();
        {
            // A second guard on the same notice, as when a connection starts while the window is
            // painting, must not open another window.
            const ConectandoAoServidor segundo(aviso, "Brintel.db");
            EXPECT_EQ(janela, janelaConectando());
        }
        // The window is still open and still shows the outer guard's server text.
        ASSERT_EQ(janela, janelaConectando());
        EXPECT_TRUE(janela->isVisible());
        EXPECT_EQ("sql.brintel.local,1433", test::filho<QLabel>(*janela, "lblServidor").text());
    }
    EXPECT_EQ(nullptr, janelaConectando());
    EXPECT_EQ(nullptr, QApplication::overrideCursor());
}

} // namespace
