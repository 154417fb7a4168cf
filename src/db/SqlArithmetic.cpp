/*
 * Works out the T-SQL type that an arithmetic operator or aggregate gives from its operand types,
 * and throws DbError in the server's wording where the combination is not allowed. arithmeticType
 * settles NULL and unknown operands first, then sends date-times, text and numbers to their own
 * rules. Numeric results are tried in the order float, approximate, decimal, money, then the
 * higher kind; decimal results take precision and scale from the operands' digits, capped at 38.
 * sumType, avgType and minMaxType check one aggregate argument and widen its type.
 */
#include "SqlArithmetic.h"

#include "DbError.h"

#include <algorithm>

namespace quiral::db {

namespace {

// The fewest decimals a quotient, an AVG of a decimal or a reduced product keeps.
constexpr int kMinDivisionScale = 6;

const char* operatorName(char op) {
    switch (op) {
    case '+':
        return "add";
    case '-':
        return "subtract";
    case '*':
        return "multiply";
    case '/':
        return "divide";
    }
    // '%' and any other character are named modulo.
    return "modulo";
}

[[noreturn]] void invalidOperand(const SqlType& type, const char* what) {
    throw DbError(QString("Operand data type %1 is invalid for %2 operator.").arg(baseTypeName(type), what));
}

[[noreturn]] void incompatible(char op, const SqlType& left, const SqlType& right) {
    throw DbError(QString("The data types %1 and %2 are incompatible in the %3 operator.")
                      .arg(baseTypeName(left), baseTypeName(right), operatorName(op)));
}

// Beyond 38 digits the scale gives way, but keeps 6 decimals where the whole part allows.
SqlType reducedProduct(int precision, int scale) {
    if (precision <= kMaxPrecision)
        return SqlType::decimal(precision, scale);
    // Example: precision 45, scale 20 gives 25 whole digits; max(min(20, 6), 38 - 25) = 13, so
    // decimal(38,13). With precision 50, scale 10 the whole part leaves no room, max(6, -2) = 6,
    // so decimal(38,6).
    const int integral = precision - scale;
    return SqlType::decimal(kMaxPrecision,
                            std::max(std::min(scale, kMinDivisionScale), kMaxPrecision - integral));
}

SqlType decimalResult(char op, const SqlType& left, const SqlType& right) {
    const SqlType a = left.asDecimal();
    const SqlType b = right.asDecimal();
    const int p1 = a.precision, s1 = a.scale, p2 = b.precision, s2 = b.scale;
    switch (op) {
    case '*':
        // decimal(10,2) * decimal(5,3) gives precision 16, scale 5.
        return reducedProduct(p1 + p2 + 1, s1 + s2);
    case '/': {
        // decimal(10,2) / decimal(5,3): scale max(6, 2 + 5 + 1) = 8 and precision 10 - 2 + 3 + 8 =
        // 19, so decimal(19,8).
        const int scale = std::max(kMinDivisionScale, s1 + p2 + 1);
        return reducedProduct(p1 - s1 + s2 + scale, scale);
    }
    case '%': {
        const int scale = std::max(s1, s2);
        // The fewer whole digits of the two bound the remainder: decimal(10,2) % decimal(5,3)
        // gives min(8, 2) + 3, so decimal(5,3).
        return SqlType::decimal(std::min(p1 - s1, p2 - s2) + scale, scale);
    }
    }
    // A sum keeps its whole digits; the scale gives way to them beyond 38 digits.
    const int scale = std::max(s1, s2);
    const int integral = std::max(p1 - s1, p2 - s2);
    if (scale + integral + 1 <= kMaxPrecision)
        return SqlType::decimal(scale + integral + 1, scale);
    // decimal(12,2) + decimal(5,3) fits as decimal(12,3). decimal(38,10) + decimal(38,30) needs 59
    // digits, so it becomes decimal(38, min(30, 10)) = decimal(38,10).
    return SqlType::decimal(kMaxPrecision, std::min(scale, kMaxPrecision - integral));
}

SqlType::Kind higher(SqlType::Kind a, SqlType::Kind b) {
    // The later kind in the enum's order wins.
    return std::max(a, b);
}

SqlType numericResult(char op, const SqlType& a, const SqlType& b) {
    if (op == '%' && (a.isApproximate() || b.isApproximate()))
        incompatible(op, a, b);
    if (a.kind == SqlType::Float || b.kind == SqlType::Float)
        return SqlType::of(SqlType::Float);
    if (a.isApproximate() || b.isApproximate()) {
        const SqlType& other = a.isApproximate() ? b : a;
        // An approximate operand with an exact one gives Float; with a non-exact one it gives
        // Real.
        return SqlType::of(other.isExact() ? SqlType::Float : SqlType::Real);
    }
    if (a.kind == SqlType::Decimal || b.kind == SqlType::Decimal)
        return decimalResult(op, a, b);
    // Money beats the integer kinds but gives way to decimal, which was checked first.
    if (a.isMoney() || b.isMoney())
        return SqlType::of(higher(a.kind, b.kind));
    if (a.kind == SqlType::Bit && b.kind == SqlType::Bit)
        invalidOperand(a, operatorName(op));
    return SqlType::of(higher(a.kind, b.kind));
}

SqlType textResult(char op, const SqlType& left, const SqlType& right) {
    if (op != '+')
        invalidOperand(left, operatorName(op));
    const bool national = left.kind == SqlType::NVarChar || left.kind == SqlType::NChar ||
                          right.kind == SqlType::NVarChar || right.kind == SqlType::NChar;
    // When either side is MAX the result is MAX; otherwise the lengths add, capped at 4000 for
    // national text and 8000 otherwise: varchar(5000) + varchar(5000) gives varchar(8000).
    const bool unlimited = left.length == SqlType::kMax || right.length == SqlType::kMax;
    const int limit = national ? 4000 : 8000;
    return SqlType::text(national ? SqlType::NVarChar : SqlType::VarChar,
                         unlimited ? SqlType::kMax : std::min(limit, left.length + right.length));
}

SqlType dateTimeResult(char op, const SqlType& left, const SqlType& right) {
    const SqlType& moment = left.isDateTime() ? left : right;
    if (op != '+' && op != '-')
        invalidOperand(moment, operatorName(op));
    // The result keeps the date-time side's type whichever side the other operand is on.
    return moment;
}

// SUM and AVG take numbers other than bit.
void checkSummable(const SqlType& argument, const char* aggregate) {
    // A type the database did not tell passes; NULL and bit are refused even though bit counts as
    // a number.
    if (argument.kind == SqlType::Null || argument.kind == SqlType::Bit ||
        (argument.isKnown() && !argument.isNumeric()))
        invalidOperand(argument, aggregate);
}

} // namespace

SqlType arithmeticType(char op, const SqlType& left, const SqlType& right) {
    if (left.kind == SqlType::Null || right.kind == SqlType::Null) {
        const SqlType& other = left.kind == SqlType::Null ? right : left;
        // NULL with NULL gives int; NULL with any other type takes that type.
        return other.kind == SqlType::Null ? SqlType::of(SqlType::Int) : other;
    }
    if (!left.isKnown() || !right.isKnown())
        return left.isDateTime() || right.isDateTime() ? SqlType::of(SqlType::DateTime) : SqlType{};
    if (left.isDateTime() || right.isDateTime())
        return dateTimeResult(op, left, right);
    if (left.isText() && right.isText())
        return textResult(op, left, right);
    if (left.isText() || right.isText()) {
        const SqlType& number = left.isText() ? right : left;
        // Text takes the number's type on both sides, so varchar + decimal(10,2) under '+' gives
        // decimal(11,2); text with a type that is not numeric gives an unknown result.
        return number.isNumeric() ? numericResult(op, number, number) : SqlType{};
    }
    if (!left.isNumeric() || !right.isNumeric())
        return SqlType{};
    return numericResult(op, left, right);
}

SqlType sumType(const SqlType& argument) {
    checkSummable(argument, "sum");
    switch (argument.kind) {
    case SqlType::Decimal:
        // A sum widens a decimal to 38 digits and keeps its scale.
        return SqlType::decimal(kMaxPrecision, argument.scale);
    case SqlType::SmallMoney:
        return SqlType::of(SqlType::Money);
    case SqlType::Real:
        return SqlType::of(SqlType::Float);
    case SqlType::TinyInt:
    case SqlType::SmallInt:
        return SqlType::of(SqlType::Int);
    default:
        return argument;
    }
}

SqlType avgType(const SqlType& argument) {
    checkSummable(argument, "avg");
    if (argument.kind == SqlType::Decimal)
        return SqlType::decimal(kMaxPrecision, std::max(argument.scale, kMinDivisionScale));
    return sumType(argument);
}

SqlType minMaxType(const SqlType& argument, const char* aggregate) {
    // MIN and MAX refuse only bit and give back any other type unchanged.
    if (argument.kind == SqlType::Bit)
        invalidOperand(argument, aggregate);
    return argument;
}

QString baseTypeName(const SqlType& type) {
    if (type.kind == SqlType::Null)
        return "NULL";
    const QString name = type.name();
    // The name is cut at its first "(", dropping the length or precision; a name without one is
    // kept whole, because left() with -1 returns the entire string.
    return name.left(name.indexOf('('));
}

} // namespace quiral::db
