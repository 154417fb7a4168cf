#include "items/refcom/HistoricoComercial.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "db/Query.h"
#include "items/PainelHistorico.h"
#include "items/refcom/SqlRefCom.h"
#include "widgets/CaixaValor.h"
#include "widgets/Controles.h"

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
    return indice >= 0 && indice < nomes.size() ? nomes[indice] : QString();
}

qsizetype posicaoColuna(const db::DataSet& dados, const QString& nome) {
    const QStringList& colunas = dados.columns();
    for (qsizetype posicao = 0; posicao < colunas.size(); ++posicao)
        if (colunas[posicao].compare(nome, Qt::CaseInsensitive) == 0)
            return posicao;
    return -1;
}

} // namespace

HistoricoComercial::HistoricoComercial(db::Connection& conexao, QWidget* parent)
    : QWidget(parent), entradas_(std::make_unique<db::DataSet>(conexao)),
      documentos_(std::make_unique<db::DataSet>(conexao)),
      painel_(new PainelHistorico(*entradas_, "Pesquisas comerciais anteriores.",
                                  {{"DSNOMEACESSO", "Usuário", 10},
                                   {"DTCONSULTA", "Data da Consulta", 18},
                                   {"DSTPRESTR", "Tipo de Restrição", 48},
                                   {"DSORGAOINF", "Órgão de Informação", 20}},
                                  "DSOBS", this)),
      modeloDocumentos_(new db::DataSetModel(*documentos_, this)), gradeDocumentos_(new QTableView(this)) {
    setObjectName("tsHistorico");
    painel_->setObjectName("pnlHistoricoEntradas");
    painel_->layout()->setContentsMargins(0, 0, 0, 0);
    painel_->modelo().setRowText("DSTPRESTR", [this](qsizetype linha) {
        const QVariant tipo = entradas_->valueAt(linha, posicaoColuna(*entradas_, "DSTPRESTR"));
        return (tipo.isNull() ? entradas_->valueAt(linha, posicaoColuna(*entradas_, "DSTPRESTRCOMERC"))
                              : tipo)
            .toString();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(painel_, 3);
    const QString titulo = "Documentos de restrição encontrados";
    layout->addWidget(
        criaAviso("lblDocumentosHistorico", titulo, palette().color(QPalette::WindowText), this));
    gradeDocumentos_->setObjectName("grdDocumentosHistorico");
    gradeDocumentos_->setAccessibleName(titulo);
    gradeDocumentos_->setModel(modeloDocumentos_);
    gradeDocumentos_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    gradeDocumentos_->setSelectionBehavior(QAbstractItemView::SelectRows);
    gradeDocumentos_->verticalHeader()->hide();
    gradeDocumentos_->horizontalHeader()->setStretchLastSection(true);
    modeloDocumentos_->setLookup("TPDOC", tipoDocumentoAnterior);
    modeloDocumentos_->setDisplayFormat(
        "VLDOC", [](const QVariant& valor) { return CaixaValor::escreve(db::Field(valor).asDecimal()); });
    modeloDocumentos_->setDisplayFormat(
        "DTBAIXA", [](const QVariant& valor) { return valor.toDate().toString("dd/MM/yyyy"); });
    layout->addWidget(gradeDocumentos_, 2);
    connect(entradas_.get(), &db::DataSet::afterScroll, this, &HistoricoComercial::mostraDocumentos);
}

HistoricoComercial::~HistoricoComercial() = default;

void HistoricoComercial::abre(int cdPesq, int cdPfj) {
    entradas_->setText(sqlrefcom::historico(cdPesq, cdPfj));
    documentos_->setText(sqlrefcom::documentosAnteriores(cdPfj));
    entradas_->open();
    painel_->ajustaColunas();
    mostraDocumentos();
    ajustaDocumentos();
}

// The documents follow the earlier entry selected above.
void HistoricoComercial::mostraDocumentos() {
    if (documentos_->text().isEmpty())
        return;
    documentos_->close();
    documentos_->setParam("CDHISTCOMERC",
                          entradas_->row() >= 0 ? entradas_->value("CDHISTCOMERC") : QVariant(-1));
    documentos_->open();
}

void HistoricoComercial::ajustaDocumentos() {
    const std::pair<const char*, const char*> colunas[] = {{"TPDOC", "Tipo de Documento"},
                                                           {"NRDOC", "N° Documento"},
                                                           {"VLDOC", "Valor do Documento"},
                                                           {"DTBAIXA", "Data de Baixa"},
                                                           {"DSNOMEACESSO", "Operador"}};
    for (const auto& [coluna, titulo] : colunas)
        modeloDocumentos_->setHeaderCaption(coluna, titulo);
    modeloDocumentos_->setHiddenColumns({"CDHISTCOMERC"});
    const int caractere = gradeDocumentos_->fontMetrics().averageCharWidth();
    for (int secao = 0; secao + 1 < modeloDocumentos_->columnCount(); ++secao)
        gradeDocumentos_->setColumnWidth(secao, 22 * caractere);
}

} // namespace quiral
