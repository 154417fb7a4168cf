/*
 * Shows a subject's earlier commercial entries in a history panel and, under it, the restriction
 * documents of the entry selected there. abre must run first: it stores the subject's documents
 * query and fills the panel. After that, each change of the panel's current row reruns that query
 * with the row's CDHISTCOMERC. Both reads go through le into plain result sets, and no control on
 * this page edits them.
 */
#include "items/refcom/HistoricoComercial.h"

#include "db/Query.h"
#include "items/PainelHistorico.h"
#include "items/refcom/SqlRefCom.h"
#include "widgets/CaixaValor.h"
#include "widgets/Controles.h"
#include "widgets/LargurasColunas.h"
#include "widgets/ModeloGradeLeitura.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

namespace {

// Earlier documents of another kind show their kind blank.
QString tipoDocumentoAnterior(const QVariant& tipo) {
    static const QStringList nomes{"Cheque", "Duplicata", "Nota Promissória"};
    const int indice = tipo.toInt();
    // For example, 1 gives Duplicata, while 3 or -1 gives an empty text.
    return indice >= 0 && indice < nomes.size() ? nomes[indice] : QString();
}

// Opens a one-off query, binds each named parameter and returns its rows. The query object ends
// with the call.
db::ResultSet le(db::Connection& conexao, const QString& sql, const db::Params& parametros = {}) {
    db::Query consulta(conexao);
    consulta.setText(sql);
    for (const auto& [nome, valor] : parametros)
        consulta.setParam(nome, valor);
    consulta.open();
    return consulta.result();
}

// An entry of the old commercial kinds has no restriction type: its old kind stands in its place.
void trocaTiposAntigos(db::ResultSet& entradas) {
    // The old kind is read from DSTPRESTRCOMERC, a column the history query must return next to
    // DSTPRESTR.
    const qsizetype tipo = entradas.columnIndex("DSTPRESTR");
    const qsizetype antigo = entradas.columnIndex("DSTPRESTRCOMERC");
    for (qsizetype linha = 0; linha < entradas.rowCount(); ++linha) {
        // Cells are stored row after row, so the cell of row linha in column tipo is at linha ×
        // columnCount + tipo. For example, with 6 columns and tipo 2, row 3 is cell 20.
        QVariant& celula = entradas.cells[size_t(linha * entradas.columnCount() + tipo)];
        if (celula.isNull())
            celula = entradas.value(linha, antigo);
    }
}

} // namespace

HistoricoComercial::HistoricoComercial(db::Connection& conexao, QWidget* parent)
    : QWidget(parent), conexao_(conexao),
      painel_(new PainelHistorico("Pesquisas comerciais anteriores.",
                                  {{"DSNOMEACESSO", "Usuário", 10},
                                   {"DTCONSULTA", "Data da Consulta", 18},
                                   {"DSTPRESTR", "Tipo de Restrição", 48},
                                   {"DSORGAOINF", "Órgão de Informação", 20}},
                                  "DSOBS", this)),
      modeloDocumentos_(new ModeloGradeLeitura(this)) {
    setObjectName("tsHistorico");
    painel_->setObjectName("pnlHistoricoEntradas");
    painel_->layout()->setContentsMargins(0, 0, 0, 0);
    auto* layout = new QVBoxLayout(this);
    // The entries panel takes 3 shares of the height and the documents grid 2.
    layout->addWidget(painel_, 3);
    const QString titulo = "Documentos de restrição encontrados";
    layout->addWidget(
        criaAviso("lblDocumentosHistorico", titulo, palette().color(QPalette::WindowText), this));
    const std::pair<const char*, const char*> colunas[] = {{"TPDOC", "Tipo de Documento"},
                                                           {"NRDOC", "N° Documento"},
                                                           {"VLDOC", "Valor do Documento"},
                                                           {"DTBAIXA", "Data de Baixa"},
                                                           {"DSNOMEACESSO", "Operador"}};
    for (const auto& [coluna, tituloColuna] : colunas)
        modeloDocumentos_->defineTitulo(coluna, tituloColuna);
    // CDHISTCOMERC is kept out of view in the documents grid.
    modeloDocumentos_->defineOcultas({"CDHISTCOMERC"});
    modeloDocumentos_->defineConsulta("TPDOC", tipoDocumentoAnterior);
    modeloDocumentos_->defineFormato(
        "VLDOC", [](const QVariant& valor) { return CaixaValor::escreve(db::Field(valor).asDecimal()); });
    modeloDocumentos_->defineFormato(
        "DTBAIXA", [](const QVariant& valor) { return valor.toDate().toString("dd/MM/yyyy"); });
    gradeDocumentos_ = criaGradeLeitura("grdDocumentosHistorico", titulo, *modeloDocumentos_, this);
    gradeDocumentos_->horizontalHeader()->setStretchLastSection(true);
    layout->addWidget(gradeDocumentos_, 2);
    // Each change of the current row in the panel reloads the documents.
    connect(painel_, &PainelHistorico::linhaAtualMudou, this, &HistoricoComercial::mostraDocumentos);
}

void HistoricoComercial::abre(int cdPesq, int cdPfj) {
    sqlDocumentos_ = sqlrefcom::documentosAnteriores(cdPfj);
    db::ResultSet entradas = le(conexao_, sqlrefcom::historico(cdPesq, cdPfj));
    trocaTiposAntigos(entradas);
    painel_->mostra(std::move(entradas));
}

// The documents follow the earlier entry selected above.
void HistoricoComercial::mostraDocumentos(int linha) {
    // Before abre there is no documents query, so a row change does nothing.
    if (sqlDocumentos_.isEmpty())
        return;
    const db::ResultSet& entradas = painel_->modelo().linhas();
    const QVariant entrada =
        linha >= 0 ? entradas.value(linha, entradas.columnIndex("CDHISTCOMERC")) : QVariant(-1);
    modeloDocumentos_->mostra(le(conexao_, sqlDocumentos_, {{"CDHISTCOMERC", entrada}}));
    // Every column is given width 22 after each reload.
    ajustaLargurasColunas(*gradeDocumentos_, [](int) { return 22; });
}

} // namespace quiral
