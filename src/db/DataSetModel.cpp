/*
 * Presents a DataSet's rows to Qt views as a flat table, one section for each result column that
 * is not hidden. The data set's row signals are relayed to the begin/end pairs that views rely on.
 * Captions, lookups, formats and row texts are kept in hashes keyed by the lower-cased column name
 * and copied into the sections whenever they are rebuilt or a setting changes. Moves and edits
 * coming from the view run through guarded, which turns a refusal or an exception into failed()
 * and currentRowChanged, so the view returns to the data set's row.
 */
#include "DataSetModel.h"

#include "DataSet.h"
#include "DbError.h"
#include "UpdateTarget.h"

#include <algorithm>

namespace quiral::db {

DataSetModel::DataSetModel(DataSet& dataSet, QObject* parent)
    : QAbstractTableModel(parent), dataSet_(&dataSet) {
    // Sections are built before connecting, so a data set that is already open is shown at once.
    mapColumns();
    connectDataSet();
}

void DataSetModel::connectDataSet() {
    connect(dataSet_, &DataSet::rowsAboutToBeReset, this, [this] { beginResetModel(); });
    connect(dataSet_, &DataSet::rowsReset, this, [this] {
        // A reset may bring a different query with other columns, so the sections are rebuilt
        // before endResetModel lets views read again.
        mapColumns();
        endResetModel();
    });
    // The data set inserts and removes one row at a time, so each pair covers a single row. Qt
    // counts rows in int.
    connect(dataSet_, &DataSet::rowAboutToBeInserted, this,
            [this](qsizetype row) { beginInsertRows({}, int(row), int(row)); });
    connect(dataSet_, &DataSet::rowInserted, this, [this] { endInsertRows(); });
    connect(dataSet_, &DataSet::rowAboutToBeRemoved, this,
            [this](qsizetype row) { beginRemoveRows({}, int(row), int(row)); });
    connect(dataSet_, &DataSet::rowRemoved, this, [this] { endRemoveRows(); });
    connect(dataSet_, &DataSet::rowChanged, this, [this](qsizetype row) {
        // With no visible sections, columnCount() - 1 would be -1 and give an invalid index.
        if (!sections_.empty())
            emit dataChanged(index(int(row), 0), index(int(row), columnCount() - 1));
    });
    connect(dataSet_, &DataSet::afterScroll, this, &DataSetModel::reportCurrentRow);
}

// Sections follow result order and skip hidden columns. With columns (id, name, note) and "id"
// hidden, section 0 shows column 1 and section 1 shows column 2.
void DataSetModel::mapColumns() {
    sections_.clear();
    const QStringList& columns = dataSet_->columns();
    for (qsizetype column = 0; column < columns.size(); ++column)
        if (columnPosition(hidden_, columns[column]) < 0) {
            // column is the position in the data set's row, which data() passes to valueAt.
            Section& section = sections_.emplace_back(Section{column, columns[column], {}, {}, {}});
            resolve(section);
        }
}

// The caption falls back to the column's own name. A lookup wins over a format, and an empty
// function means the default text.
void DataSetModel::resolve(Section& section) const {
    const QString key = section.name.toLower();
    section.caption = captions_.value(key, section.name);
    section.text = lookups_.value(key, formats_.value(key));
    section.rowText = rowTexts_.value(key);
}

// The match is by data-set position, and the result is the section's index. These differ once
// columns are hidden. A column missing from the result matches no section and gives -1.
int DataSetModel::resolveColumn(const QString& column) {
    const qsizetype position = columnPosition(dataSet_->columns(), column);
    const auto shown = std::find_if(sections_.begin(), sections_.end(), [position](const Section& section) {
        return section.column == position;
    });
    if (shown == sections_.end())
        return -1;
    resolve(*shown);
    return int(shown - sections_.begin());
}

void DataSetModel::reportCurrentRow() {
    emit currentRowChanged(int(dataSet_->row()));
}

// -1 means the column is not shown. The row check avoids an index range with no rows.
void DataSetModel::columnChanged(int section) {
    if (section >= 0 && rowCount() > 0)
        emit dataChanged(index(0, section), index(rowCount() - 1, section));
}

void DataSetModel::everythingChanged() {
    if (rowCount() > 0 && columnCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
}

void DataSetModel::setHeaderCaption(const QString& column, const QString& caption) {
    // The caption is kept even when the column is not shown yet; mapColumns applies it on the next
    // load.
    captions_.insert(column.toLower(), caption);
    const int section = resolveColumn(column);
    if (section >= 0)
        emit headerDataChanged(Qt::Horizontal, section, section);
}

void DataSetModel::setHiddenColumns(const QStringList& columns) {
    // Hiding columns shifts every section after them, so views must reset rather than repaint.
    beginResetModel();
    hidden_ = columns;
    mapColumns();
    endResetModel();
}

QString DataSetModel::columnName(int section) const {
    if (section < 0 || size_t(section) >= sections_.size())
        return QString();
    return sections_[section].name;
}

void DataSetModel::setEditable(bool editable) {
    // The editable flag changes the flags of every cell, so views are told to ask again.
    editable_ = editable;
    everythingChanged();
}

void DataSetModel::setCellStyle(CellStyle style) {
    style_ = std::move(style);
    everythingChanged();
}

void DataSetModel::setLookup(const QString& column, std::function<QString(const QVariant& key)> text) {
    lookups_.insert(column.toLower(), std::move(text));
    columnChanged(resolveColumn(column));
}

void DataSetModel::setDisplayFormat(const QString& column, DisplayText format) {
    formats_.insert(column.toLower(), std::move(format));
    columnChanged(resolveColumn(column));
}

// A slot: what goes wrong is told through failed(), and the view is sent back to the current row.
bool DataSetModel::guarded(const std::function<bool()>& work) {
    // work returns false when a move was refused. Both a refusal and an exception end in
    // reportCurrentRow, so the view goes back to the data set's row.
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
    // Foreign indexes and the current row are ignored, so no beforeScroll is asked for a move that
    // is not one.
    if (!holds(index) || index.row() == dataSet_->row())
        return;
    // moveTo may succeed while a beforeScroll slot reloads the rows, so the row is compared after
    // the move.
    guarded([&] { return dataSet_->moveTo(index.row()) && dataSet_->row() == index.row(); });
}

bool DataSetModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable))
        return false;
    // setValue goes by column name, so the section is turned back into one.
    return guarded([&] { return writeCell(index.row(), columnName(index.column()), value); });
}

// The slot of beforeScroll may reload the rows, so the row is checked again after the move.
bool DataSetModel::writeCell(int row, const QString& column, const QVariant& value) {
    if (!dataSet_->moveTo(row) || dataSet_->row() != row)
        return false;
    // A row already in Edit or Insert keeps its pending edit: moving to the current row does not
    // post it.
    if (dataSet_->state() == DataSet::State::Browse)
        dataSet_->edit();
    dataSet_->setValue(column, value);
    return true;
}

bool DataSetModel::holds(const QModelIndex& index) const {
    // A view may still hold indexes from before a row was removed, so rows are checked against the
    // current count.
    return index.isValid() && index.model() == this && index.row() < rowCount() &&
           index.column() < columnCount();
}

int DataSetModel::rowCount(const QModelIndex& parent) const {
    // A flat table: a valid parent has no children.
    return parent.isValid() ? 0 : int(dataSet_->recordCount());
}

int DataSetModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(sections_.size());
}

// The grid shows values as the windows read them: NULL as blank, dates in the program's form,
// unless the column has a lookup or a format of its own.
void DataSetModel::setRowText(const QString& column, std::function<QString(qsizetype row)> text) {
    rowTexts_.insert(column.toLower(), std::move(text));
    // Copies the function into the section when the column is shown.
    resolveColumn(column);
}

QString DataSetModel::displayText(const QVariant& value, const Section& section) {
    const Field field(value);
    // NULL shows blank even when the column has a lookup or a format.
    if (field.isNull())
        return QString();
    return section.text ? section.text(value) : field.asString();
}

QVariant DataSetModel::data(const QModelIndex& index, int role) const {
    if (!holds(index))
        return QVariant();
    const Section& section = sections_[index.column()];
    const QVariant& value = dataSet_->valueAt(index.row(), section.column);
    switch (role) {
    case Qt::DisplayRole:
        // A row text takes precedence over the lookup and the format.
        return section.rowText ? section.rowText(index.row()) : displayText(value, section);
    case Qt::EditRole:
        // Editors get the raw value, so a lookup column edits its key rather than the shown text.
        return value;
    case Qt::BackgroundRole:
    case Qt::ForegroundRole:
    case Qt::FontRole:
        return style_ ? style_(role, index.row(), section.name) : QVariant();
    default:
        return QVariant();
    }
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 ||
        size_t(section) >= sections_.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    return sections_[section].caption;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex& index) const {
    if (!holds(index))
        return Qt::NoItemFlags;
    const Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
    return editable_ ? flags | Qt::ItemIsEditable : flags;
}

} // namespace quiral::db
