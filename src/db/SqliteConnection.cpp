#include "SqliteConnection.h"

#include "db/DbError.h"
#include "db/sqlite/CommandDeadline.h"
#include "db/sqlite/Statement.h"
#include "db/sqlite/TsqlFunctions.h"
#include "db/tsql/Engine.h"

#include <QCoreApplication>
#include <QFile>
#include <sqlite3.h>

namespace quiral::db {

SqliteConnection::SqliteConnection(QString path, std::shared_ptr<const tsql::Catalogue> catalogue,
                                   ServerClock clock)
    : path_(std::move(path)),
      catalogue_(catalogue ? std::move(catalogue) : std::make_shared<tsql::Catalogue>()),
      clock_(std::make_shared<ServerClock>(clock ? std::move(clock)
                                                 : [] { return QDateTime::currentDateTime(); })) {}

SqliteConnection::~SqliteConnection() {
    close();
}

void SqliteConnection::setClock(ServerClock clock) {
    *clock_ = std::move(clock);
}

// The database holds the operators and their findings: a new file is the owner's alone, and
// SQLite gives its journal and WAL files the same permissions. A file already there keeps its own.
static void criaArquivoPrivado(const QString& path) {
    if (path.isEmpty() || path == ":memory:")
        return;
    // Fails, and leaves it alone, when anything is already at the path, a link included.
    QFile file(path);
    file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void SqliteConnection::open() {
    if (db_)
        return;
    criaArquivoPrivado(path_);
    // A connection serves one thread at a time, so SQLite need not lock it around every call.
    const int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX;
    if (sqlite3_open_v2(path_.toUtf8().constData(), &db_, flags, nullptr) != SQLITE_OK) {
        const QString message = db_ ? QString::fromUtf8(sqlite3_errmsg(db_)) : QString("out of memory");
        close();
        throw DbError(QString("Cannot open database '%1': %2").arg(path_, message));
    }
    try {
        sqlite3_busy_timeout(db_, 50000);
        // WAL lets several programs share the file; with NORMAL sync a power cut may lose the
        // last commits but never corrupts the file, and each commit no longer waits for the disk.
        // A page cache of up to 32 MB keeps a queue load's tables in memory between its statements.
        executeDirect(db_, "PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL; PRAGMA foreign_keys=ON; "
                           "PRAGMA cache_size=-32768;");
        installTsqlFunctions(db_, clock_.get(), QCoreApplication::applicationPid());
        for (const auto& install : catalogue_->installers())
            install(db_, *clock_);
    } catch (const DbError& error) {
        // The first statement reads the file: "file is not a database" must say which file.
        close();
        throw DbError(QString("Cannot open database '%1': %2").arg(path_, error.message()));
    } catch (...) {
        close();
        throw;
    }
    auto clock = clock_;
    engine_ = std::make_unique<tsql::Engine>(db_, catalogue_, [clock] { return (*clock)(); });
    deadline_ = std::make_unique<CommandDeadline>(db_);
}

void SqliteConnection::close() {
    deadline_.reset();
    engine_.reset();
    if (!db_)
        return;
    // What is left is what the installed functions keep prepared between calls.
    while (sqlite3_stmt* comando = sqlite3_next_stmt(db_, nullptr))
        sqlite3_finalize(comando);
    sqlite3_close_v2(db_);
    db_ = nullptr;
}

ResultSet SqliteConnection::run(const QString& sql, const Params& params) {
    open();
    return withinTimeout([&] { return engine_->run(sql, params); });
}

void SqliteConnection::runEach(const QString& sql, const std::function<void(const ResultSet&)>& sink) {
    open();
    withinTimeout([&] { return engine_->run(sql, {}, sink); });
}

// A statement that runs past the command timeout fails in the server's words.
ResultSet SqliteConnection::withinTimeout(const std::function<ResultSet()>& work) {
    const CommandDeadline::Batch batch(*deadline_, commandTimeout());
    try {
        return work();
    } catch (const DbError&) {
        if (!batch.expired())
            throw;
    }
    // SQLite undoes the whole transaction of a change it interrupts; the session must know it.
    if (sqlite3_get_autocommit(db_))
        engine_->session().transactionEnded();
    throw DbError("Query timeout expired");
}

qint64 SqliteConnection::rowsAffected() const {
    return engine_ ? engine_->rowsAffected() : 0;
}

QVariant SqliteConnection::lastIdentity() {
    open();
    return qint64(sqlite3_last_insert_rowid(db_));
}

void SqliteConnection::setLockTimeout(int milliseconds) {
    open();
    engine_->setLockTimeout(milliseconds);
}

} // namespace quiral::db
