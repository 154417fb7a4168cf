/*
 * Translates a column as an ODBC driver describes it (SQL type code, column size, decimal digits)
 * into the program's SqlType. Fixed-size kinds ignore the size. Decimals keep precision and scale.
 * Character and binary kinds keep a length, and long types and oversized lengths read as MAX.
 */
#include "OdbcTypes.h"

#include <algorithm>

namespace quiral::db {

// A length the driver gives as 0 or beyond what a sized type holds is a MAX type's.
static int lengthOf(SQLULEN size) {
    // For example 50 stays 50 and 8000 stays 8000, while 0 or 8001 become kMax.
    return size == 0 || size > 8000 ? SqlType::kMax : int(size);
}

SqlType sqlTypeOf(SQLSMALLINT type, SQLULEN size, SQLSMALLINT digits) {
    switch (type) {
    case SQL_BIT:
        return SqlType::of(SqlType::Bit);
    case SQL_TINYINT:
        return SqlType::of(SqlType::TinyInt);
    case SQL_SMALLINT:
        return SqlType::of(SqlType::SmallInt);
    case SQL_INTEGER:
        return SqlType::of(SqlType::Int);
    case SQL_BIGINT:
        return SqlType::of(SqlType::BigInt);
    case SQL_REAL:
        return SqlType::of(SqlType::Real);
    case SQL_FLOAT:
    case SQL_DOUBLE:
        return SqlType::of(SqlType::Float);
    case SQL_DECIMAL:
    case SQL_NUMERIC:
        // Precision is held between 1 and kMaxPrecision, so a size of 0 still gives DECIMAL(1,
        // digits); digits pass through unchanged.
        return SqlType::decimal(std::clamp(int(size), 1, kMaxPrecision), digits);
    case SQL_TYPE_DATE:
    // The ODBC 3 code and the older ODBC 2 code of each date and timestamp type map alike.
    case SQL_DATE:
        return SqlType::of(SqlType::Date);
    case SQL_TYPE_TIMESTAMP:
    case SQL_TIMESTAMP:
        return SqlType::of(SqlType::DateTime);
    case SQL_GUID:
        return SqlType::of(SqlType::UniqueIdentifier);
    case SQL_CHAR:
        return SqlType::text(SqlType::Char, lengthOf(size));
    case SQL_VARCHAR:
        return SqlType::text(SqlType::VarChar, lengthOf(size));
    case SQL_LONGVARCHAR:
        // The long types carry no usable length, so they are always MAX whatever size the driver
        // gives.
        return SqlType::text(SqlType::VarChar, SqlType::kMax);
    case SQL_WCHAR:
        return SqlType::text(SqlType::NChar, lengthOf(size));
    case SQL_WVARCHAR:
        return SqlType::text(SqlType::NVarChar, lengthOf(size));
    case SQL_WLONGVARCHAR:
        return SqlType::text(SqlType::NVarChar, SqlType::kMax);
    case SQL_BINARY:
        return SqlType::text(SqlType::Binary, lengthOf(size));
    case SQL_VARBINARY:
        return SqlType::text(SqlType::VarBinary, lengthOf(size));
    case SQL_LONGVARBINARY:
        return SqlType::text(SqlType::VarBinary, SqlType::kMax);
    default:
        // Any code not listed gives a default SqlType.
        return SqlType{};
    }
}

} // namespace quiral::db
