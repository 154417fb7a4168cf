/*
 * Shows a status-history DataSet owned by the caller through a DataSetModel, in a read-only grid
 * with one row selected at a time. The grid's current row and the dataset's current row follow
 * each other, and the box below shows the current row's DSOBS. That box refreshes on scroll and on
 * data change. The dataset is held by reference, so it must outlive the dialog.
 */
#include "TfrmAlteraStatus.h"

#include "db/DataSet.h"
#include "db/DataSetModel.h"
#include "widgets/Controles.h"

#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTableView>
#include <QVBoxLayout>
#include <array>

namespace quiral {

namespace {

const QString colunaObservacao = "DSOBS";

const std::array<std::pair<const char*, const char*>, 6> titulosColunas{{
    {"DSOBS", "Observação"},
    {"DTALT", "Data Alteração"},
    {"DSNOMEOP", "Operador"},
    {"SITATUAL", "Alterado para"},
    {"SITANT", "Situação Anterior"},
    {"DSNOME", "Cliente"},
}};

} // namespace

TfrmAlteraStatus::TfrmAlteraStatus(db::DataSet& historico, QWidget* parent)
    : QDialog(parent), historico_(historico), modelo_(new db::DataSetModel(historico, this)),
      pnlMotVeic_(criaRotulo("pnlMotVeic", "", this)), wwdbHistAltStatus_(new QTableView(this)),
      dbmObs_(criaTextoSomenteLeitura("dbmObs", this)) {
    setObjectName("frmAlteraStatus");
    setWindowTitle("HISTÓRICO DE ALTERAÇÃO DE STATUS DE CADASTRO");
    setSizeGripEnabled(true);
    resize(720, 460);

    pnlMotVeic_->setTextFormat(Qt::PlainText);
    pnlMotVeic_->setStyleSheet("background-color: blue; color: white; font-weight: bold; padding: 6px;");
    for (const auto& [coluna, titulo] : titulosColunas)
        modelo_->setHeaderCaption(coluna, titulo);
    ligaGrade();

    QLabel* observacao = criaRotulo("lblObservacao", "Observação:", this);
    observacao->setBuddy(dbmObs_);
    // Four text lines plus 12 pixels for frame and margins.
    dbmObs_->setFixedHeight(dbmObs_->fontMetrics().lineSpacing() * 4 + 12);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(pnlMotVeic_);
    layout->addWidget(wwdbHistAltStatus_, 1);
    layout->addWidget(observacao);
    layout->addWidget(dbmObs_);
    // Fills the box for whatever row is current before the first scroll signal arrives.
    mostraObservacao();
}

void TfrmAlteraStatus::ligaGrade() {
    QTableView& grade = *wwdbHistAltStatus_;
    grade.setObjectName("wwdbHistAltStatus");
    grade.setAccessibleName("Histórico de alteração de status");
    grade.setModel(modelo_);
    grade.setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade.setSelectionBehavior(QAbstractItemView::SelectRows);
    grade.setSelectionMode(QAbstractItemView::SingleSelection);
    grade.setWordWrap(true);
    grade.verticalHeader()->hide();
    grade.verticalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade.horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    grade.horizontalHeader()->setStretchLastSection(true);
    // The grid's current row moves the dataset, and the dataset's current row selects the grid
    // row, so a move on either side shows on the other.
    connect(grade.selectionModel(), &QItemSelectionModel::currentRowChanged, modelo_,
            &db::DataSetModel::setCurrentRowFromIndex);
    connect(modelo_, &db::DataSetModel::currentRowChanged, this,
            [this](int linha) { wwdbHistAltStatus_->selectRow(linha); });
    // Both a move to another record and a change to the data refresh the observation.
    connect(&historico_, &db::DataSet::afterScroll, this, &TfrmAlteraStatus::mostraObservacao);
    connect(&historico_, &db::DataSet::dataChanged, this, &TfrmAlteraStatus::mostraObservacao);
}

void TfrmAlteraStatus::defineCabecalho(const QString& texto) {
    pnlMotVeic_->setText(texto);
}

// Runs on each showing. It reselects the dataset's current row so the grid opens on the record the
// caller is on; a row of -1 selects nothing.
void TfrmAlteraStatus::showEvent(QShowEvent* evento) {
    ocultaObservacaoNaGrade();
    if (historico_.row() >= 0)
        wwdbHistAltStatus_->selectRow(int(historico_.row()));
    QDialog::showEvent(evento);
}

// The observation has the box below, where its whole text fits.
void TfrmAlteraStatus::ocultaObservacaoNaGrade() {
    // Hides the observation column only when it is the first column, compared without case;
    // elsewhere it stays visible.
    if (modelo_->columnName(0).compare(colunaObservacao, Qt::CaseInsensitive) == 0)
        modelo_->setHiddenColumns({colunaObservacao});
}

void TfrmAlteraStatus::mostraObservacao() {
    // Without a current row or without the column, the box is emptied and the field is never read.
    const bool temObservacao =
        historico_.row() >= 0 && historico_.columns().contains(colunaObservacao, Qt::CaseInsensitive);
    dbmObs_->setPlainText(temObservacao ? historico_.field(colunaObservacao).asString() : QString());
}

} // namespace quiral
