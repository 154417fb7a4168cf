#pragma once

#include <QIdentityProxyModel>

class QTableView;

namespace quiral {

namespace db {
class DataSet;
class DataSetModel;
} // namespace db

// The change log of a person's references as its grid shows it: Portuguese captions, the
// classification as its word, and every value that differs from the previous one in yellow with
// red letters, so the change stands out.
class ModeloHistoricoRefPes : public QIdentityProxyModel {
    Q_OBJECT
public:
    ModeloHistoricoRefPes(db::DataSet& historico, QObject* parent = nullptr);

    QVariant data(const QModelIndex& indice, int role = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation orientacao, int role = Qt::DisplayRole) const override;
    // Widths in characters of the grid's font.
    void defineLarguras(QTableView& grade) const;

    // The name of the column shown in a section.
    QString coluna(int secao) const;
    // The value differs from the previous one in the same row.
    bool mudou(const QModelIndex& indice) const;

private:
    db::DataSetModel* origem_;
};

} // namespace quiral
