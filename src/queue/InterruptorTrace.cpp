#include "InterruptorTrace.h"

#include "data/AmbienteSql.h"
#include "platform/CentralizaJanela.h"
#include "dialogs/TfrmDebug.h"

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
    desliga();
}

void InterruptorTrace::liga(bool ligado) {
    acao_->setChecked(ligado);
    if (ligado == ambiente_.traceSql())
        return;
    if (!ligado)
        return desliga();
    frmDebug_ = new TfrmDebug(ambiente_.caixas(), &janela_);
    ambiente_.defineSaidaTrace(frmDebug_);
    // Queued: the window is destroyed when tracing goes off, not inside its own signal.
    connect(frmDebug_, &QDialog::finished, this, [this] { liga(false); }, Qt::QueuedConnection);
    centralizaJanela(*frmDebug_);
    frmDebug_->show();
}

// The trace lets go of the window before it is destroyed.
void InterruptorTrace::desliga() {
    ambiente_.defineSaidaTrace(nullptr);
    delete frmDebug_.data();
}

} // namespace quiral
