#pragma once

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace quiral {

// Paints now what is waiting to be painted in the widget's window, and nothing else: no input, no
// timer, nothing that could come back into the caller. What did not change is not painted again,
// as a full repaint would, redrawing every label and button of the window for nothing.
inline void pintaPendente(QWidget& widget) {
    QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

} // namespace quiral
