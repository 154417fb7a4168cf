#include "items/detran/TfrmCadDetranNew.h"

#include "data/BuscaId.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/ControlesRestricao.h"
#include "items/LigacaoCampos.h"
#include "items/PainelHistorico.h"
#include "items/detran/ModoDetran.h"
#include "platform/Clock.h"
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
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        const qsizetype codigo = coluna("CDTPRESTRVEIC");
        const qsizetype antigo = coluna("DSTPRESTRVEIC");
        if (opcao->text.isEmpty() && codigo >= 0 && antigo >= 0 && indice.row() < entradas_.recordCount() &&
            entradas_.valueAt(indice.row(), codigo).toInt() >= 0)
            opcao->text = entradas_.valueAt(indice.row(), antigo).toString();
    }

private:
    qsizetype coluna(const QString& nome) const {
        const QRegularExpression exata("^" + nome + "$", QRegularExpression::CaseInsensitiveOption);
        return entradas_.columns().indexOf(exata);
    }

    db::DataSet& entradas_;
};

} // namespace

TfrmCadDetranNew::TfrmCadDetranNew(RecursosJanelaItem recursos, int modo, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), parent), modo_(modoDetran(modo)),
      perguntaLigada_(modo_.chaveDoContador),
      historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadDetranNew");
    historico_->setText(modo_.sqlHistorico);
    Forma forma;
    forma.legenda = "Pesquisa Detran";
    forma.cabecalho = modo_.cabecalho;
    forma.atalhos = false;
    QWidget* formulario = criaFormulario();
    painelHistorico_ = new PainelHistorico(*historico_, "Pesquisas Detran anteriores.",
                                           {{"DTCONSULTA", "Data da Consulta", 21},
                                            {"DSNOMEOP", "Usuário", modo_.larguraUsuario},
                                            {"DSTPRESTR", "Tipo de Restrição", modo_.larguraTipoHistorico}},
                                           "DSOBS");
    monta(forma, formulario, painelHistorico_);
    gradeEntradas().setObjectName(modo_.tpPesq == 3 ? "grdVeiculo" : "grdProprietario");
    gradeEntradas().setItemDelegate(new DelegateTipoAntigo(entradas(), &gradeEntradas()));
    carregaTipos();
}

TfrmCadDetranNew::~TfrmCadDetranNew() = default;

int TfrmCadDetranNew::modo() const {
    return modo_.tpPesq;
}

QWidget* TfrmCadDetranNew::criaFormulario() {
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlRestricao");
    auto* grade = new QGridLayout(formulario);
    const ControlesRestricao controles = criaControlesRestricao(formulario, false, 90);
    cmbTpRestr_ = controles.tipo;
    grade->addWidget(controles.rotuloTipo, 0, 0);
    grade->addWidget(cmbTpRestr_, 0, 1);
    grade->addWidget(controles.rotuloObs, 1, 0, Qt::AlignTop);
    grade->addWidget(controles.observacao, 1, 1);
    grade->setColumnStretch(1, 1);
    campos().liga(*cmbTpRestr_, "CDTPRESTR");
    campos().liga(*controles.observacao, "DSOBS");
    connect(cmbTpRestr_, &QComboBox::activated, this, &TfrmCadDetranNew::tipoEscolhido);
    connect(&entradas(), &db::DataSet::afterScroll, this, &TfrmCadDetranNew::mostraTipoAntigo);
    connect(&entradas(), &db::DataSet::stateChanged, this, &TfrmCadDetranNew::mostraTipoAntigo);
    return formulario;
}

void TfrmCadDetranNew::carregaTipos() {
    carregaTiposRestricao(*cmbTpRestr_, recursos().dm.AdoDb(), sqldetran::tipos(modo_.tpPesq));
}

void TfrmCadDetranNew::abre() {
    db::Query item(recursos().dm.AdoDb());
    item.setText(sqldetran::veiculo());
    item.setParam("CdPesq", cdPesq());
    item.open();
    if (!item.isEmpty())
        cdVeic_ = int(item.field("CdVeic").asInteger());
    db::DataSet& entradas = this->entradas();
    entradas.setText(modo_.sqlEntradas);
    entradas.setParam("CDPESQ", cdPesq());
    entradas.setUpdateTable(modo_.tabela, {modo_.chave});
    if (modo_.chaveDoContador)
        entradas.setReadOnlyColumns({"DSTPRESTRVEIC"});
    else
        entradas.setIdentityColumn(modo_.chave);
    entradas.open();
    mostraGrade();
    historico_->setParam("CDPESQ", cdPesq());
    historico_->setParam("CDVEIC", cdVeic_);
    historico_->open();
    painelHistorico_->ajustaColunas();
}

void TfrmCadDetranNew::mostraGrade() {
    db::DataSetModel& modelo = modeloEntradas();
    modelo.setHeaderCaption("CDTPRESTR", modo_.tituloTipo);
    QStringList ocultas = entradas().columns();
    ocultas.removeIf([](const QString& c) { return c.compare("CDTPRESTR", Qt::CaseInsensitive) == 0; });
    modelo.setHiddenColumns(ocultas);
    modelo.setLookup("CDTPRESTR", [this](const QVariant& chave) {
        const int indice = cmbTpRestr_->findData(chave);
        return indice < 0 ? QString() : cmbTpRestr_->itemText(indice);
    });
    gradeEntradas().setColumnWidth(0,
                                   modo_.larguraTipo * gradeEntradas().fontMetrics().averageCharWidth() + 12);
}

void TfrmCadDetranNew::recarrega() {
    perguntaLigada_ = true;
    entradas().refresh();
}

void TfrmCadDetranNew::depoisDeExcluir() {
    recarrega();
}

// The key is taken only once the entry is complete, so a refused entry spends no code.
bool TfrmCadDetranNew::valida() {
    if (entradas().value("CDTPRESTR").isNull()) {
        avisa(
            "  O campo \"Tipo de Restrição\" está vazio,    \r\n  preencha corretamente antes de salvá-lo  ");
        return false;
    }
    if (!modo_.chaveDoContador || entradas().state() != db::DataSet::State::Insert)
        return true;
    const RecursosJanelaItem& r = recursos();
    chave_ = BuscaID(r.ambiente, r.contadores, r.geral, "contadores", "cdHistRestrVeic");
    return chave_ > 0;
}

void TfrmCadDetranNew::carimbaInsercao() {
    const QDateTime agora = recursos().relogio.now();
    db::DataSet& entradas = this->entradas();
    if (modo_.chaveDoContador) {
        entradas.setValue("CDHISTRESTRVEIC", chave_);
        entradas.setValue("CDTPRESTRVEIC", -1);
    }
    entradas.setValue("CDVEIC", cdVeic_);
    entradas.setValue("CDPESQ", cdPesq());
    entradas.setValue("DTCONSULTA", agora);
    entradas.setValue("DTINCL", agora);
}

QString TfrmCadDetranNew::macroCadastro() const {
    return "veic(" + QString::number(cdVeic_) + ")";
}

// A kind chosen from this list describes the entry from now on.
void TfrmCadDetranNew::tipoEscolhido() {
    if (modo_.chaveDoContador && editando() && !entradas().value("CDTPRESTR").isNull())
        entradas().setValue("CDTPRESTRVEIC", -1);
    mostraTipoAntigo();
}

// An old entry's kind from the older table shows in the empty list box.
void TfrmCadDetranNew::mostraTipoAntigo() {
    const bool antigo = modo_.chaveDoContador && entradas().row() >= 0 &&
                        cmbTpRestr_->findData(entradas().value("CDTPRESTR")) < 0 &&
                        entradas().value("CDTPRESTRVEIC").toInt() >= 0;
    cmbTpRestr_->setPlaceholderText(antigo ? entradas().value("DSTPRESTRVEIC").toString() : QString());
}

} // namespace quiral
