#pragma once

#include "Catalogue.h"
#include "TableSchema.h"
#include "db/ResultSet.h"
#include "db/Transactional.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>

struct sqlite3;

namespace quiral::db::tsql {

struct Program;

// What @@ROWCOUNT, @@TRANCOUNT and @@IDENTITY answer, kept for the whole connection as the server
// keeps them for a session.
struct Session {
    qint64 rowCount = 0;
    int transactions = 0;
    QString transactionName;   // of the outermost BEGIN TRANSACTION, the one ROLLBACK can name
    QStringList savepoints;    // in the order they were saved

    QVariant identity;         // the key given by the last insert
    qint64 generatedKeys = 0;  // identity values the engine has handed out, to tell whether an insert took one
    qint64 lastGenerated = 0;

    void transactionEnded() {
        transactions = 0;
        transactionName.clear();
        savepoints.clear();
    }
};

// Runs T-SQL batches on one SQLite connection: parses each distinct batch text once, rewrites its
// statements for SQLite, keeps them prepared, and interprets the batch's control flow. Its
// transactions are the ones its batches see (BEGIN TRANSACTION, SAVE TRANSACTION, @@TRANCOUNT), so
// the procedures written in C++ keep theirs with the same guard as the program.
class Engine : public Transactional {
public:
    Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock);
    ~Engine() override;

    using ResultSink = std::function<void(const ResultSet&)>;

    // Runs the batch with its ":name" parameters; returns its last result set. Every result set
    // the batch produces also goes to the sink, when one is given. Nothing runs when any part of
    // the batch cannot compile. A DbError names its line and column in the batch.
    ResultSet run(const QString& batch, const Params& params = {}, const ResultSink& sink = {});
    qint64 rowsAffected() const { return rowsAffected_; }
    QDateTime now() const { return clock_(); }
    sqlite3* handle() const { return db_; }
    void setLockTimeout(int milliseconds);
    const Catalogue& catalogue() const { return *catalogue_; }
    void setRowsAffected(qint64 rows) { rowsAffected_ = rows; }

    Session& session() { return session_; }
    const TableSchema& schema() const { return schema_; }
    quint64 schemaGeneration() const { return generation_; }
    // After a statement that created, changed or dropped a table.
    void schemaChanged();
    // A batch's table variable was created or dropped: its columns are read again when needed.
    void forgetTableVariable(const QString& name) { schema_.forget(name); }

    void begin() override;
    void commit() override;
    void rollback() override;
    void savepoint(const QString& name) override;
    void rollbackToSavepoint(const QString& name) override;
    void releaseSavepoint(const QString& name) override;
    bool inTransaction() override;

private:
    std::shared_ptr<Program> program(const QString& batch);

    sqlite3* db_;
    std::shared_ptr<const Catalogue> catalogue_;
    std::function<QDateTime()> clock_;
    QHash<QString, std::shared_ptr<Program>> programs_;
    // The batch run last, held so that its text cannot change or be freed while it is compared by address.
    QString lastBatch_;
    std::shared_ptr<Program> lastProgram_;
    qint64 rowsAffected_ = 0;
    int runDepth_ = 0; // batches running, one inside another when a procedure runs its own
    Session session_;
    TableSchema schema_;
    quint64 generation_ = 1;
};

} // namespace quiral::db::tsql
