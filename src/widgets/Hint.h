#pragma once

#include <QString>

class QWidget;

namespace quiral {

// A hint "short|long": the short part is the tooltip, the long part (the whole hint when there
// is no "|") is the status tip that the window shows in its hint panel.
void defineHint(QWidget& controle, const QString& hint);

} // namespace quiral
