#pragma once

#include <QString>

namespace quiral::db {

// What keeps transactions: a connection, or the embedded engine as its procedures reach it.
// Only the outermost level is a transaction; levels inside it are savepoints, whose names must be
// plain identifiers. Failures throw DbError.
class Transactional {
public:
    virtual ~Transactional() = default;

    virtual void begin() = 0;
    virtual void commit() = 0;
    // Undoes the whole transaction; nothing happens when there is none left to undo.
    virtual void rollback() = 0;
    virtual void savepoint(const QString& name) = 0;
    // Undoes what was done since the savepoint; the transaction goes on.
    virtual void rollbackToSavepoint(const QString& name) = 0;
    // Keeps what was done since the savepoint, which is no longer needed.
    virtual void releaseSavepoint(const QString& name) = 0;
    // True inside a transaction, whoever began it: this client or a batch's own BEGIN TRANSACTION.
    virtual bool inTransaction() = 0;
};

} // namespace quiral::db
