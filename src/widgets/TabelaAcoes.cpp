/*
 * Builds each LinhaAcao into a QAction of the owner and keeps its rule and wording in lists
 * parallel to acoes_, so index i of all three lists is one action. atualiza re-evaluates those
 * lists in one pass.
 */
#include "TabelaAcoes.h"

#include <QAction>
#include <QWidget>
#include <stdexcept>

namespace quiral {

namespace {

// Reads the shortcut already on the action, so adiciona sets the shortcut first.
void aplicaRotulo(QAction& acao, const QString& texto, const QString& hint) {
    acao.setText(textoSemAtalho(texto, acao.shortcut()));
    // Buttons show the icon text: the caption with its shortcut.
    acao.setIconText(texto);
    acao.setStatusTip(hint);
    acao.setToolTip(hint.isEmpty() ? texto : hint);
}

} // namespace

TabelaAcoes::TabelaAcoes(QWidget& dono, std::function<bool()> ocupada)
    : QObject(&dono), dono_(dono), ocupada_(std::move(ocupada)) {}

QAction* TabelaAcoes::adiciona(LinhaAcao linha) {
    auto* acao = new QAction(&dono_);
    acao->setObjectName(linha.nome);
    acao->setShortcut(linha.atalho);
    aplicaRotulo(*acao, linha.texto, linha.hint);
    // Busy is tested again when the trigger fires, because a key can arrive before atualiza
    // disables the action.
    connect(acao, &QAction::triggered, this, [this, executa = std::move(linha.executa)] {
        if (!ocupada_() && executa)
            executa();
    });
    dono_.addAction(acao);
    acoes_.append(acao);
    regras_.append(std::move(linha.habilitada));
    // The three appends keep the lists equal in length and order, which atualiza indexes by.
    rotulos_.append(std::move(linha.rotulo));
    return acao;
}

void TabelaAcoes::atualiza() {
    const bool ocupada = ocupada_();
    for (qsizetype i = 0; i < acoes_.size(); ++i) {
        acoes_[i]->setEnabled(!ocupada && (!regras_[i] || regras_[i]()));
        if (rotulos_[i]) {
            const RotuloAcao rotulo = rotulos_[i]();
            aplicaRotulo(*acoes_[i], rotulo.texto, rotulo.hint);
        }
    }
}

QAction* TabelaAcoes::acao(const QString& nome) const {
    // Linear search; when two actions share a name, the first one added wins.
    for (QAction* acao : acoes_)
        if (acao->objectName() == nome)
            return acao;
    return nullptr;
}

QAction& TabelaAcoes::exige(const QString& nome) const {
    if (QAction* encontrada = acao(nome))
        return *encontrada;
    throw std::logic_error("no action named \"" + nome.toStdString() + "\"");
}

QString textoSemAtalho(const QString& texto, const QKeySequence& atalho) {
    const QString sufixo = " (" + atalho.toString(QKeySequence::PortableText) + ")";
    // With F3 the suffix is " (F3)", so "Reservar (F3)" loses five characters. An empty shortcut
    // leaves the text unchanged.
    return !atalho.isEmpty() && texto.endsWith(sufixo) ? texto.chopped(sufixo.size()) : texto;
}

} // namespace quiral
