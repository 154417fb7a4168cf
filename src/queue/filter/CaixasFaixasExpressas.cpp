/*
 * Builds one checkbox per row of a FaixasPesquisa query and lays the boxes out in columns.
 * Creation reads the query from its first row through to the end. Stacking only places the boxes;
 * sizing their parent is left to the caller.
 */
#include "queue/filter/CaixasFaixasExpressas.h"

#include "db/Query.h"

#include <QCheckBox>

namespace quiral {

namespace {

constexpr int margem = 8;
constexpr int espaco = 2;
constexpr int largura = 120;
constexpr int passoColuna = 115;

// The label joins the start and end times, for example "5 a 10 min", and the text colour comes
// from cdCorFaixa.
QCheckBox* criaCaixa(const db::Query& faixas, int numero, QWidget* pai) {
    auto* caixa = new QCheckBox(
        faixas.field("nrTempoIni").asString() + " a " + faixas.field("nrTempoFim").asString() + " min", pai);
    caixa->setObjectName("cbFaixaExp" + QString::number(numero));
    caixa->setProperty("tag", int(faixas.field("cdFaixa").asInteger()));
    QFont fonte = caixa->font();
    fonte.setBold(true);
    caixa->setFont(fonte);
    QPalette paleta = caixa->palette();
    paleta.setColor(QPalette::WindowText, corBgr(faixas.field("cdCorFaixa").asInteger()));
    caixa->setPalette(paleta);
    caixa->setChecked(true);
    return caixa;
}

} // namespace

std::vector<QCheckBox*> criaCaixasFaixasExpressas(db::Query& faixas, QWidget* pai) {
    std::vector<QCheckBox*> caixas;
    for (faixas.first(); !faixas.eof(); faixas.next())
        caixas.push_back(criaCaixa(faixas, int(caixas.size()) + 1, pai));
    return caixas;
}

QSize empilhaCaixasFaixas(const std::vector<QCheckBox*>& caixas, int altura) {
    QSize ocupado;
    int x = margem;
    int y = margem;
    for (QCheckBox* caixa : caixas) {
        const int alturaCaixa = caixa->sizeHint().height();
        // The first box of a column is never moved on, even when it is taller than the height.
        // Example: with height 94 and boxes 20 high, boxes sit at y 8, 30, 52 and 74 (74 + 20 = 94
        // still fits); the next one starts a new column at x 123, y 8.
        if (y != margem && y + alturaCaixa > altura) {
            x += passoColuna;
            y = margem;
        }
        caixa->setGeometry(x, y, largura, alturaCaixa);
        // The answered size covers the right and bottom edges of the furthest boxes.
        ocupado = ocupado.expandedTo(QSize(x + largura, y + alturaCaixa));
        y += alturaCaixa + espaco;
    }
    return ocupado;
}

QColor corBgr(qint64 valor) {
    // The low byte is red: 0x0000FF gives red 255, and 0xFF0000 gives blue 255.
    return QColor(valor & 0xFF, (valor >> 8) & 0xFF, (valor >> 16) & 0xFF);
}

} // namespace quiral
