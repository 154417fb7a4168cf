#include "OdbcConnection.h"

#include "OdbcBatch.h"
#include "OdbcParameters.h"
#include "OdbcSession.h"
#include "db/DbError.h"

namespace quiral::db {

OdbcConnection::OdbcConnection(QString connectionString)
    : connectionString_(std::move(connectionString)), mask_(connectionString_) {}

OdbcConnection::~OdbcConnection() = default;

void OdbcConnection::open() {
    if (session_)
        return;
    try {
        session_ = std::make_unique<OdbcSession>(connectionString_);
    } catch (const DbError& error) {
        throw DbError(
            QString("Cannot connect with \"%1\": %2").arg(displayName(), mask_.apply(error.message())));
    }
}

void OdbcConnection::close() {
    session_.reset();
}

ResultSet OdbcConnection::run(const QString& sql, const Params& params) {
    open();
    const PositionalSql positional = positionalSql(sql);
    BatchOutcome outcome = runBatch(session_->link(), positional.text, valuesFor(positional.names, params));
    if (outcome.rowsAffected)
        rowsAffected_ = *outcome.rowsAffected;
    return std::move(outcome.last);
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

} // namespace quiral::db
