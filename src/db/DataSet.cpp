/*
 * Keeps a query's rows in memory, with a current row and bof/eof flags. open runs the query,
 * copies its result into rows_ and closes the query again. A state of Inactive, Browse, Edit or
 * Insert controls editing: edit and append keep a copy of the row in original_, post writes it
 * through SQL built by target_ on the query's connection, and cancel restores it. Scrolling goes
 * through mayScroll, which emits beforeScroll and posts any pending edit. Signals around resets,
 * inserts and removals let a view follow the rows.
 */
#include "DataSet.h"

#include "Connection.h"
#include "DbError.h"

#include <algorithm>

namespace quiral::db {

DataSet::DataSet(Connection& connection, QObject* parent) : QObject(parent), query_(connection) {}

void DataSet::setText(const QString& sql) {
    // The old statement's rows are dropped before the text changes; discard does nothing when the
    // dataset is inactive.
    discard();
    query_.setText(sql);
}

void DataSet::setUpdateTable(const QString& table, const QStringList& keyColumns) {
    target_.setTable(table, keyColumns);
}

void DataSet::setIdentityColumn(const QString& column) {
    target_.setIdentityColumn(column);
}

void DataSet::setUpdateColumns(const QStringList& columns) {
    target_.setUpdateColumns(columns);
}

void DataSet::setReadOnlyColumns(const QStringList& columns) {
    target_.setReadOnlyColumns(columns);
}

// The query stays open only while its result is copied, so the dataset holds the rows and the
// query is closed between loads.
ResultSet DataSet::runQuery() {
    query_.open();
    ResultSet result = query_.result();
    query_.close();
    return result;
}

void DataSet::open() {
    const ResultSet result = runQuery();
    // open emits no beforeScroll and posts nothing, so a pending edit is dropped.
    original_.clear();
    replaceRows(result);
    // Places the cursor on the first row with bof set; an empty result leaves no row and both
    // flags set.
    place(0, true, false);
    setState(State::Browse);
    scrolled();
}

bool DataSet::close() {
    // A closed dataset closes at once. An open one can be kept open by a beforeScroll slot that
    // refuses.
    if (!isActive())
        return true;
    bool refuse = false;
    emit beforeScroll(refuse);
    if (refuse)
        return false;
    discard();
    return true;
}

// Unlike close, asks no slot and cannot be refused.
void DataSet::discard() {
    if (!isActive())
        return;
    original_.clear();
    replaceRows(ResultSet());
    place(-1, true, true);
    setState(State::Inactive);
    emit dataChanged(QString());
}

void DataSet::refresh() {
    requireActive();
    if (!checkBrowseMode())
        return;
    const ResultSet result = runQuery();
    // Key positions and values come from the rows before the reload. If the current row's ID is 42
    // and the reloaded row with ID 42 sits at index 3, the cursor moves there. Without a key or a
    // match it keeps the old index, clamped by place.
    const std::vector<qsizetype> keys = keyPositions();
    Row key;
    if (row_ >= 0)
        for (qsizetype column : keys)
            key.push_back(rows_[row_][column]);
    const qsizetype previous = row_;
    replaceRows(result);
    place(key.empty() ? previous : rowWithKey(keys, key, previous), false, false);
    scrolled();
}

SqlType DataSet::columnType(const QString& column) const {
    return types_.value(requireColumn(column));
}

bool DataSet::first() {
    requireActive();
    if (!mayScroll())
        return false;
    // Sets bof, as the first row was asked for.
    scrollTo(0, true, false);
    return true;
}

bool DataSet::last() {
    requireActive();
    if (!mayScroll())
        return false;
    // On an empty dataset this asks for row -1, which place turns into no row with both flags set.
    scrollTo(recordCount() - 1, false, true);
    return true;
}

bool DataSet::next() {
    requireActive();
    if (!mayScroll())
        return false;
    // Past the last row, only eof_ is set: the row stays where it is and no signal is emitted.
    if (row_ + 1 < recordCount())
        scrollTo(row_ + 1, false, false);
    else
        eof_ = true;
    return true;
}

bool DataSet::prior() {
    requireActive();
    if (!mayScroll())
        return false;
    if (row_ > 0)
        scrollTo(row_ - 1, false, false);
    else
        bof_ = true;
    return true;
}

// A slot of beforeScroll may have reloaded fewer rows; the move then stops at the last one.
bool DataSet::moveTo(qsizetype row) {
    requireActive();
    // Out of range throws before any signal. Moving to the current row succeeds without asking
    // beforeScroll.
    if (row < 0 || row >= recordCount())
        throw DbError(QString("Row %1 out of range").arg(row));
    if (row == row_)
        return true;
    if (!mayScroll())
        return false;
    scrollTo(row, false, false);
    return true;
}

// Texts match without regard to case, also against numbers written as text.
static bool locateMatch(const QVariant& cell, const QVariant& wanted) {
    // An int 7 matches "7" and "abc" matches "ABC". When either value is invalid, or neither is
    // text, sameValue decides.
    const bool text = cell.typeId() == QMetaType::QString || wanted.typeId() == QMetaType::QString;
    if (!text || !cell.isValid() || !wanted.isValid())
        return sameValue(cell, wanted);
    return cell.toString().compare(wanted.toString(), Qt::CaseInsensitive) == 0;
}

qsizetype DataSet::findRow(qsizetype column, const QVariant& value) const {
    for (qsizetype row = 0; row < recordCount(); ++row)
        if (locateMatch(rows_[row][column], value))
            return row;
    return -1;
}

// The row is sought again after beforeScroll, whose slot may have reloaded the rows.
bool DataSet::locate(const QString& column, const QVariant& value) {
    const qsizetype position = requireColumn(column);
    const qsizetype found = findRow(position, value);
    // A value already on the current row counts as found without any signal.
    if (found < 0 || found == row_)
        return found >= 0;
    if (!mayScroll())
        return false;
    const qsizetype again = findRow(position, value);
    if (again < 0)
        return false;
    scrollTo(again, false, false);
    return true;
}

QVariant DataSet::value(const QString& column) const {
    const qsizetype position = requireColumn(column);
    // With no current row every column reads as an invalid QVariant.
    return row_ < 0 ? QVariant() : rows_[row_][position];
}

void DataSet::edit() {
    requireRow();
    // Calling edit in Edit or Insert does nothing, so the copy taken when editing began is kept.
    if (state_ != State::Browse)
        return;
    emit beforeEdit();
    // The copy is what isModified compares against and what writeUpdate builds its SQL from.
    original_ = rows_[row_];
    setState(State::Edit);
    emit afterEdit();
}

void DataSet::append() {
    requireActive();
    if (!checkBrowseMode())
        return;
    emit beforeInsert();
    // cancelAppend returns to this row.
    rowBeforeAppend_ = row_;
    // The new row and original_ both hold invalid values, so isModified stays false until a value
    // is set.
    original_ = Row(columns_.size());
    insertRow(recordCount(), original_);
    place(recordCount() - 1, false, true);
    setState(State::Insert);
    emit afterInsert();
    scrolled();
}

bool DataSet::isModified() const {
    if (state_ != State::Edit && state_ != State::Insert)
        return false;
    const Row& now = rows_[row_];
    for (size_t column = 0; column < now.size(); ++column)
        if (!sameValue(original_[column], now[column]))
            return true;
    return false;
}

void DataSet::setValue(const QString& column, const QVariant& value) {
    requireEditing();
    // storeValue skips an equal value, so setting the same value emits nothing.
    storeValue(requireColumn(column), value);
}

bool DataSet::post() {
    requireEditing();
    bool refuse = false;
    emit beforePost(refuse);
    if (refuse)
        return false;
    // If the write throws, state and original_ stay as they were, so the operator can still cancel
    // or try again.
    if (state_ == State::Insert)
        writeInsert();
    else
        writeUpdate();
    original_.clear();
    setState(State::Browse);
    emit afterPost();
    return true;
}

void DataSet::cancel() {
    if (state_ != State::Edit && state_ != State::Insert)
        return;
    emit beforeCancel();
    if (state_ == State::Insert)
        cancelAppend();
    else
        cancelEdit();
}

bool DataSet::remove() {
    requireRow();
    // An unposted row is only dropped: no SQL runs and no beforeDelete is emitted.
    if (state_ == State::Insert) {
        cancel();
        return true;
    }
    bool refuse = false;
    emit beforeDelete(refuse);
    if (refuse)
        return false;
    // In Edit the delete is built from the values as read, so a key the operator changed still
    // finds the stored row.
    const SqlCommand command = target_.remove(columns_, state_ == State::Edit ? original_ : rows_[row_]);
    query_.connection().run(command.sql, command.params);
    original_.clear();
    removeRow(row_);
    // The next row takes the deleted index. Deleting the last row moves to the new last one, and
    // deleting the only row leaves none.
    place(row_, false, false);
    setState(State::Browse);
    emit afterDelete();
    scrolled();
    return true;
}

void DataSet::requireActive() const {
    if (!isActive())
        throw DbError("Dataset is not open");
}

void DataSet::requireRow() const {
    requireActive();
    if (row_ < 0)
        throw DbError("Dataset is empty");
}

void DataSet::requireEditing() const {
    if (state_ != State::Edit && state_ != State::Insert)
        throw DbError("Dataset not in edit or insert mode");
}

qsizetype DataSet::requireColumn(const QString& column) const {
    requireActive();
    const qsizetype position = columnPosition(columns_, column);
    if (position < 0)
        throw DbError(QString("Field '%1' not found").arg(column));
    return position;
}

// A pending edit is written before the current row moves; false when the post was refused.
bool DataSet::checkBrowseMode() {
    if (state_ == State::Edit || state_ == State::Insert)
        return post();
    return true;
}

// The operator's move: beforeScroll may refuse it, then what its slot left pending is posted.
// The slot may also have closed the rows, which ends the move.
bool DataSet::mayScroll() {
    bool refuse = false;
    emit beforeScroll(refuse);
    // Refusal is checked first, then whether the slot closed the dataset, then the pending post.
    return !refuse && isActive() && checkBrowseMode();
}

void DataSet::setState(State state) {
    if (state_ == state)
        return;
    state_ = state;
    emit stateChanged(state);
}

// Keeps the row inside the rows; with no rows there is no current row and both ends are reached.
void DataSet::place(qsizetype row, bool bof, bool eof) {
    // With 5 rows, place(7) gives row 4 and place(-3) gives row 0.
    row_ = isEmpty() ? -1 : std::clamp(row, qsizetype(0), recordCount() - 1);
    bof_ = bof || isEmpty();
    eof_ = eof || isEmpty();
}

void DataSet::scrollTo(qsizetype row, bool bof, bool eof) {
    const qsizetype previous = row_;
    place(row, bof, eof);
    if (row_ != previous)
        scrolled();
}

void DataSet::scrolled() {
    emit dataChanged(QString());
    emit afterScroll();
}

void DataSet::storeValue(qsizetype column, const QVariant& value) {
    if (sameValue(rows_[row_][column], value))
        return;
    rows_[row_][column] = value;
    emit rowChanged(row_);
    emit dataChanged(columns_[column]);
}

void DataSet::replaceRows(const ResultSet& result) {
    emit rowsAboutToBeReset();
    columns_ = result.columns;
    types_ = result.types;
    rows_.clear();
    for (qsizetype row = 0; row < result.rowCount(); ++row) {
        // Cells are stored row by row: with 3 columns, row 2 starts at cell 6.
        const auto begin = result.cells.begin() + row * result.columnCount();
        rows_.emplace_back(begin, begin + result.columnCount());
    }
    // No row is current until the caller calls place.
    row_ = -1;
    emit rowsReset();
}

// Where the key columns sit in the rows; empty when the key is unknown to this result.
std::vector<qsizetype> DataSet::keyPositions() const {
    std::vector<qsizetype> positions;
    for (const QString& column : target_.keyColumns()) {
        const qsizetype position = columnPosition(columns_, column);
        // A single missing key column gives an empty key, and refresh then keeps the cursor by
        // index.
        if (position < 0)
            return {};
        positions.push_back(position);
    }
    return positions;
}

qsizetype DataSet::rowWithKey(const std::vector<qsizetype>& keys, const Row& key, qsizetype fallback) const {
    for (qsizetype row = 0; row < recordCount(); ++row) {
        bool same = true;
        for (size_t i = 0; i < keys.size(); ++i)
            same = same && sameValue(rows_[row][keys[i]], key[i]);
        if (same)
            return row;
    }
    return fallback;
}

void DataSet::insertRow(qsizetype row, Row values) {
    emit rowAboutToBeInserted(row);
    rows_.insert(rows_.begin() + row, std::move(values));
    emit rowInserted(row);
}

void DataSet::removeRow(qsizetype row) {
    emit rowAboutToBeRemoved(row);
    rows_.erase(rows_.begin() + row);
    emit rowRemoved(row);
}

void DataSet::cancelEdit() {
    // Puts back the copy taken by edit, undoing every setValue since.
    rows_[row_] = original_;
    original_.clear();
    emit rowChanged(row_);
    setState(State::Browse);
    emit dataChanged(QString());
    emit afterCancel();
}

void DataSet::cancelAppend() {
    removeRow(row_);
    // Clamped by place: if the rows were empty before the append, no row is left.
    place(rowBeforeAppend_, false, false);
    setState(State::Browse);
    emit afterCancel();
    scrolled();
}

// The database gives the identity, read in the insert's own batch; it goes back into the row so
// the key is known.
void DataSet::writeInsert() {
    const SqlCommand command = target_.insert(columns_, rows_[row_]);
    const ResultSet key = query_.connection().run(command.sql, command.params);
    if (target_.identityColumn().isEmpty())
        return;
    // Reads the first cell of the batch's last result. No rows or a null value store an invalid
    // QVariant in the identity column.
    const Field identity(key.rowCount() > 0 ? key.value(0, 0) : QVariant());
    storeValue(columnPosition(columns_, target_.identityColumn()),
               identity.isNull() ? QVariant() : QVariant(identity.asInteger()));
}

// No row changed means another session deleted it (or changed its key) since it was read.
void DataSet::writeUpdate() {
    const SqlCommand command = target_.update(columns_, original_, rows_[row_]);
    // An empty command means target_ found nothing to write, so no statement runs and no row count
    // is checked.
    if (command.sql.isEmpty())
        return;
    Connection& connection = query_.connection();
    connection.run(command.sql, command.params);
    // The throw happens before post leaves Edit, so the edited values stay in the row.
    if (connection.rowsAffected() == 0)
        throw DbError(
            QString("Row not found in table '%1'; another user may have deleted it").arg(target_.table()));
}

} // namespace quiral::db
