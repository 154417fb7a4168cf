#pragma once

#include "TsqlCall.h"
#include "db/Decimal.h"
#include "db/SqlType.h"

namespace quiral::db {

// How exact values travel through SQLite: an INTEGER when whole, within 64 bits and of a type
// without decimals; a REAL when below 10^15 with at most 15 significant digits (it reads back the
// same and prints without an exponent); else TEXT holding the exact decimal.
SqlResult exactResult(const Decimal& value, const SqlType& type);

// A type name given as an argument ("decimal(10,2)", "money"); Unknown for other text.
SqlType typeNamed(std::string_view name);
// The same for an argument of a scalar function, read once per statement.
SqlType typeArg(SqlArgs& args, int index);

enum class ArgScale { Own, Type };

// An argument as an exact number: INTEGER as it is, REAL through its shortest text, TEXT read as
// the server converts text to the type. A REAL keeps its own decimals, or is rounded to the scale
// of the type when that is the argument's own type (a column may hold more than its type keeps).
Decimal exactArg(SqlArgs& args, int index, const SqlType& type, ArgScale scale);
// An argument as a 64-bit integer of the type: REAL truncated, TEXT read as the server does.
qint64 integerArg(SqlArgs& args, int index, const SqlType& type);
// Text read as the server reads it for the type: integers only for the integer types, plain
// decimals for DECIMAL, a currency sign and thousands separators for the money types; blank text
// is 0 for integers and money.
Decimal exactOfText(std::string_view text, const SqlType& type);
// An argument as a double; text that is no number fails as the server's conversion to float does.
double floatArg(SqlArgs& args, int index);

// The value at the type's scale when it fits the type; else the server's overflow error, naming
// what was converted.
Decimal checkedFit(const Decimal& value, const SqlType& type, std::string_view from = "expression");
// The whole value when it fits the integer type; else the server's overflow error.
qint64 checkedInteger(const std::optional<qint64>& value, const SqlType& type);
// A double as the type keeps it: REAL rounded to single precision; overflow fails.
double checkedReal(double value, const SqlType& type);

// The type's name in the server's messages: "numeric" for DECIMAL.
std::string messageName(const SqlType& type);
[[noreturn]] void failDivideByZero();

} // namespace quiral::db
