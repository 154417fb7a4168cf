#include "items/ControlesRestricao.h"

#include "db/Query.h"
#include "widgets/Controles.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>

namespace quiral {

ControlesRestricao criaControlesRestricao(QWidget* pai, bool comOrgao, int alturaObservacao) {
    ControlesRestricao controles{};
    controles.tipo = new QComboBox(pai);
    controles.tipo->setObjectName("cmbTpRestr");
    controles.rotuloTipo = criaRotulo("lblTpRestr", "Tipo de Restrição", pai);
    negritaRotulo(*controles.rotuloTipo);
    controles.rotuloTipo->setBuddy(controles.tipo);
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
    controles.observacao->setTabChangesFocus(true);
    controles.observacao->setMaximumHeight(alturaObservacao);
    controles.rotuloObs = criaRotulo("lblDsObs", "Observação", pai);
    controles.rotuloObs->setBuddy(controles.observacao);
    return controles;
}

void carregaTiposRestricao(QComboBox& tipos, db::Connection& conexao, const QString& sql) {
    db::Query query(conexao);
    query.setText(sql);
    query.open();
    for (query.first(); !query.eof(); query.next()) {
        tipos.addItem(query.field("dsTpRestr").asString(), query.field("cdTpRestr").value());
        if (query.hasField("dsOrgaoPadrao"))
            tipos.setItemData(tipos.count() - 1, query.field("dsOrgaoPadrao").value(), papelOrgaoPadrao);
    }
    tipos.setCurrentIndex(-1);
}

} // namespace quiral
