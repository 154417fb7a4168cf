/*
 * Puts the text on the application's system clipboard through QGuiApplication.
 */
#include "AreaTransferencia.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quiral {

void AreaTransferenciaSistema::copia(const QString& texto) {
    QGuiApplication::clipboard()->setText(texto);
}

} // namespace quiral
