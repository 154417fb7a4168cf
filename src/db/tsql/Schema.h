#pragma once

#include "db/SqlType.h"

#include <QString>
#include <vector>

namespace quiral::db::tsql {

// A column as its table declares it.
struct ColumnInfo {
    QString name;
    SqlType type;
    bool identity = false;
    qint64 seed = 1;
    qint64 increment = 1;
};

// The declared columns of the tables a statement names.
class Schema {
public:
    virtual ~Schema() = default;
    // The table's columns in order; null when there is no such table. Names match without regard
    // to case; table variables are named with their "@".
    virtual const std::vector<ColumnInfo>* columns(const QString& table) const = 0;
};

const ColumnInfo* findColumn(const std::vector<ColumnInfo>& columns, QStringView name);

} // namespace quiral::db::tsql
