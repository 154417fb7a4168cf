#pragma once

#include "db/SqlType.h"
#include "db/Token.h"

#include <vector>

namespace quiral::db::tsql {

// The type of a literal: 12 int, 1.50 decimal(3,2), 1E3 float, 'abc' varchar(3), NULL.
SqlType literalType(const Token& token);

// The type a built-in function returns for arguments of these types (upper-cased name); Unknown
// for the database's own functions.
SqlType functionType(const QString& upper, const std::vector<SqlType>& arguments);

} // namespace quiral::db::tsql
