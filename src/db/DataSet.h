#pragma once

#include "Query.h"
#include "UpdateTarget.h"

#include <QObject>

namespace quiral::db {

// The rows of a query held in memory with a current row, edited in place and written back to one
// table. Registration windows bind their grids and edit boxes to it through its signals.
//
// Hooks are signals, delivered at once in the order they are listed below. A refusing hook sets
// its "refuse" flag (a slot that throws leaves Qt in an undefined state). Before the operator moves
// the current row (first, last, next, prior, moveTo, locate, close) beforeScroll may refuse the
// move; when it lets it happen with an edit still pending, the edit is posted first, as the
// windows expect when the operator clicks another grid line.
class DataSet : public QObject {
    Q_OBJECT
public:
    enum class State { Inactive, Browse, Edit, Insert };
    Q_ENUM(State)

    explicit DataSet(Connection& connection, QObject* parent = nullptr);

    // Closes the data set without asking beforeScroll; parameters keep the values of equal names.
    void setText(const QString& sql);
    const QString& text() const { return query_.text(); }
    void setParam(const QString& name, const QVariant& value) { query_.setParam(name, value); }
    QVariant param(const QString& name) const { return query_.param(name); }

    void setUpdateTable(const QString& table, const QStringList& keyColumns);
    void setIdentityColumn(const QString& column);
    // The result columns that belong to the update table; empty means all but the read-only ones.
    void setUpdateColumns(const QStringList& columns);
    // Columns never written (lookups, computed values); they can still be set in the row.
    void setReadOnlyColumns(const QStringList& columns);

    // A failed open or refresh leaves the rows that were there.
    void open();
    // Discards pending changes without the cancel hooks; false when beforeScroll refused.
    bool close();
    // Runs the query again and stays on the row with the same key, else on the same position.
    void refresh();
    bool isActive() const { return state_ != State::Inactive; }
    State state() const { return state_; }

    const QStringList& columns() const { return columns_; }
    // The type the database gave the column; Unknown where it did not tell.
    SqlType columnType(const QString& column) const;
    // The types of all columns, in their order; also while the rows are being replaced.
    const QList<SqlType>& columnTypes() const { return types_; }
    qsizetype recordCount() const { return qsizetype(rows_.size()); }
    bool isEmpty() const { return rows_.empty(); }
    // The current row's position; -1 when there is none.
    qsizetype row() const { return row_; }
    // Set when a move ran past the last (first) row, and both when there are no rows.
    bool eof() const { return eof_; }
    bool bof() const { return bof_; }
    // False when the move was refused (by beforeScroll, or by beforePost for the pending edit).
    // Past either end they stay where they are and set eof or bof.
    bool first();
    bool last();
    bool next();
    bool prior();
    // Moving to the current row is no move: nothing is asked and a pending edit goes on.
    bool moveTo(qsizetype row);
    // Moves to the first row whose value equals the given one, texts compared without regard to
    // case; false when there is none or the move was refused. Asks beforeScroll only when it would move.
    bool locate(const QString& column, const QVariant& value);

    QVariant value(const QString& column) const;
    Field field(const QString& column) const { return Field(value(column), columnType(column)); }
    const QVariant& valueAt(qsizetype row, qsizetype column) const { return rows_[row][column]; }

    void edit();
    // Adds an empty row at the end and makes it current; afterInsert is where defaults go.
    void append();
    // While editing: a value differs from what the row had when editing began (for an appended
    // row, a value is not NULL).
    bool isModified() const;
    void setValue(const QString& column, const QVariant& value);
    // False when beforePost refused; database errors propagate and leave the row being edited.
    bool post();
    void cancel();
    // Deletes the current row from the table, then from the rows; false when beforeDelete refused.
    bool remove();

signals:
    void beforeInsert();
    void afterInsert();
    void beforeEdit();
    void afterEdit();
    void beforePost(bool& refuse);
    void afterPost();
    void beforeCancel();
    void afterCancel();
    void beforeDelete(bool& refuse);
    void afterDelete();
    // The operator is about to move the current row or to close the rows; the slot may post or
    // cancel the pending edit, or reload the rows, before the move goes on.
    void beforeScroll(bool& refuse);
    // The current row changed, also on open, refresh, append, and after a delete or a cancelled append.
    void afterScroll();

    void stateChanged(quiral::db::DataSet::State state);
    // A value of the current row changed; an empty column means all of them may have.
    void dataChanged(const QString& column);

    // For item models: each change of the rows comes between its pair of signals.
    void rowsAboutToBeReset();
    void rowsReset();
    void rowAboutToBeInserted(qsizetype row);
    void rowInserted(qsizetype row);
    void rowAboutToBeRemoved(qsizetype row);
    void rowRemoved(qsizetype row);
    void rowChanged(qsizetype row);

private:
    ResultSet runQuery();
    void requireActive() const;
    void requireRow() const;
    void requireEditing() const;
    qsizetype requireColumn(const QString& column) const;
    bool checkBrowseMode();
    bool mayScroll();
    qsizetype findRow(qsizetype column, const QVariant& value) const;
    void discard();
    void setState(State state);
    void place(qsizetype row, bool bof, bool eof);
    void scrollTo(qsizetype row, bool bof, bool eof);
    void scrolled();
    void storeValue(qsizetype column, const QVariant& value);
    void replaceRows(const ResultSet& result);
    std::vector<qsizetype> keyPositions() const;
    qsizetype rowWithKey(const std::vector<qsizetype>& keys, const Row& key, qsizetype fallback) const;
    void insertRow(qsizetype row, Row values);
    void removeRow(qsizetype row);
    void cancelEdit();
    void cancelAppend();
    void writeInsert();
    void writeUpdate();

    Query query_;
    UpdateTarget target_;
    QStringList columns_;
    QList<SqlType> types_;
    std::vector<Row> rows_;
    qsizetype row_ = -1;
    bool bof_ = true;
    bool eof_ = true;
    State state_ = State::Inactive;
    // The current row as it was before edit() (all NULL for an appended row), to cancel, to find it
    // in the table and to tell whether it changed.
    Row original_;
    qsizetype rowBeforeAppend_ = -1;
};

} // namespace quiral::db
