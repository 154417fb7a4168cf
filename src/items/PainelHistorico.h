#pragma once

#include "db/ResultSet.h"

#include <QString>
#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QTableView;

namespace quiral {

class ModeloGradeLeitura;

namespace db {
class DataSet;
} // namespace db

// The page of earlier findings of an item window: what earlier items recorded for the same
// subject, read-only, with the observation of the current line in its own box below.
class PainelHistorico : public QWidget {
    Q_OBJECT
public:
    struct Coluna {
        QString nome;
        QString titulo;
        // In characters of the grid's font: the least the column takes, wider for its title or content.
        int largura;
    };

    // The rows come through mostra.
    PainelHistorico(const QString& titulo, std::vector<Coluna> colunas, const QString& colunaObservacao,
                    QWidget* parent = nullptr);
    // The rows are the data set's, after each of its loads.
    PainelHistorico(db::DataSet& historico, const QString& titulo, std::vector<Coluna> colunas,
                    const QString& colunaObservacao, QWidget* parent = nullptr);

    void mostra(db::ResultSet linhas);
    // Sizes the columns to their titles and what they show; every load does it too.
    void ajustaColunas();
    QTableView& grade() const { return *grade_; }
    ModeloGradeLeitura& modelo() const { return *modelo_; }
    // The row of the grid's current line; -1 when there is none.
    int linhaAtual() const;

signals:
    void linhaAtualMudou(int linha);

private:
    void carregado();
    void mostraObservacao(int linha);

    std::vector<Coluna> colunas_;
    QString colunaObservacao_;
    ModeloGradeLeitura* modelo_;
    QTableView* grade_;
    QPlainTextEdit* observacao_;
    // The line that was current before a load, kept by the load where it still exists.
    int linhaAntes_ = -1;
};

} // namespace quiral
