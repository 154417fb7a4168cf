#pragma once

#include "Parser.h"
#include "Rewriter.h"
#include "db/sqlite/Statement.h"

#include <memory>
#include <vector>

struct sqlite3;

namespace quiral::db::tsql {

// One SQLite statement of a batch, prepared when the batch is compiled (or on first use) and kept
// for the next run.
struct CompiledStatement {
    // How the statement is made from its tokens: a plain statement, a trigger, a SELECT of an
    // expression, a SELECT of a condition's truth, a table variable's CREATE.
    enum class Form { Statement, Trigger, Expression, Condition, TableVariable };

    QString sql;
    qsizetype position = 0; // where its statement starts in the batch
    std::unique_ptr<Statement> prepared;
    bool busy = false;
    std::vector<SqlType> columns; // the types of the rows it returns
    Form form = Form::Statement;
    Tokens tokens;
    QString name;            // of a table variable
    std::vector<SqlType> targets; // the variables' types its values are assigned to
    quint64 generation = 0;  // of the schema the statement was rewritten for
    qsizetype tableVariablesKnown = 0; // how many of the batch's table variables existed then
};

// A parsed batch with its statements rewritten for SQLite.
struct Program {
    std::vector<Node> nodes;
    std::vector<CompiledStatement> statements;
    QSet<QString> tableVariables;
    QHash<QString, SqlType> variables; // the declared types of the scalar variables
    // The table variables a run has created so far: their columns are known from then on.
    QSet<QString> createdTableVariables;

    // Parses the batch, rewrites its statements and prepares them on db. Throws DbError with the
    // offset of the failing statement when any part of the batch cannot compile, so none of it runs.
    static std::shared_ptr<Program> compile(const QString& batch, sqlite3* db, const Schema& schema, quint64 generation);

    // Rewrites the statement again when the tables changed since it was rewritten: their columns'
    // types shape the rewriting.
    void refresh(CompiledStatement& statement, const Schema& schema, quint64 generation) const;
    RewriteContext context(const Schema& schema) const;
    // A table variable exists: statements rewritten before it get its columns on their next run.
    void tableVariableCreated(const QString& name) { createdTableVariables.insert(name); }

private:
    void prepare(sqlite3* db, const QString& batch);
};

} // namespace quiral::db::tsql
