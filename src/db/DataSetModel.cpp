#include "DataSetModel.h"

#include "DataSet.h"
#include "DbError.h"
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

// -1 when the column is hidden or not in the result.
int DataSetModel::sectionOf(const QString& column) const {
    const auto shown =
        std::find(sections_.begin(), sections_.end(), columnPosition(dataSet_->columns(), column));
    return shown == sections_.end() ? -1 : int(shown - sections_.begin());
}

void DataSetModel::columnChanged(const QString& column) {
    const int section = sectionOf(column);
    if (section >= 0 && rowCount() > 0)
        emit dataChanged(index(0, section), index(rowCount() - 1, section));
}

void DataSetModel::everythingChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataSetModel::setHeaderCaption(const QString& column, const QString& caption) {
    captions_.insert(column.toLower(), caption);
    const int section = sectionOf(column);
    if (section >= 0)
        emit headerDataChanged(Qt::Horizontal, section, section);
}

void DataSetModel::setHiddenColumns(const QStringList& columns) {
    beginResetModel();
    hidden_ = columns;
    mapColumns();
    endResetModel();
}

QString DataSetModel::columnName(int section) const {
    if (section < 0 || size_t(section) >= sections_.size())
        return QString();
    return dataSet_->columns()[sections_[section]];
}

void DataSetModel::setEditable(bool editable) {
    editable_ = editable;
    everythingChanged();
}

void DataSetModel::setCellStyle(CellStyle style) {
    style_ = std::move(style);
    everythingChanged();
}

void DataSetModel::setLookup(const QString& column, std::function<QString(const QVariant& key)> text) {
    lookups_.insert(column.toLower(), std::move(text));
    columnChanged(column);
}

void DataSetModel::setDisplayFormat(const QString& column, DisplayText format) {
    formats_.insert(column.toLower(), std::move(format));
    columnChanged(column);
}

// A slot: what goes wrong is told through failed(), and the view is sent back to the current row.
bool DataSetModel::guarded(const std::function<bool()>& work) {
    try {
        if (work())
            return true;
    } catch (const DbError& error) {
        emit failed(error.message());
    } catch (const std::exception& error) {
        emit failed(QString::fromLocal8Bit(error.what()));
    }
    reportCurrentRow();
    return false;
}

void DataSetModel::setCurrentRowFromIndex(const QModelIndex& index) {
    if (!holds(index) || index.row() == dataSet_->row())
        return;
    guarded([&] { return dataSet_->moveTo(index.row()) && dataSet_->row() == index.row(); });
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    return guarded([&] { return writeCell(index.row(), columnName(index.column()), value); });
}

// The slot of beforeScroll may reload the rows, so the row is checked again after the move.
bool DataSetModel::writeCell(int row, const QString& column, const QVariant& value) {
    if (!dataSet_->moveTo(row) || dataSet_->row() != row)
        return false;
    if (dataSet_->state() == DataSet::State::Browse)
        dataSet_->edit();
    dataSet_->setValue(column, value);
    return true;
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

// The grid shows values as the windows read them: NULL as blank, dates in the program's form,
// unless the column has a lookup or a format of its own.
void DataSetModel::setRowText(const QString& column, std::function<QString(qsizetype row)> text) {
    rowTexts_.insert(column.toLower(), std::move(text));
}

QString DataSetModel::displayText(const QVariant& value, const QString& column) const {
    const Field field(value);
    if (field.isNull())
        return QString();
    if (const auto lookup = lookups_.constFind(column.toLower()); lookup != lookups_.constEnd())
        return lookup.value()(value);
    if (const auto format = formats_.constFind(column.toLower()); format != formats_.constEnd())
        return format.value()(value);
    return field.asString();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!holds(index))
        return QVariant();
    const QVariant& value = dataSet_->valueAt(index.row(), sections_[index.column()]);
    switch (role) {
    case Qt::DisplayRole:
        if (const auto texto = rowTexts_.constFind(columnName(index.column()).toLower()); texto != rowTexts_.constEnd())
            return texto.value()(index.row());
        return displayText(value, columnName(index.column()));
    case Qt::EditRole:
        return value;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return style_ ? style_(role, index.row(), columnName(index.column())) : QVariant();
    default:
        return QVariant();
    }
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
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return editable_ ? flags | Qt::ItemIsEditable : flags;
}

} // namespace quiral::db
