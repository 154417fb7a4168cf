/*
 * Runs QtModalRunner and QtMessageBoxes with real windows to check where dialogs and boxes open,
 * which buttons and icon a box shows, which answer each key gives, and that box text is shown as
 * plain text. The call that shows a modal does not return until the modal closes, so each window
 * is read and closed by a zero-delay timer queued just before the call, which fires inside the
 * modal's own event loop. The fixture first shows and activates a main window at a known geometry.
 */
#include "platform/MessageBoxes.h"
#include "platform/ModalRunner.h"
#include "support/ScriptedMessageBoxes.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <gtest/gtest.h>

using namespace quiral;

namespace {

// What a modal window showed, read from inside its own event loop.
struct ShownWindow {
    QRect geometry;
    QStringList buttons;
    QMessageBox::Icon icon = QMessageBox::NoIcon;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
};

// Once the modal window is up, reads it and ends it with a key, as an operator would.
void readAndCloseWithKey(ShownWindow& shown, Qt::Key key) {
    // shown is captured by reference; this is sound because the modal call blocks until the timer
    // has closed the window.
    QTimer::singleShot(0, [&shown, key] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(nullptr, window);
        shown.geometry = window->geometry();
        for (const QPushButton* button : window->findChildren<QPushButton*>())
            shown.buttons << button->text().remove('&');
        std::sort(shown.buttons.begin(), shown.buttons.end());
        if (const auto* box = qobject_cast<QMessageBox*>(window)) {
            shown.icon = box->icon();
            shown.text = box->text();
            shown.format = box->textFormat();
        }
        QTest::keyClick(window, key);
    });
}

// A dialog sized by its layout only, as the program's windows are.
void fill(QDialog& dialog) {
    auto* layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel("Um texto que dá ao diálogo a sua largura", &dialog));
    layout->addWidget(new QPushButton("Fechar", &dialog));
}

// A one-pixel tolerance allows for rounding when a size is odd.
void expectCentredOn(const QRect& base, const QRect& window) {
    EXPECT_NEAR(QRectF(base).center().x(), QRectF(window).center().x(), 1.0) << window.x();
    EXPECT_NEAR(QRectF(base).center().y(), QRectF(window).center().y(), 1.0) << window.y();
}

class RealSeamsPlacement : public testing::Test {
protected:
    void SetUp() override {
        principal.setWindowTitle("Principal");
        principal.setGeometry(60, 40, 640, 480);
        principal.show();
        principal.activateWindow();
        // Boxes centre on the active window, so the main window must be active before any test
        // starts.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&principal));
    }

    int runDialog(QWidget* parent, ShownWindow& shown) {
        QDialog dialog(parent);
        fill(dialog);
        readAndCloseWithKey(shown, Qt::Key_Escape);
        // Escape rejects the dialog, so the result is QDialog::Rejected.
        return modal.run(dialog);
    }

    QMainWindow principal;
    QtModalRunner modal;
    QtMessageBoxes boxes;
};

TEST_F(RealSeamsPlacement, DialogOpensCentredOnTheMainWindow) {
    auto* panel = new QWidget(&principal);
    panel->setGeometry(10, 10, 100, 60);
    panel->show();
    // A child panel and a null parent both still centre on the main window, not on the panel.
    for (QWidget* parent : {static_cast<QWidget*>(&principal), panel, static_cast<QWidget*>(nullptr)}) {
        ShownWindow shown;
        EXPECT_EQ(QDialog::Rejected, runDialog(parent, shown));
        expectCentredOn(principal.geometry(), shown.geometry);
    }
}

TEST_F(RealSeamsPlacement, DialogOverAnotherDialogOpensCentredOnIt) {
    QDialog first(&principal);
    first.setGeometry(420, 300, 300, 200);
    first.show();
    ShownWindow shown;
    runDialog(&first, shown);
    expectCentredOn(first.geometry(), shown.geometry);
}

TEST_F(RealSeamsPlacement, MessageBoxOpensCentredOnTheActiveWindowAndAnswersTheButtonPressed) {
    struct Case {
        MessageBoxSpec box;
        Qt::Key key;
        QStringList buttons;
        QMessageBox::Icon icon;
        Botao answer;
    };
    // Return gives the default button, as in the second case where it gives Nao. Escape gives
    // Cancelar when one is offered, even when there is no default.
    const Case cases[] = {
        {{"Confirmação", "Deseja SAIR do Programa?", Icone::Pergunta, Botao::Sim | Botao::Nao, Botao::Sim},
         Qt::Key_Return,
         {"Não", "Sim"},
         QMessageBox::Question,
         Botao::Sim},
        {{"Atenção", "Continua?", Icone::Nenhum, Botao::Sim | Botao::Nao, Botao::Nao},
         Qt::Key_Return,
         {"Não", "Sim"},
         QMessageBox::NoIcon,
         Botao::Nao},
        {{"Aviso", "Salva?", Icone::Aviso, Botao::Sim | Botao::Nao | Botao::Cancelar, Botao::Sim},
         Qt::Key_Escape,
         {"Cancelar", "Não", "Sim"},
         QMessageBox::Warning,
         Botao::Cancelar},
        {{"Erro!", "Exceção: falhou", Icone::Erro, Botao::Ok, Botao::Ok},
         Qt::Key_Return,
         {"OK"},
         QMessageBox::Critical,
         Botao::Ok},
        {{"Informação!", "Gerado.", Icone::Informacao, Botao::Ok | Botao::Cancelar, Botao::Nenhum},
         Qt::Key_Escape,
         {"Cancelar", "OK"},
         QMessageBox::Information,
         Botao::Cancelar},
    };
    for (const Case& each : cases) {
        ShownWindow shown;
        readAndCloseWithKey(shown, each.key);
        EXPECT_EQ(each.answer, boxes.show(each.box)) << each.box.text.toStdString();
        EXPECT_EQ(each.buttons, shown.buttons);
        EXPECT_EQ(each.icon, shown.icon);
        expectCentredOn(principal.geometry(), shown.geometry);
    }
}

// A box's text often carries a name or an address from the database: markup in it is shown as it
// is, never rendered.
TEST_F(RealSeamsPlacement, MessageBoxShowsItsTextAsPlainText) {
    const QString text = "O endereço de e-mail abaixo é inválido e foi deixado de fora da mensagem:\n"
                         "<b>ana</b><img src=\"/home/op/foto.png\">@x.com";
    ShownWindow shown;
    readAndCloseWithKey(shown, Qt::Key_Return);
    boxes.ok("Atenção", text, Icone::Aviso);
    EXPECT_EQ(text, shown.text);
    // The text is kept unchanged and its format is PlainText, so markup is not rendered.
    EXPECT_EQ(Qt::PlainText, shown.format);
}

TEST(RealSeamsPlacementAlone, WithoutAnyWindowABoxOpensCentredOnTheScreen) {
    // A plain TEST with no fixture has no main window, which this line checks first; the box is
    // then centred on the primary screen's available area.
    ASSERT_EQ(nullptr, QApplication::activeWindow());
    ShownWindow shown;
    readAndCloseWithKey(shown, Qt::Key_Return);
    QtMessageBoxes boxes;
    boxes.ok("Processo de Inicialização", "Informe o operador na linha de comando.", Icone::Aviso);
    expectCentredOn(QGuiApplication::primaryScreen()->availableGeometry(), shown.geometry);
}

} // namespace
