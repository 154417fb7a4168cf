/*
 * Builds a frameless, always-on-top notice naming the server being connected to, and centres it on
 * the primary screen. mostraJa then pushes it onto the display before the caller blocks.
 * JanelaAvisoConexao counts nested mostra and fecha calls, so only the outermost pair creates and
 * destroys the window. Each mostra must therefore be matched by exactly one fecha.
 */
#include "TfrmConectando.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>
#include <QWindow>

namespace quiral {

namespace {

constexpr int larguraMinima = 300;
// The window system shows a new window a little after the request; the wait has a bound, so a
// display that never answers only costs the notice.
constexpr int esperasPelaTela = 40;
constexpr int esperaMs = 5;

// Plain text, so a server name is shown exactly as given.
QLabel* criaRotulo(const char* nome, const QString& texto, QWidget* pai) {
    auto* rotulo = new QLabel(texto, pai);
    rotulo->setObjectName(nome);
    rotulo->setAlignment(Qt::AlignCenter);
    rotulo->setTextFormat(Qt::PlainText);
    return rotulo;
}

void centralizaNaTela(QWidget& janela) {
    // Sized to its layout first, so the centring uses the real size.
    janela.adjustSize();
    const QScreen* tela = QGuiApplication::primaryScreen();
    // With no screen, the window keeps its default position.
    if (tela == nullptr)
        return;
    QRect geometria(QPoint(), janela.size());
    geometria.moveCenter(tela->availableGeometry().center());
    janela.setGeometry(geometria);
}

void processaSemEntrada() {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

} // namespace

TfrmConectando::TfrmConectando(const QString& servidor)
    : QFrame(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    setObjectName("frmConectando");
    setWindowTitle("Conectando ao servidor…");
    setFrameStyle(QFrame::Box | QFrame::Plain);
    setLineWidth(2);
    setMinimumWidth(larguraMinima);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 18, 24, 18);
    layout->setSpacing(6);
    QLabel* titulo = criaRotulo("lblConectando", "Conectando ao servidor…", this);
    QFont negrito = titulo->font();
    negrito.setBold(true);
    titulo->setFont(negrito);
    layout->addWidget(titulo);
    QLabel* nome = criaRotulo("lblServidor", servidor, this);
    nome->setVisible(!servidor.isEmpty());
    layout->addWidget(nome);
    centralizaNaTela(*this);
}

void TfrmConectando::mostraJa() {
    show();
    // Waits at most 40 rounds of 5 ms, about 200 ms plus event time, for the window to be exposed;
    // it then paints anyway.
    for (int i = 0; i < esperasPelaTela && !(windowHandle() && windowHandle()->isExposed()); ++i) {
        processaSemEntrada();
        QThread::msleep(esperaMs);
    }
    repaint();
    processaSemEntrada();
}

void JanelaAvisoConexao::mostra(const QString& servidor) {
    // Only the first of nested calls opens the window; the later ones only add to the count.
    if (abertos_++ > 0)
        return;
    janela_ = std::make_unique<TfrmConectando>(servidor);
    janela_->mostraJa();
}

void JanelaAvisoConexao::fecha() {
    if (--abertos_ == 0)
        janela_.reset();
}

} // namespace quiral
