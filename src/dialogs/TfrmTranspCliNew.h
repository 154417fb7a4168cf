#pragma once

#include <QDialog>

class QLabel;
class QStandardItemModel;
class QTableView;

namespace quiral {

// The carriers of one client, in a read-only grid.
class TfrmTranspCliNew : public QDialog {
    Q_OBJECT
public:
    enum Coluna { colCdTransp, colDsNomeTransp };

    explicit TfrmTranspCliNew(QWidget* parent = nullptr);

    void defineNomeCliente(const QString& nome);
    QStandardItemModel& transportadoras() { return *transportadoras_; }

private:
    QLabel* pnlNomeCliente_;
    QStandardItemModel* transportadoras_;
    QTableView* grade_;
};

} // namespace quiral
