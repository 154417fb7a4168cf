/*
 * Builds the driver's licence restriction window over HistRestrCNH. It has a grid with kind and
 * body columns, the shared restriction form, and a history panel of the same person's earlier
 * items. The constructor sets rules with keys from the database identity and requires the body,
 * then the kind. It then loads the active kinds. abre opens the item's entries, shows kind
 * descriptions in the grid and opens the history. Choosing a kind while editing copies that kind's
 * default body into the entry.
 */
#include "items/cnh/TfrmCadCNHNew.h"

#include "db/DataSetModel.h"
#include "items/ControlesRestricao.h"
#include "items/LigacaoCampos.h"
#include "items/PainelHistorico.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace quiral {

namespace {

// The item code is written into the text as a number, not bound as a parameter.
QString sqlEntradas(int cdPesq) {
    return "SELECT cdHistRestrCNH, cdTpRestr, dsOrgaoInf, cdPesq, CdPFJ, dsObs, dtConsulta, dtIncl, dtAlter, "
           "CdOp "
           "FROM HistRestrCNH (NOLOCK) WHERE CdPesq = " +
           QString::number(cdPesq);
}

QString sqlHistorico() {
    return "SELECT op.dsNomeOp, hc.dtConsulta, hc.dsOrgaoInf, trc.dsTpRestr, hc.dsObs FROM HistRestrCNH hc "
           "(NOLOCK) "
           "LEFT JOIN TipoRestricao trc (NOLOCK) ON trc.cdtprestr = hc.CdTpRestr INNER JOIN op (NOLOCK) ON "
           "op.cdop = "
           "hc.cdop WHERE hc.cdpesq <> :cdpesq AND hc.cdpfj = :cdpfj ORDER BY dtConsulta DESC";
}

// Only active kinds whose tpPesq is 5, ordered by description.
QString sqlTipos() {
    return "select cdtprestr, dsTpRestr, nrPontos, flSituacao, dsOrgaoPadrao, tpPesq from TipoRestricao "
           "(NOLOCK) "
           "where flSituacao = 1 and tpPesq = 5 order by dsTpRestr";
}

} // namespace

TfrmCadCNHNew::TfrmCadCNHNew(RecursosJanelaItem recursos, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa::cnh, parent),
      historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadCNHNew");
    historico_->setText(sqlHistorico());
    Forma forma;
    forma.cabecalho = "CNH ";
    forma.excluirAposGravar = true;
    // Column widths 57 and 40, kind first.
    forma.colunas = {{"cdTpRestr", "Tipo Restrição", 57}, {"dsOrgaoInf", "Órgão de Informação", 40}};
    forma.colunaItem = "cdPesq";
    forma.colunaSujeito = "CdPFJ";
    // The body first: it is what the operator types; the kind only picks from a list.
    forma.regras = {
        .tabela = "HistRestrCNH",
        .colunasChave = {"cdHistRestrCNH"},
        .chave = {ChaveNova::Origem::Identidade, "cdHistRestrCNH"},
        .exigidos = {{"dsOrgaoInf", "  O campo \"Órgão de Informação\" está vazio,  \r\n  preencha "
                                    "corretamente antes de salvá-lo  "},
                     {"cdTpRestr", "  O campo \"Tipo de Restrição\" está vazio,    \r\n  preencha "
                                   "corretamente antes de salvá-lo  "}},
        .agoraAoInserir = {"dtConsulta", "dtIncl"}};
    QWidget* formulario = criaFormulario();
    painelHistorico_ = new PainelHistorico(*historico_, "Pesquisas de CNH anteriores.",
                                           {{"dsNomeOp", "Usuário", 23},
                                            {"dtConsulta", "Data da Consulta", 19},
                                            {"dsOrgaoInf", "Órgão de Informação", 25},
                                            {"dsTpRestr", "Tipo de Restrição", 50}},
                                           "dsObs");
    monta(forma, formulario, painelHistorico_);
    carregaTipos();
}

TfrmCadCNHNew::~TfrmCadCNHNew() = default;

QWidget* TfrmCadCNHNew::criaFormulario() {
    ControlesRestricao controles;
    // controles receives the widgets the shared builder creates, and only the kind drop-down is
    // kept.
    QWidget* formulario = criaFormularioRestricao(campos(), true, controles);
    cmbTpRestr_ = controles.tipo;
    // activated fires only on the operator's choice, so moving between entries never overwrites a
    // typed body.
    connect(cmbTpRestr_, &QComboBox::activated, this, &TfrmCadCNHNew::tipoEscolhido);
    return formulario;
}

void TfrmCadCNHNew::carregaTipos() {
    carregaTiposRestricao(*cmbTpRestr_, recursos().dm.AdoDb(), sqlTipos());
}

void TfrmCadCNHNew::abre() {
    db::DataSet& entradas = this->entradas();
    entradas.setText(sqlEntradas(cdPesq()));
    entradas.open();
    // Runs after the entries are open, so the codes shown are the loaded ones.
    mostraDescricaoTipo(modeloEntradas(), "cdTpRestr", *cmbTpRestr_);
    historico_->setParam("cdpesq", cdPesq());
    historico_->setParam("cdpfj", codigoSujeito());
    historico_->open();
}

// A kind chosen while editing brings its usual reporting body, which the operator may change.
void TfrmCadCNHNew::tipoEscolhido(int indice) {
    // Nothing happens for index -1 or outside editing. papelOrgaoPadrao holds the kind's default
    // body, as filled by carregaTiposRestricao.
    if (indice >= 0 && editando())
        entradas().setValue("dsOrgaoInf", cmbTpRestr_->itemData(indice, papelOrgaoPadrao));
}

} // namespace quiral
