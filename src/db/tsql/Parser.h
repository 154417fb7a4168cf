#pragma once

#include "db/Token.h"

#include <vector>

namespace quiral::db::tsql {

struct VariableDeclaration {
    QString name; // lower-cased, with "@"
    QString type; // upper-cased, without blanks: "INT", "VARCHAR(150)"
    Tokens initialiser;
    int slot = -1; // the engine's compiled statement for the initialiser
};

struct ExecArgument {
    QString name; // without "@"; empty for a positional argument
    Tokens value;
    int slot = -1; // the engine's compiled statement for the value, when it is not a plain value
};

// One statement of a batch, as the interpreter runs it.
struct Node {
    enum Kind {
        Plain,        // tokens: a statement SQLite runs after rewriting
        Declare,      // declarations
        DeclareTable, // name; tokens: the column definitions
        SetVariable,  // name; tokens: the expression
        SetOption,    // name; tokens: the value words
        SelectAssign, // assignments; tokens: SELECT [TOP n] ... with the assigned expressions as columns
        If,           // tokens: the condition; children: then [, else]
        Block,        // children
        Exec,         // name; arguments; assignedVariables: the variable of "EXEC @v = name", if any
        Transaction,  // name: BEGIN, COMMIT, ROLLBACK or SAVE; tokens: the transaction or savepoint name, if written
        Return,
        Print,
    };

    Kind kind = Plain;
    qsizetype position = 0; // where the statement starts in the batch
    QString name;
    Tokens tokens;
    std::vector<VariableDeclaration> declarations;
    std::vector<QString> assignedVariables; // SelectAssign: lower-cased, in column order
    std::vector<ExecArgument> arguments;
    std::vector<Node> children;
    int slot = -1; // the engine's compiled statement for this node
};

// What a batch nested deeper than the engine follows fails with.
inline constexpr const char* nestedTooDeeply =
    "Some part of your SQL statement is nested too deeply. Rewrite the query or break it up into smaller queries.";

// Splits a batch (no semicolons needed) into statements. A token that cannot start or continue a
// statement is an error naming it, with its offset; so is nesting deeper than the engine follows.
std::vector<Node> parseBatch(const Tokens& tokens);

} // namespace quiral::db::tsql
