#include "TsqlDates.h"
#include "TsqlExact.h"
#include "TsqlNumeric.h"
#include "TsqlNumbers.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <sqlite3.h>

namespace quiral::db {

namespace {


// The value's type when the engine told it; else what the value's form shows.
SqlType sourceTypeOf(SqlArgs& args) {
    if (args.count() > 3 && !args.isNull(3))
        if (const SqlType type = typeArg(args, 3); type.isKnown())
            return type;
    return SqlType{};
}

// What a conversion message names as the value converted.
std::string sourceName(SqlArgs& args, const SqlType& source) {
    if (source.isKnown())
        return source.isText() ? "varchar" : messageName(source);
    return args.type(1) == SQLITE_TEXT ? "varchar" : args.type(1) == SQLITE_INTEGER ? "int" : "numeric";
}

std::optional<double> daysOf(std::string_view text) {
    const std::optional<Moment> moment = parseStoredMoment(text);
    return moment ? std::optional(moment->days()) : std::nullopt;
}

// A REAL of a REAL column holds a single-precision value; any other REAL is read exactly as it is
// written at its shortest.
double realOf(SqlArgs& args, const SqlType& source) {
    const double value = std::get<double>(*args.number(1));
    return source.kind == SqlType::Real ? double(float(value)) : value;
}

Decimal exactOfReal(double value, const SqlType& target) {
    const std::optional<Decimal> exact = Decimal::fromReal(value);
    if (!exact)
        fail("Arithmetic overflow error converting float to data type " + messageName(target) + ".");
    return *exact;
}

// The value as an exact number, before it is fitted to the target; text is read by the target's rules.
Decimal exactValue(SqlArgs& args, const SqlType& source, const SqlType& target) {
    switch (args.type(1)) {
    case SQLITE_INTEGER:
        return Decimal::of(std::get<qint64>(*args.number(1)));
    case SQLITE_FLOAT:
        if (source.isApproximate())
            return exactOfReal(realOf(args, source), target);
        return exactArg(args, 1, source, ArgScale::Type);
    }
    const std::string_view text = args.text(1);
    if (source.isExact() || source.isInteger())
        return exactOfText(text, source);
    if (const std::optional<double> days = source.isText() ? std::nullopt : daysOf(text))
        return exactOfReal(*days, target);
    return exactOfText(text, target);
}

SqlResult toExact(SqlArgs& args, const SqlType& source, const SqlType& target) {
    const std::string from = target.isMoney() ? "expression" : sourceName(args, source);
    return exactResult(checkedFit(exactValue(args, source, target), target, from), target);
}

// Money rounds to a whole number; decimals and floats are cut. A date-time gives its day, rounded.
SqlResult toInteger(SqlArgs& args, const SqlType& source, const SqlType& target) {
    if (args.type(1) == SQLITE_FLOAT && (source.isApproximate() || !source.isKnown())) {
        const double value = std::trunc(realOf(args, source));
        const bool within = value >= -9.223372036854775808e18 && value < 9.223372036854775808e18;
        return checkedInteger(within ? std::optional(qint64(value)) : std::nullopt, target);
    }
    if (args.type(1) == SQLITE_TEXT && !source.isNumeric()) {
        if (const std::optional<double> days = daysOf(args.text(1)))
            return checkedInteger(qint64(std::round(*days)), target);
    }
    const Decimal value = exactValue(args, source, source.isNumeric() ? source : target);
    const Rounding rounding = source.isMoney() ? Rounding::HalfAwayFromZero : Rounding::TowardZero;
    return checkedInteger(value.toInteger(rounding), target);
}

SqlResult toBit(SqlArgs& args) {
    if (args.isNumber(1))
        return qint64(asReal(*args.number(1)) != 0);
    const std::string_view text = args.text(1);
    std::string word;
    for (const char c : text)
        if (kBlanks.find(c) == std::string_view::npos)
            word += char(std::tolower(static_cast<unsigned char>(c)));
    if (word.empty() || word == "true" || word == "false")
        return qint64(word == "true");
    const std::optional<Number> number = parseNumber(text);
    if (!number)
        failConversion(text, "bit");
    return qint64(asReal(*number) != 0);
}

// Blank text is 0.
SqlResult toReal(SqlArgs& args, const SqlType& source, const SqlType& target) {
    if (args.isNumber(1))
        return checkedReal(args.type(1) == SQLITE_FLOAT ? realOf(args, source) : asReal(*args.number(1)),
                           target);
    const std::string_view text = args.text(1);
    if (text.find_first_not_of(kBlanks) == std::string_view::npos)
        return 0.0;
    if (const std::optional<Number> number = parseNumber(text))
        return checkedReal(asReal(*number), target);
    if (const std::optional<double> days = source.isText() ? std::nullopt : daysOf(text))
        return checkedReal(*days, target);
    fail("Error converting data type varchar to " + messageName(target) + ".");
}

// Money written without a style has two decimals; style 1 adds thousands separators, style 2 keeps four.
std::string moneyText(const Decimal& value, int style) {
    std::string text = value.rescaled(style == 2 ? 4 : 2)->text();
    if (style != 1)
        return text;
    const size_t start = value.sign() < 0 ? 1 : 0;
    for (size_t at = text.find('.'); at > start + 3; at -= 3)
        text.insert(at - 3, ",");
    return text;
}

// A REAL is written with the digits a single-precision value needs, as the server writes it.
std::string singleText(float value) {
    char buffer[32];
    return std::string(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
}

} // namespace

SqlResult convertToNumber(SqlArgs& args) {
    const SqlType target = typeArg(args, 0);
    const SqlType source = sourceTypeOf(args);
    if (target.kind == SqlType::Bit)
        return toBit(args);
    if (target.isApproximate())
        return toReal(args, source, target);
    if (target.isInteger())
        return toInteger(args, source, target);
    return toExact(args, source, target);
}

std::optional<std::string> numberText(SqlArgs& args, int style) {
    const SqlType source = sourceTypeOf(args);
    if (source.kind == SqlType::Real && args.isNumber(1))
        return singleText(float(asReal(*args.number(1))));
    if (!source.isExact() || args.type(1) == SQLITE_BLOB)
        return std::nullopt;
    const std::optional<Decimal> value = exactArg(args, 1, source, ArgScale::Type).rescaled(source.scale);
    if (!value)
        return std::nullopt;
    return source.isMoney() ? moneyText(*value, style) : value->text();
}

} // namespace quiral::db
