#pragma once

#include <QWidget>
#include <memory>

class QTableView;

namespace quiral {

class PainelHistorico;

namespace db {
class Connection;
class DataSet;
class DataSetModel;
} // namespace db

// The page of earlier commercial findings of the subject: the earlier entries above and, below,
// the restriction documents of the entry selected there.
class HistoricoComercial : public QWidget {
    Q_OBJECT
public:
    explicit HistoricoComercial(db::Connection& conexao, QWidget* parent = nullptr);
    ~HistoricoComercial() override;

    void abre(int cdPesq, int cdPfj);

private:
    void mostraDocumentos();
    void ajustaDocumentos();

    std::unique_ptr<db::DataSet> entradas_;
    std::unique_ptr<db::DataSet> documentos_;
    PainelHistorico* painel_;
    db::DataSetModel* modeloDocumentos_;
    QTableView* gradeDocumentos_;
};

} // namespace quiral
