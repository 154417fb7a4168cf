#pragma once

#include "SqlType.h"

namespace quiral::db {

// The type of left op right, op one of + - * / %, as the server types it: integers stay integers,
// decimals grow by the server's precision and scale rules, money stays money, text takes the
// other side's type. Unknown when either side is. Throws DbError worded as the server words it
// when the operator does not apply to the types.
SqlType arithmeticType(char op, const SqlType& left, const SqlType& right);

// The result of SUM, AVG, MIN and MAX over values of the type; they throw for the types the server
// refuses (bit, text, date-times for SUM and AVG).
SqlType sumType(const SqlType& argument);
SqlType avgType(const SqlType& argument);
SqlType minMaxType(const SqlType& argument, const char* aggregate);

// The type name as the server writes it in messages: "decimal", "varchar", "NULL".
QString baseTypeName(const SqlType& type);

} // namespace quiral::db
