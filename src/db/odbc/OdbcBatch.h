#pragma once

#include "OdbcHandle.h"
#include "db/ResultSet.h"

#include <optional>
#include <vector>

namespace quiral::db {

// What a batch left: its last result set with columns (none when it had none) and the row count of
// the last statement that reported one.
struct BatchOutcome {
    ResultSet last;
    std::optional<qint64> rowsAffected;
};

// Runs a batch whose "?" markers take the values in order, on a statement of its own, walking every
// result it produces, and gives it up after timeout seconds (0: never). Throws DbError with the
// driver's text.
BatchOutcome runBatch(const OdbcHandle& connection, const QString& sql, const std::vector<QVariant>& values,
                      int timeout);

} // namespace quiral::db
