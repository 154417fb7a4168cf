#include "Engine.h"

#include "db/sqlite/Statement.h"

#include <sqlite3.h>

namespace quiral::db::tsql {

Engine::Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock)
    : db_(db), catalogue_(std::move(catalogue)), clock_(std::move(clock)) {}

Engine::~Engine() = default;

ResultSet Engine::run(const QString& batch, const Params& params) {
    ResultSet last;
    QString rest = batch;
    while (!rest.trimmed().isEmpty()) {
        Statement statement(db_, rest);
        rest = statement.tail();
        if (statement.isEmpty())
            continue;
        statement.bindAll(params);
        if (statement.returnsRows()) {
            last = statement.readAll();
        } else {
            statement.step();
            rowsAffected_ = sqlite3_changes64(db_);
        }
    }
    return last;
}

} // namespace quiral::db::tsql
