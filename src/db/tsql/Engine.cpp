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
std::shared_ptr<Program> Engine::program(const QString& batch) {
    const auto it = programs_.constFind(batch);
    if (it != programs_.constEnd())
        return it.value();
    if (programs_.size() >= 512)
        programs_.clear();
    auto compiled = Program::compile(batch);
    programs_.insert(batch, compiled);
    return compiled;
}

ResultSet Engine::run(const QString& batch, const Params& params, const ResultSink& sink) {
    const std::shared_ptr<Program> compiled = program(batch);
    return interpret(*this, *compiled, params, sink);
}

} // namespace quiral::db::tsql
