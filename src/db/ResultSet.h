#pragma once

#include "SqlType.h"

#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace quiral::db {

// Named parameter values, names without the leading ":" and matched without regard to case.
// A QVariant without a value is NULL.
using Params = std::vector<std::pair<QString, QVariant>>;

// The rows of one result set, kept flat: row r, column c is cells[r * columns.size() + c].
// NULL is a QVariant without a value; text, integers, doubles, date-times and bytes keep their type.
struct ResultSet {
    QStringList columns;
    std::vector<QVariant> cells;
    // The T-SQL type of each column, where the database tells it (Unknown otherwise); may be empty.
    QList<SqlType> types;

    qsizetype columnCount() const { return columns.size(); }
    qsizetype rowCount() const { return columns.isEmpty() ? 0 : qsizetype(cells.size()) / columns.size(); }
    const QVariant& value(qsizetype row, qsizetype column) const { return cells[row * columns.size() + column]; }
    // Column position by name without regard to case; the first match wins; -1 when absent.
    qsizetype columnIndex(const QString& name) const;
    // Unknown for a column whose type the database did not tell.
    SqlType typeOf(qsizetype column) const { return types.value(column); }
};

} // namespace quiral::db
