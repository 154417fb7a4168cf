#pragma once

#include "Catalogue.h"
#include "db/ResultSet.h"

#include <QDateTime>

#include <functional>
#include <memory>

struct sqlite3;

namespace quiral::db::tsql {

// Runs T-SQL batches on one SQLite connection.
class Engine {
public:
    Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock);
    ~Engine();

    // Runs the batch with its ":name" parameters; returns its last result set.
    ResultSet run(const QString& batch, const Params& params);
    qint64 rowsAffected() const { return rowsAffected_; }
    QDateTime now() const { return clock_(); }
    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_;
    std::shared_ptr<const Catalogue> catalogue_;
    std::function<QDateTime()> clock_;
    qint64 rowsAffected_ = 0;
};

} // namespace quiral::db::tsql
