/*
 * Implements ROUND, ABS, CEILING, FLOOR, SIGN, POWER and SQRT over SQLite arguments. Each public
 * function first settles the operand's type with operandType, from a trailing type argument or
 * else from the value's storage form. It then hands applied an exact Decimal operation and a
 * double operation. applied picks one by whether the type is approximate, reads the first argument
 * in that type and checks the outcome against the result type. Integer operands also take the
 * Decimal path and are turned back into integers at the end.
 */
#include "TsqlExact.h"
#include "TsqlNumeric.h"

#include <cmath>
#include <functional>
#include <sqlite3.h>

namespace quiral::db {

namespace {

using ExactOperation = std::function<std::optional<Decimal>(const Decimal&)>;
using RealOperation = std::function<double(double)>;

// Raised for a NaN from pow and for the square root of a negative value, so the server's error is
// reported instead of a NaN being returned.
[[noreturn]] void failInvalidFloat() {
    fail("An invalid floating point operation occurred.");
}

// The type of the first argument: as given last, else told by the value's form; text that reads
// as a plain decimal stays exact, other values are floats.
SqlType operandType(SqlArgs& args, int typeIndex) {
    // A NULL or non-numeric type argument is ignored, and the value's storage class decides
    // instead.
    if (args.count() > typeIndex && !args.isNull(typeIndex)) {
        const SqlType type = typeArg(args, typeIndex);
        if (type.isNumeric())
            return type;
    }
    if (args.type(0) == SQLITE_INTEGER)
        return SqlType::of(SqlType::BigInt);
    // Text such as "12.50" parses with scale 2 and becomes decimal(kMaxDigits, 2), so ROUND keeps
    // its two decimals; text that does not parse falls through to float.
    if (args.type(0) == SQLITE_TEXT)
        if (const std::optional<Decimal> value = Decimal::parse(args.text(0)))
            return SqlType::decimal(Decimal::kMaxDigits, value->scale());
    return SqlType::of(SqlType::Float);
}

// The small integers and small money widen as the server widens them for ROUND and POWER.
SqlType widened(const SqlType& type) {
    // Only ROUND and POWER widen; ABS, SIGN, CEILING and FLOOR keep the operand's own type.
    if (type.kind == SqlType::TinyInt || type.kind == SqlType::SmallInt)
        return SqlType::of(SqlType::Int);
    if (type.kind == SqlType::SmallMoney)
        return SqlType::of(SqlType::Money);
    if (type.kind == SqlType::Real)
        return SqlType::of(SqlType::Float);
    return type;
}

// Reads the first argument in its type, applies the operation and gives the result in resultType.
SqlResult applied(SqlArgs& args, const SqlType& type, const SqlType& resultType, const ExactOperation& exact,
                  const RealOperation& real) {
    // Float and real operands go through the double operation alone and never become a Decimal.
    if (type.isApproximate())
        return checkedReal(real(floatArg(args, 0)), resultType);
    const Decimal value =
        type.isInteger() ? Decimal::of(integerArg(args, 0, type)) : exactArg(args, 0, type, ArgScale::Type);
    const std::optional<Decimal> result = exact(value);
    // An empty result from the exact operation means it could not be represented, and this is
    // reported as overflow of the result type.
    if (!result)
        failOverflow(messageName(resultType));
    // Integer results are cut toward zero into a qint64 and then checked against the integer
    // type's range.
    if (resultType.isInteger())
        return checkedInteger(result->toInteger(Rounding::TowardZero), resultType);
    return exactResult(checkedFit(*result, resultType), resultType);
}

// The Decimal for 10 to the power digits, used by roundedAt as the unit for negative lengths.
Decimal powerOfTen(int digits) {
    return *Decimal::of(DecimalDigits{false, "1", digits}, 0);
}

// Rounded or cut at length decimals (left of the point when negative), keeping the value's scale.
std::optional<Decimal> roundedAt(const Decimal& value, qint64 length, Rounding rounding) {
    // For example, 12.345 (scale 3) with length 5 comes back unchanged; with length 2 it rounds to
    // 12.35 and is rescaled to 12.350, so the scale is kept.
    if (length >= value.scale())
        return value;
    if (length >= 0) {
        const std::optional<Decimal> rounded = value.rescaled(int(length), rounding);
        return rounded ? rounded->rescaled(value.scale()) : std::nullopt;
    }
    // At kMaxDigits or more places left of the point every value rounds to zero, so zero at the
    // value's scale is returned.
    if (-length >= Decimal::kMaxDigits)
        return Decimal().rescaled(value.scale());
    // For example, 1234.5 with length -2 gives unit 100; 12.345 rounded half away at scale 0 is
    // 12, and 12 times 100 gives 1200.0 at scale 1.
    const Decimal unit = powerOfTen(int(-length));
    const std::optional<Decimal> units = divide(value, unit, 0, rounding);
    return units ? multiply(*units, unit, value.scale()) : std::nullopt;
}

// Floats are rounded through their exact decimal form, so they follow the same rules as decimals.
// A value with no Decimal form, a length of kMaxDigits or more, or a failed rounding leaves the
// value unchanged.
double realRoundedAt(double value, qint64 length, Rounding rounding) {
    const std::optional<Decimal> exact = Decimal::fromReal(value);
    if (!exact || length >= Decimal::kMaxDigits)
        return value;
    const std::optional<Decimal> rounded = roundedAt(*exact, length, rounding);
    return rounded ? rounded->toReal() : value;
}

// A sign of 1 gives the ceiling and -1 the floor. Truncation already moves the right way for
// values of the other sign, so only a fractional value whose sign matches takes one more step: a
// floor of -2.5 truncates to -2 and then adds -1 to give -3, while a floor of 2.5 stops at 2.
std::optional<Decimal> ceilingOf(const Decimal& value, int sign) {
    const std::optional<Decimal> whole = value.rescaled(0, Rounding::TowardZero);
    if (!whole || *whole == value || value.sign() != sign)
        return whole;
    return add(*whole, Decimal::of(sign), 0);
}

// CEILING and FLOOR: whole numbers, money keeping its four decimals.
SqlResult wholeNumber(SqlArgs& args, int sign) {
    // Decimal results drop to scale 0 at full precision; integers, money and floats keep their
    // type.
    const SqlType type = operandType(args, 1);
    const SqlType resultType =
        type.kind == SqlType::Decimal ? SqlType::decimal(Decimal::kMaxDigits, 0) : type;
    return applied(
        args, type, resultType, [sign](const Decimal& value) { return ceilingOf(value, sign); },
        [sign](double value) { return sign > 0 ? std::ceil(value) : std::floor(value); });
}

// An integer raised to a whole power stays exact; the rest goes through floating point, as the
// server computes it.
std::optional<Decimal> exactPower(const Decimal& base, double exponent, const SqlType& resultType) {
    // For example, 3 to the 4th with an int result multiplies 1 by 3 four times to give exactly
    // 81. A multiply that fails ends the loop early with an empty result. Fractional exponents,
    // negative exponents, exponents above 128 and non-integer result types use pow instead.
    if (resultType.isInteger() && exponent >= 0 && exponent <= 128 && exponent == std::floor(exponent)) {
        std::optional<Decimal> result = Decimal::of(1);
        for (int i = 0; i < int(exponent) && result; ++i)
            result = multiply(*result, base, 0);
        return result;
    }
    const double result = std::pow(base.toReal(), exponent);
    if (std::isnan(result))
        failInvalidFloat();
    // The double result is converted back exactly, then cut to a whole number for integer types or
    // rescaled to the decimal's scale; for example, 2.50 squared gives 6.25.
    const std::optional<Decimal> exact = Decimal::fromReal(result);
    if (exact && resultType.isInteger())
        return exact->rescaled(0, Rounding::TowardZero);
    return exact ? exact->rescaled(resultType.scale) : std::nullopt;
}

} // namespace

// A NULL value or a NULL length gives NULL. The type argument sits at index 3, after the optional
// truncate flag.
SqlResult roundNumber(SqlArgs& args) {
    if (args.isNull(0) || args.isNull(1))
        return {};
    const qint64 length = args.integer(1);
    // A missing, NULL or zero third argument means rounding half away from zero.
    const bool cut = args.count() > 2 && !args.isNull(2) && args.integer(2) != 0;
    const Rounding rounding = cut ? Rounding::TowardZero : Rounding::HalfAwayFromZero;
    const SqlType type = operandType(args, 3);
    return applied(
        args, type, widened(type), [&](const Decimal& value) { return roundedAt(value, length, rounding); },
        [&](double value) { return realRoundedAt(value, length, rounding); });
}

SqlResult absNumber(SqlArgs& args) {
    const SqlType type = operandType(args, 1);
    return applied(
        args, type, type, [](const Decimal& value) { return value.sign() < 0 ? value.negated() : value; },
        [](double value) { return std::abs(value); });
}

SqlResult ceilingNumber(SqlArgs& args) {
    return wholeNumber(args, 1);
}
SqlResult floorNumber(SqlArgs& args) {
    return wholeNumber(args, -1);
}

// The result keeps the value's scale, so -3.25 as a decimal gives -1.00.
SqlResult signNumber(SqlArgs& args) {
    const SqlType type = operandType(args, 1);
    return applied(
        args, type, type,
        [](const Decimal& value) { return Decimal::of(value.sign()).rescaled(value.scale()); },
        [](double value) { return double((value > 0) - (value < 0)); });
}

// The exponent is always read as a float, and only the base's type chooses between the exact path
// and pow. Decimal bases keep their declared scale, and other types widen as ROUND widens them.
SqlResult powerNumber(SqlArgs& args) {
    const SqlType type = operandType(args, 2);
    const SqlType resultType =
        type.kind == SqlType::Decimal ? SqlType::decimal(Decimal::kMaxDigits, type.scale) : widened(type);
    const double exponent = floatArg(args, 1);
    return applied(
        args, type, resultType, [&](const Decimal& base) { return exactPower(base, exponent, resultType); },
        [&](double base) {
            const double result = std::pow(base, exponent);
            if (std::isnan(result))
                failInvalidFloat();
            return result;
        });
}

// SQRT has no type argument and always works in floating point.
SqlResult squareRoot(SqlArgs& args) {
    const double value = floatArg(args, 0);
    if (value < 0)
        failInvalidFloat();
    return std::sqrt(value);
}

} // namespace quiral::db
