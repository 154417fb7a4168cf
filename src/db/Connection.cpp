/*
 * Default transaction and isolation operations for a connection, each sent as one T-SQL statement
 * through run(). Savepoint names go through checkIdentifier before they are joined into the SQL
 * text. CommandTimeoutScope reads the current timeout, sets the new one, and puts the old one back
 * in its destructor.
 */
#include "Connection.h"

#include "UpdateTarget.h"

namespace quiral::db {

void Connection::setReadUncommitted() {
    run("SET TRANSACTION ISOLATION LEVEL READ UNCOMMITTED");
}

void Connection::begin() {
    run("BEGIN TRANSACTION");
}

void Connection::commit() {
    run("COMMIT TRANSACTION");
}

// The server may have undone the transaction already (a deadlock victim, XACT_ABORT).
void Connection::rollback() {
    // With no open transaction the statement does nothing instead of raising an error.
    run("IF @@TRANCOUNT > 0 ROLLBACK TRANSACTION");
}

void Connection::savepoint(const QString& name) {
    // The name becomes part of the statement text rather than a parameter, so it is checked first.
    checkIdentifier(name);
    run("SAVE TRANSACTION " + name);
}

void Connection::rollbackToSavepoint(const QString& name) {
    checkIdentifier(name);
    run("ROLLBACK TRANSACTION " + name);
}

void Connection::releaseSavepoint(const QString& name) {
    checkIdentifier(name);
}

bool Connection::inTransaction() {
    const ResultSet count = run("SELECT @@TRANCOUNT");
    // An empty result, a zero or a non-numeric cell all answer false.
    return count.rowCount() > 0 && count.value(0, 0).toInt() > 0;
}

CommandTimeoutScope::CommandTimeoutScope(Connection& connection, int seconds)
    : connection_(connection), previous_(connection.commandTimeout()) {
    connection_.setCommandTimeout(seconds);
}

CommandTimeoutScope::~CommandTimeoutScope() {
    connection_.setCommandTimeout(previous_);
}

} // namespace quiral::db
