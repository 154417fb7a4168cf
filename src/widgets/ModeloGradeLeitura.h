#pragma once

#include "db/ResultSet.h"

#include <QAbstractTableModel>
#include <QCollator>
#include <QHash>
#include <QSortFilterProxyModel>

#include <functional>
#include <vector>

class QTableView;

namespace quiral {

namespace db {
class DataSet;
} // namespace db

// The rows of a result for a grid that only shows them (consultations, histories): one model for
// thousands of rows, no widget per cell. Captions, hidden columns, formats and lookups are set by
// column name without regard to case, before or after the rows arrive; they are settled once per
// column when the rows or the settings change, never per cell.
class ModeloGradeLeitura : public QAbstractTableModel {
    Q_OBJECT
public:
    // What a cell shows for a value that is not NULL (NULL shows blank).
    using Texto = std::function<QString(const QVariant& valor)>;

    explicit ModeloGradeLeitura(QObject* parent = nullptr);

    void defineTitulo(const QString& coluna, const QString& titulo);
    // Only these columns are shown, in the result's order; empty shows them all.
    void defineVisiveis(const QStringList& colunas);
    void defineOcultas(const QStringList& colunas);
    // Sorting goes by the value itself.
    void defineFormato(const QString& coluna, Texto formato);
    // A column holding a key shows the text found for it, and sorts by that text.
    void defineConsulta(const QString& coluna, Texto texto);

    void mostra(db::ResultSet linhas);
    // Shows the rows of the data set after each of its loads (open, refresh, close).
    void acompanha(const db::DataSet& dados);
    const db::ResultSet& linhas() const { return linhas_; }

    // The result column shown in a section: its position, -1 for none, and its name.
    qsizetype colunaDaSecao(int secao) const;
    QString nomeDaSecao(int secao) const;
    // -1 when the column is hidden or not in the result.
    int secaoDaColuna(const QString& coluna) const;
    // The value of a section's column in a row.
    const QVariant& valor(int linha, int secao) const;
    // Row a goes before row b in the section, ascending: NULL first, numbers as numbers, dates as
    // dates, texts without regard to case in Brazilian order.
    bool antes(int linhaA, int linhaB, int secao) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // DisplayRole gives the text shown, EditRole the value as the result holds it.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    enum class Ordem : unsigned char { Numero, Data, Texto, TextoMostrado };
    struct Ajuste {
        QString titulo;
        Texto formato;
        Texto consulta;
    };
    struct Secao {
        qsizetype coluna;
        QString titulo;
        Texto texto;
        Ordem ordem;
    };

    Ajuste& ajuste(const QString& coluna) { return ajustes_[coluna.toLower()]; }
    void resolveSecoes();
    void reajusta();
    bool mostrada(const QString& coluna) const;
    Ordem ordemDa(qsizetype coluna, const Ajuste* ajuste) const;
    QString texto(int linha, const Secao& secao) const;
    bool contem(const QModelIndex& index) const;

    db::ResultSet linhas_;
    QStringList visiveis_;
    QStringList ocultas_;
    QHash<QString, Ajuste> ajustes_;
    std::vector<Secao> secoes_;
    QCollator collator_;
};

// Sorts a read-only grid by its values (see ModeloGradeLeitura::antes), for a view that sorts by
// a click on a column's title.
class OrdemGradeLeitura : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit OrdemGradeLeitura(ModeloGradeLeitura& modelo, QObject* parent = nullptr);

protected:
    bool lessThan(const QModelIndex& esquerda, const QModelIndex& direita) const override;

private:
    ModeloGradeLeitura& modelo_;
};

// A grid that only shows its model: whole rows selected, no editing, no row numbers, one line a row.
QTableView* criaGradeLeitura(const QString& nome, const QString& nomeAcessivel, QAbstractItemModel& modelo,
                             QWidget* pai);

} // namespace quiral
