#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QTableView;

namespace quiral {

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

// Every registration status change of a driver or vehicle, read from the caller's open status
// history: the grid lists them and the box below shows the observation of the current one.
class TfrmAlteraStatus : public QDialog {
    Q_OBJECT
public:
    explicit TfrmAlteraStatus(db::DataSet& historico, QWidget* parent = nullptr);

    void defineCabecalho(const QString& texto);

protected:
    void showEvent(QShowEvent* evento) override;

private:
    void ligaGrade();
    void mostraObservacao();
    void ocultaObservacaoNaGrade();

    db::DataSet& historico_;
    db::DataSetModel* modelo_;
    QLabel* pnlMotVeic_;
    QTableView* wwdbHistAltStatus_;
    QPlainTextEdit* dbmObs_;
};

} // namespace quiral
