/*
 * Shows a block of text read-only with three buttons: Selecionar selects all of it, Copiar copies
 * the selection through the box's own copy slot, and Retornar accepts. Both the text and selection
 * signals rerun atualizaBotoes, so the buttons follow whatever defineTexto puts in and whatever
 * the operator selects.
 */
#include "TfrmDadosPessoa.h"

#include "widgets/Controles.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiral {

TfrmDadosPessoa::TfrmDadosPessoa(QWidget* parent)
    : QDialog(parent), memDados_(criaTextoSomenteLeitura("memDados", this)),
      btnOK_(criaBotao("btnOK", "Retornar", this)), btnCopiarTexto_(criaBotao("btnCopiarTexto", "Copiar", this)),
      btnSelTexto_(criaBotao("btnSelTexto", "Selecionar", this)) {
    setObjectName("frmDadosPessoa");
    setWindowTitle("Dados da pessoa");
    resize(560, 420);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnSelTexto_);
    botoes->addWidget(btnCopiarTexto_);
    botoes->addWidget(btnOK_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(memDados_, 1);
    layout->addLayout(botoes);

    btnOK_->setDefault(true);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnSelTexto_, &QPushButton::clicked, this, &TfrmDadosPessoa::btnSelTextoClick);
    connect(btnCopiarTexto_, &QPushButton::clicked, memDados_, &QPlainTextEdit::copy);
    connect(memDados_, &QPlainTextEdit::textChanged, this, &TfrmDadosPessoa::atualizaBotoes);
    connect(memDados_, &QPlainTextEdit::selectionChanged, this, &TfrmDadosPessoa::atualizaBotoes);
    // Runs once so both buttons start disabled on the still empty box.
    atualizaBotoes();
}

void TfrmDadosPessoa::defineTexto(const QString& texto) { memDados_->setPlainText(texto); }

void TfrmDadosPessoa::atualizaBotoes() {
    const QString texto = memDados_->toPlainText();
    btnSelTexto_->setEnabled(!texto.trimmed().isEmpty());
    // Selecionar needs non-blank text and Copiar a selection; text of only spaces leaves
    // Selecionar off, yet a mouse selection of those spaces still turns Copiar on.
    btnCopiarTexto_->setEnabled(!texto.isEmpty() && memDados_->textCursor().hasSelection());
}

void TfrmDadosPessoa::btnSelTextoClick() {
    memDados_->selectAll();
    // Focus goes back to the text so keyboard copying acts on the new selection; selectAll's
    // selectionChanged has already enabled Copiar.
    memDados_->setFocus();
}

} // namespace quiral
