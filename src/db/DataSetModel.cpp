#include "DataSetModel.h"

#include "DataSet.h"
#include "UpdateTarget.h"

#include <algorithm>

namespace quiral::db {

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(&dataSet) {
    mapColumns();
    connectDataSet();
}

void DataSetModel::connectDataSet() {
    connect(dataSet_, &DataSet::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(dataSet_, &DataSet::rowsReset, this, [this] {
        mapColumns();
        endResetModel();
    });
    connect(dataSet_, &DataSet::rowAboutToBeInserted, this,
            [this](qsizetype row) { beginInsertRows({}, int(row), int(row)); });
    connect(dataSet_, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(dataSet_, &DataSet::rowAboutToBeRemoved, this,
            [this](qsizetype row) { beginRemoveRows({}, int(row), int(row)); });
    connect(dataSet_, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(dataSet_, &DataSet::rowChanged, this, [this](qsizetype row) {
        if (!sections_.empty())
            emit dataChanged(index(int(row), 0), index(int(row), columnCount() - 1));
    });
    connect(dataSet_, &DataSet::afterScroll, this, &DataSetModel::reportCurrentRow);
}

void DataSetModel::mapColumns() {
    sections_.clear();
    const QStringList& columns = dataSet_->columns();
    for (qsizetype column = 0; column < columns.size(); ++column)
        if (columnPosition(hidden_, columns[column]) < 0)
            sections_.push_back(column);
}

void DataSetModel::reportCurrentRow() {
    emit currentRowChanged(int(dataSet_->row()));
}

void DataSetModel::setHeaderCaption(const QString& column, const QString& caption) {
    captions_.insert(column.toLower(), caption);
    const auto shown =
        std::find(sections_.begin(), sections_.end(), columnPosition(dataSet_->columns(), column));
    const int section = int(shown - sections_.begin());
    if (shown != sections_.end())
        emit headerDataChanged(Qt::Horizontal, section, section);
}

void DataSetModel::setHiddenColumns(const QStringList& columns) {
    beginResetModel();
    hidden_ = columns;
    mapColumns();
    endResetModel();
}

void DataSetModel::setLookup(const QString& column, std::function<QString(const QVariant& key)> text) {
    lookups_.insert(column.toLower(), std::move(text));
}

QString DataSetModel::columnName(int section) const {
    if (section < 0 || size_t(section) >= sections_.size())
        return QString();
    return dataSet_->columns()[sections_[section]];
}

void DataSetModel::setCurrentRowFromIndex(const QModelIndex& index) {
    if (!holds(index) || index.row() == dataSet_->row())
        return;
    try {
        dataSet_->moveTo(index.row());
    } catch (...) {
        reportCurrentRow();
        throw;
    }
    if (dataSet_->row() != index.row())
        reportCurrentRow();
}

bool DataSetModel::holds(const QModelIndex& index) const {
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(dataSet_->recordCount());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sections_.size());
}

// The grid shows values as the windows read them: NULL as blank, dates in the program's form.
QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!holds(index) || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    const QVariant& value = dataSet_->valueAt(index.row(), sections_[index.column()]);
    if (role == Qt::EditRole)
        return value;
    const auto lookup = lookups_.constFind(columnName(index.column()).toLower());
    return lookup != lookups_.constEnd() ? QVariant((*lookup)(value)) : QVariant(Field(value).asString());
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        size_t(section) >= sections_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    const QString name = columnName(section);
    return captions_.value(name.toLower(), name);
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!holds(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

} // namespace quiral::db
