#include "Engine.h"

#include "Identity.h"
#include "Interpreter.h"
#include "Program.h"
#include "Transactions.h"
#include "db/DbError.h"

#include <QScopedValueRollback>
#include <sqlite3.h>

#include <limits>

namespace quiral::db::tsql {

Engine::Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock)
    : db_(db), catalogue_(std::move(catalogue)), clock_(std::move(clock)), schema_(db) {
    installIdentity(db_, session_);
}

void Engine::schemaChanged() {
    ++generation_;
    schema_.clear();
}

Engine::~Engine() = default;

void Engine::setLockTimeout(int milliseconds) {
    sqlite3_busy_timeout(db_, milliseconds < 0 ? std::numeric_limits<int>::max() : milliseconds);
}

// Batches are cached by their text; ad-hoc texts are many, so the cache is bounded.
// A query run again passes the very same text, found without hashing it.
std::shared_ptr<Program> Engine::program(const QString& batch) {
    if (lastProgram_ && batch.constData() == lastBatch_.constData() && batch.size() == lastBatch_.size())
        return lastProgram_;
    auto it = programs_.constFind(batch);
    if (it == programs_.constEnd()) {
        if (programs_.size() >= 512)
            programs_.clear();
        it = programs_.insert(batch, Program::compile(batch, db_, schema_, generation_));
    }
    lastBatch_ = batch;
    lastProgram_ = it.value();
    return lastProgram_;
}

// An error names its line and column in the batch. A batch that a procedure runs is no part of the
// caller's text: its error takes the place of the caller's EXEC instead.
ResultSet Engine::run(const QString& batch, const Params& params, const ResultSink& sink) {
    const QScopedValueRollback<int> nesting(runDepth_, runDepth_ + 1);
    try {
        const std::shared_ptr<Program> compiled = program(batch);
        return interpret(*this, *compiled, params, sink);
    } catch (const DbError& error) {
        if (runDepth_ > 1)
            throw DbError(error.message());
        throw error.placedIn(batch);
    }
}

void Engine::begin() {
    Transactions(*this).begin();
}

void Engine::commit() {
    Transactions(*this).commit();
}

void Engine::rollback() {
    if (inTransaction())
        Transactions(*this).rollback({});
}

void Engine::savepoint(const QString& name) {
    Transactions(*this).save(name);
}

void Engine::rollbackToSavepoint(const QString& name) {
    Transactions transactions(*this);
    transactions.rollbackTo(name, {});
    transactions.release(name);
}

void Engine::releaseSavepoint(const QString& name) {
    Transactions(*this).release(name);
}

bool Engine::inTransaction() {
    return session_.transactions > 0 || !sqlite3_get_autocommit(db_);
}

} // namespace quiral::db::tsql
