#pragma once

#include <QtGlobal>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace quiral::db {

using Number = std::variant<qint64, double>;

// The blanks T-SQL skips around a number written as text.
inline constexpr std::string_view kBlanks = " \t\r\n";
std::string_view trimmed(std::string_view text);

// Reads a number written as T-SQL converts text: blanks around, an optional sign, digits with an
// optional decimal point and exponent. Integers that fit stay integers.
std::optional<Number> parseNumber(std::string_view text);
double asReal(const Number& number);

// The shortest text that reads back as the same double, without a trailing ".0".
std::string realText(double value);
// The value written with exactly scale decimals, rounded half away from zero as its shortest
// decimal form reads (so 2.675 gives 2.68, as a decimal type would).
std::string fixedText(double value, int scale);
double roundedReal(double value, int scale);

} // namespace quiral::db
