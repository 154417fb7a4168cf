#pragma once

#include "TsqlCall.h"

namespace quiral::db {

// CONVERT(type, value [, style]): the type as written in T-SQL ("VARCHAR(10)", "NUMERIC(10,2)",
// "DATETIME"...), the value, and the style of date-times read from or written to text.
SqlResult convertValue(SqlArgs& args);

} // namespace quiral::db
