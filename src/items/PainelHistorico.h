#pragma once

#include <QString>
#include <QWidget>
#include <vector>

class QPlainTextEdit;
class QTableView;

namespace quiral {

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

// The page of earlier findings of an item window: what earlier items recorded for the same
// subject, read-only, with the observation of the current line in its own box below.
class PainelHistorico : public QWidget {
    Q_OBJECT
public:
    struct Coluna {
        QString nome;
        QString titulo;
        // In characters of the grid's font.
        int largura;
    };

    PainelHistorico(db::DataSet& historico, const QString& titulo, std::vector<Coluna> colunas,
                    const QString& colunaObservacao, QWidget* parent = nullptr);

    // Shows the columns named, with their captions and widths, once the history is open.
    void ajustaColunas();
    QTableView& grade() const { return *grade_; }
    db::DataSetModel& modelo() const { return *modelo_; }

private:
    void mostraObservacao();

    db::DataSet& historico_;
    std::vector<Coluna> colunas_;
    QString colunaObservacao_;
    db::DataSetModel* modelo_;
    QTableView* grade_;
    QPlainTextEdit* observacao_;
};

} // namespace quiral
