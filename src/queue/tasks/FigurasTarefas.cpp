/*
 * Draws in code the small icons for the queue's order and filter buttons. Each public function
 * passes a drawing lambda to desenhoDeBotao. That function hands the lambda a painter on a
 * transparent, antialiased pixmap. The lambdas draw in 16-unit coordinates and share the arrow,
 * the letters and the colors below.
 */
#include "queue/tasks/FigurasTarefas.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace quiral {

namespace {

constexpr int ladoDaFigura = 16;
// A side of 16 times 2 gives a pixmap of 32 by 32 pixels.
constexpr qreal escalaDaFigura = 2;
const QColor tintaDaFigura(40, 40, 40);
const QColor corDaSeta(30, 90, 170);

// A picture drawn in a 16-point square, sharp on high-density screens too.
template <typename Desenho> QIcon desenhoDeBotao(Desenho desenha) {
    QPixmap imagem(static_cast<int>(ladoDaFigura * escalaDaFigura),
                   static_cast<int>(ladoDaFigura * escalaDaFigura));
    // With a pixel ratio of 2, drawing coordinates still run from 0 to 16 while each unit gets two
    // pixels.
    imagem.setDevicePixelRatio(escalaDaFigura);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    desenha(pintor);
    return QIcon(imagem);
}

// The downward arrow of every order: from the first to the last.
void desenhaSetaDeOrdem(QPainter& pintor) {
    pintor.setPen(QPen(corDaSeta, 1.6));
    // The shaft runs at x 12.5 from y 1.5 to 13, and the head reaches from y 10.5 to 15. This
    // keeps the arrow right of the 9-unit-wide letters or calendar.
    pintor.drawLine(QPointF(12.5, 1.5), QPointF(12.5, 13));
    QPainterPath ponta;
    ponta.moveTo(9.5, 10.5);
    ponta.lineTo(15.5, 10.5);
    ponta.lineTo(12.5, 15);
    ponta.closeSubpath();
    pintor.setPen(Qt::NoPen);
    pintor.setBrush(corDaSeta);
    pintor.drawPath(ponta);
}

void desenhaLetraDeOrdem(QPainter& pintor, const QString& letra, qreal topo) {
    QFont fonte = pintor.font();
    fonte.setPixelSize(8);
    fonte.setBold(true);
    pintor.setFont(fonte);
    pintor.setPen(tintaDaFigura);
    // Each letter is centered in a 9 by 8 box, so tops of 0 and 8 stack two letters in the 16-unit
    // height.
    pintor.drawText(QRectF(0, topo, 9, 8), Qt::AlignCenter, letra);
}

} // namespace

QIcon figuraOrdemNome(bool crescente) {
    return desenhoDeBotao([crescente](QPainter& pintor) {
        // Ascending puts A over Z and descending puts Z over A. The arrow always points down.
        desenhaLetraDeOrdem(pintor, crescente ? "A" : "Z", 0);
        desenhaLetraDeOrdem(pintor, crescente ? "Z" : "A", 8);
        desenhaSetaDeOrdem(pintor);
    });
}

QIcon figuraOrdemData() {
    return desenhoDeBotao([](QPainter& pintor) {
        pintor.setPen(QPen(tintaDaFigura, 1));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRectF(0.5, 2.5, 9, 11));
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(QColor(200, 50, 50));
        pintor.drawRect(QRectF(1, 3, 8, 3));
        pintor.setBrush(tintaDaFigura);
        // The day grid has 2 rows and 3 columns, with columns at x 2, 4.5 and 7 and rows at y 7.5
        // and 10.
        for (int linha = 0; linha < 2; ++linha)
            for (int coluna = 0; coluna < 3; ++coluna)
                pintor.drawRect(QRectF(2 + coluna * 2.5, 7.5 + linha * 2.5, 1.5, 1.5));
        desenhaSetaDeOrdem(pintor);
    });
}

QIcon figuraMinhasPesquisas() {
    return desenhoDeBotao([](QPainter& pintor) {
        pintor.setPen(QPen(tintaDaFigura, 1));
        pintor.drawLine(QPointF(3.5, 6), QPointF(3.5, 12.5));
        pintor.drawLine(QPointF(3.5, 8.5), QPointF(8, 8.5));
        pintor.drawLine(QPointF(3.5, 12.5), QPointF(8, 12.5));
        pintor.setBrush(Qt::white);
        pintor.drawRect(QRectF(0.5, 0.5, 6, 6));
        pintor.drawLine(QPointF(2, 3.5), QPointF(5, 3.5));
        pintor.setPen(QPen(QColor(40, 120, 40), 1));
        pintor.setBrush(QColor(60, 160, 60));
        pintor.drawRect(QRectF(8.5, 6.5, 6, 4));
        pintor.drawRect(QRectF(8.5, 10.5, 6, 4));
    });
}

QIcon figuraColunaOrdenada(bool crescente) {
    return desenhoDeBotao([crescente](QPainter& pintor) {
        QPainterPath ponta;
        // Ascending puts the base at y 11 and the tip at y 5, so the triangle points up.
        // Descending flips it to point down.
        const qreal base = crescente ? 11 : 5;
        const qreal bico = crescente ? 5 : 11;
        ponta.moveTo(4, base);
        ponta.lineTo(12, base);
        ponta.lineTo(8, bico);
        ponta.closeSubpath();
        pintor.setPen(Qt::NoPen);
        pintor.setBrush(corDaSeta);
        pintor.drawPath(ponta);
    });
}

} // namespace quiral
