/*
 * Implements CONVERT. The type text in argument 0 is normalised, matched against a table of names,
 * and checked for valid sizes, yielding a target kind plus a text length and padding. The value in
 * argument 1 then goes to one of three routes: text targets format numbers or restyle stored
 * date-times and fit the result to the length, date targets read numbers as day counts or text in
 * the style's field order, and numeric targets are handed to convertToNumber with the untouched
 * arguments.
 */
#include "TsqlConvert.h"

#include "TsqlDates.h"
#include "TsqlNumeric.h"
#include "TsqlText.h"

#include <array>
#include <sqlite3.h>
#include <vector>

namespace quiral::db {

namespace {

enum class Target { Text, DateTime, DateTime2, SmallDateTime, Date, Integer, Bit, Float, Decimal };

struct TypeName {
    std::string_view name;
    Target target;
};

// Matched against the lowercased, blank-free name before any parenthesis, so "Varchar (10)" finds
// "varchar".
constexpr std::array<TypeName, 20> kTypes = {{
    {"varchar", Target::Text},
    {"nvarchar", Target::Text},
    {"char", Target::Text},
    {"nchar", Target::Text},
    {"int", Target::Integer},
    {"smallint", Target::Integer},
    {"tinyint", Target::Integer},
    {"bigint", Target::Integer},
    {"bit", Target::Bit},
    {"float", Target::Float},
    {"real", Target::Float},
    {"numeric", Target::Decimal},
    {"decimal", Target::Decimal},
    {"dec", Target::Decimal},
    {"money", Target::Decimal},
    {"smallmoney", Target::Decimal},
    {"datetime", Target::DateTime},
    {"datetime2", Target::DateTime2},
    {"smalldatetime", Target::SmallDateTime},
    {"date", Target::Date},
}};

// Length of a text target written without a size, as in CONVERT(varchar, 12).
constexpr int kDefaultTextLength = 30;
// Stands for a size written as "max" and disables truncation in fitted.
constexpr int kUnlimited = -1;

// A type as written in CONVERT, with its length; the numeric conversions read the type themselves.
struct TargetType {
    TypeName type;
    int length = kDefaultTextLength;
    bool padded = false;
};

// Drops every blank, not just the outer ones, and lowercases ASCII letters only: "NUMERIC( 10, 2
// )" becomes "numeric(10,2)".
std::string lowerTrimmed(std::string_view text) {
    std::string lower;
    for (const char c : text)
        if (c != ' ')
            lower += char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return lower;
}

std::vector<int> sizesOf(std::string_view written, std::string_view inside) {
    std::vector<int> sizes;
    // Each comma-separated part must be "max" or a whole number from 0 to 8000, otherwise the type
    // is invalid. The loop stops once start passes the end, after the last part: "10,2" yields
    // {10, 2}.
    for (size_t start = 0; start <= inside.size();) {
        const size_t comma = std::min(inside.find(',', start), inside.size());
        const std::string_view part = inside.substr(start, comma - start);
        const std::optional<Number> size = parseNumber(part);
        if (part == "max")
            sizes.push_back(kUnlimited);
        else if (size && std::holds_alternative<qint64>(*size) && std::get<qint64>(*size) >= 0 &&
                 std::get<qint64>(*size) <= 8000)
            sizes.push_back(int(std::get<qint64>(*size)));
        else
            fail("Invalid type " + std::string(written) + ".");
        start = comma + 1;
    }
    return sizes;
}

// Text types take exactly one nonzero size, and "max" is refused for the padded char and nchar.
// Decimal types, excluding money, take a precision of 1 to 38 and a scale from 0 to the precision.
// float takes 1 to 53 bits. Any other sized type fails, for example int(4), money(10) or
// numeric(2,3). Only the text length is kept, because the numeric conversions read the type text
// themselves.
void applySizes(TargetType& type, const std::vector<int>& sizes, std::string_view written) {
    const bool text = type.type.target == Target::Text;
    const bool decimal = type.type.target == Target::Decimal && !type.type.name.ends_with("money");
    const bool floating = type.type.name == "float";
    if (sizes.empty())
        return;
    const int first = sizes[0];
    const int second = sizes.size() == 2 ? sizes[1] : 0;
    const bool decimalSizes =
        decimal && sizes.size() <= 2 && first >= 1 && first <= 38 && second >= 0 && second <= first;
    const bool floatBits = floating && sizes.size() == 1 && first >= 1 && first <= 53;
    if (text && sizes.size() == 1 && first != 0 && !(type.padded && first == kUnlimited)) {
        type.length = first;
    } else if (!decimalSizes && !floatBits) {
        fail("Invalid type " + std::string(written) + ".");
    }
}

TargetType targetTypeOf(std::string_view written) {
    const std::string lower = lowerTrimmed(written);
    const size_t open = lower.find('(');
    const std::string_view name = std::string_view(lower).substr(0, open);
    for (const TypeName& type : kTypes) {
        if (type.name != name)
            continue;
        TargetType target{type};
        target.padded = name == "char" || name == "nchar";
        if (open != std::string::npos) {
            if (!lower.ends_with(')'))
                fail("Invalid type " + std::string(written) + ".");
            // After the ')' check the inside runs from open+1 to just before the last character:
            // for "varchar(10)", open is 7 and the length 11-7-2 gives "10".
            applySizes(target, sizesOf(written, std::string_view(lower).substr(open + 1, lower.size() - open - 2)),
                       written);
        }
        return target;
    }
    fail("Type " + std::string(written) + " is not a defined system type.");
}

// firstCharacters decides how much of the text counts as type.length characters. char and nchar
// then pad with blanks up to that count, so CONVERT(char(5), 'ab') gives "ab   ".
std::string fitted(std::string text, const TargetType& type) {
    if (type.length == kUnlimited)
        return text;
    text.resize(firstCharacters(text, type.length).size());
    if (type.padded)
        text.append(type.length - characterCount(text), ' ');
    return text;
}

// Text that holds a date-time is written in the style. A "yyyy-MM-dd" text is a date: it has no
// time to write, and without a style it keeps that form.
std::string dateOrText(std::string_view text, int style) {
    const std::optional<Moment> moment = parseStoredMoment(text);
    if (!moment)
        return std::string(text);
    const std::optional<std::string> written =
        formatMoment(*moment, style, storedTypeOf(withoutTrailingBlanks(text)));
    if (!written)
        fail(std::to_string(style) +
             " is not a valid style number when converting from datetime to a character string.");
    return *written;
}

SqlResult toText(SqlArgs& args, const TargetType& type, int style) {
    const std::optional<std::string> written = numberText(args, style);
    // When numberText gives nothing and the value is not numeric, the value is treated as text
    // that may hold a date-time.
    if (!written && !args.isNumber(1))
        return fitted(dateOrText(args.text(1), style), type);
    const std::string number = written ? *written : std::string(args.text(1));
    // The length is compared in bytes. An integer too long for a varchar or char target becomes
    // "*" (CONVERT(varchar(2), 123) gives "*"), while n-types and non-integers fail.
    if (type.length == kUnlimited || qint64(number.size()) <= type.length)
        return fitted(std::string(number), type);
    if (args.type(1) == SQLITE_INTEGER && !type.type.name.starts_with('n'))
        return fitted("*", type);
    fail("Arithmetic overflow error converting numeric to data type " + std::string(type.type.name) + ".");
}

DateType dateTypeOf(Target target) {
    switch (target) {
    case Target::Date:
        return DateType::Date;
    case Target::SmallDateTime:
        return DateType::SmallDateTime;
    case Target::DateTime2:
        return DateType::DateTime2;
    default:
        return DateType::DateTime;
    }
}

// Numbers count days since 1900-01-01; text is read in the style's order. Either is rounded to
// the type's precision and must fall in its range.
SqlResult toDate(SqlArgs& args, const TargetType& type, int style) {
    // A numeric value is a count of days, such as 1.5 for 1900-01-02 12:00. It is rounded to the
    // type and must fit its range, or the conversion overflows.
    const DateType dateType = dateTypeOf(type.type.target);
    if (args.isNumber(1)) {
        // number(1) has a value here because isNumber holds only for integer and real arguments.
        const std::optional<Moment> moment = Moment::fromDays(asReal(*args.number(1)));
        const std::optional<Moment> value = moment ? moment->as(dateType) : std::nullopt;
        if (!value)
            failOverflow(nameOf(dateType));
        return value->text(dateType);
    }
    // The style fixes only the field order; style 0 reads month first and style 103 reads day
    // first.
    const std::optional<DateOrder> order = styleOrder(style);
    if (!order)
        fail(std::to_string(style) + " is not a valid style number when converting to datetime.");
    const std::optional<Moment> moment = readMoment(args.text(1), *order);
    if (!moment)
        fail("Conversion failed when converting date and/or time from character string.");
    const std::optional<Moment> value = moment->as(dateType);
    if (!value)
        fail("The conversion of a varchar data type to a " + std::string(nameOf(dateType)) +
             " data type resulted in an out-of-range value.");
    return value->text(dateType);
}

} // namespace

SqlResult convertValue(SqlArgs& args) {
    // The type is parsed before the NULL check, so a bad type name fails even when the value is
    // NULL.
    const TargetType type = targetTypeOf(args.text(0));
    if (args.isNull(1))
        return {};
    // Without a style argument, or with a NULL one, style 0 is used; a real style is truncated by
    // integer().
    const int style = args.count() > 2 && !args.isNull(2) ? int(args.integer(2)) : 0;
    switch (type.type.target) {
    case Target::Text:
        return toText(args, type, style);
    case Target::DateTime:
    case Target::DateTime2:
    case Target::SmallDateTime:
    case Target::Date:
        return toDate(args, type, style);
    case Target::Integer:
    case Target::Bit:
    case Target::Float:
    case Target::Decimal:
        // convertToNumber gets the whole argument list and reads the target type from argument 0
        // itself.
        return convertToNumber(args);
    }
    return {};
}

} // namespace quiral::db
