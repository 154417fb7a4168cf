#pragma once

#include "ResultSet.h"

#include <QString>

namespace quiral::db {

// One database connection. Every failure is thrown as DbError with the database's own text.
class Connection {
public:
    virtual ~Connection() = default;

    virtual void open() = 0;
    virtual void close() = 0;
    virtual bool isOpen() const = 0;

    // Runs a statement or a batch with its ":name" parameters and returns the batch's last
    // result set (no columns when it produced none). Opens the connection when it is closed.
    virtual ResultSet run(const QString& sql, const Params& params = {}) = 0;
    // Rows changed by the last statement that changed rows.
    virtual qint64 rowsAffected() const = 0;
    // The key the database gave the last row inserted into a table with an identity column.
    virtual QVariant lastIdentity() = 0;
    // How long a statement waits for another session's lock; -1 waits for ever.
    virtual void setLockTimeout(int milliseconds) = 0;
};

} // namespace quiral::db
