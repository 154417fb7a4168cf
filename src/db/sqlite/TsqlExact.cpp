/*
 * Converts values between the exact numeric types and what SQLite carries. exactArg, integerArg
 * and exactOfText read an argument stored as INTEGER, REAL or TEXT into a Decimal or qint64.
 * checkedFit, checkedInteger and checkedReal then hold the value to a target type, and exactResult
 * picks the storage class a result leaves in. Type-name arguments are parsed once and kept as aux
 * data on the argument. Bad conversions go through fail or failOverflow using the server's own
 * wording.
 */
#include "TsqlExact.h"
#include "TsqlNumbers.h"

#include "db/SqlArithmetic.h"

#include <cfloat>
#include <cmath>
#include <limits>
#include <sqlite3.h>

namespace quiral::db {

namespace {

// What a double holds and gives back unchanged, written without an exponent.
constexpr int kRealDigits = 15;
// 10^15: a whole part at or above this sends the decimal out as text rather than a REAL.
constexpr qint64 kRealLimit = 1'000'000'000'000'000;
constexpr std::string_view kCurrencySigns[] = {"$", "\u00a3", "\u20ac", "\u00a5"};

struct Range {
    qint64 min;
    qint64 max;
};

// Inclusive bounds per integer kind. TinyInt is unsigned 0..255, and every kind not listed, BigInt
// included, gets the full qint64 span.
Range rangeOf(const SqlType& type) {
    switch (type.kind) {
    case SqlType::Bit:
        return {0, 1};
    case SqlType::TinyInt:
        return {0, 255};
    case SqlType::SmallInt:
        return {-32768, 32767};
    case SqlType::Int:
        return {std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()};
    default:
        return {std::numeric_limits<qint64>::min(), std::numeric_limits<qint64>::max()};
    }
}

// The money types hold a 64-bit (smallmoney a 32-bit) count of ten-thousandths.
bool fitsMoney(const Decimal& value, const SqlType& type) {
    // Scaling by 10,000 gives a count of ten-thousandths, so 1.2345 becomes 12345; truncation
    // toward zero drops any finer digits.
    const std::optional<Decimal> units = multiply(value, Decimal::of(10'000), 0);
    const std::optional<qint64> count = units ? units->toInteger(Rounding::TowardZero) : std::nullopt;
    const Range range =
        rangeOf(SqlType::of(type.kind == SqlType::SmallMoney ? SqlType::Int : SqlType::BigInt));
    return count && *count >= range.min && *count <= range.max;
}

// Money text may carry a currency sign before or after its own sign, and thousands separators.
std::string withoutMoneySigns(std::string_view text) {
    std::string plain;
    // Every comma is dropped wherever it stands, so "1,2,3" reads as 123; the sign position is
    // found only afterwards.
    for (const char c : text)
        if (c != ',')
            plain += c;
    const size_t start = plain.find_first_not_of(kBlanks);
    // after points past a leading sign, so the currency sign may stand before it ("$-5") or after
    // it ("-$5"); both become "-5".
    const size_t after =
        start != std::string::npos && (plain[start] == '-' || plain[start] == '+') ? start + 1 : start;
    for (const std::string_view sign : kCurrencySigns) {
        for (const size_t at : {start, after})
            if (at != std::string::npos && std::string_view(plain).substr(at).starts_with(sign)) {
                plain.erase(at, sign.size());
                const size_t digits = plain.find_first_not_of(kBlanks, at);
                // Blanks after the currency sign go too, so "-$ 12" becomes "-12"; when only
                // blanks follow, npos is clamped to the end by min.
                plain.erase(at, std::min(digits, plain.size()) - at);
                return plain;
            }
    }
    return plain;
}

// Integers name the offending text, money has one fixed message, and decimal and every other type
// report a varchar conversion error.
[[noreturn]] void failText(std::string_view text, const SqlType& type) {
    if (type.isInteger())
        failConversion(text, messageName(type));
    if (type.isMoney())
        fail("Cannot convert a char value to money. The char value has incorrect syntax.");
    fail("Error converting data type varchar to " + messageName(type) + ".");
}

} // namespace

SqlResult exactResult(const Decimal& value, const SqlType& type) {
    const std::optional<qint64> whole = value.toInteger(Rounding::TowardZero);
    // A whole value of a scaled type, such as 5.00 in decimal(10,2), skips this branch and leaves
    // as the REAL 5.0.
    if (type.scale == 0 && value.isWhole() && whole)
        return *whole;
    if (whole && std::abs(*whole) < kRealLimit && value.significantDigits() <= kRealDigits)
        return value.toReal();
    return value.text();
}

SqlType typeNamed(std::string_view name) {
    return SqlType::tryParse(QString::fromUtf8(name.data(), qsizetype(name.size()))).value_or(SqlType{});
}

SqlType typeArg(SqlArgs& args, int index) {
    if (const auto* cached = static_cast<const SqlType*>(args.auxData(index)))
        return *cached;
    const SqlType type = typeNamed(args.text(index));
    // On a miss, a heap copy of the type is handed over together with its deleter, so the aux-data
    // storage owns it from then on.
    args.setAuxData(index, new SqlType(type), [](void* data) { delete static_cast<SqlType*>(data); });
    return type;
}

Decimal exactArg(SqlArgs& args, int index, const SqlType& type, ArgScale scale) {
    // Only INTEGER and FLOAT return from the switch; any other storage class falls through to
    // exactOfText.
    switch (args.type(index)) {
    case SQLITE_INTEGER:
        return Decimal::of(std::get<qint64>(*args.number(index)));
    case SQLITE_FLOAT: {
        const std::optional<Decimal> value = Decimal::fromReal(std::get<double>(*args.number(index)));
        // Rounding happens only for an exact target with ArgScale::Type; with ArgScale::Own a REAL
        // keeps every digit its shortest text gives.
        const bool rounded = value && type.isExact() && scale == ArgScale::Type;
        const std::optional<Decimal> scaled = rounded ? value->rescaled(type.scale) : value;
        // Reached both when the double has no Decimal form and when rescaling it to the type's
        // scale fails.
        if (!scaled)
            failOverflow(messageName(type));
        return *scaled;
    }
    }
    return exactOfText(args.text(index), type);
}

qint64 integerArg(SqlArgs& args, int index, const SqlType& type) {
    // An INTEGER comes back as stored. REAL and TEXT are read at their own scale, truncated toward
    // zero and held to bigint.
    if (args.type(index) == SQLITE_INTEGER)
        return std::get<qint64>(*args.number(index));
    const Decimal value = exactArg(args, index, type, ArgScale::Own);
    return checkedInteger(value.toInteger(Rounding::TowardZero), SqlType::of(SqlType::BigInt));
}

Decimal exactOfText(std::string_view text, const SqlType& type) {
    // Blank or empty text is zero only for integer and money targets; for decimal it still goes to
    // DecimalDigits::read.
    if ((type.isInteger() || type.isMoney()) && text.find_first_not_of(kBlanks) == std::string_view::npos)
        return Decimal();
    const std::string plain = type.isMoney() ? withoutMoneySigns(text) : std::string(text);
    const std::optional<DecimalDigits> digits =
        DecimalDigits::read(plain, !type.isKnown() || type.isApproximate());
    // A decimal point fails integer text even when only zeros follow it, so "12.0" is refused for
    // int.
    if (!digits || (type.isInteger() && plain.find('.') != std::string::npos))
        failText(text, type);
    const std::optional<Decimal> value = Decimal::of(*digits);
    // Digits that read but do not fit a Decimal report an overflow rather than a syntax error.
    if (!value)
        fail("Arithmetic overflow error converting varchar to data type " + messageName(type) + ".");
    return *value;
}

double floatArg(SqlArgs& args, int index) {
    const std::optional<Number> number = args.number(index);
    if (!number)
        fail("Error converting data type varchar to float.");
    return asReal(*number);
}

Decimal checkedFit(const Decimal& value, const SqlType& type, std::string_view from) {
    const std::optional<Decimal> scaled = value.rescaled(type.scale);
    // Rescaling comes first, so the fit is judged on the stored value: 123.456 into decimal(4,2)
    // is taken to two decimals and then fails, since three whole digits plus two decimals exceed
    // four. Money is judged by its count of ten-thousandths instead of precision.
    const bool fits =
        scaled && (type.isMoney() ? fitsMoney(*scaled, type) : scaled->fits(type.precision, type.scale));
    if (!fits)
        fail("Arithmetic overflow error converting " + std::string(from) + " to data type " +
             messageName(type) + ".");
    return *scaled;
}

qint64 checkedInteger(const std::optional<qint64>& value, const SqlType& type) {
    const Range range = rangeOf(type);
    // An empty value, one that did not fit qint64 at all, fails the same way as one outside the
    // type's range.
    if (!value || *value < range.min || *value > range.max)
        failOverflow(messageName(type));
    return *value;
}

double checkedReal(double value, const SqlType& type) {
    const bool single = type.kind == SqlType::Real;
    // Real is checked against FLT_MAX before narrowing, so a value too large for float fails
    // instead of being cast. The result is widened back, so SQLite stores the single-precision
    // value.
    if (!std::isfinite(value) || (single && std::abs(value) > FLT_MAX))
        failOverflow(single ? "real" : "float");
    return single ? double(float(value)) : value;
}

std::string messageName(const SqlType& type) {
    // Unknown types are also named numeric in messages.
    return type.kind == SqlType::Decimal || !type.isKnown() ? "numeric" : baseTypeName(type).toStdString();
}

void failDivideByZero() {
    fail("Divide by zero error encountered.");
}

} // namespace quiral::db
