/*
 * Lays out a dialog as a content area above a panelled status bar. It routes status tips into the
 * hint panel and wraps the two common message boxes over the injected MessageBoxes.
 */
#include "TfrmBase.h"

#include "platform/MessageBoxes.h"
#include "widgets/PanelStatusBar.h"

#include <QStatusTipEvent>
#include <QVBoxLayout>

namespace quiral {

TfrmBase::TfrmBase(MessageBoxes& caixas, QWidget* parent)
    : QDialog(parent), caixas_(caixas), conteudo_(new QWidget(this)), sbar_(new PanelStatusBar(this)) {
    // The panels are added in the order of the Painel enum, because setPanelText addresses them by
    // position. Only the hint panel stretches.
    sbar_->setObjectName("sbar");
    sbar_->addPanel("Msg:", Qt::AlignRight);
    sbar_->addPanel("", Qt::AlignLeft, 1);
    sbar_->addPanel("Operador:", Qt::AlignRight);
    sbar_->addPanel("strOp");
    sbar_->addPanel("Versão:", Qt::AlignRight);
    sbar_->addPanel("strVersao");
    sbar_->addPanel("");
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(conteudo_, 1);
    layout->addWidget(sbar_);
}

void TfrmBase::MensagemAviso(const QString& texto, const QString& titulo) {
    caixas_.ok(titulo, texto, Icone::Aviso);
}

// Any nonzero padraoNao makes No the default button.
Botao TfrmBase::PerguntaSimNao(const QString& texto, const QString& titulo, int padraoNao) {
    return caixas_.show(
        {titulo, texto, Icone::Pergunta, Botao::Sim | Botao::Nao, padraoNao != 0 ? Botao::Nao : Botao::Sim});
}

bool TfrmBase::event(QEvent* evento) {
    // The tip is consumed here so that it does not travel on to the parent.
    if (evento->type() == QEvent::StatusTip) {
        sbar_->setPanelText(painelHint, static_cast<QStatusTipEvent*>(evento)->tip());
        return true;
    }
    return QDialog::event(evento);
}

} // namespace quiral
