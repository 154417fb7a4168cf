#pragma once

#include "Parser.h"
#include "db/sqlite/Statement.h"

#include <memory>
#include <vector>

struct sqlite3;

namespace quiral::db::tsql {

// One SQLite statement of a batch, prepared on first use and kept for the next run.
struct CompiledStatement {
    QString sql;
    std::unique_ptr<Statement> prepared;
    bool busy = false;
};

// A parsed batch with its statements rewritten for SQLite.
struct Program {
    std::vector<Node> nodes;
    std::vector<CompiledStatement> statements;
    QSet<QString> tableVariables;

    static std::shared_ptr<Program> compile(const QString& batch);
};

} // namespace quiral::db::tsql
