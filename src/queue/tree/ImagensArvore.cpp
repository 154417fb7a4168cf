/*
 * Paints the tree's icons once. Each figuras entry becomes a 16×16 rounded tile in its colour with
 * its sign centred, and ImagensArvore keeps the tiles by index for icone to look up.
 */
#include "queue/tree/ImagensArvore.h"

#include <QPainter>
#include <QPixmap>

namespace quiral {

namespace {

struct Figura {
    int indice;
    QColor cor;
    QString sinal;
};

// Coloured tiles with a sign: the state of each node kind can be told apart at a glance.
const Figura figuras[] = {
    {1, QColor(40, 90, 170), "P"},   {2, QColor(30, 120, 120), "V"},   {3, QColor(90, 70, 150), "Pr"},
    {4, QColor(30, 120, 120), "v"},  {5, QColor(150, 150, 150), "0"},  {6, QColor(70, 130, 180), "1"},
    {7, QColor(60, 150, 80), "2"},   {8, QColor(200, 120, 30), "3"},   {9, QColor(235, 235, 235), ""},
    {10, QColor(60, 160, 60), "M"},  {11, QColor(220, 140, 0), "O"},   {12, QColor(40, 150, 40), "✓"},
    {13, QColor(200, 40, 40), "✗"},  {14, QColor(40, 150, 40), "4"},   {15, QColor(200, 40, 40), "5"},
    {16, QColor(40, 90, 170), "R"},  {17, QColor(90, 70, 150), "C"},   {18, QColor(120, 60, 60), "A"},
    {19, QColor(110, 110, 60), "D"}, {20, QColor(60, 110, 150), "H"},  {21, QColor(90, 70, 150), "Pr"},
    {22, QColor(110, 110, 60), "L"}, {23, QColor(120, 120, 120), "E"}, {24, QColor(200, 60, 60), "X"},
    {25, QColor(40, 90, 170), "N"},  {26, QColor(40, 40, 40), "NV"},   {27, QColor(40, 40, 40), "XV"},
    {28, QColor(40, 40, 40), "EV"},
};

QIcon desenha(const Figura& figura) {
    QPixmap imagem(16, 16);
    imagem.fill(Qt::transparent);
    QPainter pintor(&imagem);
    pintor.setRenderHint(QPainter::Antialiasing);
    pintor.setPen(figura.cor.darker(140));
    pintor.setBrush(figura.cor);
    // Offsetting by half a pixel puts the one-pixel antialiased border on pixel centres, so it
    // stays sharp.
    pintor.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    QFont fonte = pintor.font();
    // Signs of two letters drop to 8 px so they fit the 16-pixel tile; single signs use 11 px.
    fonte.setPixelSize(figura.sinal.size() > 1 ? 8 : 11);
    fonte.setBold(true);
    pintor.setFont(fonte);
    // Light fills such as index 9's grey (lightness above 160) get black text; darker fills get
    // white.
    pintor.setPen(figura.cor.lightness() > 160 ? Qt::black : Qt::white);
    pintor.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, figura.sinal);
    return QIcon(imagem);
}

} // namespace

ImagensArvore::ImagensArvore() {
    // emplace keeps the first icon if an index is repeated.
    for (const Figura& figura : figuras)
        icones_.emplace(figura.indice, desenha(figura));
}

QIcon ImagensArvore::icone(int indice) const {
    const auto it = icones_.find(indice);
    // An index not in figuras gives a null icon.
    return it == icones_.end() ? QIcon() : it->second;
}

} // namespace quiral
