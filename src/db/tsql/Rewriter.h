#pragma once

#include "Token.h"

#include <QSet>

namespace quiral::db::tsql {

struct RewriteContext {
    QSet<QString> tableVariables;
};

QString rewriteStatement(const Tokens& tokens, const RewriteContext& context = {});

} // namespace quiral::db::tsql
