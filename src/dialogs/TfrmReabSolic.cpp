#include "TfrmReabSolic.h"

#include "widgets/Controles.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace quiral {

namespace {

// One box per item kind, in the order of the kinds.
constexpr std::array<std::pair<const char*, const char*>, 7> caixasPorTipo{{
    {"cbRefPes", "Referências Pessoais"},
    {"cbRefCom", "Referências Comerciais"},
    {"cbAntCrim", "Antecedentes"},
    {"cbDetran", "Licenciamento"},
    {"cbProprietario", "Proprietário"},
    {"cbCNH", "CNH"},
    {"cbRecFederal", "Receita Federal"},
}};
constexpr int tipoReceitaFederal = 6;

bool tipoValido(int tpPesq) {
    return tpPesq >= 0 && tpPesq < int(caixasPorTipo.size());
}

} // namespace

TfrmReabSolic::TfrmReabSolic(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      btnOK_(criaBotao("btnOK", "OK", this)) {
    setObjectName("frmReabSolic");
    setWindowTitle("Reabrir Solicitação");

    auto* grade = new QGridLayout;
    for (int tipo = 0; tipo < int(caixasPorTipo.size()); ++tipo) {
        auto* caixa = new QCheckBox(caixasPorTipo[tipo].second, this);
        caixa->setObjectName(caixasPorTipo[tipo].first);
        caixa->setEnabled(false);
        connect(caixa, &QCheckBox::toggled, this, &TfrmReabSolic::atualizaOk);
        caixas_[tipo] = caixa;
        if (tipo != tipoReceitaFederal)
            grade->addWidget(caixa, tipo / 2, tipo % 2);
    }
    caixas_[tipoReceitaFederal]->hide();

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
    atualizaOk();
}

void TfrmReabSolic::ofereceTipo(int tpPesq) {
    if (!tipoValido(tpPesq))
        return;
    caixas_[tpPesq]->setEnabled(true);
    caixas_[tpPesq]->setChecked(true);
}

bool TfrmReabSolic::tipoMarcado(int tpPesq) const {
    return tipoValido(tpPesq) && caixas_[tpPesq]->isChecked();
}

void TfrmReabSolic::atualizaOk() {
    btnOK_->setEnabled(
        std::ranges::any_of(caixas_, [](const QCheckBox* caixa) { return caixa->isChecked(); }));
}

} // namespace quiral
