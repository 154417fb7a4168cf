#pragma once

#include <QString>

namespace quiral {

namespace db {
class Query;
}

// The mask shown where a secret value would be.
inline const QString mascaraSegredo = "***";

// The text (a statement or a database error) as the routines may trace, log, copy or show it.
// The trace shows a parameter by its name, so a secret value can only stand in such a text as a
// quoted value: a literal the caller wrote (quotes doubled) or a value the database quotes in
// its message (SQL Server does on truncation and conversion, quotes as they are). There, in any
// case, it becomes '***'; the same letters elsewhere stay as they are.
QString semSegredos(const db::Query& query, const QString& texto);

} // namespace quiral
