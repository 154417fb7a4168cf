/*
 * Confirms giving back a research task. OK accepts and Cancel rejects; after exec, the caller
 * reads the free-text justification through observacao, which may be empty.
 */
#include "TfrmCancPesq.h"

#include "widgets/Controles.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace quiral {

TfrmCancPesq::TfrmCancPesq(QWidget* parent) : QDialog(parent), memObs_(new QPlainTextEdit(this)) {
    setObjectName("frmCancPesq");
    setWindowTitle("Cancelar Pesquisa");

    QLabel* texto =
        criaRotulo("lblTexto",
                   "A pesquisa será cancelada e estará disponível para outros usuários. Você pode "
                   "inserir uma justificativa abaixo:",
                   this);
    texto->setWordWrap(true);
    texto->setBuddy(memObs_);
    memObs_->setObjectName("memObs");
    memObs_->setAccessibleName("Justificativa");
    // Tab moves focus on to the buttons instead of typing a tab character.
    memObs_->setTabChangesFocus(true);

    QPushButton* ok = criaBotao("btnOk", "OK", this);
    QPushButton* cancelar = criaBotao("btnCancelar", "Cancelar", this);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(texto);
    // A stretch factor of 1 gives any extra dialog height to the justification box.
    layout->addWidget(memObs_, 1);
    layout->addLayout(criaLinhaBotoes({ok, cancelar}));
    setMinimumWidth(400);
}

QString TfrmCancPesq::observacao() const {
    return memObs_->toPlainText();
}

} // namespace quiral
