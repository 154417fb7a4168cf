#pragma once

#include <QString>
#include <QWidget>

class QTableView;

namespace quiral {

class ModeloGradeLeitura;
class PainelHistorico;

namespace db {
class Connection;
} // namespace db

// The page of earlier commercial findings of the subject: the earlier entries above and, below,
// the restriction documents of the entry selected there.
class HistoricoComercial : public QWidget {
    Q_OBJECT
public:
    explicit HistoricoComercial(db::Connection& conexao, QWidget* parent = nullptr);

    void abre(int cdPesq, int cdPfj);

private:
    void mostraDocumentos(int linha);

    db::Connection& conexao_;
    QString sqlDocumentos_;
    PainelHistorico* painel_;
    ModeloGradeLeitura* modeloDocumentos_;
    QTableView* gradeDocumentos_;
};

} // namespace quiral
