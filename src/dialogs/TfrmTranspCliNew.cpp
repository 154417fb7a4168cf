/*
 * Shows one client's carriers in a two-column model whose code column is hidden, so the grid shows
 * names while callers read codes through transportadoras(). CarregaTransportadoras runs the query
 * through the caller's select routine, which opens the statement and reports failures;
 * defineNomeCliente only fills the header label and may come before or after it.
 */
#include "TfrmTranspCliNew.h"

#include "db/Query.h"
#include "widgets/Controles.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

namespace quiral {

TfrmTranspCliNew::TfrmTranspCliNew(QWidget* parent)
    : QDialog(parent), pnlNomeCliente_(new QLabel(this)), transportadoras_(new QStandardItemModel(0, 2, this)),
      grade_(new QTableView(this)) {
    setObjectName("frmTranspCliNew");
    setWindowTitle("Transportadoras do Cliente");
    resize(520, 420);

    pnlNomeCliente_->setObjectName("pnlNomeCliente");
    // Plain text keeps a client name containing markup characters shown literally.
    pnlNomeCliente_->setTextFormat(Qt::PlainText);
    pnlNomeCliente_->setStyleSheet("color: blue; font-weight: bold;");
    pnlNomeCliente_->setFrameShape(QFrame::StyledPanel);

    transportadoras_->setHorizontalHeaderLabels({"cdtransp", "Transportadora"});
    grade_->setObjectName("grdTransportadoras");
    grade_->setModel(transportadoras_);
    // Column 0 keeps cdtransp for callers; hiding it leaves only the name on screen.
    grade_->setColumnHidden(colCdTransp, true);
    grade_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade_->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade_->horizontalHeader()->setStretchLastSection(true);
    grade_->verticalHeader()->hide();

    QPushButton* fechar = criaBotaoPlano("btnFechar", "Fechar", "Fecha esta janela", this);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);

    auto* rodape = new QHBoxLayout;
    rodape->addStretch();
    rodape->addWidget(fechar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(criaTitulo("lblTitulo", "Transportadoras do Cliente", Qt::red, this));
    layout->addWidget(pnlNomeCliente_);
    layout->addWidget(grade_, 1);
    layout->addLayout(rodape);
}

void TfrmTranspCliNew::CarregaTransportadoras(db::Connection& conexao, const RotinaSelecao& seleciona,
                                              int cdCli) {
    // Returns before clearing, so a code of 0 or below leaves the previous rows in place.
    if (cdCli <= 0)
        return;
    db::Query qryTransportadoras(conexao, this, "qryTransportadoras");
    const QString sql = QString("select tc.cdtransp, c.dsnome dsNomeTransp from transpcli tc inner join transp t on "
                                "tc.cdtransp = t.cdtransp inner join cadastropfj c on t.cdtransp = c.cdpfj where "
                                "tc.cdcli = %1 order by c.dsnome ")
                            .arg(cdCli);
    // Cleared before the select, so a failed select leaves the grid empty rather than showing
    // another client's carriers.
    transportadoras_->removeRows(0, transportadoras_->rowCount());
    if (!seleciona(qryTransportadoras, sql))
        return;
    for (qryTransportadoras.first(); !qryTransportadoras.eof(); qryTransportadoras.next())
        transportadoras_->appendRow({new QStandardItem(qryTransportadoras.field("cdtransp").asString()),
                                     new QStandardItem(qryTransportadoras.field("dsNomeTransp").asString())});
}

void TfrmTranspCliNew::defineNomeCliente(const QString& nome) { pnlNomeCliente_->setText(" Cliente: " + nome); }

} // namespace quiral
