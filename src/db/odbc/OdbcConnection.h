#pragma once

#include "PasswordMask.h"
#include "db/Connection.h"

#include <memory>

namespace quiral::db {

class OdbcSession;

// A database reached through an ODBC driver (FreeTDS for SQL Server; the SQLite3 driver in tests),
// spoken to in the database's own SQL with the program's ":name" parameters.
class OdbcConnection : public Connection {
public:
    // An ODBC driver connection string, as "Driver=FreeTDS;Server=...;Database=...;UID=...;PWD=...;".
    explicit OdbcConnection(QString connectionString);
    ~OdbcConnection() override;

    void open() override;
    void close() override;
    // Closed again when a statement finds the link to the server broken: the next one reconnects.
    bool isOpen() const override { return session_ != nullptr; }
    // How long open() waits for the server to take the login, in seconds; 0 waits as the driver does.
    void setLoginTimeout(int seconds) { loginTimeout_ = seconds; }
    int loginTimeout() const { return loginTimeout_; }

    ResultSet run(const QString& sql, const Params& params = {}) override;
    qint64 rowsAffected() const override { return rowsAffected_; }
    QVariant lastIdentity() override;
    // SQL Server waits and reads as told; other databases keep their own settings.
    void setLockTimeout(int milliseconds) override;
    void setReadUncommitted() override;

    // SQL Server takes the T-SQL statements; SQLite gets its own words, and other databases none.
    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    bool inTransaction() override;

    // The connection string with its passwords masked, fit for messages and logs.
    const QString& displayName() const { return mask_.connectionString(); }

private:
    bool speaksTsql();
    ResultSet runOnSession(const QString& sql, const Params& params);

    QString connectionString_;
    PasswordMask mask_;
    int loginTimeout_ = 0;
    std::unique_ptr<OdbcSession> session_;
    qint64 rowsAffected_ = 0;
    // SQLite cannot be asked: whether begin() left a transaction open.
    bool sqliteTransaction_ = false;
};

} // namespace quiral::db
