#pragma once

#include <QDialog>
#include <functional>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace quiral {

namespace db {
class Connection;
class Query;
} // namespace db

// Puts a statement into a query and opens it; a failure is reported by the routine and answered
// with false.
using RotinaSelecao = std::function<bool(db::Query&, const QString&)>;

// The carriers of one client, in a read-only grid.
class TfrmTranspCliNew : public QDialog {
    Q_OBJECT
public:
    enum Coluna { colCdTransp, colDsNomeTransp };

    explicit TfrmTranspCliNew(QWidget* parent = nullptr);

    void defineNomeCliente(const QString& nome);
    // The client's carriers in name order, read on the connection through the select routine;
    // nothing for a code of 0 or below.
    void CarregaTransportadoras(db::Connection& conexao, const RotinaSelecao& seleciona, int cdCli);
    QStandardItemModel& transportadoras() { return *transportadoras_; }

private:
    QLabel* pnlNomeCliente_;
    QStandardItemModel* transportadoras_;
    QTableView* grade_;
};

} // namespace quiral
