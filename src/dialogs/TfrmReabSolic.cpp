/*
 * Builds one disabled check box per kind from tiposPesquisa, kept in caixas_ by kind code and laid
 * two per row; the Receita Federal box is made but hidden. ofereceTipo enables and ticks a kind,
 * every toggle reruns atualizaOk, and tipoMarcado reads the answer after the dialog closes.
 */
#include "TfrmReabSolic.h"

#include "session/TiposPesquisa.h"
#include "widgets/Controles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quiral {

namespace {

// The name of each kind's box, in the order of the kinds; the box reads the kind's text.
constexpr std::array<const char*, totalTiposPesquisa> nomesCaixas{
    "cbRefPes", "cbRefCom", "cbAntCrim", "cbDetran", "cbProprietario", "cbCNH", "cbRecFederal",
};

} // namespace

TfrmReabSolic::TfrmReabSolic(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      btnOK_(criaBotao("btnOK", "OK", this)) {
    setObjectName("frmReabSolic");
    setWindowTitle("Reabrir Solicitação");

    auto* grade = new QGridLayout;
    for (const LinhaTipoPesquisa& linha : tiposPesquisa()) {
        const int tipo = linha.codigo();
        auto* caixa = new QCheckBox(linha.texto, this);
        caixa->setObjectName(nomesCaixas[tipo]);
        caixa->setEnabled(false);
        connect(caixa, &QCheckBox::toggled, this, &TfrmReabSolic::atualizaOk);
        caixas_[tipo] = caixa;
        if (linha.tipo != TipoPesquisa::receitaFederal)
            grade->addWidget(caixa, tipo / 2, tipo % 2);
    }
    // Hidden but kept in caixas_, so ofereceTipo can still tick it and it then counts for OK.
    caixas_[int(TipoPesquisa::receitaFederal)]->hide();

    QPushButton* cancelar = criaBotao("btnCancelar", "Cancelar", this);
    btnOK_->setDefault(true);
    connect(btnOK_, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancelar, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(
        criaRotulo("lblPergunta", "Quais pesquisas você pretende reabrir para esta solicitação?", this));
    layout->addLayout(grade);
    layout->addSpacing(6);
    layout->addLayout(criaLinhaBotoes({btnOK_, cancelar}));
    // All boxes start clear, so OK starts disabled.
    atualizaOk();
}

void TfrmReabSolic::ofereceTipo(int tpPesq) {
    // Codes procuraTipoPesquisa does not find are ignored before caixas_ is indexed.
    if (!procuraTipoPesquisa(tpPesq))
        return;
    caixas_[tpPesq]->setEnabled(true);
    caixas_[tpPesq]->setChecked(true);
}

bool TfrmReabSolic::tipoMarcado(int tpPesq) const {
    return procuraTipoPesquisa(tpPesq) && caixas_[tpPesq]->isChecked();
}

void TfrmReabSolic::atualizaOk() {
    btnOK_->setEnabled(
        std::ranges::any_of(caixas_, [](const QCheckBox* caixa) { return caixa->isChecked(); }));
}

} // namespace quiral
