#pragma once

#include "db/ResultSet.h"

#include <QStringList>

class QTextStream;

namespace quiral::db {
class SqliteConnection;
}

namespace quiral::sqltool {

// One header line of column names and one line per row, tab-separated, NULL as "NULL".
QString formatResult(const db::ResultSet& result);

// Runs every batch, printing each result set (an empty line between them). The first failing
// batch prints the engine's message on err and ends the run with 1; otherwise 0.
int runScript(db::SqliteConnection& connection, const QString& script, QTextStream& out, QTextStream& err);

} // namespace quiral::sqltool
