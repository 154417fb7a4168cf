#pragma once

#include <QString>

struct sqlite3;

namespace quiral::db::tsql {

struct Session;

// Registers tsql_identity(table), the next key of the table's identity column, and
// tsql_ident_current(table), the last one given. The keys given are kept in a table of their own
// (temp for temporary tables), so that they are never given twice, across sessions too.
void installIdentity(sqlite3* db, Session& session);

// A table created again starts from its seed.
void resetIdentity(sqlite3* db, const QString& table);

} // namespace quiral::db::tsql
