#pragma once

#include <QIdentityProxyModel>
#include <vector>

class QTableView;

namespace quiral {

class ModeloGradeLeitura;

namespace db {
class DataSet;
} // namespace db

// The change log of a person's references as its grid shows it: Portuguese captions, the
// classification as its word, and every value that differs from the previous one in yellow with
// red letters, so the change stands out.
class ModeloHistoricoRefPes : public QIdentityProxyModel {
    Q_OBJECT
public:
    ModeloHistoricoRefPes(db::DataSet& historico, QObject* parent = nullptr);

    QVariant data(const QModelIndex& indice, int role = Qt::DisplayRole) const override;
    // Each column at least as wide as its title and what it shows, and as its width in characters
    // of the grid's font.
    void defineLarguras(QTableView& grade) const;

    // The name of the column shown in a section.
    QString coluna(int secao) const;
    // The value differs from the previous one in the same row.
    bool mudou(const QModelIndex& indice) const;

private:
    void marcaMudancas();

    ModeloGradeLeitura* origem_;
    // Per row, then per section: the value differs from the previous one.
    std::vector<bool> mudancas_;
};

} // namespace quiral
