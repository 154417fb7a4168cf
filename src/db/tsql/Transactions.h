#pragma once

#include <QStringList>

namespace quiral::db::tsql {

class Engine;

// BEGIN, COMMIT, ROLLBACK and SAVE as the server counts them: only the outermost BEGIN starts a
// transaction and only the outermost COMMIT ends it; ROLLBACK undoes it all, or back to a savepoint
// when it names one, except the rows of table variables, which the server keeps. Savepoints leave
// @@TRANCOUNT as it is.
class Transactions {
public:
    explicit Transactions(Engine& engine) : engine_(engine) {}

    // name: the transaction's, kept only for the outermost.
    void begin(const QString& name = {});
    void commit();
    // tableVariables: the temporary tables standing for the batch's table variables.
    void rollback(const QStringList& tableVariables);
    void save(const QString& savepoint);
    // To the latest savepoint of that name, which stays; without one, the name must be the
    // transaction's, and all of it is undone.
    void rollbackNamed(const QString& name, const QStringList& tableVariables);
    void rollbackTo(const QString& savepoint, const QStringList& tableVariables);
    // Forgets the savepoint and those saved after it, keeping what was done since.
    void release(const QString& savepoint);

private:
    void requireTransaction(const char* statement) const;
    qsizetype savepointIndex(const QString& savepoint) const;
    void undo(const QByteArray& sql, const QStringList& tableVariables);

    Engine& engine_;
};

} // namespace quiral::db::tsql
