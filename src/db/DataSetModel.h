#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <functional>
#include <vector>

namespace quiral::db {

class DataSet;

// The rows of a data set for a read-only grid, its columns named by the result. The grid's current
// line and the data set's current row follow each other: connect the view's current-row change
// to setCurrentRowFromIndex and currentRowChanged to the view.
class DataSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit DataSetModel(DataSet& dataSet, QObject* parent = nullptr);

    DataSet& dataSet() const { return *dataSet_; }

    // Captions and hidden columns go by column name without regard to case, and may be set
    // before the data set is open.
    void setHeaderCaption(const QString& column, const QString& caption);
    void setHiddenColumns(const QStringList& columns);
    // A key column shown by the text the function finds for it; the edit role keeps the key.
    void setLookup(const QString& column, std::function<QString(const QVariant& key)> text);
    // The result column shown in a section.
    QString columnName(int section) const;

    // Moves the data set to the index's row; when it stays where it was (a pending edit could
    // not be posted), currentRowChanged tells the view to go back.
    void setCurrentRowFromIndex(const QModelIndex& index);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

signals:
    // The data set's current row, -1 when there is none.
    void currentRowChanged(int row);

private:
    void connectDataSet();
    void mapColumns();
    void reportCurrentRow();
    bool holds(const QModelIndex& index) const;

    DataSet* dataSet_;
    QHash<QString, QString> captions_;
    QStringList hidden_;
    QHash<QString, std::function<QString(const QVariant&)>> lookups_;
    // Data set column of each visible section.
    std::vector<qsizetype> sections_;
};

} // namespace quiral::db
