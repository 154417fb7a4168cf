#include "TsqlConvert.h"

#include "TsqlDates.h"
#include "TsqlText.h"

#include <array>
#include <cmath>
#include <limits>
#include <sqlite3.h>
#include <vector>

namespace quiral::db {

namespace {

enum class Target { Text, DateTime, SmallDateTime, Date, Integer, Bit, Float, Decimal };

struct TypeName {
    std::string_view name;
    Target target;
    qint64 min = 0;
    qint64 max = 0;
};

constexpr qint64 kInt64Min = std::numeric_limits<qint64>::min();
constexpr qint64 kInt64Max = std::numeric_limits<qint64>::max();

constexpr std::array<TypeName, 19> kTypes = {{
    {"varchar", Target::Text},
    {"nvarchar", Target::Text},
    {"char", Target::Text},
    {"nchar", Target::Text},
    {"int", Target::Integer, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max()},
    {"smallint", Target::Integer, -32768, 32767},
    {"tinyint", Target::Integer, 0, 255},
    {"bigint", Target::Integer, kInt64Min, kInt64Max},
    {"bit", Target::Bit},
    {"float", Target::Float},
    {"real", Target::Float},
    {"numeric", Target::Decimal},
    {"decimal", Target::Decimal},
    {"money", Target::Decimal},
    {"smallmoney", Target::Decimal},
    {"datetime", Target::DateTime},
    {"datetime2", Target::DateTime},
    {"smalldatetime", Target::SmallDateTime},
    {"date", Target::Date},
}};

constexpr int kDefaultTextLength = 30;
constexpr int kUnlimited = -1;

// A type as written in CONVERT, with its length, or precision and scale.
struct TargetType {
    TypeName type;
    int length = kDefaultTextLength;
    bool padded = false;
    int precision = 18;
    int scale = 0;
};

std::string lowerTrimmed(std::string_view text) {
    std::string lower;
    for (const char c : text)
        if (c != ' ')
            lower += char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
    return lower;
}

std::vector<int> sizesOf(std::string_view written, std::string_view inside) {
    std::vector<int> sizes;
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

void applySizes(TargetType& type, const std::vector<int>& sizes, std::string_view written) {
    const bool text = type.type.target == Target::Text;
    const bool decimal = type.type.target == Target::Decimal && !type.type.name.ends_with("money");
    if (sizes.empty())
        return;
    const int first = sizes[0];
    const int second = sizes.size() == 2 ? sizes[1] : 0;
    if (text && sizes.size() == 1 && first != 0 && !(type.padded && first == kUnlimited)) {
        type.length = first;
    } else if (decimal && sizes.size() <= 2 && first >= 1 && first <= 38 && second >= 0 && second <= first) {
        type.precision = first;
        type.scale = second;
    } else {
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
        if (name.ends_with("money"))
            target.scale = 4;
        if (open != std::string::npos) {
            if (!lower.ends_with(')'))
                fail("Invalid type " + std::string(written) + ".");
            applySizes(target, sizesOf(written, std::string_view(lower).substr(open + 1, lower.size() - open - 2)),
                       written);
        }
        return target;
    }
    fail("Type " + std::string(written) + " is not a defined system type.");
}

std::string fitted(std::string text, const TargetType& type) {
    if (type.length == kUnlimited)
        return text;
    text.resize(firstCharacters(text, type.length).size());
    if (type.padded)
        text.append(type.length - characterCount(text), ' ');
    return text;
}

// Text that holds a date-time is written in the style; without a style (0), only a full
// date-time is, so that a plain "yyyy-MM-dd" text keeps its form.
std::string dateOrText(std::string_view text, int style) {
    const std::optional<Moment> moment = parseStoredMoment(text);
    if (!moment || (style == 0 && withoutTrailingBlanks(text).size() <= 10))
        return std::string(text);
    const std::optional<std::string> written = formatMoment(*moment, style);
    if (!written)
        fail(std::to_string(style) +
             " is not a valid style number when converting from datetime to a character string.");
    return *written;
}

SqlResult toText(SqlArgs& args, const TargetType& type, int style) {
    if (!args.isNumber(1))
        return fitted(dateOrText(args.text(1), style), type);
    const std::string_view number = args.text(1);
    if (type.length == kUnlimited || qint64(number.size()) <= type.length)
        return fitted(std::string(number), type);
    if (args.type(1) == SQLITE_INTEGER && !type.type.name.starts_with('n'))
        return fitted("*", type);
    fail("Arithmetic overflow error converting numeric to data type " + std::string(type.type.name) + ".");
}

Moment adjusted(const Moment& moment, Target target) {
    if (target == Target::Date)
        return Moment::of(moment.date());
    if (target == Target::SmallDateTime)
        return Moment((moment.total() + 30'000) / 60'000 * 60'000);
    return moment;
}

SqlResult toDate(SqlArgs& args, const TargetType& type, int style) {
    if (args.isNumber(1)) {
        const std::optional<Moment> moment = Moment::fromDays(asReal(*args.number(1)));
        if (!moment)
            failOverflow("datetime");
        return adjusted(*moment, type.type.target).text();
    }
    const std::optional<DateOrder> order = styleOrder(style);
    if (!order)
        fail(std::to_string(style) + " is not a valid style number when converting to datetime.");
    const std::optional<Moment> moment = parseMoment(args.text(1), *order);
    if (!moment)
        fail("Conversion failed when converting date and/or time from character string.");
    return adjusted(*moment, type.type.target).text();
}

// A number read from text for the numeric types; date-times count days since 1900-01-01.
std::optional<double> realOfText(std::string_view text) {
    if (const std::optional<Moment> moment = parseStoredMoment(text))
        return moment->days();
    const std::optional<Number> number = parseNumber(text);
    return number ? std::optional(asReal(*number)) : std::nullopt;
}

qint64 checked(qint64 value, const TargetType& type) {
    if (value < type.type.min || value > type.type.max)
        failOverflow(type.type.name);
    return value;
}

qint64 checked(double value, const TargetType& type) {
    constexpr double kLimit = 9.223372036854775808e18;
    if (!(value >= -kLimit && value < kLimit))
        failOverflow(type.type.name);
    return checked(qint64(value), type);
}

// Reals are truncated; text must be an integer (blank text is 0); a date-time gives its day,
// rounded as SQL Server rounds it.
SqlResult toInteger(SqlArgs& args, const TargetType& type) {
    if (args.isNumber(1)) {
        const Number number = *args.number(1);
        if (std::holds_alternative<qint64>(number))
            return checked(std::get<qint64>(number), type);
        return checked(std::trunc(std::get<double>(number)), type);
    }
    const std::string_view text = args.text(1);
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos)
        return qint64(0);
    if (const std::optional<Moment> moment = parseStoredMoment(text))
        return checked(std::round(moment->days()), type);
    const std::optional<Number> number = parseNumber(text);
    if (!number || !std::holds_alternative<qint64>(*number))
        failConversion(text, type.type.name);
    return checked(std::get<qint64>(*number), type);
}

SqlResult toBit(SqlArgs& args) {
    if (args.isNumber(1))
        return qint64(asReal(*args.number(1)) != 0);
    const std::string word = lowerTrimmed(args.text(1));
    if (word.empty() || word == "true" || word == "false")
        return qint64(word == "true");
    const std::optional<Number> number = parseNumber(args.text(1));
    if (!number)
        failConversion(args.text(1), "bit");
    return qint64(asReal(*number) != 0);
}

double realOf(SqlArgs& args, std::string_view type) {
    if (args.isNumber(1))
        return asReal(*args.number(1));
    const std::optional<double> real = realOfText(args.text(1));
    if (!real)
        fail("Error converting data type varchar to " + std::string(type) + ".");
    return *real;
}

SqlResult toDecimal(SqlArgs& args, const TargetType& type) {
    const double rounded = roundedReal(realOf(args, "numeric"), type.scale);
    if (!(std::abs(rounded) < std::pow(10.0, type.precision - type.scale)))
        failOverflow(type.type.name);
    if (type.scale == 0 && std::abs(rounded) < 9e18)
        return qint64(rounded);
    return rounded;
}

} // namespace

SqlResult convertValue(SqlArgs& args) {
    const TargetType type = targetTypeOf(args.text(0));
    const int style = args.count() > 2 ? int(args.integer(2)) : 0;
    switch (type.type.target) {
    case Target::Text:
        return toText(args, type, style);
    case Target::DateTime:
    case Target::SmallDateTime:
    case Target::Date:
        return toDate(args, type, style);
    case Target::Integer:
        return toInteger(args, type);
    case Target::Bit:
        return toBit(args);
    case Target::Float:
        return realOf(args, "float");
    case Target::Decimal:
        return toDecimal(args, type);
    }
    return {};
}

} // namespace quiral::db
