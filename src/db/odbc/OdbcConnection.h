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
    bool isOpen() const override { return session_ != nullptr; }

    ResultSet run(const QString& sql, const Params& params = {}) override;
    qint64 rowsAffected() const override { return rowsAffected_; }
    QVariant lastIdentity() override;
    // SQL Server waits as told; other databases keep their own setting.
    void setLockTimeout(int milliseconds) override;

    // The connection string with its passwords masked, fit for messages and logs.
    const QString& displayName() const { return mask_.connectionString(); }

private:
    QString connectionString_;
    PasswordMask mask_;
    std::unique_ptr<OdbcSession> session_;
    qint64 rowsAffected_ = 0;
};

} // namespace quiral::db
