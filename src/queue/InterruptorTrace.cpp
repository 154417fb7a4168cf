#include "InterruptorTrace.h"

#include "data/AmbienteSql.h"

#include <QAction>
#include <QWidget>

namespace quiral {

InterruptorTrace::InterruptorTrace(AmbienteSql& ambiente, QWidget& janela)
    : QObject(&janela), ambiente_(ambiente), janela_(janela), acao_(new QAction("Rastrear instruções SQL", this)) {
    acao_->setObjectName("mnTraceSql");
    acao_->setCheckable(true);
    acao_->setShortcut(Qt::CTRL | Qt::SHIFT | Qt::Key_D);
    acao_->setStatusTip("Liga ou desliga o registro das instruções SQL na janela de debug");
    janela_.addAction(acao_);
    connect(acao_, &QAction::triggered, this, &InterruptorTrace::liga);
}

InterruptorTrace::~InterruptorTrace() {
    ambiente_.ligaTraceSql(false);
}

void InterruptorTrace::alterna() {
    liga(!ambiente_.traceSql());
}

void InterruptorTrace::liga(bool ligado) {
    acao_->setChecked(ligado);
    if (ligado == ambiente_.traceSql())
        return;
    ambiente_.ligaTraceSql(ligado, &janela_);
    if (!ligado)
        return;
    // Queued: the window is destroyed when tracing goes off, not inside its own signal.
    connect(ambiente_.frmDebug(), &QDialog::finished, this, [this] { liga(false); }, Qt::QueuedConnection);
    ambiente_.frmDebug()->show();
}

} // namespace quiral
