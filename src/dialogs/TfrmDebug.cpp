/*
 * A trace sink: each SQL block handed to acrescenta is added at the end of a fixed-width,
 * unwrapped read-only box. The buttons select, copy, clear after a confirmation, and close. Fechar
 * rejects, so every way out of the window ends in finished().
 */
#include "TfrmDebug.h"

#include "platform/MessageBoxes.h"
#include "widgets/Controles.h"

#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiral {

TfrmDebug::TfrmDebug(MessageBoxes& caixas, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), caixas_(caixas),
      mmDebug_(criaTextoSomenteLeitura("mmDebug", this)) {
    setObjectName("frmDebug");
    setWindowTitle("Debug de Instruções SQL");
    resize(760, 520);
    mmDebug_->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    mmDebug_->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Long statements scroll sideways instead of breaking across lines.
    mmDebug_->setLineWrapMode(QPlainTextEdit::NoWrap);

    auto* selecionar = criaBotaoPlano("btnSelecionar", "Selecionar", "Selecionar todo o conteúdo.", this);
    auto* copiar = criaBotaoPlano("btnCopiar", "Copiar", "Copiar o conteúdo selecionado para a memória.", this);
    auto* limpar = criaBotaoPlano("btnLimpar", "Limpar", "Limpar as instruções do Log atual.", this);
    auto* fechar = criaBotaoPlano("btnFechar", "Fechar", "Fechar", this);
    connect(selecionar, &QPushButton::clicked, mmDebug_, &QPlainTextEdit::selectAll);
    connect(copiar, &QPushButton::clicked, mmDebug_, &QPlainTextEdit::copy);
    connect(limpar, &QPushButton::clicked, this, &TfrmDebug::limpa);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* botoes = new QHBoxLayout;
    for (QPushButton* botao : {selecionar, copiar, limpar, fechar})
        botoes->addWidget(botao);
    botoes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaTitulo("lblTitulo", " Debug de instruções SQL", Qt::red, this));
    layout->addLayout(botoes);
    layout->addWidget(mmDebug_, 1);
}

void TfrmDebug::acrescenta(const QString& bloco) {
    // insertPlainText writes at the cursor and replaces any selection, so the cursor goes to the
    // end first; otherwise a block would land where the operator clicked or overwrite selected
    // text. No separator is added, so each block must carry its own line breaks.
    mmDebug_->moveCursor(QTextCursor::End);
    mmDebug_->insertPlainText(bloco);
    // Scrolls so the newest block is in view.
    mmDebug_->ensureCursorVisible();
}

QString TfrmDebug::texto() const { return mmDebug_->toPlainText(); }

void TfrmDebug::limpa() {
    const auto resposta = caixas_.show({"Atenção", "Confirma exclusão das instruções do Log?", Icone::Nenhum,
                                        Botao::Sim | Botao::Nao, Botao::Nenhum});
    if (resposta == Botao::Sim)
        mmDebug_->clear();
}

} // namespace quiral
