#pragma once

#include <QString>

namespace quiral {

namespace db {
class Query;
}

// The mask shown where a secret value would be.
inline const QString mascaraSegredo = "***";

// The text (a statement or a database error) as the routines may trace, log, copy or show it:
// every value of the query's secret parameters masked, in any case, and also with its quotes
// doubled, as a literal would hold it.
QString semSegredos(const db::Query& query, const QString& texto);

} // namespace quiral
