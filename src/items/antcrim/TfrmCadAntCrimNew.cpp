/*
 * Builds the criminal records window over HistCriminal, showing one entry at a time with the grid
 * hidden. The constructor sets the form, history panel and edit rules, and loads the framing list.
 * It then installs a validation, a stamp that copies the body box into DSORGAOINF, and replication
 * of saved entries. abre opens the entries and history for the item, and may add a prepared
 * framing-161 entry. Each framing change fills the read-only body and mother's-name boxes from
 * extra queries, so the body box is what the stamp saves.
 */
#include "items/antcrim/TfrmCadAntCrimNew.h"

#include "data/RotinasSql.h"
#include "db/DataSetModel.h"
#include "db/DbError.h"
#include "db/Query.h"
#include "items/LigacaoCampos.h"
#include "items/PainelHistorico.h"
#include "items/ReplicaEntrada.h"
#include "items/antcrim/SqlAntCrim.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"
#include "widgets/LargurasColunas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStandardItemModel>
#include <QTableView>

namespace quiral {

namespace {

// The one framing with its own handling: it is preset on a divergence, and its body depends on the
// mother's-name status.
constexpr int enquadramentoFiliacao = 161;
// Extra item roles on the description column. Qt::UserRole holds the framing code, which findData
// and itemData read by default.
constexpr int papelOrgaoEnquadramento = Qt::UserRole + 1;
constexpr int papelDescricaoEnquadramento = Qt::UserRole + 2;

QString textoOuVazio(const QVariant& valor) {
    return valor.isNull() ? QString() : valor.toString();
}

} // namespace

TfrmCadAntCrimNew::TfrmCadAntCrimNew(RecursosJanelaItem recursos, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa::antecedentes, parent),
      historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadAntCrimNew");
    historico_->setText(sqlantcrim::historico());
    Forma forma;
    forma.cabecalho = "Antecedentes";
    forma.colunaItem = "CDPESQ";
    forma.colunaSujeito = "CDPFJ";
    forma.regras = regras();
    // The form must exist before monta, which places it, and before carregaEnquadramentos, which
    // fills its drop-down.
    QWidget* formulario = criaFormulario();
    painelHistorico_ = new PainelHistorico(*historico_, "Pesquisas de antecedentes anteriores.",
                                           {{"DSNOMEACESSO", "Usuário", 19},
                                            {"DTCONSULTA", "Data da Consulta", 18},
                                            {"DSORGAOINF", "Órgão de Informações", 25},
                                            {"SGDISPLEGAL", "Dispositivo Legal", 13},
                                            {"NRARTIGO", "Artigo", 6},
                                            {"DSCURTA", "Descrição", 25},
                                            {"DSNOMECID", "Cidade do Processo", 30},
                                            {"DSNOMEVITIMA", "Nome da Vítima", 33},
                                            {"DSRESULTPROCES", "Resultado do Processo", 30}},
                                           "DSOBS");
    monta(forma, formulario, painelHistorico_);
    // One entry at a time: the toolbar moves between them.
    gradeEntradas().hide();
    resize(1100, 620);
    carregaEnquadramentos();
    // A save is refused when orgaoPreenchido returns false.
    edicao().defineValidacao([this] { return orgaoPreenchido(); });
    // The body is never typed: it follows the framing.
    edicao().defineCarimbo([this] { entradas().setValue("DSORGAOINF", edtOrgao_->text()); });
    // The replication gets the saved key and the earlier framing. The list order matches :chave,
    // :cdPesq, :cdOp and :anterior in sqlantcrim::replica.
    replicaGravadas(edicao(), "CDHISTCRIM", "CDENQUADLEGAL", [this](qint64 chave, const QVariant& anterior) {
        executaReplica(this->recursos().ambiente, this->recursos().dm.AdoDb(), sqlantcrim::replica(),
                       {chave, cdPesq(), this->recursos().operador, anterior});
    });
}

RegrasEdicao TfrmCadAntCrimNew::regras() const {
    return {
        .tabela = "HistCriminal",
        .colunasChave = {"CDHISTCRIM"},
        .chave = {ChaveNova::Origem::Contador, "CDHISTCRIM", "cdhistcrim"},
        .exigidos =
            {{"CDENQUADLEGAL",
              " O campo \"Enquadramento Legal\" está vazio, \r\n preencha corretamente antes de salvá-lo ",
              true}},
        .agoraAoInserir = {"DTCONSULTA", "DTINCL"}};
}

bool TfrmCadAntCrimNew::orgaoPreenchido() {
    // Only a new entry is checked. An existing entry being edited passes even with an empty body
    // box.
    if (entradas().state() != db::DataSet::State::Insert || !edtOrgao_->text().trimmed().isEmpty())
        return true;
    avisa("O campo \"Órgão de Informação\" está vazio. \r\nÓrgão de Informação deve estar cadastrado no "
          "Enquadramento Legal.");
    return false;
}

TfrmCadAntCrimNew::~TfrmCadAntCrimNew() = default;

QWidget* TfrmCadAntCrimNew::criaFormulario() {
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlAntecedente");
    auto* grade = new QGridLayout(formulario);
    cmbEnquadLegal_ = new QComboBox(formulario);
    cmbEnquadLegal_->setObjectName("cmbEnquadLegal");
    // Key presses on the drop-down pass through this window's eventFilter first.
    cmbEnquadLegal_->installEventFilter(this);
    QLabel* rotulo = criaRotulo("lblEnquadLegal", "Enquadramento Legal", formulario);
    negritaRotulo(*rotulo);
    rotulo->setBuddy(cmbEnquadLegal_);
    grade->addWidget(rotulo, 0, 0);
    grade->addWidget(cmbEnquadLegal_, 0, 1);
    edtOrgao_ = criaSomenteLeitura("edtDsOrgaoInf", "Órgão de Informação", formulario);
    edtNomeMae_ = criaSomenteLeitura("edtNomeMae", "Nome da Mãe", formulario);
    edtNomeMaeCdl_ = criaSomenteLeitura("edtNomeMaeCDL", "Nome da Mãe validado na CDL", formulario);
    memObs_ = new QPlainTextEdit(formulario);
    memObs_->setObjectName("memDsObs");
    memObs_->setTabChangesFocus(true);
    QLabel* rotuloObs = criaRotulo("lblDsObs", "Observações", formulario);
    rotuloObs->setBuddy(memObs_);
    using Linha = std::pair<int, QLineEdit*>;
    // The body and mother's-name boxes go in rows 1, 3 and 4, each beside the label that
    // criaSomenteLeitura stored as its "rotulo" property. The observation takes row 2.
    for (auto [linha, caixa] : {Linha{1, edtOrgao_}, Linha{3, edtNomeMae_}, Linha{4, edtNomeMaeCdl_}}) {
        grade->addWidget(caixa->property("rotulo").value<QLabel*>(), linha, 0);
        grade->addWidget(caixa, linha, 1);
    }
    grade->addWidget(rotuloObs, 2, 0, Qt::AlignTop);
    grade->addWidget(memObs_, 2, 1);
    grade->setColumnStretch(1, 1);
    // Only framing and observation are bound to columns, while the read-only boxes are filled by
    // code.
    campos().liga(*cmbEnquadLegal_, "CDENQUADLEGAL");
    campos().liga(*memObs_, "DSOBS");
    // Any index change calls enquadramentoMudou, including changes made while
    // carregaEnquadramentos runs. Index -1 only clears the boxes.
    connect(cmbEnquadLegal_, &QComboBox::currentIndexChanged, this, &TfrmCadAntCrimNew::enquadramentoMudou);
    return formulario;
}

QLineEdit* TfrmCadAntCrimNew::criaSomenteLeitura(const QString& nome, const QString& rotulo, QWidget* pai) {
    QLineEdit* caixa = criaCaixaSomenteLeitura(nome, pai);
    // mid(3) drops the three-letter prefix, so "edtNomeMae" gets the label "lblNomeMae".
    QLabel* legenda = criaRotulo("lbl" + nome.mid(3), rotulo, pai);
    legenda->setBuddy(caixa);
    caixa->setProperty("rotulo", QVariant::fromValue(legenda));
    return caixa;
}

// The drop-down shows the description, the article and the legal provision side by side.
void TfrmCadAntCrimNew::carregaEnquadramentos() {
    // The model is owned by the drop-down and has three columns, and the closed box shows column
    // 0.
    auto* modelo = new QStandardItemModel(0, 3, cmbEnquadLegal_);
    modelo->setHorizontalHeaderLabels({"Descrição", "Artigo", "Dispositivo Legal"});
    db::Query lista(recursos().dm.AdoDb());
    lista.setText(sqlantcrim::enquadramentos());
    lista.open();
    for (lista.first(); !lista.eof(); lista.next()) {
        // The description shows in upper case, while the original text is kept under
        // papelDescricaoEnquadramento for the exact DSCURTA match in orgaoDoEnquadramento.
        auto* descricao = new QStandardItem(lista.field("dsCurta").asString().toUpper());
        descricao->setData(lista.field("cdEnquadLegal").value(), Qt::UserRole);
        descricao->setData(lista.field("dsOrgaoPadrao").value(), papelOrgaoEnquadramento);
        descricao->setData(lista.field("dsCurta").value(), papelDescricaoEnquadramento);
        modelo->appendRow({descricao, new QStandardItem(lista.field("nrArtigo").asString()),
                           new QStandardItem(lista.field("sgDispLegal").asString())});
    }
    auto* vista = new QTableView(cmbEnquadLegal_);
    vista->setObjectName("grdEnquadLegal");
    vista->setSelectionBehavior(QAbstractItemView::SelectRows);
    vista->verticalHeader()->hide();
    cmbEnquadLegal_->setModel(modelo);
    cmbEnquadLegal_->setView(vista);
    // The description column gets 40 and each other column 10. The popup is then kept at least as
    // wide as all columns plus 48.
    ajustaLargurasColunas(*vista, [](int coluna) { return coluna == 0 ? 40 : 10; });
    vista->setMinimumWidth(vista->horizontalHeader()->length() + 48);
    // No framing is selected until one is set from an entry.
    cmbEnquadLegal_->setCurrentIndex(-1);
}

void TfrmCadAntCrimNew::abre() {
    db::DataSet& entradas = this->entradas();
    entradas.setText(sqlantcrim::entradas());
    entradas.setParam("CDPESQ", cdPesq());
    entradas.open();
    // The history excludes this item and matches the subject's code.
    historico_->setParam("CDPESQ", cdPesq());
    historico_->setParam("CDPFJ", codigoSujeito());
    historico_->open();
    // Runs after the entries are open, since it may append to them.
    preparaDivergencia();
}

// A failed test is told and the window opens without the prepared entry.
void TfrmCadAntCrimNew::preparaDivergencia() {
    try {
        db::Query teste(recursos().dm.AdoDb());
        teste.setText(sqlantcrim::divergencia());
        teste.setParam("cdPesq", cdPesq());
        teste.open();
        // No row, or a flag other than 1, leaves the entries as they are.
        if (teste.isEmpty() || teste.field("flDivergencia").asInteger() != 1)
            return;
    } catch (const db::DbError& erro) {
        recursos().caixas.ok(windowTitle(), erro.text(), Icone::Erro);
        return;
    }
    // Only when framing 161 is in the active list. Otherwise no entry is added.
    const int indice = cmbEnquadLegal_->findData(enquadramentoFiliacao);
    if (indice < 0)
        return;
    // The appended entry is not saved here. CDENQUADLEGAL 161 is preset and left for the operator
    // to complete or cancel.
    entradas().append();
    entradas().setValue("CDENQUADLEGAL", enquadramentoFiliacao);
}

// Enter in the framing list goes on to the observation.
bool TfrmCadAntCrimNew::eventFilter(QObject* objeto, QEvent* evento) {
    if (objeto == cmbEnquadLegal_ && evento->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent*>(evento)->key();
        // While the popup is open, Enter still picks an item as usual.
        if ((tecla == Qt::Key_Return || tecla == Qt::Key_Enter) && !cmbEnquadLegal_->view()->isVisible()) {
            memObs_->setFocus();
            return true;
        }
    }
    return TfrmCadPesquisa::eventFilter(objeto, evento);
}

void TfrmCadAntCrimNew::enquadramentoMudou() {
    try {
        const int indice = cmbEnquadLegal_->currentIndex();
        if (indice < 0) {
            edtOrgao_->clear();
            edtNomeMae_->clear();
            edtNomeMaeCdl_->clear();
            return;
        }
        // A DbError from any query here is reported by the catch below.
        const QString orgao = orgaoDoEnquadramento(indice);
        mostraNomesMae();
        edtOrgao_->setText(orgao);
    } catch (const db::DbError& erro) {
        recursos().caixas.ok(windowTitle(), erro.text(), Icone::Erro);
    }
}

// Framing 161 takes its body from how far the mother's name was checked.
QString TfrmCadAntCrimNew::orgaoDoEnquadramento(int indice) {
    // The list's default body, used unless framing 161 and a known status say otherwise.
    const QString padrao = textoOuVazio(cmbEnquadLegal_->itemData(indice, papelOrgaoEnquadramento));
    if (cmbEnquadLegal_->itemData(indice).toInt() != enquadramentoFiliacao)
        return padrao;
    db::Query consulta(recursos().dm.AdoDb());
    consulta.setText(sqlantcrim::situacaoNomeMae());
    consulta.setParam("CDPESQ", cdPesq());
    consulta.open();
    if (consulta.isEmpty())
        return padrao;
    // Mapping for framing 161: no row, null or an unlisted status give the default. Status 0 or 1
    // gives the body of the first active framing returned. Status 2 gives the literal "CDL".
    // Status 3 or 4 gives the body of the active framing with the same short description.
    const QVariant situacao = consulta.field("FLSITNMAE").value();
    if (situacao.isNull())
        return padrao;
    switch (situacao.toInt()) {
    case 0:
    case 1:
        // The query is closed before its text is replaced and it is reopened below.
        consulta.close();
        consulta.setText(sqlantcrim::orgaoPrimeiroAtivo());
        break;
    case 2:
        return "CDL";
    case 3:
    case 4:
        consulta.close();
        consulta.setText(sqlantcrim::orgaoPorDescricao());
        consulta.setParam("DSCURTA", cmbEnquadLegal_->itemData(indice, papelDescricaoEnquadramento));
        break;
    default:
        return padrao;
    }
    consulta.open();
    // An empty result gives an empty body, not the list default.
    return consulta.isEmpty() ? QString() : textoOuVazio(consulta.field("DSORGAOPADRAO").value());
}

void TfrmCadAntCrimNew::mostraNomesMae() {
    db::Query nomes(recursos().dm.AdoDb());
    nomes.setText(sqlantcrim::nomesMae());
    nomes.setParam("CDPESQ", cdPesq());
    nomes.open();
    // No row clears both mother's-name boxes.
    edtNomeMae_->setText(nomes.isEmpty() ? QString() : textoOuVazio(nomes.field("DSNOMEMAE").value()));
    edtNomeMaeCdl_->setText(nomes.isEmpty() ? QString() : textoOuVazio(nomes.field("DSNOMEMAECDL").value()));
}

} // namespace quiral
