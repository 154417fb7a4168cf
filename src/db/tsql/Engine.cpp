#include "Engine.h"

#include "Interpreter.h"
#include "Program.h"

#include <sqlite3.h>

#include <limits>

namespace quiral::db::tsql {

Engine::Engine(sqlite3* db, std::shared_ptr<const Catalogue> catalogue, std::function<QDateTime()> clock)
    : db_(db), catalogue_(std::move(catalogue)), clock_(std::move(clock)) {}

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
        it = programs_.insert(batch, Program::compile(batch));
    }
    lastBatch_ = batch;
    lastProgram_ = it.value();
    return lastProgram_;
}

ResultSet Engine::run(const QString& batch, const Params& params, const ResultSink& sink) {
    const std::shared_ptr<Program> compiled = program(batch);
    return interpret(*this, *compiled, params, sink);
}

} // namespace quiral::db::tsql
