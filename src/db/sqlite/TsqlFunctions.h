#pragma once

#include "db/sqlite/TsqlDates.h"

#include <QDateTime>
#include <functional>

struct sqlite3;

namespace quiral::db {

// Registers the T-SQL collation and functions on a connection. The clock is read by tsql_getdate();
// it must outlive the connection. spid is what @@SPID returns.
void installTsqlFunctions(sqlite3* db, const std::function<QDateTime()>* clock, qint64 spid);

// What GETDATE() answers on that clock: its reading, or the system's when it gives none, to the
// server's precision.
Moment serverNow(const std::function<QDateTime()>* clock);

} // namespace quiral::db
