#include "items/PainelHistorico.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "widgets/Controles.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

PainelHistorico::PainelHistorico(db::DataSet& historico, const QString& titulo, std::vector<Coluna> colunas,
                                 const QString& colunaObservacao, QWidget* parent)
    : QWidget(parent), historico_(historico), colunas_(std::move(colunas)),
      colunaObservacao_(colunaObservacao), modelo_(new db::DataSetModel(historico, this)),
      grade_(new QTableView(this)), observacao_(criaTextoSomenteLeitura("memObsHistorico", this)) {
    setObjectName("tsHistorico");
    auto* layout = new QVBoxLayout(this);
    QLabel* rotulo = criaAviso("lblHistorico", titulo, palette().color(QPalette::WindowText), this);
    layout->addWidget(rotulo);
    grade_->setObjectName("grdHistorico");
    grade_->setAccessibleName(titulo);
    grade_->setModel(modelo_);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->setSelectionMode(QAbstractItemView::SingleSelection);
    grade_->verticalHeader()->hide();
    grade_->setWordWrap(false);
    grade_->horizontalHeader()->setStretchLastSection(true);
    connect(grade_->selectionModel(), &QItemSelectionModel::currentRowChanged, modelo_,
            &db::DataSetModel::setCurrentRowFromIndex);
    connect(modelo_, &db::DataSetModel::currentRowChanged, grade_, &QTableView::selectRow);
    layout->addWidget(grade_, 1);
    QLabel* rotuloObservacao = criaRotulo("lblObsHistorico", "Observação", this);
    rotuloObservacao->setBuddy(observacao_);
    observacao_->setAccessibleName("Observação");
    observacao_->setMaximumHeight(90);
    layout->addWidget(rotuloObservacao);
    layout->addWidget(observacao_);
    connect(&historico_, &db::DataSet::afterScroll, this, &PainelHistorico::mostraObservacao);
}

void PainelHistorico::ajustaColunas() {
    QStringList ocultas = historico_.columns();
    for (const Coluna& coluna : colunas_) {
        modelo_->setHeaderCaption(coluna.nome, coluna.titulo);
        ocultas.removeIf(
            [&coluna](const QString& nome) { return nome.compare(coluna.nome, Qt::CaseInsensitive) == 0; });
    }
    modelo_->setHiddenColumns(ocultas);
    const int caractere = grade_->fontMetrics().averageCharWidth();
    for (int secao = 0; secao < modelo_->columnCount(); ++secao)
        for (const Coluna& coluna : colunas_)
            if (modelo_->columnName(secao).compare(coluna.nome, Qt::CaseInsensitive) == 0)
                grade_->setColumnWidth(secao, coluna.largura * caractere + 12);
    mostraObservacao();
}

void PainelHistorico::mostraObservacao() {
    observacao_->setPlainText(historico_.row() >= 0 ? historico_.value(colunaObservacao_).toString()
                                                    : QString());
}

} // namespace quiral
