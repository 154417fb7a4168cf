#pragma once

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace quiral {

class TDmPesquisasNew;

// The carriers of one client, in a read-only grid.
class TfrmTranspCliNew : public QDialog {
    Q_OBJECT
public:
    enum Coluna { colCdTransp, colDsNomeTransp };

    explicit TfrmTranspCliNew(QWidget* parent = nullptr);

    void defineNomeCliente(const QString& nome);
    // The client's carriers in name order, through the request data module; nothing for a code of 0 or below.
    void CarregaTransportadoras(TDmPesquisasNew& dm, int cdCli);
    QStandardItemModel& transportadoras() { return *transportadoras_; }

private:
    QLabel* pnlNomeCliente_;
    QStandardItemModel* transportadoras_;
    QTableView* grade_;
};

} // namespace quiral
