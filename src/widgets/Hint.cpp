/*
 * Splits a hint at its first '|' into tooltip and status tip; without a bar, both get the whole
 * hint.
 */
#include "Hint.h"

#include <QWidget>

namespace quiral {

void defineHint(QWidget& controle, const QString& hint) {
    const qsizetype barra = hint.indexOf('|');
    controle.setToolTip(barra < 0 ? hint : hint.left(barra));
    controle.setStatusTip(barra < 0 ? hint : hint.mid(barra + 1));
}

} // namespace quiral
