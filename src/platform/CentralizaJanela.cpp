#include "CentralizaJanela.h"

#include <QApplication>
#include <QLayout>
#include <QMainWindow>
#include <QScreen>
#include <QWidget>

namespace quiral {

namespace {

// What a show would do before placing the window: polish it and give it its final size.
void assentaJanela(QWidget& janela) {
    janela.ensurePolished();
    if (QLayout* layout = janela.layout())
        layout->activate();
    if (!janela.testAttribute(Qt::WA_Resized)) {
        janela.adjustSize();
        janela.setAttribute(Qt::WA_Resized, false); // still the size Qt chose, as after a show
    }
}

const QWidget* janelaDeReferencia(const QWidget& janela) {
    if (const QWidget* pai = janela.parentWidget(); pai != nullptr && pai->window()->isVisible())
        return pai->window();
    const QWidget* ativa = janelaAtiva();
    return ativa != &janela ? ativa : nullptr;
}

QRect areaDaTela(const QWidget& janela, const QWidget* referencia) {
    const QScreen* tela = referencia != nullptr ? referencia->screen() : janela.screen();
    if (tela == nullptr)
        tela = QGuiApplication::primaryScreen();
    return tela != nullptr ? tela->availableGeometry() : QRect();
}

// Keeps the window on the screen; one bigger than the screen keeps its top left corner on it.
int dentroDe(int inicio, int tamanho, int areaInicio, int areaTamanho) {
    return qMax(areaInicio, qMin(inicio, areaInicio + areaTamanho - tamanho));
}

} // namespace

QWidget* janelaAtiva() {
    if (QWidget* ativa = QApplication::activeWindow())
        return ativa;
    for (QWidget* janela : QApplication::topLevelWidgets())
        if (janela->isVisible() && qobject_cast<QMainWindow*>(janela) != nullptr)
            return janela;
    return nullptr;
}

void centralizaJanela(QWidget& janela) {
    assentaJanela(janela);
    const QWidget* referencia = janelaDeReferencia(janela);
    const QRect tela = areaDaTela(janela, referencia);
    const QRect base = referencia != nullptr ? referencia->geometry() : tela;
    const QSize tamanho = janela.size();
    QPoint canto =
        base.topLeft() + QPoint((base.width() - tamanho.width()) / 2, (base.height() - tamanho.height()) / 2);
    if (!tela.isEmpty())
        canto = {dentroDe(canto.x(), tamanho.width(), tela.x(), tela.width()),
                 dentroDe(canto.y(), tamanho.height(), tela.y(), tela.height())};
    // The inner area is placed, not the frame, so a window manager's title bar shifts nothing.
    janela.setGeometry(QRect(canto, tamanho));
}

} // namespace quiral
