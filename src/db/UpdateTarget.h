#pragma once

#include "ResultSet.h"

#include <QStringList>
#include <QVariant>
#include <vector>

namespace quiral::db {

// One row of a data set, its values in the order of the result's columns.
using Row = std::vector<QVariant>;

// A statement with its bound values; an empty text means there is nothing to run.
struct SqlCommand {
    QString sql;
    Params params;
};

// The table a data set writes its rows to, and the statements that write them. Values always
// travel as parameters; names must be plain identifiers, since they go into the text.
class UpdateTarget {
public:
    void setTable(const QString& table, const QStringList& keyColumns);
    void setIdentityColumn(const QString& column);
    // Empty means every result column that is not read-only.
    void setUpdateColumns(const QStringList& columns);
    void setReadOnlyColumns(const QStringList& columns);

    const QString& table() const { return table_; }
    const QStringList& keyColumns() const { return keyColumns_; }
    const QString& identityColumn() const { return identityColumn_; }

    // NULL columns are left out, so the table's defaults apply. With an identity column the batch
    // then answers the key it gave: SCOPE_IDENTITY() in the insert's own scope, which an insert
    // made by a trigger does not change (as it changes @@IDENTITY).
    SqlCommand insert(const QStringList& columns, const Row& row) const;
    // Only the columns whose values differ from before; the key is matched on its old values.
    SqlCommand update(const QStringList& columns, const Row& before, const Row& after) const;
    SqlCommand remove(const QStringList& columns, const Row& row) const;

private:
    void requireTable() const;
    std::vector<qsizetype> writtenColumns(const QStringList& columns) const;
    QString whereKey(const QStringList& columns, const Row& row, Params& params) const;

    QString table_;
    QStringList keyColumns_;
    QString identityColumn_;
    QStringList updateColumns_;
    QStringList readOnlyColumns_;
};

// Position of a column by name without regard to case; -1 when absent.
qsizetype columnPosition(const QStringList& columns, const QString& name);
// Throws DbError unless the name is letters, digits and underscores, not starting with a digit.
void checkIdentifier(const QString& name);
// NULL equals only NULL; numbers compare by value whatever their type, Decimal included.
bool sameValue(const QVariant& a, const QVariant& b);

} // namespace quiral::db
