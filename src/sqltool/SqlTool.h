#pragma once

#include "CommandLine.h"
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
// batch prints the engine's message with its place in the script on err, as
// "... (batch 2, line 14, column 1)" ("batch" only when there are several), and ends the run
// with 1; otherwise 0.
int runScript(db::SqliteConnection& connection, const QString& script, QTextStream& out, QTextStream& err);

// Runs the script file (or standard input) on the database file, as runScript. A database file
// that does not exist is refused unless a new one is asked for, which refuses one that exists;
// both answer 1 with a message naming the file.
int runScriptFile(const ScriptRun& run, QTextStream& out, QTextStream& err);

} // namespace quiral::sqltool
