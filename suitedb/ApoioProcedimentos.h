#pragma once

#include "db/ResultSet.h"

#include <optional>

namespace quiral::db::tsql {
class Engine;
}

namespace quiral::suitedb {

// The first column of the first row, NULL when the statement returns no row.
QVariant valorDe(db::tsql::Engine& engine, const QString& sql, const db::Params& parametros);

// An optional number as a bound value: NULL when absent.
QVariant comoValor(const std::optional<qint64>& valor);

} // namespace quiral::suitedb
