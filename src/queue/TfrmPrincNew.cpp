#include "TfrmPrincNew.h"

#include "startup/Tdm.h"

#include <QLabel>
#include <QStatusBar>

namespace quiral {

TfrmPrincNew::TfrmPrincNew(Tdm& dm, QWidget* parent) : QMainWindow(parent) {
    setObjectName("frmPrincNew");
    setWindowTitle("Zelora - Módulo Pesquisas");
    resize(1024, 700);
    auto* operador = new QLabel(dm.dadosUsuario().value("NOMEUSR"), this);
    operador->setObjectName("lblOperador");
    statusBar()->addWidget(operador);
}

} // namespace quiral
