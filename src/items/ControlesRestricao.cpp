/*
 * Builds the restriction boxes and binds them to cdTpRestr, dsOrgaoInf (only when the body box is
 * asked for) and dsObs through LigacaoCampos. carregaTiposRestricao stores each kind's code as
 * item data, and mostraDescricaoTipo makes a grid column look that code up in the same list at
 * each call, so the list must outlive the model's use of it.
 */
#include "items/ControlesRestricao.h"

#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/LigacaoCampos.h"
#include "widgets/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quiral {

ControlesRestricao criaControlesRestricao(QWidget* pai, LigacaoCampos& campos, bool comOrgao,
                                          int alturaObservacao) {
    ControlesRestricao controles{};
    controles.tipo = new QComboBox(pai);
    controles.tipo->setObjectName("cmbTpRestr");
    controles.rotuloTipo = criaRotulo("lblTpRestr", "Tipo de Restrição", pai);
    negritaRotulo(*controles.rotuloTipo);
    controles.rotuloTipo->setBuddy(controles.tipo);
    // Without a body the two pointers stay null and no dsOrgaoInf binding is made.
    if (comOrgao) {
        controles.orgao = new QLineEdit(pai);
        controles.orgao->setObjectName("edtDsOrgaoInf");
        controles.orgao->setMaxLength(50);
        controles.rotuloOrgao = criaRotulo("lblDsOrgaoInf", "Órgão de Informação", pai);
        negritaRotulo(*controles.rotuloOrgao);
        controles.rotuloOrgao->setBuddy(controles.orgao);
    }
    controles.observacao = new QPlainTextEdit(pai);
    controles.observacao->setObjectName("memDsObs");
    // Tab moves on to the next box instead of typing a tab character.
    controles.observacao->setTabChangesFocus(true);
    controles.observacao->setMaximumHeight(alturaObservacao);
    controles.rotuloObs = criaRotulo("lblDsObs", "Observação", pai);
    controles.rotuloObs->setBuddy(controles.observacao);
    campos.liga(*controles.tipo, "cdTpRestr");
    if (controles.orgao)
        campos.liga(*controles.orgao, "dsOrgaoInf");
    campos.liga(*controles.observacao, "dsObs");
    return controles;
}

QWidget* criaFormularioRestricao(LigacaoCampos& campos, bool comOrgao, ControlesRestricao& controles) {
    // Made without a parent: the caller places it and takes ownership.
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlRestricao");
    auto* grade = new QGridLayout(formulario);
    // Fills the caller's controles, which keeps the box pointers after the form is returned; the
    // observation is capped at 90 pixels.
    controles = criaControlesRestricao(formulario, campos, comOrgao, 90);
    grade->addWidget(controles.rotuloTipo, 0, 0);
    grade->addWidget(controles.tipo, 0, 1);
    if (controles.orgao) {
        grade->addWidget(controles.rotuloOrgao, 1, 0);
        grade->addWidget(controles.orgao, 1, 1);
    }
    // Row 1 stays empty when there is no body; the label keeps to the top beside the taller box.
    grade->addWidget(controles.rotuloObs, 2, 0, Qt::AlignTop);
    grade->addWidget(controles.observacao, 2, 1);
    grade->setColumnStretch(1, 1);
    return formulario;
}

void carregaTiposRestricao(QComboBox& tipos, db::Connection& conexao, const QString& sql) {
    db::Query query(conexao);
    query.setText(sql);
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        // Item data is the code, which mostraDescricaoTipo later matches with findData; existing
        // items are kept, so a second call appends.
        tipos.addItem(query.field("dsTpRestr").asString(), query.field("cdTpRestr").value());
        if (query.hasField("dsOrgaoPadrao"))
            tipos.setItemData(tipos.count() - 1, query.field("dsOrgaoPadrao").value(), papelOrgaoPadrao);
    }
    // Nothing chosen, so a new entry does not start on the first kind.
    tipos.setCurrentIndex(-1);
}

void mostraDescricaoTipo(db::DataSetModel& modelo, const QString& coluna, const QComboBox& tipos) {
    modelo.setLookup(coluna, [&tipos](const QVariant& chave) {
        const int indice = tipos.findData(chave);
        // A key of 3 finds the item whose data is 3 and shows its text; an unknown key shows an
        // empty string.
        return indice < 0 ? QString() : tipos.itemText(indice);
    });
}

} // namespace quiral
