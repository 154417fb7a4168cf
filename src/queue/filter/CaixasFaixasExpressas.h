#pragma once

#include <QColor>
#include <QSize>
#include <vector>

class QCheckBox;
class QWidget;

namespace quiral {

namespace db {
class Query;
}

// One checked, bold, coloured box per row of FaixasPesquisa read by the query, named "cbFaixaExp" + n
// (n from 1) and tagged with its cdFaixa in the property "tag".
std::vector<QCheckBox*> criaCaixasFaixasExpressas(db::Query& faixas, QWidget* pai);
// Stacks the boxes top-down from 8 pixels, 2 pixels apart, starting a new column 115 pixels to the
// right when a box would pass the given height; answers the size the boxes take.
QSize empilhaCaixasFaixas(const std::vector<QCheckBox*>& caixas, int altura);
// A colour stored as 0x00BBGGRR.
QColor corBgr(qint64 valor);

} // namespace quiral
