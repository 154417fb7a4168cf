/*
 * Lets the operator list, insert, edit and delete the restriction documents of one commercial
 * entry. A data set on DocsRestricao feeds a read-only grid through a model, and bound controls
 * below it edit the current row. EdicaoEntradas stores that row, applying the required fields, the
 * observation limit and the stamps. The Entrada object supplies the entry's key and subject:
 * mostra reopens the set for that key, and insere first asks the entry to get ready and reopens
 * the set when the key has changed. permiteEdicao and atualizaBotoes let the caller decide which
 * controls are offered.
 */
#include "items/refcom/PainelDocumentos.h"

#include "data/TraduzErroBanco.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/EdicaoEntradas.h"
#include "items/LigacaoCampos.h"
#include "items/refcom/SqlRefCom.h"
#include "platform/MessageBoxes.h"
#include "widgets/CaixaData.h"
#include "widgets/CaixaValor.h"
#include "widgets/Controles.h"
#include "widgets/LargurasColunas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

namespace {

// 99 has a name for display only; the type combo offers just 0 to 2. Any other code shows blank.
QString nomeTipoDocumento(const QVariant& tipo) {
    switch (tipo.toInt()) {
    case 0:
        return "Cheque";
    case 1:
        return "Duplicata";
    case 2:
        return "Nota Promissória";
    case 99:
        return "Erro";
    default:
        return QString();
    }
}

QString campoDocumentoVazio(const QString& campo) {
    return " O campo \"" + campo + "\" está vazio, \r\n preencha corretamente antes de salvá-lo ";
}

// The limit obsCabe applies to the untrimmed observation of a document.
constexpr int tamanhoObsDocumento = 255;

struct ColunaGradeDocumento {
    const char* coluna;
    const char* titulo;
    int largura;
};

// The columns listed here are the only ones left visible in the grid. Each one carries its caption
// and its width.
constexpr ColunaGradeDocumento colunasGradeDocumentos[] = {
    {"TPDOC", "Tipo", 19},
    {"NRDOC", "Nr. Doc/Associado", 25},
    {"VLDOC", "Valor", 10},
    {"QTDCHQS", "Qtd.", 10},
    {"DTREGOCORRENCIA", "Dt. Registro/Inclusão", 18},
    {"DTULTOCORRENCIA", "Últ. Ocorrência", 18},
    {"NRBANCONOME", "Banco", 50},
    {"NRAGENCIA", "Agência", 50},
    {"DSALINEAMOTIVO", "Alínea/Motivo", 30},
    {"DSCIDADEOCORRENCIA", "Cidade", 50},
};

// A document is stored when the operator moves to another one; a refused one keeps the focus
// on the grid.
RegrasEdicao regrasDocumento() {
    // The key comes from the identity column CDDOCSRESTRICAO. Each required column carries its own
    // warning for when it is empty, and DTINCL, DTALTER and CDOP are the columns named for the
    // time of insert, the time of change and the operator.
    return {.tabela = "DocsRestricao",
            .colunasChave = {"CDDOCSRESTRICAO"},
            .chave = {ChaveNova::Origem::Identidade, "CDDOCSRESTRICAO"},
            .botoes = Botao::Sim | Botao::Nao,
            .perguntaAoMover = false,
            .exigidos = {{"TPDOC", campoDocumentoVazio("Tipo de Documento")},
                         {"NRDOC", campoDocumentoVazio("Número do Documento")},
                         {"VLDOC", campoDocumentoVazio("Valor do Documento")}},
            .agoraAoInserir = {"DTINCL"},
            .colunaAlteracao = "DTALTER",
            .colunaOperador = "CDOP"};
}

QString escreveDataDocumento(const QVariant& valor) {
    return valor.toDate().toString("dd/MM/yyyy");
}

} // namespace

PainelDocumentos::PainelDocumentos(db::Connection& conexao, MessageBoxes& caixas, Clock& relogio,
                                   int operador, Entrada entrada, QWidget* parent)
    : QWidget(parent), caixas_(caixas), entrada_(std::move(entrada)),
      documentos_(std::make_unique<db::DataSet>(conexao)),
      campos_(std::make_unique<LigacaoCampos>(*documentos_)),
      edicao_(std::make_unique<EdicaoEntradas>(
          *documentos_, EdicaoEntradas::Servicos{caixas, relogio, operador, {}}, regrasDocumento())) {
    setObjectName("pnlDocumentos");
    documentos_->setText(sqlrefcom::documentos());
    // New documents start with FLSITUACAO 0.
    edicao_->aoInserir("FLSITUACAO", 0);
    // obsCabe refuses an observation that is too long. carimba ties a new row to its entry and
    // subject before it is stored.
    edicao_->defineValidacao([this] { return obsCabe(); });
    edicao_->defineCarimbo([this] { carimba(); });
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    modelo_ = new db::DataSetModel(*documentos_, this);
    grade_ = new QTableView(this);
    grade_->setObjectName("grdDocumentos");
    grade_->setAccessibleName("Documentos de restrição");
    grade_->setModel(modelo_);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->verticalHeader()->hide();
    grade_->setWordWrap(false);
    // The grid and the model keep each other's current row in step: a click moves the data set,
    // and a move of the data set selects its grid row.
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo_,
            &db::DataSetModel::setCurrentRowFromIndex);
    connect(modelo_, &db::DataSetModel::currentRowChanged, grade_, &QTableView::selectRow);
    // Model errors are shown through TraduzErroBanco instead of leaving the grid in silence.
    connect(modelo_, &db::DataSetModel::failed, this,
            [this](const QString& erro) { TraduzErroBanco(erro, caixas_); });
    modelo_->setLookup("TPDOC", nomeTipoDocumento);
    modelo_->setDisplayFormat(
        "VLDOC", [](const QVariant& valor) { return CaixaValor::escreve(db::Field(valor).asDecimal()); });
    modelo_->setDisplayFormat("DTREGOCORRENCIA", escreveDataDocumento);
    modelo_->setDisplayFormat("DTULTOCORRENCIA", escreveDataDocumento);
    layout->addWidget(grade_, 1);
    layout->addWidget(criaCampos());
    btnInsere_ = criaBotao("btnInsereDoc", "Inserir documento", this);
    btnInsere_->setToolTip("Insere um documento de restrição");
    btnExclui_ = criaBotao("btnExcluiDoc", "Excluir documento", this);
    btnExclui_->setToolTip("Exclui um documento de restrição");
    layout->addLayout(criaLinhaBotoes({btnInsere_, btnExclui_}));
    connect(btnInsere_, &QPushButton::clicked, this, &PainelDocumentos::insere);
    connect(btnExclui_, &QPushButton::clicked, this, &PainelDocumentos::exclui);
    connect(edicao_.get(), &EdicaoEntradas::recusada, grade_, qOverload<>(&QWidget::setFocus));
    // estadoMudou follows each change of the set's state.
    connect(documentos_.get(), &db::DataSet::stateChanged, this, &PainelDocumentos::estadoMudou);
}

PainelDocumentos::~PainelDocumentos() = default;

QWidget* PainelDocumentos::criaCampos() {
    auto* campos = new QWidget(this);
    campos->setObjectName("pnlCamposDocumento");
    auto* grade = new QGridLayout(campos);
    grade->setContentsMargins(0, 0, 0, 0);
    const auto poe = [&](QWidget* caixa, const QString& nome, const QString& texto, int linha, int coluna) {
        QLabel* rotulo = criaRotulo("lbl" + nome, texto, campos);
        rotulo->setBuddy(caixa);
        caixa->setAccessibleName(texto);
        grade->addWidget(rotulo, linha, coluna * 2);
        grade->addWidget(caixa, linha, coluna * 2 + 1);
    };
    cmbTpDoc_ = new QComboBox(campos);
    cmbTpDoc_->setObjectName("cmbTpDoc");
    // Only the three document kinds are offered; each item holds its code as data, which is the
    // value bound to TPDOC.
    for (int tipo : {0, 1, 2})
        cmbTpDoc_->addItem(nomeTipoDocumento(tipo), tipo);
    // Starts with nothing selected, so a new document has no kind until the operator picks one.
    cmbTpDoc_->setCurrentIndex(-1);
    campos_->liga(*cmbTpDoc_, "TPDOC");
    auto* valor = new CaixaValor(campos);
    valor->setObjectName("edtVlDoc");
    campos_->liga(*valor, "VLDOC");
    QLineEdit* quantidade = criaTexto("edtQtdChqs", 6, "QTDCHQS");
    // Accepts counts from 0 to 99999, which fit the box's 6-character limit.
    quantidade->setValidator(new QIntValidator(0, 99999, quantidade));
    auto* registro = new CaixaData(campos);
    registro->setObjectName("dtRegOcorrencia");
    campos_->liga(*registro, "DTREGOCORRENCIA");
    auto* ultima = new CaixaData(campos);
    ultima->setObjectName("dtUltOcorrencia");
    campos_->liga(*ultima, "DTULTOCORRENCIA");
    for (CaixaData* data : {registro, ultima})
        connect(data, &CaixaData::dataImpossivel, this, [this](const QString& texto) {
            caixas_.ok(QGuiApplication::applicationDisplayName(),
                       "A data " + texto + " não existe. Digite a data como dd/mm/aaaa.", Icone::Aviso);
        });
    memObs_ = new QPlainTextEdit(campos);
    memObs_->setObjectName("memDsObsDoc");
    memObs_->setTabChangesFocus(true);
    memObs_->setMaximumHeight(48);
    campos_->liga(*memObs_, "DSOBS");
    poe(cmbTpDoc_, "TpDoc", "Tipo", 0, 0);
    poe(criaTexto("edtNrDoc", 100, "NRDOC"), "NrDoc", "Nr. Doc/Associado", 0, 1);
    poe(valor, "VlDoc", "Valor", 0, 2);
    poe(quantidade, "QtdChqs", "Qtd.", 0, 3);
    poe(registro, "DtRegOcorrencia", "Dt. Registro/Inclusão", 1, 0);
    poe(ultima, "DtUltOcorrencia", "Últ. Ocorrência", 1, 1);
    poe(criaTexto("edtNrBancoNome", 50, "NRBANCONOME"), "NrBancoNome", "Banco", 1, 2);
    poe(criaTexto("edtNrAgencia", 50, "NRAGENCIA"), "NrAgencia", "Agência", 1, 3);
    poe(criaTexto("edtDsAlineaMotivo", 30, "DSALINEAMOTIVO"), "DsAlineaMotivo", "Alínea/Motivo", 2, 0);
    poe(criaTexto("edtDsCidadeOcorrencia", 50, "DSCIDADEOCORRENCIA"), "DsCidadeOcorrencia", "Cidade", 2, 1);
    QLabel* rotuloObs = criaRotulo("lblDsObsDoc", "Observações", campos);
    rotuloObs->setBuddy(memObs_);
    memObs_->setAccessibleName("Observações");
    grade->addWidget(rotuloObs, 3, 0, Qt::AlignTop);
    // The memo spans the 7 columns to the right of its label, the full width of the four label and
    // control pairs.
    grade->addWidget(memObs_, 3, 1, 1, 7);
    // Only the control columns stretch, so the labels keep their width.
    for (int coluna : {1, 3, 5, 7})
        grade->setColumnStretch(coluna, 1);
    return campos;
}

QLineEdit* PainelDocumentos::criaTexto(const QString& nome, int tamanho, const QString& coluna) {
    auto* caixa = new QLineEdit(this);
    caixa->setObjectName(nome);
    caixa->setMaxLength(tamanho);
    campos_->liga(*caixa, coluna);
    return caixa;
}

void PainelDocumentos::ajustaGrade() {
    // Starts from every column of the set and removes each listed one, comparing without case.
    // Whatever the query returns beyond the list is hidden.
    QStringList ocultas = documentos_->columns();
    for (const ColunaGradeDocumento& coluna : colunasGradeDocumentos) {
        modelo_->setHeaderCaption(coluna.coluna, coluna.titulo);
        ocultas.removeIf(
            [&coluna](const QString& nome) { return nome.compare(coluna.coluna, Qt::CaseInsensitive) == 0; });
    }
    modelo_->setHiddenColumns(ocultas);
    // A listed column gets its width; any other column gets 0.
    ajustaLargurasColunas(*grade_, [this](int secao) {
        for (const ColunaGradeDocumento& coluna : colunasGradeDocumentos)
            if (modelo_->columnName(secao).compare(coluna.coluna, Qt::CaseInsensitive) == 0)
                return coluna.largura;
        return 0;
    });
}

void PainelDocumentos::mostra() {
    // A pending edit is cancelled before reopening, so it is neither stored nor carried over to
    // another entry.
    if (emEdicao())
        documentos_->cancel();
    documentos_->close();
    const QVariant chave = entrada_.chave();
    // An entry with no key opens the set with -1 as CDHISTCOMERC.
    documentos_->setParam("CDHISTCOMERC", chave.isNull() ? QVariant(-1) : chave);
    documentos_->open();
    ajustaGrade();
}

bool PainelDocumentos::emEdicao() const {
    return edicao_->editando();
}

void PainelDocumentos::excluiTodos() {
    documentos_->first();
    // Deletes the row at the cursor, again and again, until the set is empty.
    while (!documentos_->isEmpty())
        documentos_->remove();
}

void PainelDocumentos::permiteEdicao(bool permite) {
    campos_->permiteEdicao(permite);
    btnExclui_->setVisible(permite);
    btnInsere_->setVisible(permite);
}

void PainelDocumentos::atualizaBotoes(bool haEntradas) {
    btnInsere_->setEnabled(haEntradas);
    // Deleting needs an open, non-empty set and no pending edit, while inserting needs only an
    // entry.
    btnExclui_->setEnabled(haEntradas && documentos_->isActive() && !documentos_->isEmpty() && !emEdicao());
}

// With no entry at all the insert is refused without a word.
void PainelDocumentos::insere() {
    if (!entrada_.prepara())
        return;
    // Reopens when the set is closed or was opened for another entry's key, so the new document
    // joins the list it belongs to. For example, a set opened for key 12 while the entry is now 15
    // is reloaded before the append.
    if (!documentos_->isActive() || entrada_.chave().toInt() != documentos_->param("CDHISTCOMERC").toInt())
        mostra();
    documentos_->append();
    // Focus moves to the type, the first required field of the new row.
    cmbTpDoc_->setFocus();
}

void PainelDocumentos::exclui() {
    // Does nothing on an empty set or while a row is being edited.
    if (!documentos_->isEmpty() && !emEdicao())
        documentos_->remove();
}

// A document hangs on the entry the list stands on, and on its subject.
void PainelDocumentos::carimba() {
    // Only a new row receives the keys, and an edited row keeps the ones it was stored with.
    if (documentos_->state() != db::DataSet::State::Insert)
        return;
    documentos_->setValue("CDHISTCOMERC", entrada_.chave());
    documentos_->setValue("CDPFJ", entrada_.sujeito());
}

bool PainelDocumentos::obsCabe() {
    // The size is measured on the untrimmed text: 255 characters pass, and 256 are refused with
    // the warning below.
    if (documentos_->value("DSOBS").toString().size() <= tamanhoObsDocumento)
        return true;
    edicao_->avisa(QString(" O campo \"Observações\" aceita até %1 caracteres. ").arg(tamanhoObsDocumento));
    return false;
}

} // namespace quiral
