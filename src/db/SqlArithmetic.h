#pragma once

#include "SqlType.h"

namespace quiral::db {

// The type of left op right, op one of + - * / %, as the server types it.
SqlType arithmeticType(char op, const SqlType& left, const SqlType& right);

} // namespace quiral::db
