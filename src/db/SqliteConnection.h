#pragma once

#include "db/Connection.h"

#include <QDateTime>

#include <functional>
#include <memory>

struct sqlite3;

namespace quiral::db {

class CommandDeadline;

namespace tsql {
class Engine;
class Catalogue;
} // namespace tsql

// The server clock behind GETDATE(); replaceable so tests and demos can fix "now".
using ServerClock = std::function<QDateTime()>;

// The embedded database: a SQLite file in WAL mode, spoken to in the program's T-SQL.
class SqliteConnection : public Connection {
public:
    explicit SqliteConnection(QString path, std::shared_ptr<const tsql::Catalogue> catalogue = {},
                              ServerClock clock = {});
    ~SqliteConnection() override;

    void open() override;
    void close() override;
    bool isOpen() const override { return db_ != nullptr; }

    ResultSet run(const QString& sql, const Params& params = {}) override;
    // Runs a batch and hands every result set it produces to the sink, in order.
    void runEach(const QString& sql, const std::function<void(const ResultSet&)>& sink);
    qint64 rowsAffected() const override;
    QVariant lastIdentity() override;
    void setLockTimeout(int milliseconds) override;

    const QString& path() const { return path_; }
    sqlite3* handle() const { return db_; }
    void setClock(ServerClock clock);

private:
    ResultSet withinTimeout(const std::function<ResultSet()>& work);

    QString path_;
    std::shared_ptr<const tsql::Catalogue> catalogue_;
    std::shared_ptr<ServerClock> clock_;
    sqlite3* db_ = nullptr;
    std::unique_ptr<tsql::Engine> engine_;
    std::unique_ptr<CommandDeadline> deadline_;
};

} // namespace quiral::db
