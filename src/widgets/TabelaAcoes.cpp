#include "TabelaAcoes.h"

#include <QAction>
#include <QWidget>

namespace quiral {

TabelaAcoes::TabelaAcoes(QWidget& dono, std::function<bool()> ocupada)
    : QObject(&dono), dono_(dono), ocupada_(std::move(ocupada)) {}

QAction* TabelaAcoes::adiciona(LinhaAcao linha) {
    auto* acao = new QAction(textoSemAtalho(linha.texto, linha.atalho), &dono_);
    acao->setObjectName(linha.nome);
    // Buttons show the icon text: the caption with its shortcut.
    acao->setIconText(linha.texto);
    acao->setShortcut(linha.atalho);
    acao->setStatusTip(linha.hint);
    acao->setToolTip(linha.hint.isEmpty() ? linha.texto : linha.hint);
    connect(acao, &QAction::triggered, this, [this, executa = std::move(linha.executa)] {
        if (!ocupada_() && executa)
            executa();
    });
    dono_.addAction(acao);
    acoes_.append(acao);
    regras_.append(std::move(linha.habilitada));
    return acao;
}

void TabelaAcoes::atualiza() {
    const bool ocupada = ocupada_();
    for (qsizetype i = 0; i < acoes_.size(); ++i)
        acoes_[i]->setEnabled(!ocupada && (!regras_[i] || regras_[i]()));
}

QAction* TabelaAcoes::acao(const QString& nome) const {
    for (QAction* acao : acoes_)
        if (acao->objectName() == nome)
            return acao;
    return nullptr;
}

QString textoSemAtalho(const QString& texto, const QKeySequence& atalho) {
    const QString sufixo = " (" + atalho.toString(QKeySequence::PortableText) + ")";
    return !atalho.isEmpty() && texto.endsWith(sufixo) ? texto.chopped(sufixo.size()) : texto;
}

} // namespace quiral
