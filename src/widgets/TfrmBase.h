#pragma once

#include "platform/MessageBoxes.h"

#include <QDialog>

namespace quiral {

class PanelStatusBar;

// The base of the login, password and consultation windows: a status bar whose second panel
// shows the long part of the hint of the control under the mouse, and the two common boxes.
class TfrmBase : public QDialog {
    Q_OBJECT
public:
    enum Painel { painelMsg, painelHint, painelOperador, painelStrOp, painelVersao, painelStrVersao, painelFinal };

    explicit TfrmBase(MessageBoxes& caixas, QWidget* parent = nullptr);

    void MensagemAviso(const QString& texto, const QString& titulo);
    Botao PerguntaSimNao(const QString& texto, const QString& titulo, int padraoNao);

    PanelStatusBar& sbar() { return *sbar_; }

protected:
    // Descendants lay their controls in here, above the status bar.
    QWidget& conteudo() { return *conteudo_; }
    MessageBoxes& caixas() { return caixas_; }
    bool event(QEvent* evento) override;

private:
    MessageBoxes& caixas_;
    QWidget* conteudo_;
    PanelStatusBar* sbar_;
};

} // namespace quiral
