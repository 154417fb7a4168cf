#pragma once

#include "Catalogue.h"
#include "db/ResultSet.h"

#include <QDateTime>
#include <QHash>

#include <functional>
#include <memory>

struct sqlite3;

namespace quiral::db::tsql {

struct Program;

// Runs T-SQL batches on one SQLite connection: parses each distinct batch text once, rewrites its
// statements for SQLite, keeps them prepared, and interprets the batch's control flow.
class Engine {
public:
    Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock);
    ~Engine();

    using ResultSink = std::function<void(const ResultSet&)>;

    // Runs the batch with its ":name" parameters; returns its last result set. Every result set
    // the batch produces also goes to the sink, when one is given.
    ResultSet run(const QString& batch, const Params& params = {}, const ResultSink& sink = {});
    qint64 rowsAffected() const { return rowsAffected_; }
    QDateTime now() const { return clock_(); }
    sqlite3* handle() const { return db_; }
    void setLockTimeout(int milliseconds);
    const Catalogue& catalogue() const { return *catalogue_; }
    void setRowsAffected(qint64 rows) { rowsAffected_ = rows; }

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
};

} // namespace quiral::db::tsql
