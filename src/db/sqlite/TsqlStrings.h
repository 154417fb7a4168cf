#pragma once

struct sqlite3;

namespace quiral::db {

// Registers SUBSTRING, STUFF and DATALENGTH with T-SQL's rules on a connection.
void installStringFunctions(sqlite3* db);

} // namespace quiral::db
