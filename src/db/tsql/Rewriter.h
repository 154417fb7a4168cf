#pragma once

#include "Schema.h"
#include "db/Token.h"

#include <QHash>
#include <QSet>
#include <QString>

namespace quiral::db::tsql {

struct RewriteContext {
    QSet<QString> tableVariables;       // lower-cased names with "@" of the variables that are temporary tables
    QHash<QString, SqlType> variables;  // lower-cased names with "@": the declared types
    const Schema* schema = nullptr;     // the tables' declared columns, when known
    std::vector<SqlType> selectTargets; // the types the statement's select list is assigned to
};

// A statement in SQLite form, and the T-SQL types of the columns it returns (Unknown where the
// engine cannot tell; empty when it returns none).
struct Rewritten {
    QString sql;
    std::vector<SqlType> columns;
    SqlType type; // of a bare expression
};

// Turns one plain T-SQL statement, or a bare expression, into SQLite SQL whose tokens are joined by
// single blanks. Throws DbError naming the construct and its position for what it cannot translate.
Rewritten rewriteTyped(const Tokens& tokens, const RewriteContext& context = {});
inline QString rewriteStatement(const Tokens& tokens, const RewriteContext& context = {}) {
    return rewriteTyped(tokens, context).sql;
}

} // namespace quiral::db::tsql
