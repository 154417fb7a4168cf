#pragma once

#include "ResultSet.h"
#include "Transactional.h"

#include <QString>

#include <algorithm>

namespace quiral::db {

// One database connection. Every failure is thrown as DbError with the database's own text.
//
// Transactions are spoken in T-SQL through run() (BEGIN, SAVE, COMMIT and ROLLBACK TRANSACTION,
// @@TRANCOUNT), as the server and the embedded engine both take them, so a connection that hands
// its statements to another keeps them without more code. A back end with another dialect
// overrides them.
class Connection : public Transactional {
public:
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
    // Reads rows other sessions have not committed yet, so reading never waits for their writes.
    virtual void setReadUncommitted();
    // How long a statement may run before it is given up, in seconds; 0 waits for ever. A statement
    // given up fails with the server's "timeout expired" and the connection stays fit for the next.
    virtual void setCommandTimeout(int seconds) { commandTimeout_ = std::max(seconds, 0); }
    int commandTimeout() const { return commandTimeout_; }

    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    // T-SQL has no release: the savepoint lasts until the transaction ends, harmlessly.
    void releaseSavepoint(const QString& name) override;
    bool inTransaction() override;

private:
    int commandTimeout_ = 0;
};

// Gives the connection another command timeout for as long as it lives, then the one it had.
class CommandTimeoutScope {
public:
    CommandTimeoutScope(Connection& connection, int seconds);
    ~CommandTimeoutScope();
    CommandTimeoutScope(const CommandTimeoutScope&) = delete;
    CommandTimeoutScope& operator=(const CommandTimeoutScope&) = delete;

private:
    Connection& connection_;
    int previous_;
};

} // namespace quiral::db
