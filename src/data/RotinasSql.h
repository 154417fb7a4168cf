#pragma once

#include <QString>

namespace quiral {

namespace db {
class Query;
}
class AmbienteSql;

// The statement routines: put the text in the query, trace it, run it; on a handled failure
// log it, show the translated error and answer false.

// Opens the query; the statement also goes to the clipboard, even when it fails.
bool SelectSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto);
// Opens the query; errors the database reports on compiling the statement reach the caller.
bool AdoSelectSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto);
// Executes the statement upper-cased (a to z), text parameters included.
bool ExecuteSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto);
bool AdoExecuteSQL(AmbienteSql& ambiente, db::Query& query, const QString& texto);

// Letters a to z to upper case; accented letters stay as they are.
QString maiusculasAZ(const QString& texto);

// True for the errors a database raises when it cannot compile a statement (syntax, unknown
// names): these are the server's own answers, not failures of running the statement.
bool erroDeCompilacao(const QString& erro);

} // namespace quiral
