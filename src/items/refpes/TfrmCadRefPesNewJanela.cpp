/*
 * Builds the personal-reference window's screen: an entry form whose controls are bound to RefPes
 * columns, and a change-history grid over its own data set. The constructor describes the table
 * rules and hands the form and the history page to monta. The key is CdPFJ plus cdRefPes, so
 * numbers restart per person, and new numbers come from proximoNumero. Relationship types load at
 * construction, and cities load on the first show. Picking a city fills the current entry's blank
 * area codes from that city's NRDDD.
 */
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/LigacaoCampos.h"
#include "items/refpes/ModeloHistoricoRefPes.h"
#include "items/refpes/SqlRefPes.h"
#include "items/refpes/TfrmCadRefPesNew.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"
#include "widgets/MaskEdit.h"

#include <QComboBox>
#include <QCompleter>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRegularExpressionValidator>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

namespace {

// A lookup that the operator can type into to find an entry by its name.
QComboBox* criaLista(const QString& nome, QWidget* pai) {
    // Editable with NoInsert, so typing only searches and never adds an entry; MatchContains lets
    // "Paulo" pop up "São Paulo", not just names starting with it.
    auto* lista = new QComboBox(pai);
    lista->setObjectName(nome);
    lista->setEditable(true);
    lista->setInsertPolicy(QComboBox::NoInsert);
    lista->completer()->setCompletionMode(QCompleter::PopupCompletion);
    lista->completer()->setFilterMode(Qt::MatchContains);
    return lista;
}

// setMaxLength limits what is typed, and Qt also truncates longer text set into the box to that
// length.
QLineEdit* criaCaixa(const QString& nome, int tamanho, QWidget* pai) {
    auto* caixa = new QLineEdit(pai);
    caixa->setObjectName(nome);
    caixa->setMaxLength(tamanho);
    return caixa;
}

// A phone shows all its digits.
QLineEdit* criaFone(const QString& nome, QWidget* pai) {
    // Width is measured on 13 nines, one more than the 12 allowed, plus both text and contents
    // margins and 12 spare pixels, so a full number fits in any font without scrolling.
    QLineEdit* caixa = criaCaixa(nome, 12, pai);
    const QMargins margens = caixa->textMargins() + caixa->contentsMargins();
    caixa->setMinimumWidth(caixa->fontMetrics().horizontalAdvance(QString(13, '9')) + margens.left() +
                           margens.right() + 12);
    return caixa;
}

// Area codes take digits only; anything else is not typed at all.
QLineEdit* criaDDD(const QString& nome, QWidget* pai) {
    QLineEdit* caixa = criaCaixa(nome, 5, pai);
    // The pattern also accepts the empty string, so a code can be erased; the validator is
    // parented to the box and dies with it.
    caixa->setValidator(new QRegularExpressionValidator(QRegularExpression("[0-9]*"), caixa));
    caixa->setMaximumWidth(60);
    return caixa;
}

// Clears and refills the list from the query, with the display column as the item text and the key
// column as the item data. When extra is given, that column is stored at Qt::UserRole + 1, which
// is how each city carries its NRDDD for cidadeEscolhida. An empty result leaves an empty list.
// The index ends at -1, so nothing is chosen until the bound field selects an item.
void enche(QComboBox& lista, db::Connection& conexao, const QString& sql, const QString& chave,
           const QString& texto, const QString& extra = {}) {
    db::Query query(conexao);
    query.setText(sql);
    query.open();
    lista.clear();
    for (query.first(); !query.eof(); query.next()) {
        lista.addItem(query.field(texto).asString(), query.field(chave).value());
        if (!extra.isEmpty())
            lista.setItemData(lista.count() - 1, query.field(extra).value(), Qt::UserRole + 1);
    }
    lista.setCurrentIndex(-1);
}

} // namespace

// The member initializer reads this->recursos() because the parameter has already been moved into
// the base.
TfrmCadRefPesNew::TfrmCadRefPesNew(RecursosJanelaItem recursos, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa::refPessoais, parent),
      historico_(std::make_unique<db::DataSet>(this->recursos().dm.AdoDb())) {
    setObjectName("frmCadRefPesNew");
    historico_->setText(sqlrefpes::historico());
    Forma forma;
    forma.cabecalho = "Referências Pessoais ";
    forma.paginaEntradas = "Informações de Pesquisa";
    forma.paginaHistorico = "Histórico de Alterações";
    forma.modoReferenciasPessoais = true;
    forma.perguntaAntesDeExcluir = false;
    forma.colunas = {
        {"cdRefPes", "N°"}, {"dsNome", "Nome"}, {"nrFone1", "Fone 1"}, {"dtVerificacao", "Verificação"}};
    forma.colunaLarga = "dsNome";
    forma.colunaItem = "CdPesq";
    forma.colunaSujeito = "CdPFJ";
    // rowguid stays read-only; dtIncl is stamped on insert only, and dtVerificacao on every
    // change.
    forma.regras = {
        .tabela = "RefPes",
        .colunasChave = {"CdPFJ", "cdRefPes"},
        .somenteLeitura = {"rowguid"},
        .chave = {ChaveNova::Origem::Calculada, "cdRefPes"},
        .exigidos = {{"dsNome",
                      " O campo \"Nome\" está vazio, preencha \r\n corretamente antes de salvá-lo.     "},
                     {"flClassifRef", " O campo \"Classificação da Referência\" está vazio, \r\n preencha "
                                      "corretamente antes de salvá-lo.          "}},
        .agoraAoInserir = {"dtIncl"},
        // A reference checked again keeps the item that registered it; only its verification moves.
        .agoraAoAlterar = {"dtVerificacao"}};
    // Made in its own statement, so the form exists before the history page regardless of the
    // order in which the call's arguments are evaluated.
    QWidget* formulario = criaFormulario();
    monta(forma, formulario, criaHistorico());
    // Each new entry's cdRefPes is computed by proximoNumero instead of being typed.
    edicao().defineChaveCalculada([this] { return proximoNumero(); });
    // Needs cmbTipoRelac_, which criaFormulario has just created.
    carregaRelacionamentos();
}

QWidget* TfrmCadRefPesNew::criaFormulario() {
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlReferencia");
    auto* grade = new QGridLayout(formulario);
    LigacaoCampos& campos = this->campos();
    int linha = 0;
    // Places a label in the current row at the given column, bold when the field is required, and
    // tied to its control for the mnemonic. Each row's last addWidget uses linha++ to move to the
    // next row, so label/control pairs sit in columns 0-1, 2-3 and 4-5, and wide boxes span
    // columns 1 to 3.
    const auto rotulo = [&](const QString& nome, const QString& texto, QWidget* controle, int coluna,
                            bool exigido = false) {
        QLabel* etiqueta = criaRotulo(nome, texto, formulario);
        if (exigido)
            negritaRotulo(*etiqueta);
        etiqueta->setBuddy(controle);
        grade->addWidget(etiqueta, linha, coluna);
    };
    QLineEdit* nome = criaCaixa("edtDsNome", 50, formulario);
    rotulo("lblDsNome", "Nome", nome, 0, true);
    grade->addWidget(nome, linha, 1, 1, 3);
    cmbTipoRelac_ = criaLista("cmbTipoRelac", formulario);
    rotulo("lblTipoRelac", "Relacionamento", cmbTipoRelac_, 4);
    grade->addWidget(cmbTipoRelac_, linha++, 5);

    QLineEdit* rua = criaCaixa("edtDsRua", 50, formulario);
    rotulo("lblDsRua", "Logradouro", rua, 0);
    grade->addWidget(rua, linha, 1, 1, 3);
    QLineEdit* numero = criaCaixa("edtNrRua", 6, formulario);
    rotulo("lblNrRua", "N°", numero, 4);
    grade->addWidget(numero, linha++, 5);

    QLineEdit* complemento = criaCaixa("edtDsComplRua", 50, formulario);
    rotulo("lblDsComplRua", "Complemento", complemento, 0);
    grade->addWidget(complemento, linha, 1, 1, 3);
    auto* cep = new MaskEdit(formulario);
    cep->setObjectName("edtNrCEP");
    cep->setEditMask("##.###-###;0;_");
    rotulo("lblNrCEP", "CEP", cep, 4);
    grade->addWidget(cep, linha++, 5);

    QLineEdit* bairro = criaCaixa("edtDsBairro", 30, formulario);
    rotulo("lblDsBairro", "Bairro", bairro, 0);
    grade->addWidget(bairro, linha, 1, 1, 3);
    cmbCidade_ = criaLista("cmbCidade", formulario);
    rotulo("lblCidade", "Cidade", cmbCidade_, 4);
    grade->addWidget(cmbCidade_, linha++, 5);

    edtDDD1_ = criaDDD("edtNrDDD1", formulario);
    edtDDD1_->setAccessibleName("DDD do Fone 1");
    rotulo("lblNrDDD1", "DDD", edtDDD1_, 0);
    grade->addWidget(edtDDD1_, linha, 1);
    QLineEdit* fone1 = criaFone("edtNrFone1", formulario);
    rotulo("lblNrFone1", "Fone 1", fone1, 2);
    grade->addWidget(fone1, linha, 3);
    edtDDD2_ = criaDDD("edtNrDDD2", formulario);
    edtDDD2_->setAccessibleName("DDD do Fone 2");
    // Column 5 is shared by the second area code, the "Fone 2" label and the phone box in one
    // horizontal layout, and the phone takes the spare width (stretch 1).
    auto* ddd2 = new QHBoxLayout;
    QLineEdit* fone2 = criaFone("edtNrFone2", formulario);
    QLabel* rotuloDDD2 = criaRotulo("lblNrDDD2", "DDD", formulario);
    rotuloDDD2->setBuddy(edtDDD2_);
    ddd2->addWidget(edtDDD2_);
    QLabel* rotuloFone2 = criaRotulo("lblNrFone2", "Fone 2", formulario);
    rotuloFone2->setBuddy(fone2);
    ddd2->addWidget(rotuloFone2);
    ddd2->addWidget(fone2, 1);
    grade->addWidget(rotuloDDD2, linha, 4);
    grade->addLayout(ddd2, linha++, 5);

    // The item data 0, 1 and 2 are the values stored in flClassifRef.
    auto* classificacao = new QComboBox(formulario);
    classificacao->setObjectName("cmbFlClassifRef");
    classificacao->addItem("Boa", 0);
    classificacao->addItem("Aceitável", 1);
    classificacao->addItem("Reprovada", 2);
    rotulo("lblFlClassifRef", "Classificação da Referência", classificacao, 0, true);
    grade->addWidget(classificacao, linha++, 1, 1, 2);

    auto* observacao = new QPlainTextEdit(formulario);
    observacao->setObjectName("memDsObs");
    observacao->setTabChangesFocus(true);
    observacao->setMaximumHeight(70);
    rotulo("lblDsObs", "Observação", observacao, 0);
    // The item at (linha, 0) is the label rotulo just placed; top alignment keeps it beside the
    // first line of the multi-line note.
    grade->itemAtPosition(linha, 0)->setAlignment(Qt::AlignTop);
    grade->addWidget(observacao, linha++, 1, 1, 5);
    // Columns 3 and 5 absorb extra width, so the spanning boxes and the right-hand controls grow
    // and the labels do not.
    grade->setColumnStretch(3, 1);
    grade->setColumnStretch(5, 1);

    campos.liga(*nome, "dsNome");
    campos.liga(*cmbTipoRelac_, "cdTipoRelac");
    campos.liga(*rua, "dsRua");
    campos.liga(*numero, "nrRua");
    campos.liga(*complemento, "dsComplRua");
    campos.liga(*cep, "nrCEP");
    campos.liga(*bairro, "dsBairro");
    campos.liga(*cmbCidade_, "CdCid");
    campos.liga(*edtDDD1_, "nrDDD1");
    campos.liga(*fone1, "nrFone1");
    campos.liga(*edtDDD2_, "nrDDD2");
    campos.liga(*fone2, "nrFone2");
    campos.liga(*classificacao, "flClassifRef");
    campos.liga(*observacao, "dsObs");
    // After the binding, so the entry is already being edited when the area codes follow.
    connect(cmbCidade_, &QComboBox::activated, this, &TfrmCadRefPesNew::cidadeEscolhida);
    // Tab goes from the name straight to the relationship lookup.
    setTabOrder(nome, cmbTipoRelac_);
    return formulario;
}

QWidget* TfrmCadRefPesNew::criaHistorico() {
    auto* pagina = new QWidget;
    pagina->setObjectName("tsHistorico");
    auto* layout = new QVBoxLayout(pagina);
    auto* grade = new QTableView(pagina);
    grdHistorico_ = grade;
    grade->setObjectName("grdHistorico");
    grade->setAccessibleName("Histórico de Alterações");
    // The model wraps historico_ and is parented to the window; the grid is read-only and selects
    // whole rows.
    modeloHistorico_ = new ModeloHistoricoRefPes(*historico_, this);
    grade->setModel(modeloHistorico_);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->verticalHeader()->hide();
    grade->setWordWrap(false);
    layout->addWidget(grade);
    return pagina;
}

void TfrmCadRefPesNew::carregaRelacionamentos() {
    // Items show DSTIPORELAC and store CDTIPORELAC, the value bound to cdTipoRelac.
    enche(*cmbTipoRelac_, recursos().dm.AdoDb(), sqlrefpes::relacionamentos(), "CDTIPORELAC", "DSTIPORELAC");
}

// The cities are many: read when the window first shows.
void TfrmCadRefPesNew::showEvent(QShowEvent* evento) {
    TfrmCadPesquisa::showEvent(evento);
    carregaCidades();
}

void TfrmCadRefPesNew::carregaCidades() {
    if (cidadesCarregadas_)
        return;
    // Set before the load, so a later show never reads the cities again.
    cidadesCarregadas_ = true;
    enche(*cmbCidade_, recursos().dm.AdoDb(), sqlrefpes::cidades(), "CDCID", "DSNOMECID", "NRDDD");
    // Shows the bound values again, now that the city list has items to match the entry's CdCid
    // against.
    campos().mostra();
}

// A city fills the area codes still blank; a code already typed stays.
void TfrmCadRefPesNew::cidadeEscolhida(int indice) {
    // A negative index gives no code. Otherwise the city's stored NRDDD is trimmed. For example, a
    // city with " 11 " while DDD 1 holds "21" and DDD 2 is blank leaves "21" and writes "11" to
    // nrDDD2. A city without a code writes null into the blank boxes. Nothing is written when
    // there is no current row.
    const QString ddd =
        indice < 0 ? QString() : cmbCidade_->itemData(indice, Qt::UserRole + 1).toString().trimmed();
    for (const auto& [caixa, coluna] : {std::pair{edtDDD1_, "nrDDD1"}, std::pair{edtDDD2_, "nrDDD2"}})
        if (caixa->text().trimmed().isEmpty() && entradas().row() >= 0)
            entradas().setValue(coluna, ddd.isEmpty() ? QVariant() : QVariant(ddd));
}

} // namespace quiral
