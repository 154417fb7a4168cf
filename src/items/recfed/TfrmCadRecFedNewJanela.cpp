/*
 * Builds the federal registry window's form. It lays out read-only boxes for the CPF, the person's
 * name, the registry's name and the situation, plus the classification combo and the observation
 * memo, as label and control rows with the name button beside the name. Each control is bound to a
 * column of the entries set, so the boxes follow the held check. The button's handler turns
 * database errors from atualizaNome into messages instead of letting them leave the slot.
 */
#include "data/TraduzErroBanco.h"
#include "db/DbError.h"
#include "items/LigacaoCampos.h"
#include "items/recfed/TfrmCadRecFedNew.h"
#include "widgets/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace quiral {

namespace {

QLineEdit* caixaSomenteLeitura(const QString& nome, int tamanho, QWidget* pai) {
    QLineEdit* caixa = criaCaixaSomenteLeitura(nome, pai);
    caixa->setMaxLength(tamanho);
    return caixa;
}

} // namespace

QWidget* TfrmCadRecFedNew::criaFormulario() {
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlConsulta");
    auto* grade = new QGridLayout(formulario);
    // Puts the label in column 0 and the control in column 1. A memo's label is top-aligned so it
    // lines up with the memo's first line rather than its middle.
    const auto linha = [&](int posicao, const QString& nome, const QString& texto, QWidget* controle) {
        QLabel* rotulo = criaRotulo(nome, texto, formulario);
        rotulo->setBuddy(controle);
        grade->addWidget(rotulo, posicao, 0,
                         controle->inherits("QPlainTextEdit") ? Qt::AlignTop : Qt::Alignment());
        grade->addWidget(controle, posicao, 1);
        return rotulo;
    };
    QLineEdit* cpf = caixaSomenteLeitura("edtCPF", 14, formulario);
    // Caps the CPF box at the width of 18 average characters, enough for the 14-character
    // formatted CPF.
    cpf->setMaximumWidth(cpf->fontMetrics().averageCharWidth() * 18);
    QLineEdit* nome = caixaSomenteLeitura("edtNome", 255, formulario);
    QLineEdit* nomeReceita = caixaSomenteLeitura("edtNomeRF", 255, formulario);
    QLineEdit* situacao = caixaSomenteLeitura("edtSitRF", 40, formulario);
    cmbClassificacao_ = new QComboBox(formulario);
    cmbClassificacao_->setObjectName("cmbClassificacao");
    auto* observacao = new QPlainTextEdit(formulario);
    observacao->setObjectName("memObs");
    observacao->setTabChangesFocus(true);
    observacao->setMaximumHeight(90);
    btnAtualizaNome_ = new QPushButton("Atualizar Nome", formulario);
    btnAtualizaNome_->setObjectName("btnAtualizaNome");
    btnAtualizaNome_->setEnabled(false);
    linha(0, "lblCPF", "CPF", cpf);
    linha(1, "lblNome", "Nome", nome);
    // The button takes a third column on the name row only.
    grade->addWidget(btnAtualizaNome_, 1, 2);
    linha(2, "lblNomeRF", "Nome Receita Federal", nomeReceita);
    linha(3, "lblSitRF", "Situação RF", situacao);
    negritaRotulo(*linha(4, "lblClassificacao", "Classificação", cmbClassificacao_));
    linha(5, "lblObs", "Observações", observacao);
    // Only the control column takes spare width, so labels keep their size.
    grade->setColumnStretch(1, 1);
    // The boxes keep together at the top of the page.
    grade->setRowStretch(6, 1);
    campos().liga(*cpf, "nrCGCCPF");
    campos().liga(*nome, "dsNome");
    campos().liga(*nomeReceita, "dsNomeRF");
    campos().liga(*situacao, "DSflSitRF");
    campos().liga(*cmbClassificacao_, "cdTpRestr");
    campos().liga(*observacao, "dsObs");
    connect(btnAtualizaNome_, &QPushButton::clicked, this, [this] {
        try {
            atualizaNome();
        } catch (const db::DbError& erro) {
            TraduzErroBanco(erro.text(), recursos().caixas);
        }
    });
    return formulario;
}

} // namespace quiral
