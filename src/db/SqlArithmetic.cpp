#include "SqlArithmetic.h"

#include <algorithm>

namespace quiral::db {

namespace {

constexpr int kMaxPrecision = 38;

SqlType reduced(int precision, int scale) {
    if (precision <= kMaxPrecision)
        return SqlType::decimal(precision, scale);
    const int integral = precision - scale;
    return SqlType::decimal(kMaxPrecision, std::max(std::min(scale, 6), kMaxPrecision - integral));
}

SqlType decimalResult(char op, const SqlType& left, const SqlType& right) {
    const SqlType a = left.asDecimal();
    const SqlType b = right.asDecimal();
    const int p1 = a.precision, s1 = a.scale, p2 = b.precision, s2 = b.scale;
    switch (op) {
    case '*':
        return reduced(p1 + p2 + 1, s1 + s2);
    case '/': {
        const int scale = std::max(6, s1 + p2 + 1);
        return reduced(p1 - s1 + s2 + scale, scale);
    }
    case '%': {
        const int scale = std::max(s1, s2);
        return reduced(std::min(p1 - s1, p2 - s2) + scale, scale);
    }
    default: {
        const int scale = std::max(s1, s2);
        return reduced(scale + std::max(p1 - s1, p2 - s2) + 1, scale);
    }
    }
}

SqlType numericResult(char op, const SqlType& a, const SqlType& b) {
    if (a.isApproximate() || b.isApproximate())
        return SqlType::of(a.kind == SqlType::Float || b.kind == SqlType::Float ? SqlType::Float : SqlType::Real);
    if (a.kind == SqlType::Decimal || b.kind == SqlType::Decimal)
        return decimalResult(op, a, b);
    if (a.isMoney() || b.isMoney())
        return SqlType::of(a.kind == SqlType::Money || b.kind == SqlType::Money ? SqlType::Money
                                                                                : SqlType::SmallMoney);
    return SqlType::of(a.kind == SqlType::BigInt || b.kind == SqlType::BigInt ? SqlType::BigInt : SqlType::Int);
}

} // namespace

SqlType arithmeticType(char op, const SqlType& left, const SqlType& right) {
    if (left.kind == SqlType::Null || right.kind == SqlType::Null)
        return left.kind == SqlType::Null ? right : left;
    if (!left.isKnown() || !right.isKnown())
        return left.isDateTime() || right.isDateTime() ? SqlType::of(SqlType::DateTime) : SqlType{};
    if (left.isDateTime() || right.isDateTime())
        return left.isDateTime() ? left : right;
    if (left.isText() && right.isText())
        return op == '+' ? SqlType::text(SqlType::VarChar, left.length == SqlType::kMax || right.length == SqlType::kMax
                                                                ? SqlType::kMax
                                                                : std::min(8000, left.length + right.length))
                         : SqlType{};
    if (left.isText() || right.isText())
        return left.isText() ? numericResult(op, right, right) : numericResult(op, left, left);
    if (!left.isNumeric() || !right.isNumeric())
        return SqlType{};
    return numericResult(op, left, right);
}

} // namespace quiral::db
