#pragma once

#include "db/Token.h"

#include <QSet>
#include <QString>

namespace quiral::db::tsql {

struct RewriteContext {
    QSet<QString> tableVariables; // lower-cased names with "@" of the variables that are temporary tables
};

// Turns one plain T-SQL statement, or a bare expression, into SQLite SQL whose tokens are joined by
// single blanks. Throws DbError naming the construct and its position for what it cannot translate.
QString rewriteStatement(const Tokens& tokens, const RewriteContext& context = {});

} // namespace quiral::db::tsql
