#pragma once

#include "TsqlCall.h"

struct sqlite3;

namespace quiral::db {

// tsql_arith(op, a, b, resultType): a op b computed in the result type ("decimal(12,4)", "money",
// "int", "float"), as the rewriter types it with arithmeticType; exact for decimals and money.
SqlResult typedArithmetic(SqlArgs& args);

// The numeric functions, each with the argument's type name as its last, optional argument
// (without it the value's own form decides). They return a value of that type:
// tsql_round(x, length [, function [, type]]): half away from zero, or truncated when function
// is not 0; a negative length rounds to tens, hundreds...; a decimal keeps its scale.
SqlResult roundNumber(SqlArgs& args);
SqlResult absNumber(SqlArgs& args);     // tsql_abs(x [, type])
SqlResult ceilingNumber(SqlArgs& args); // tsql_ceiling(x [, type]): decimals lose their scale, money keeps it
SqlResult floorNumber(SqlArgs& args);   // tsql_floor(x [, type])
SqlResult signNumber(SqlArgs& args);    // tsql_sign(x [, type]): -1, 0 or 1 in the type
SqlResult powerNumber(SqlArgs& args);   // tsql_power(x, y [, type of x])
SqlResult squareRoot(SqlArgs& args);    // tsql_sqrt(x): a negative x fails

// The aggregates tsql_sum(x, type [, distinct]) and tsql_avg(x, type [, distinct]), the type being
// the argument's: exact for decimals and money, overflow checked for integers, AVG of integers
// truncated. A third argument of 1 counts each distinct value once (SQLite allows DISTINCT only on
// one-argument aggregates).
void installNumericAggregates(sqlite3* db);

// CONVERT to a numeric type, with tsql_convert's arguments (target, value, style, source type):
// exact to decimal and money, rounded half away from zero to the scale and checked against the
// type's limits; money to an integer rounds, decimals and floats to an integer are cut; REAL
// keeps single precision.
SqlResult convertToNumber(SqlArgs& args);
// A number as CONVERT writes it to text when its type is known: decimals with their scale, money
// with two decimals or as the style says, REAL with the digits of single precision; empty for the
// other types.
std::optional<std::string> numberText(SqlArgs& args, int style);

// Registers all of the above, and tsql_convert(target, value, style, sourceType) whose style may
// be NULL, on a connection.
void installNumericFunctions(sqlite3* db);

} // namespace quiral::db
