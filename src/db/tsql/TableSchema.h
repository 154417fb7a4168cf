#pragma once

#include "Schema.h"

#include <QHash>

struct sqlite3;

namespace quiral::db::tsql {

// The declared columns of the connection's tables, read from SQLite's own record of each table's
// definition (which keeps the declared type as written) and kept until the schema changes.
class TableSchema : public Schema {
public:
    explicit TableSchema(sqlite3* db) : db_(db) {}

    const std::vector<ColumnInfo>* columns(const QString& table) const override;
    void clear() { tables_.clear(); }
    void forget(const QString& table) { tables_.remove(table.toLower()); }

private:
    sqlite3* db_;
    mutable QHash<QString, std::vector<ColumnInfo>> tables_; // lower-cased names; empty: no such table
};

} // namespace quiral::db::tsql
