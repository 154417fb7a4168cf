#pragma once

#include "db/SqlType.h"

#include <sql.h>
#include <sqlext.h>

namespace quiral::db {

// The T-SQL type of a result column as the driver describes it: its SQL type, column size and
// decimal digits. Money comes as DECIMAL(19,4); types ODBC does not name are Unknown.
SqlType sqlTypeOf(SQLSMALLINT type, SQLULEN size, SQLSMALLINT digits);

} // namespace quiral::db
