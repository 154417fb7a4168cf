/*
 * Builds the commercial references window on top of TfrmCadPesquisa: a form with the restriction
 * kind, the reporting body and the observation, the documents panel below it, and the subject's
 * commercial history. The entry dataset drives the rest. Each scroll reloads the documents, and
 * the panel reads the current entry's key, the subject, and a callback that stores a pending entry
 * before a document is hung on it. Document editing is added as a detail of the entry's editing.
 * Focus crossing into or out of the panel sets noDetalhe and asks about a pending document.
 */
#include "items/refcom/TfrmCadRefComNew.h"

#include "data/RotinasSql.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/ControlesRestricao.h"
#include "items/LigacaoCampos.h"
#include "items/ReplicaEntrada.h"
#include "items/refcom/HistoricoComercial.h"
#include "items/refcom/PainelDocumentos.h"
#include "items/refcom/SqlRefCom.h"
#include "session/TDmPesquisasNew.h"
#include "widgets/Controles.h"

#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTableView>

namespace quiral {

TfrmCadRefComNew::TfrmCadRefComNew(RecursosJanelaItem recursos, QWidget* parent)
    : TfrmCadPesquisa(std::move(recursos), TipoPesquisa::refComerciais, parent) {
    setObjectName("frmCadRefComNew");
    const RecursosJanelaItem& r = this->recursos();
    Forma forma;
    forma.cabecalho = "Referências Comerciais";
    forma.recarregaAposExcluir = true;
    forma.colunas = {{"cdTpRestr", "Tipo de Restrição", 57}, {"dsOrgaoInf", "Órgão de Informação", 28}};
    forma.colunaItem = "cdPesq";
    forma.colunaSujeito = "CdPFJ";
    // Keys come from a counter. dsOrgaoInf and cdTpRestr must be filled before saving, and
    // dtConsulta and dtIncl take the current time on insert.
    forma.regras = {
        .tabela = "HistComercial",
        .colunasChave = {"cdHistComerc"},
        .chave = {ChaveNova::Origem::Contador, "cdHistComerc", "cdHistComerc"},
        .botoes = Botao::Sim | Botao::Nao,
        .exigidos = {{"dsOrgaoInf", " O campo \"Órgão de Informação\" está vazio, \r\n preencha corretamente "
                                    "antes de salvá-lo "},
                     {"cdTpRestr", " O campo \"Tipo de Restrição\" está vazio,   \r\n preencha corretamente "
                                   "antes de salvá-lo "}},
        .agoraAoInserir = {"dtConsulta", "dtIncl"}};
    // criaFormulario must run before carregaTipos and acrescentaDetalhe, because it creates
    // cmbTpRestr_ and documentos_, which they use.
    QWidget* formulario = criaFormulario();
    historico_ = new HistoricoComercial(r.dm.AdoDb());
    monta(forma, formulario, historico_);
    resize(1100, 720);
    carregaTipos();
    // A new entry gets -1 in cdTpRestrComerc, which descricaoTipo and the history query read as
    // having no former kind.
    edicao().aoInserir("cdTpRestrComerc", -1);
    edicao().acrescentaDetalhe(documentos_->edicao());
    // After an entry is saved, the replication statement runs with its key, this item, the
    // operator, and the value the callback receives as anterior.
    replicaGravadas(edicao(), "cdHistComerc", "cdTpRestr", [this](qint64 chave, const QVariant& anterior) {
        executaReplica(this->recursos().ambiente, this->recursos().geral, sqlrefcom::replica(),
                       {chave, cdPesq(), this->recursos().operador, anterior});
    });
    // Every move in the entry list reloads the documents of the new current entry.
    connect(&entradas(), &db::DataSet::afterScroll, this, [this] { documentos_->mostra(); });
    // Focus changes anywhere in the application reach focoMudou, which reacts only when focus
    // crosses the documents panel inside this window.
    connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* novo) { focoMudou(novo); });
}

TfrmCadRefComNew::~TfrmCadRefComNew() = default;

QWidget* TfrmCadRefComNew::criaFormulario() {
    auto* formulario = new QWidget;
    formulario->setObjectName("pnlRestricao");
    auto* grade = new QGridLayout(formulario);
    grade->setContentsMargins(0, 0, 0, 0);
    const ControlesRestricao controles = criaControlesRestricao(formulario, campos(), true, 48);
    cmbTpRestr_ = controles.tipo;
    grade->addWidget(controles.rotuloTipo, 0, 0);
    grade->addWidget(cmbTpRestr_, 0, 1);
    grade->addWidget(controles.rotuloOrgao, 0, 2);
    grade->addWidget(controles.orgao, 0, 3);
    grade->addWidget(controles.rotuloObs, 1, 0, Qt::AlignTop);
    grade->addWidget(controles.observacao, 1, 1, 1, 3);
    grade->setColumnStretch(1, 3);
    grade->setColumnStretch(3, 2);
    connect(cmbTpRestr_, &QComboBox::activated, this, &TfrmCadRefComNew::tipoEscolhido);
    const RecursosJanelaItem& r = recursos();
    // The key callback gives NULL when the list stands on no row, so the panel has no entry to
    // read. prepara goes through preparaEntrada.
    documentos_ = new PainelDocumentos(
        r.dm.AdoDb(), r.caixas, r.relogio, r.operador,
        {[this] { return entradas().row() >= 0 ? entradas().value("cdHistComerc") : QVariant(); },
         [this] { return QVariant(codigoSujeito()); }, [this] { return preparaEntrada(); }},
        formulario);
    grade->addWidget(documentos_, 2, 0, 1, 4);
    grade->setRowStretch(2, 1);
    connect(documentos_, &PainelDocumentos::estadoMudou, this, &TfrmCadRefComNew::documentosMudaram);
    // Relies on the panel naming its grid grdDocumentos. The filter lets eventFilter catch the
    // grid's focus while an entry is being edited.
    documentos_->findChild<QTableView*>("grdDocumentos")->installEventFilter(this);
    return formulario;
}

void TfrmCadRefComNew::carregaTipos() {
    carregaTiposRestricao(*cmbTpRestr_, recursos().dm.AdoDb(), sqlrefcom::tipos());
}

void TfrmCadRefComNew::abre() {
    db::DataSet& entradas = this->entradas();
    entradas.setText(sqlrefcom::entradas(cdPesq()));
    entradas.open();
    // The grid shows the kind's description from descricaoTipo instead of the code in cdTpRestr.
    modeloEntradas().setRowText("cdTpRestr", [this](qsizetype linha) { return descricaoTipo(linha); });
    documentos_->mostra();
    historico_->abre(cdPesq(), codigoSujeito());
    // Sets the insert button and the actions according to whether the list has entries.
    documentosMudaram();
}

// Older entries kept their kind in the former table of commercial restrictions.
QString TfrmCadRefComNew::descricaoTipo(qsizetype linha) {
    const db::DataSet& entradas = this->entradas();
    const QVariant tipo = entradas.valueAt(linha, entradas.columns().indexOf("cdTpRestr"));
    // A NULL kind skips the combo lookup. A kind not in the combo, such as one that tipos does not
    // list, falls through to the former table.
    const int indice = tipo.isNull() ? -1 : cmbTpRestr_->findData(tipo);
    if (indice >= 0)
        return cmbTpRestr_->itemText(indice);
    const QVariant antigo = entradas.valueAt(linha, entradas.columns().indexOf("cdTpRestrComerc"));
    // -1 or NULL in cdTpRestrComerc means there is no former kind either, so the cell stays empty.
    if (antigo.isNull() || antigo.toInt() == -1)
        return QString();
    const int codigo = antigo.toInt();
    // Each former code is read from the database once and cached. A failed read caches an empty
    // text, so that code is not asked for again.
    if (!tiposAntigos_.contains(codigo)) {
        try {
            tiposAntigos_.insert(codigo,
                                 recursos().dm.selecionaValor(sqlrefcom::tipoAntigo(codigo)).toString());
        } catch (const std::exception&) {
            tiposAntigos_.insert(codigo, QString());
        }
    }
    return tiposAntigos_.value(codigo);
}

// The list keeps the entry that was worked on; a new one is the last row.
void TfrmCadRefComNew::recarrega() {
    db::DataSet& entradas = this->entradas();
    // The row is taken before the refresh so that it can be restored afterwards.
    const qsizetype linha = entradas.row();
    entradas.refresh();
    // With no rows there is nothing to position, but the panel is still refreshed so the previous
    // entry's documents do not stay shown.
    if (entradas.isEmpty()) {
        documentos_->mostra();
        return;
    }
    // Example with 6 records after the refresh: row 2 goes to moveTo(2), row 5 goes to last(), and
    // row -1 or row 7 goes to first().
    if (linha < 0 || linha >= entradas.recordCount())
        entradas.first();
    else if (linha == entradas.recordCount() - 1)
        entradas.last();
    else
        entradas.moveTo(linha);
    documentos_->mostra();
    documentosMudaram();
}

void TfrmCadRefComNew::antesDeExcluir() {
    // The entry's documents are deleted one by one before the entry itself.
    documentos_->excluiTodos();
}

void TfrmCadRefComNew::estadoMudou() {
    documentosMudaram();
}

void TfrmCadRefComNew::edicaoDefinida(bool podeEditar) {
    documentos_->permiteEdicao(podeEditar);
}

// Going to the documents with the entry being edited asks about the entry first.
bool TfrmCadRefComNew::eventFilter(QObject* objeto, QEvent* evento) {
    if (evento->type() == QEvent::FocusIn && editando()) {
        // The entry's pending changes are settled through pergunta, and focus is then set back on
        // the document grid.
        edicao().pergunta();
        documentos_->findChild<QTableView*>("grdDocumentos")->setFocus();
    }
    return TfrmCadPesquisa::eventFilter(objeto, evento);
}

// Documents hang on a stored entry: one being edited is stored first.
bool TfrmCadRefComNew::preparaEntrada() {
    // With an empty list and nothing being inserted, there is no entry to hang a document on.
    if (entradas().isEmpty() && !editando())
        return false;
    // If the post fails, the entry stays unstored and the document is not started.
    if (editando() && !entradas().post())
        return false;
    // After the post, the panel needs a current row to read the entry's key from.
    return entradas().row() >= 0;
}

// Leaving the documents for another control of this window asks about a pending document.
// Focus going to another window (a message box) is not leaving them.
void TfrmCadRefComNew::focoMudou(QWidget* novo) {
    if (!novo || novo->window() != this)
        return;
    const bool dentro = documentos_->isAncestorOf(novo);
    // Only crossing the panel's border matters. Moves within the panel, or among the other
    // controls, change nothing.
    if (dentro == nosDocumentos_)
        return;
    nosDocumentos_ = dentro;
    try {
        // An error raised while asking is shown in a message box and does not leave the focus
        // handler.
        if (!dentro && documentos_->emEdicao())
            documentos_->edicao().pergunta();
    } catch (const std::exception& erro) {
        recursos().caixas.ok(windowTitle(), QString::fromUtf8(erro.what()), Icone::Erro);
    }
    // noDetalhe reads nosDocumentos_, so the actions are refreshed after it changes.
    atualizaAcoes();
}

void TfrmCadRefComNew::documentosMudaram() {
    documentos_->atualizaBotoes(!entradas().isEmpty());
    atualizaAcoes();
}

// A kind chosen while editing brings its usual reporting body, which the operator may change.
void TfrmCadRefComNew::tipoEscolhido(int indice) {
    // Outside editing, choosing a kind changes nothing. While editing, the value stored under
    // papelOrgaoPadrao for the chosen item goes into dsOrgaoInf.
    if (indice >= 0 && editando())
        entradas().setValue("dsOrgaoInf", cmbTpRestr_->itemData(indice, papelOrgaoPadrao));
}

} // namespace quiral
