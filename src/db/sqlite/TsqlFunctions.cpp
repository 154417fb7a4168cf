/*
 * Lets SQL Server expressions run on a SQLite connection by registering T-SQL scalar functions and
 * the TSQL collation. installTsqlFunctions walks kFunctions and registers each name once per
 * argument count. It then adds the numeric and string sets and two functions that carry user data:
 * the clock for tsql_getdate and a heap-held spid. Each function reads its arguments through
 * SqlArgs, returns an SqlResult and fails with the server's message text. The date functions read
 * arguments through momentArg, which takes numbers as days since 1900-01-01 and text in
 * month-day-year order.
 */
#include "TsqlFunctions.h"

#include "TsqlCall.h"
#include "TsqlConvert.h"
#include "TsqlDates.h"
#include "TsqlNumeric.h"
#include "TsqlStrings.h"
#include "TsqlText.h"
#include "db/DbError.h"

#include <QUuid>
#include <QtNumeric>
#include <cmath>
#include <limits>
#include <memory>
#include <sqlite3.h>

namespace quiral::db {

namespace {

using Clock = std::function<QDateTime()>;

std::optional<char32_t> escapeOf(SqlArgs& args) {
    if (args.count() < 3)
        return std::nullopt;
    const std::string_view text = args.text(2);
    // The escape must be exactly one UTF-8 character, so both empty text and "ab" are refused,
    // while a single multibyte character is accepted.
    if (text.empty() || size_t(utf8CharAt(text, 0).length) != text.size())
        fail("Invalid escape character \"" + std::string(text) + "\" in a LIKE predicate.");
    return utf8CharAt(text, 0).code;
}

// SQLite calls like(pattern, text[, escape]); the compiled pattern is kept while it stays the same.
SqlResult like(SqlArgs& args) {
    const std::optional<char32_t> escape = escapeOf(args);
    const auto* cached = static_cast<const LikePattern*>(args.auxData(0));
    // A cached pattern compiled with a different escape is not reused; a fresh one replaces it
    // below.
    if (cached && cached->escape() == escape)
        return qint64(cached->matches(args.text(1)));
    auto pattern = std::make_unique<LikePattern>(args.text(0), escape);
    // Matching happens before ownership passes to setAuxData, so the result never relies on the
    // pattern surviving that call.
    const bool matched = pattern->matches(args.text(1));
    args.setAuxData(0, pattern.release(), [](void* data) { delete static_cast<LikePattern*>(data); });
    return qint64(matched);
}

enum class Operator { Add, Subtract };

SqlResult numeric(const Number& a, const Number& b, Operator op) {
    // Two integers stay integer, and overflow fails as bigint, so 9223372036854775807 + 1 fails.
    // If either side is a REAL, both are combined as doubles.
    if (std::holds_alternative<qint64>(a) && std::holds_alternative<qint64>(b)) {
        qint64 result = 0;
        const bool overflow = op == Operator::Add ? qAddOverflow(std::get<qint64>(a), std::get<qint64>(b), &result)
                                                  : qSubOverflow(std::get<qint64>(a), std::get<qint64>(b), &result);
        if (overflow)
            failOverflow("bigint");
        return result;
    }
    return op == Operator::Add ? asReal(a) + asReal(b) : asReal(a) - asReal(b);
}

SqlResult textWithText(SqlArgs& args, Operator op) {
    if (op == Operator::Add)
        return std::string(args.text(0)) + std::string(args.text(1));
    // Subtracting two texts works only for stored date-time forms and gives the gap in days as a
    // double, so '2026-03-02' minus '2026-03-01 12:00' is 0.5. Adding them only concatenates.
    const std::optional<Moment> from = parseStoredMoment(args.text(0));
    const std::optional<Moment> to = parseStoredMoment(args.text(1));
    if (!from || !to)
        fail("The data types varchar and varchar are incompatible in the subtract operator.");
    return double(from->total() - to->total()) / kMsPerDay;
}

// Text with a number: a date-time moves by days, numeric text counts as its number.
SqlResult textWithNumber(SqlArgs& args, int textSide, Operator op) {
    const std::string_view text = args.text(textSide);
    const Number other = *args.number(1 - textSide);
    const std::optional<Moment> moment = parseStoredMoment(text);
    // The date-time reading covers text + number, number + text and text - number; number - text
    // skips it and falls to the numeric reading.
    if (moment && (op == Operator::Add || textSide == 0)) {
        // Subtraction negates the number, so '2026-03-01' - 1.5 moves to 2026-02-27 12:00 and
        // comes back in the stored text form.
        const std::optional<Moment> moved = moment->plusDays(op == Operator::Add ? asReal(other) : -asReal(other));
        if (!moved)
            fail("Adding a value to a 'datetime' column caused an overflow.");
        return moved->text();
    }
    const std::optional<Number> number = parseNumber(text);
    // Non-numeric text fails as a conversion to int when the other side is an integer, and
    // otherwise as a conversion to float.
    if (!number && std::holds_alternative<qint64>(other))
        failConversion(text, "int");
    if (!number)
        fail("Error converting data type varchar to float.");
    // Operand order is kept, so subtraction still takes the right operand from the left.
    return textSide == 0 ? numeric(*number, other, op) : numeric(other, *number, op);
}

SqlResult arithmetic(SqlArgs& args, Operator op) {
    const bool numbers[] = {args.isNumber(0), args.isNumber(1)};
    if (numbers[0] && numbers[1])
        return numeric(*args.number(0), *args.number(1), op);
    if (!numbers[0] && !numbers[1])
        return textWithText(args, op);
    // With exactly one number, the text side is the index that is not a number.
    return textWithNumber(args, numbers[0] ? 1 : 0, op);
}

SqlResult add(SqlArgs& args) { return arithmetic(args, Operator::Add); }
SqlResult subtract(SqlArgs& args) { return arithmetic(args, Operator::Subtract); }

SqlResult getDate(SqlArgs& args) {
    // The clock arrives as the user data registered with tsql_getdate; serverNow falls back to
    // system time when it is null, empty or invalid.
    return serverNow(static_cast<const Clock*>(args.userData())).text();
}

// The user data is the heap qint64 registered for tsql_spid, and it is freed by the deleter given
// there.
SqlResult spid(SqlArgs& args) { return *static_cast<const qint64*>(args.userData()); }

SqlResult newId(SqlArgs&) { return QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper().toStdString(); }

Moment momentArg(SqlArgs& args, int index) {
    if (args.isNumber(index)) {
        // A number counts days since 1900-01-01, so 1.25 is 1900-01-02 06:00. A day count outside
        // the range fails as a datetime overflow.
        const std::optional<Moment> moment = Moment::fromDays(asReal(*args.number(index)));
        if (!moment)
            failOverflow("datetime");
        return *moment;
    }
    // Text is always read month-day-year, so '03/10/2026' is 10 March, and readMoment turns blank
    // text into 1900-01-01.
    const std::optional<Moment> moment = readMoment(args.text(index), DateOrder::MonthDayYear);
    if (!moment)
        fail("Conversion failed when converting date and/or time from character string.");
    return *moment;
}

// A date-time argument with the type its form tells: "yyyy-MM-dd" text is a date, the rest datetimes.
struct DateArg {
    Moment moment;
    DateType type;
};

DateArg dateArg(SqlArgs& args, int index) {
    const Moment moment = momentArg(args, index);
    // Numbers are always datetime; for text, only the form decides, through storedTypeOf.
    return {moment, args.isNumber(index) ? DateType::DateTime : storedTypeOf(args.text(index))};
}

DatePart partArg(SqlArgs& args, const std::string& function) {
    const std::optional<DatePart> part = datePartNamed(args.text(0));
    // The part must both have a known name and be valid for this function; either miss gives the
    // same message.
    if (!part || !knowsPart(function, *part))
        fail("'" + std::string(args.text(0)) + "' is not a recognized " + function + " option.");
    return *part;
}

// The number to add is an int, as on the server.
qint64 amountArg(SqlArgs& args, int index) {
    const qint64 amount = args.integer(index);
    // Amounts outside int fail before any date arithmetic, so 3000000000 days is refused here.
    if (amount < std::numeric_limits<qint32>::min() || amount > std::numeric_limits<qint32>::max())
        failOverflow("int");
    return amount;
}

// The value moves from its rounded self and stays of its type: a date gives a date.
SqlResult dateAdd(SqlArgs& args) {
    const DatePart part = partArg(args, "dateadd");
    const qint64 amount = amountArg(args, 1);
    const DateArg date = dateArg(args, 2);
    if (!addsTo(part, date.type))
        fail("The datepart " + std::string(nameOf(part)) +
             " is not supported by date function dateadd for data type " + std::string(nameOf(date.type)) + ".");
    // Rounding first to the value's type makes a datetime move from its 1/300-second value. as()
    // then rounds again and checks the type's range, so dateadd(day, 1, '2026-03-01') stays a date
    // and returns '2026-03-02'.
    const std::optional<Moment> moved = addToMoment(part, amount, date.moment.roundedTo(date.type));
    const std::optional<Moment> value = moved ? moved->as(date.type) : std::nullopt;
    if (!value)
        fail("Adding a value to a '" + std::string(nameOf(date.type)) + "' column caused an overflow.");
    return value->text(date.type);
}

SqlResult dateDiff(SqlArgs& args) {
    const qint64 count = boundariesBetween(partArg(args, "datediff"), momentArg(args, 1), momentArg(args, 2));
    // The count is computed in 64 bits and only then held to int, so milliseconds across more than
    // about 24.9 days fail.
    if (count < std::numeric_limits<qint32>::min() || count > std::numeric_limits<qint32>::max())
        fail("The datediff function resulted in an overflow. The number of dateparts separating two date/time "
             "instances is too large. Try to use datediff with a less precise datepart.");
    return count;
}

SqlResult datePart(SqlArgs& args) { return qint64(partOf(partArg(args, "datepart"), momentArg(args, 1))); }
SqlResult dateName(SqlArgs& args) { return nameOfPart(partArg(args, "datename"), momentArg(args, 1)); }

// ISDATE: 1 for text that reads as a datetime within its range; NULL and blank text are 0.
SqlResult isDate(SqlArgs& args) {
    if (args.isNull(0))
        return qint64(0);
    // parseMoment is used rather than readMoment, so blank text stays unreadable and gives 0. A
    // parsed value must also lie within the datetime range.
    const std::optional<Moment> moment = parseMoment(args.text(0), DateOrder::MonthDayYear);
    return qint64(moment && moment->as(DateType::DateTime));
}

// One template serves year, month and day, each a DATEPART with a fixed part.
template <DatePart part> SqlResult partFunction(SqlArgs& args) { return qint64(partOf(part, momentArg(args, 0))); }

SqlResult length(SqlArgs& args) {
    // A blob counts bytes; text counts characters after trailing blanks are dropped, so 'ab  ' has
    // length 2.
    if (args.type(0) == SQLITE_BLOB)
        return qint64(args.text(0).size());
    return characterCount(withoutTrailingBlanks(args.text(0)));
}

qint64 lengthArg(SqlArgs& args, int index, const std::string& function) {
    const qint64 length = args.integer(index);
    // Only negative lengths fail here; a length beyond the text is left to firstCharacters and
    // lastCharacters.
    if (length < 0)
        fail("Invalid length parameter passed to the " + function + " function.");
    return length;
}

SqlResult left(SqlArgs& args) { return std::string(firstCharacters(args.text(0), lengthArg(args, 1, "left"))); }
SqlResult right(SqlArgs& args) { return std::string(lastCharacters(args.text(0), lengthArg(args, 1, "right"))); }

SqlResult charIndex(SqlArgs& args) {
    // The start position defaults to 1 when the third argument is absent.
    return findTsql(args.text(0), args.text(1), args.count() > 2 ? args.integer(2) : 1);
}

QString qtext(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

// Case mapping goes through QString, so characters beyond ASCII change case too.
SqlResult upper(SqlArgs& args) { return qtext(args.text(0)).toUpper().toStdString(); }
SqlResult lower(SqlArgs& args) { return qtext(args.text(0)).toLower().toStdString(); }

// A negative count gives NULL, as in SQL Server.
SqlResult repeated(SqlArgs& args, std::string_view text, qint64 times) {
    if (times < 0)
        return {};
    // Dividing instead of multiplying keeps text.size() * times from overflowing before the
    // reserve; empty text repeats to empty whatever the count.
    if (!text.empty() && times > args.maxLength() / qint64(text.size()))
        fail("string or blob too big");
    std::string result;
    result.reserve(text.size() * times);
    for (qint64 i = 0; i < times; ++i)
        result += text;
    return result;
}

SqlResult space(SqlArgs& args) { return repeated(args, " ", args.integer(0)); }
SqlResult replicate(SqlArgs& args) { return repeated(args, args.text(0), args.integer(1)); }

double realArg(SqlArgs& args, int index) {
    const std::optional<Number> number = args.number(index);
    if (!number)
        fail("Error converting data type varchar to float.");
    return asReal(*number);
}

// STR: right-aligned; decimals are given up before the number is replaced by asterisks.
SqlResult str(SqlArgs& args) {
    const double value = realArg(args, 0);
    const qint64 width = args.count() > 1 ? args.integer(1) : 10;
    const qint64 decimals = args.count() > 2 ? args.integer(2) : 0;
    // Width defaults to 10 and decimals to 0. A width of 0 or above 8000, or negative decimals,
    // give NULL.
    if (width <= 0 || width > 8000 || decimals < 0)
        return {};
    // Scales run from the requested decimals, capped at 16, down to 0. With width 5 and 2
    // decimals, 123.456 needs six characters at two decimals and fits at one. Infinite or NaN
    // values skip the loop and become asterisks.
    for (int scale = int(std::min<qint64>(decimals, 16)); scale >= 0 && std::isfinite(value); --scale) {
        const std::string text = fixedText(value, scale);
        if (qint64(text.size()) <= width)
            return std::string(width - text.size(), ' ') + text;
    }
    return std::string(width, '*');
}

// ISNUMERIC: what converts to a number, also with a currency sign and thousands commas; NULL is 0.
SqlResult isNumeric(SqlArgs& args) {
    if (args.isNull(0) || args.isNumber(0))
        return qint64(!args.isNull(0));
    std::string cleaned;
    for (const char c : args.text(0))
        if (c != ',' && !(c == '$' && cleaned.find_first_not_of(" +-") == std::string::npos))
            cleaned += c;
    return qint64(parseNumber(cleaned).has_value());
}

int collate(void*, int sizeA, const void* a, int sizeB, const void* b) {
    // SQLite hands over raw UTF-8 byte ranges with their sizes; compareTsql orders them.
    return compareTsql({static_cast<const char*>(a), size_t(sizeA)}, {static_cast<const char*>(b), size_t(sizeB)});
}

struct Function {
    const char* name;
    int arguments;
    bool deterministic;
    ScalarFunction run;
};

// Each accepted argument count is its own entry, since SQLite registers every count separately.
// Only tsql_newid lacks SQLITE_DETERMINISTIC, so SQLite may not reuse one call's result for
// another.
constexpr Function kFunctions[] = {
    {"like", 2, true, call<like>},
    {"like", 3, true, call<like>},
    {"tsql_add", 2, true, call<add>},
    {"tsql_sub", 2, true, call<subtract>},
    {"tsql_newid", 0, false, call<newId>},
    {"tsql_convert", 2, true, call<convertValue>},
    {"tsql_convert", 3, true, call<convertValue>},
    {"tsql_dateadd", 3, true, call<dateAdd>},
    {"tsql_datediff", 3, true, call<dateDiff>},
    {"tsql_datepart", 2, true, call<datePart>},
    {"tsql_datename", 2, true, call<dateName>},
    {"year", 1, true, call<partFunction<DatePart::Year>>},
    {"month", 1, true, call<partFunction<DatePart::Month>>},
    {"day", 1, true, call<partFunction<DatePart::Day>>},
    {"isdate", 1, true, call<isDate, true>},
    {"tsql_len", 1, true, call<length>},
    {"tsql_left", 2, true, call<left>},
    {"tsql_right", 2, true, call<right>},
    {"tsql_charindex", 2, true, call<charIndex>},
    {"tsql_charindex", 3, true, call<charIndex>},
    {"tsql_upper", 1, true, call<upper>},
    {"tsql_lower", 1, true, call<lower>},
    {"tsql_space", 1, true, call<space>},
    {"tsql_replicate", 2, true, call<replicate>},
    {"tsql_str", 1, true, call<str>},
    {"tsql_str", 2, true, call<str>},
    {"tsql_str", 3, true, call<str>},
    {"tsql_isnumeric", 1, true, call<isNumeric, true>},
};

// None of them has side effects, so the suite database's own triggers and views may use them too,
// as the server's do.
constexpr int kFlags = SQLITE_UTF8 | SQLITE_INNOCUOUS;

} // namespace

Moment serverNow(const Clock* clock) {
    // An unset clock, an empty std::function, or one returning an invalid QDateTime all fall back
    // to the local system time.
    QDateTime now = clock && *clock ? (*clock)() : QDateTime();
    if (!now.isValid())
        now = QDateTime::currentDateTime();
    // The time is rounded to datetime precision, so its milliseconds end in 0, 3 or 7.
    return Moment::of(now.date(), now.time().msecsSinceStartOfDay()).roundedTo(DateType::DateTime);
}

void installTsqlFunctions(sqlite3* db, const Clock* clock, qint64 spidNumber) {
    if (sqlite3_create_collation_v2(db, "TSQL", SQLITE_UTF8, nullptr, collate, nullptr) != SQLITE_OK)
        throw DbError(QString("Cannot register the TSQL collation: %1").arg(sqlite3_errmsg(db)));
    for (const Function& function : kFunctions)
        registerFunction(db, function.name, function.arguments,
                         kFlags | (function.deterministic ? SQLITE_DETERMINISTIC : 0), nullptr, function.run);
    installNumericFunctions(db);
    installStringFunctions(db);
    // The clock pointer is passed without a deleter, so it is not owned and must outlive the
    // connection. The spid number, by contrast, is copied to the heap and freed through its
    // deleter.
    registerFunction(db, "tsql_getdate", 0, kFlags, const_cast<Clock*>(clock), call<getDate>);
    registerFunction(db, "tsql_spid", 0, kFlags, new qint64(spidNumber), call<spid>,
                     [](void* data) { delete static_cast<qint64*>(data); });
}

} // namespace quiral::db
