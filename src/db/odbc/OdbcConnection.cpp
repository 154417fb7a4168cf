#include "OdbcConnection.h"

#include "OdbcBatch.h"
#include "OdbcParameters.h"
#include "OdbcSession.h"
#include "db/DbError.h"
#include "db/UpdateTarget.h"

namespace quiral::db {

OdbcConnection::OdbcConnection(QString connectionString)
    : connectionString_(std::move(connectionString)), mask_(connectionString_) {}

OdbcConnection::~OdbcConnection() = default;

void OdbcConnection::open() {
    if (session_)
        return;
    try {
        session_ = std::make_unique<OdbcSession>(connectionString_, loginTimeout_);
    } catch (const DbError& error) {
        throw DbError(
            QString("Cannot connect with \"%1\": %2").arg(displayName(), mask_.apply(error.message())));
    }
}

void OdbcConnection::close() {
    session_.reset();
    sqliteTransaction_ = false;
}

ResultSet OdbcConnection::runOnSession(const QString& sql, const Params& params) {
    const PositionalSql positional = positionalSql(sql);
    BatchOutcome outcome =
        runBatch(session_->link(), positional.text, valuesFor(positional.names, params), commandTimeout());
    if (outcome.rowsAffected)
        rowsAffected_ = *outcome.rowsAffected;
    return std::move(outcome.last);
}

// The states of a link that broke under a statement.
static bool namesLostLink(const QString& diagnostics) {
    return diagnostics.contains("[08S01]") || diagnostics.contains("[08003]");
}

// A broken link is dropped, so the next statement connects again; the failed one is never sent
// again, since the server may have done it. The error names the lost link in the standard's
// words when the driver said something else ("Unexpected EOF").
ResultSet OdbcConnection::run(const QString& sql, const Params& params) {
    open();
    try {
        return runOnSession(sql, params);
    } catch (const DbError& error) {
        if (!session_->isDead() && !namesLostLink(error.message()))
            throw;
        close();
        if (error.message().contains("[08"))
            throw;
        throw DbError("[08S01] Communication link failure\n" + error.message());
    }
}

// The server's driver runs parameterised statements inside sp_executesql, out of the scope that
// SCOPE_IDENTITY() sees; the session-wide value is the one that survives.
static QString identityQuery(const OdbcSession& session) {
    switch (session.dbms()) {
    case Dbms::SqlServer:
        return "SELECT @@IDENTITY";
    case Dbms::Sqlite:
        return "SELECT last_insert_rowid()";
    case Dbms::Other:
        break;
    }
    throw DbError(QString("Cannot ask %1 for the last identity").arg(session.dbmsName()));
}

QVariant OdbcConnection::lastIdentity() {
    open();
    const ResultSet identity = run(identityQuery(*session_));
    if (identity.rowCount() == 0 || !identity.value(0, 0).isValid())
        return QVariant();
    return identity.value(0, 0).toLongLong();
}

void OdbcConnection::setLockTimeout(int milliseconds) {
    open();
    if (session_->dbms() == Dbms::SqlServer)
        run(QString("SET LOCK_TIMEOUT %1").arg(milliseconds < 0 ? -1 : milliseconds));
}

void OdbcConnection::setReadUncommitted() {
    open();
    if (session_->dbms() == Dbms::SqlServer)
        Connection::setReadUncommitted();
}

// T-SQL rather than ODBC's autocommit switch: SQL Server's SAVE TRANSACTION needs a transaction
// already begun, which with the switch off starts only at the first statement that touches data;
// and the statements show in traces as the engine's do.
bool OdbcConnection::speaksTsql() {
    open();
    switch (session_->dbms()) {
    case Dbms::SqlServer:
        return true;
    case Dbms::Sqlite:
        return false;
    case Dbms::Other:
        break;
    }
    throw DbError(QString("Cannot keep transactions on %1").arg(session_->dbmsName()));
}

// IMMEDIATE takes the write lock at once, as the embedded engine does, so two writers wait for
// each other instead of failing halfway.
void OdbcConnection::begin() {
    if (speaksTsql())
        return Connection::begin();
    run("BEGIN IMMEDIATE TRANSACTION");
    sqliteTransaction_ = true;
}

void OdbcConnection::commit() {
    if (speaksTsql())
        return Connection::commit();
    run("COMMIT TRANSACTION");
    sqliteTransaction_ = false;
}

void OdbcConnection::rollback() {
    if (speaksTsql())
        return Connection::rollback();
    if (!sqliteTransaction_)
        return;
    sqliteTransaction_ = false;
    run("ROLLBACK TRANSACTION");
}

void OdbcConnection::savepoint(const QString& name) {
    if (speaksTsql())
        return Connection::savepoint(name);
    checkIdentifier(name);
    run("SAVEPOINT " + name);
}

void OdbcConnection::rollbackToSavepoint(const QString& name) {
    if (speaksTsql())
        return Connection::rollbackToSavepoint(name);
    checkIdentifier(name);
    run("ROLLBACK TO " + name);
    run("RELEASE " + name);
}

void OdbcConnection::releaseSavepoint(const QString& name) {
    if (speaksTsql())
        return Connection::releaseSavepoint(name);
    checkIdentifier(name);
    run("RELEASE " + name);
}

bool OdbcConnection::inTransaction() {
    return speaksTsql() ? Connection::inTransaction() : sqliteTransaction_;
}

} // namespace quiral::db
