/*
 * Builds the DETRAN restriction window in vehicle or owner mode, taking every difference from a
 * ModoDetran. In vehicle mode an entry may carry an older kind in CDTPRESTRVEIC, described by
 * DSTPRESTRVEIC, and -1 marks a kind from the current list. New entries start at -1, and choosing
 * a kind sets -1. Both the grid delegate and the drop-down's placeholder show the older
 * description where the current one is missing. abre opens the entries and history, and recarrega
 * turns on the question before moving.
 */
#include "items/detran/TfrmCadDetranNew.h"

#include "db/DataSetModel.h"
#include "items/ControlesRestricao.h"
#include "items/LigacaoCampos.h"
#include "items/PainelHistorico.h"
#include "items/detran/ModoDetran.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QStyledItemDelegate>
#include <QTableView>

namespace quiral {

namespace {

// A kind without a description is an old one, described by the older vehicle-restriction table.
class DelegateTipoAntigo : public QStyledItemDelegate {
public:
    DelegateTipoAntigo(db::DataSet& entradas, QObject* parent)
        : QStyledItemDelegate(parent), entradas_(entradas) {}

protected:
    // Example: a row with empty text and CDTPRESTRVEIC 7 shows its DSTPRESTRVEIC. With -1 the text
    // stays empty.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        // Columns are looked up on every paint. In owner mode both are absent, so -1 comes back
        // and nothing changes.
        const qsizetype codigo = coluna("CDTPRESTRVEIC");
        const qsizetype antigo = coluna("DSTPRESTRVEIC");
        // The row check keeps valueAt within the dataset's records.
        if (opcao->text.isEmpty() && codigo >= 0 && antigo >= 0 && indice.row() < entradas_.recordCount() &&
            entradas_.valueAt(indice.row(), codigo).toInt() >= 0)
            opcao->text = entradas_.valueAt(indice.row(), antigo).toString();
    }

private:
    qsizetype coluna(const QString& nome) const {
        // Anchored and case-insensitive, so "CDTPRESTRVEIC" matches "cdTpRestrVeic" but not a
        // longer name that contains it.
        const QRegularExpression exata("^" + nome + "$", QRegularExpression::CaseInsensitiveOption);
        return entradas_.columns().indexOf(exata);
    }

    db::DataSet& entradas_;
};

} // namespace

TfrmCadDetranNew::TfrmCadDetranNew(RecursosJanelaItem recursos, int modo, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa(modoDetran(modo).tpPesq), parent),
      modo_(modoDetran(modo)), historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadDetranNew");
    historico_->setText(modo_.sqlHistorico);
    Forma forma;
    forma.cabecalho = modo_.cabecalho;
    // No shortcuts, and Esc does not close this window.
    forma.atalhos = false;
    forma.recarregaAposExcluir = true;
    forma.colunas = {{"CDTPRESTR", modo_.tituloTipo, modo_.larguraTipo}};
    forma.colunaItem = "CDPESQ";
    forma.colunaSujeito = "CDVEIC";
    forma.regras = regras();
    QWidget* formulario = criaFormulario();
    painelHistorico_ = new PainelHistorico(*historico_, "Pesquisas Detran anteriores.",
                                           {{"DTCONSULTA", "Data da Consulta", 21},
                                            {"DSNOMEOP", "Usuário", modo_.larguraUsuario},
                                            {"DSTPRESTR", "Tipo de Restrição", modo_.larguraTipoHistorico}},
                                           "DSOBS");
    monta(forma, formulario, painelHistorico_);
    // Done after monta, which creates the grid. The delegate is owned by the grid.
    gradeEntradas().setObjectName(modo_.tpPesq == 3 ? "grdVeiculo" : "grdProprietario");
    gradeEntradas().setItemDelegate(new DelegateTipoAntigo(entradas(), &gradeEntradas()));
    if (modo_.chaveDoContador)
        edicao().aoInserir("CDTPRESTRVEIC", -1);
    carregaTipos();
}

TfrmCadDetranNew::~TfrmCadDetranNew() = default;

int TfrmCadDetranNew::modo() const {
    return modo_.tpPesq;
}

QWidget* TfrmCadDetranNew::criaFormulario() {
    ControlesRestricao controles;
    QWidget* formulario = criaFormularioRestricao(campos(), false, controles);
    cmbTpRestr_ = controles.tipo;
    connect(cmbTpRestr_, &QComboBox::activated, this, &TfrmCadDetranNew::tipoEscolhido);
    // Both a move and a state change refresh the placeholder.
    connect(&entradas(), &db::DataSet::afterScroll, this, &TfrmCadDetranNew::mostraTipoAntigo);
    connect(&entradas(), &db::DataSet::stateChanged, this, &TfrmCadDetranNew::mostraTipoAntigo);
    return formulario;
}

void TfrmCadDetranNew::carregaTipos() {
    carregaTiposRestricao(*cmbTpRestr_, recursos().dm.AdoDb(), sqldetran::tipos(modo_.tpPesq));
}

void TfrmCadDetranNew::abre() {
    db::DataSet& entradas = this->entradas();
    entradas.setText(modo_.sqlEntradas);
    entradas.setParam("CDPESQ", cdPesq());
    entradas.open();
    mostraDescricaoTipo(modeloEntradas(), "CDTPRESTR", *cmbTpRestr_);
    historico_->setParam("CDPESQ", cdPesq());
    historico_->setParam("CDVEIC", codigoSujeito());
    historico_->open();
}

// The owner list asks before moving only once a save or a delete has run.
void TfrmCadDetranNew::recarrega() {
    // The rules start with perguntaAoMover equal to chaveDoContador, so in owner mode it is false
    // until the first reload.
    edicao().definePerguntaAoMover(true);
    TfrmCadPesquisa::recarrega();
}

// The vehicle's keys come from the counters, the owner's from the database.
RegrasEdicao TfrmCadDetranNew::regras() const {
    RegrasEdicao regras{
        .tabela = modo_.tabela,
        .colunasChave = {modo_.chave},
        .chave = {ChaveNova::Origem::Identidade, modo_.chave},
        .perguntaAoMover = modo_.chaveDoContador,
        .exigidos = {{"CDTPRESTR",
                      "  O campo \"Tipo de Restrição\" está vazio,    \r\n  preencha corretamente "
                      "antes de salvá-lo  "}},
        .agoraAoInserir = {"DTCONSULTA", "DTINCL"}};
    if (modo_.chaveDoContador) {
        // DSTPRESTRVEIC comes from a subquery in the vehicle's entries query, not from the table.
        regras.somenteLeitura = {"DSTPRESTRVEIC"};
        regras.chave = {ChaveNova::Origem::Contador, modo_.chave, "cdHistRestrVeic"};
    }
    return regras;
}

// A kind chosen from this list describes the entry from now on.
void TfrmCadDetranNew::tipoEscolhido() {
    // Only once a kind is set: with CDTPRESTR null, the older code is kept.
    if (modo_.chaveDoContador && editando() && !entradas().value("CDTPRESTR").isNull())
        entradas().setValue("CDTPRESTRVEIC", -1);
    mostraTipoAntigo();
}

// An old entry's kind from the older table shows in the empty list box.
void TfrmCadDetranNew::mostraTipoAntigo() {
    // Example: an old entry whose CDTPRESTR is not in the list and whose CDTPRESTRVEIC is 5 shows
    // its older description. With -1, or a code found in the list, it shows nothing.
    const bool antigo = modo_.chaveDoContador && entradas().row() >= 0 &&
                        cmbTpRestr_->findData(entradas().value("CDTPRESTR")) < 0 &&
                        entradas().value("CDTPRESTRVEIC").toInt() >= 0;
    // The placeholder shows only while the drop-down has no current item.
    cmbTpRestr_->setPlaceholderText(antigo ? entradas().value("DSTPRESTRVEIC").toString() : QString());
}

} // namespace quiral
