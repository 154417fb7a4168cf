/*
 * Models T-SQL date-times as a Moment, a millisecond count from Julian day 0, and provides
 * everything built on it. Text is read with a Cursor into a QDate and a time of day, following the
 * field order derived from a style. Values are rounded and range-checked for each DateType,
 * written through style layouts, and shifted, compared or split by date part. Parsing, rounding
 * and formatting are separate steps that convertValue and the date functions chain together.
 */
#include "TsqlDates.h"

#include <QtNumeric>
#include <array>
#include <cmath>
#include <limits>

namespace quiral::db {

namespace {

constexpr qint64 kJulianDay1 = 1721426;    // 0001-01-01
constexpr qint64 kJulianDay1753 = 2361331; // 1753-01-01
constexpr qint64 kJulianDay1900 = 2415021; // 1900-01-01
constexpr qint64 kJulianDay2079 = 2480556; // 2079-06-06
constexpr qint64 kJulianDay9999 = 5373484; // 9999-12-31
constexpr qint64 kMsPerHour = 3'600'000;
constexpr qint64 kMsPerMinute = 60'000;
// 86,400 seconds times 300 steps per second.
constexpr qint64 kTicksPerDay = 25'920'000; // a datetime's steps of 1/300 second
constexpr double kMaxDays = 4'000'000;      // beyond any date from year 1 to 9999

// Milliseconds to the nearest datetime step, half a step up (.005 is 1.5 steps, read as 2); and
// back, to the millisecond nearest the step (1 step is .003, 2 steps .007). Both for times >= 0.
qint64 ticksOf(qint64 ms) { return (ms * 3 + 5) / 10; }
qint64 msOfTicks(qint64 ticks) { return (ticks * 10 + 1) / 3; }

// The first and last moment of a type, in milliseconds from Julian day 0.
struct DayRange {
    // Both ends are inclusive.
    qint64 first;
    qint64 last;
};

// smalldatetime ends at 2079-06-06 23:59, a day minus one minute; datetime ends at 9999-12-31
// 23:59:59.997, three milliseconds before the next day; date and datetime2 span year 1 through the
// last millisecond of 9999.
DayRange rangeOf(DateType type) {
    switch (type) {
    case DateType::SmallDateTime:
        return {kJulianDay1900 * kMsPerDay, kJulianDay2079 * kMsPerDay + kMsPerDay - kMsPerMinute};
    case DateType::DateTime:
        return {kJulianDay1753 * kMsPerDay, (kJulianDay9999 + 1) * kMsPerDay - 3};
    case DateType::Date:
    case DateType::DateTime2:
        break;
    }
    return {kJulianDay1 * kMsPerDay, (kJulianDay9999 + 1) * kMsPerDay - 1};
}

constexpr std::array<std::string_view, 12> kMonthNames = {"January",   "February", "March",    "April",
                                                          "May",       "June",     "July",     "August",
                                                          "September", "October",  "November", "December"};
constexpr std::array<std::string_view, 7> kDayNames = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                       "Thursday", "Friday", "Saturday"};

// Layouts of the CONVERT styles. Y yyyy, y yy, M mm, D dd, d day padded with a blank, N month
// abbreviation, h 24-hour hh, H 12-hour padded with a blank, m mi, s ss, f mmm, F ".mmm" unless
// zero, A AM/PM; anything else is written as it is.
struct Style {
    int number;
    std::string_view layout;
};
constexpr std::array<Style, 39> kStyles = {{
    {0, "N d Y H:mA"},
    {100, "N d Y H:mA"},
    {1, "M/D/y"},
    {101, "M/D/Y"},
    {2, "y.M.D"},
    {102, "Y.M.D"},
    {3, "D/M/y"},
    {103, "D/M/Y"},
    {4, "D.M.y"},
    {104, "D.M.Y"},
    {5, "D-M-y"},
    {105, "D-M-Y"},
    {6, "D N y"},
    {106, "D N Y"},
    {7, "N D, y"},
    {107, "N D, Y"},
    {8, "h:m:s"},
    {108, "h:m:s"},
    {24, "h:m:s"},
    {9, "N d Y H:m:s:fA"},
    {109, "N d Y H:m:s:fA"},
    {10, "M-D-y"},
    {110, "M-D-Y"},
    {11, "y/M/D"},
    {111, "Y/M/D"},
    {12, "yMD"},
    {112, "YMD"},
    {13, "D N Y h:m:s:f"},
    {113, "D N Y h:m:s:f"},
    {14, "h:m:s:f"},
    {114, "h:m:s:f"},
    {20, "Y-M-D h:m:s"},
    {120, "Y-M-D h:m:s"},
    {21, "Y-M-D h:m:s.f"},
    {121, "Y-M-D h:m:s.f"},
    {25, "Y-M-D h:m:s.f"},
    {23, "Y-M-D"},
    {126, "Y-M-DTh:m:sF"},
    {127, "Y-M-DTh:m:sF"},
}};

// A linear search; an unknown style number gives nullopt, which callers turn into a style error.
std::optional<std::string_view> layoutOf(int style) {
    for (const Style& entry : kStyles)
        if (entry.number == style)
            return entry.layout;
    return std::nullopt;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// ORing with 0x20 folds ASCII capitals onto lowercase, so "am" matches "AM"; texts of different
// lengths never match.
bool sameLetters(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if ((a[i] | 0x20) != (b[i] | 0x20))
            return false;
    return true;
}

// A run of digits: its value (of the first nine) and how many there were.
struct Digits {
    // Only nine digits enter the value, because 999,999,999 still fits in an int.
    int value = 0;
    // Keeps counting past nine, so callers can reject runs that are too long by their count.
    int count = 0;
};

// Reading position in a date-time text.
struct Cursor {
    std::string_view text;
    size_t at = 0;

    // Returns '\0' past the end, which stops the digit, letter and blank loops without separate
    // bounds checks.
    char peek(size_t ahead = 0) const { return at + ahead < text.size() ? text[at + ahead] : '\0'; }
    bool atEnd() const { return at >= text.size(); }
    void skipBlanks() {
        while (peek() == ' ')
            ++at;
    }
    bool take(char c) {
        if (peek() != c)
            return false;
        ++at;
        return true;
    }
    Digits digits() {
        Digits run;
        for (; isDigit(peek()); ++at, ++run.count)
            if (run.count < 9)
                run.value = run.value * 10 + (peek() - '0');
        return run;
    }
    std::string_view word() {
        const size_t start = at;
        while (isLetter(peek()))
            ++at;
        return text.substr(start, at - start);
    }
};

// Two-digit years 00 to 49 fall in this century, 50 to 99 in the last one.
std::optional<int> yearOf(const Digits& year) {
    if (year.count == 4)
        return year.value;
    if (year.count == 1 || year.count == 2)
        return year.value < 50 ? 2000 + year.value : 1900 + year.value;
    return std::nullopt;
}

std::optional<QDate> validDate(std::optional<int> year, int month, int day) {
    // QDate::isValid rejects days such as February 30; years below 1 are also rejected.
    if (!year || !QDate::isValid(*year, month, day) || *year < 1)
        return std::nullopt;
    return QDate(*year, month, day);
}

std::optional<int> monthNamed(std::string_view word) {
    for (size_t i = 0; i < kMonthNames.size(); ++i)
        if (sameLetters(word, kMonthNames[i]) || sameLetters(word, kMonthNames[i].substr(0, 3)))
            return int(i) + 1;
    return std::nullopt;
}

// "Mar 10 2026", "March 10, 2026".
std::optional<QDate> readMonthFirst(Cursor& in) {
    const std::optional<int> month = monthNamed(in.word());
    in.skipBlanks();
    const Digits day = in.digits();
    // The comma after the day is optional, so both forms in the example are read.
    in.take(',');
    in.skipBlanks();
    const Digits year = in.digits();
    // The day must have one or two digits; a missing year fails later in yearOf.
    if (!month || day.count == 0 || day.count > 2)
        return std::nullopt;
    return validDate(yearOf(year), *month, day.value);
}

// "10 Mar 2026", after its day.
std::optional<QDate> readDayFirst(Cursor& in, const Digits& day) {
    in.skipBlanks();
    const std::optional<int> month = monthNamed(in.word());
    in.skipBlanks();
    const Digits year = in.digits();
    // A day with no digits reaches this as 0 and is then rejected by QDate.
    if (!month || day.count > 2)
        return std::nullopt;
    return validDate(yearOf(year), *month, day.value);
}

// "2026-03-10", "10/03/2026", "03.10.26": the separator must repeat.
std::optional<QDate> readSeparated(Cursor& in, const Digits& first, DateOrder order) {
    // The separator is whichever of '-', '/' or '.' follows the first number, and the next field
    // must end with that same character.
    const char separator = in.peek();
    ++in.at;
    const Digits second = in.digits();
    if (!in.take(separator))
        return std::nullopt;
    const Digits third = in.digits();
    if (second.count == 0 || second.count > 2 || third.count == 0)
        return std::nullopt;
    // A four-digit first field makes the year come first whatever the order, so "2026-03-10" reads
    // the same under every style; the day may then have at most two digits.
    if (first.count == 4 || order == DateOrder::YearMonthDay)
        return third.count > 2 ? std::nullopt : validDate(yearOf(first), second.value, third.value);
    if (first.count > 2)
        return std::nullopt;
    // With two-digit leading fields the order decides: "10/03/2026" is 10 March when reading day
    // first, and 3 October otherwise.
    if (order == DateOrder::DayMonthYear)
        return validDate(yearOf(third), second.value, first.value);
    return validDate(yearOf(third), first.value, second.value);
}

std::optional<QDate> readDate(Cursor& in, DateOrder order) {
    if (isLetter(in.peek()))
        return readMonthFirst(in);
    const Digits first = in.digits();
    const char next = in.peek();
    if (first.count > 0 && (next == '-' || next == '/' || next == '.'))
        return readSeparated(in, first, order);
    // Eight plain digits are yyyyMMdd: 20260310 splits into 2026, 3 and 10.
    if (first.count == 8)
        return validDate(first.value / 10000, first.value / 100 % 100, first.value % 100);
    // Six digits are yyMMdd, so 260310 becomes 2026-03-10 through the two-digit year rule.
    if (first.count == 6)
        return validDate(yearOf({first.value / 10000, 2}), first.value / 100 % 100, first.value % 100);
    // A number followed by a blank is taken as a day before a month name.
    if (first.count > 0 && next == ' ')
        return readDayFirst(in, first);
    return std::nullopt;
}

// Fractions of a second to milliseconds: ".1" is 100, ".1234" is 123.
int millisecondsOf(const Digits& fraction) {
    // Digits beyond the third are cut off, not rounded, so ".9999" gives 999.
    int value = fraction.value;
    for (int count = std::min(fraction.count, 9); count > 3; --count)
        value /= 10;
    for (int count = fraction.count; count < 3; ++count)
        value *= 10;
    return value;
}

std::optional<qint64> readTime(Cursor& in) {
    const Digits hour = in.digits();
    Digits minute, second, fraction;
    if (in.take(':')) {
        minute = in.digits();
        if (in.take(':'))
            second = in.digits();
        // "14:30.5" gives the fraction of a second without the seconds.
        const bool fractionFollows =
            second.count > 0 ? in.take('.') || in.take(':') : minute.count > 0 && in.take('.');
        if (fractionFollows)
            fraction = in.digits();
    }
    in.skipBlanks();
    const std::string_view meridiem = in.word();
    const bool am = sameLetters(meridiem, "AM");
    const bool pm = sameLetters(meridiem, "PM");
    // Any trailing word other than AM or PM fails. Hour, minute and second may each have at most
    // two digits.
    if (hour.count == 0 || hour.count > 2 || minute.count > 2 || second.count > 2 || (!meridiem.empty() && !am && !pm))
        return std::nullopt;
    // Without AM/PM the hour must be 0 to 23 and minutes are required, so "14" alone fails. With
    // AM/PM the hour must be 1 to 12 and may stand alone, as in "3 PM".
    if ((am || pm) ? (hour.value < 1 || hour.value > 12) : (hour.value > 23 || minute.count == 0))
        return std::nullopt;
    if (minute.value > 59 || second.value > 59)
        return std::nullopt;
    // hour % 12 turns 12 AM into 0 and leaves 12 PM as 12.
    const int hour24 = (am || pm) ? hour.value % 12 + (pm ? 12 : 0) : hour.value;
    return hour24 * kMsPerHour + minute.value * kMsPerMinute + second.value * 1000 + millisecondsOf(fraction);
}

// A time-only text starts with digits followed directly by ':'. parseMoment then skips the date
// and keeps 1900-01-01.
bool startsWithTime(const Cursor& in) {
    size_t ahead = 0;
    while (isDigit(in.peek(ahead)))
        ++ahead;
    return ahead > 0 && in.peek(ahead) == ':';
}

// Tests only the characters at positions 0, 3, 4, 5, 7 and 9 of a ten-character text.
bool isStoredDate(std::string_view text) {
    return text.size() == 10 && isDigit(text[0]) && isDigit(text[3]) && text[4] == '-' && isDigit(text[5]) &&
           text[7] == '-' && isDigit(text[9]);
}

// Writes a number into its place of a fixed-width text, with leading zeros.
void putDigits(char* at, int value, int width) {
    for (int i = width - 1; i >= 0; --i, value /= 10)
        at[i] = char('0' + value % 10);
}

// Pads on the left up to the width but never shortens a longer number.
void appendNumber(std::string& out, qint64 value, int width, char fill = '0') {
    const std::string digits = std::to_string(value);
    if (int(digits.size()) < width)
        out.append(width - digits.size(), fill);
    out += digits;
}

// Expands one style layout letter by letter, following the Style legend: style 101 "M/D/Y" writes
// 2026-03-10 as "03/10/2026".
std::string formatLayout(std::string_view layout, const Moment& moment) {
    const QDate date = moment.date();
    const qint64 ms = moment.msOfDay();
    const qint64 hour = ms / kMsPerHour;
    std::string out;
    for (const char c : layout) {
        switch (c) {
        case 'Y':
            appendNumber(out, date.year(), 4);
            break;
        case 'y':
            appendNumber(out, date.year() % 100, 2);
            break;
        case 'M':
            appendNumber(out, date.month(), 2);
            break;
        case 'D':
            appendNumber(out, date.day(), 2);
            break;
        case 'd':
            appendNumber(out, date.day(), 2, ' ');
            break;
        case 'N':
            out += kMonthNames[date.month() - 1].substr(0, 3);
            break;
        case 'h':
            appendNumber(out, hour, 2);
            break;
        case 'H':
            // Hours 0 and 12 both write as 12, and 13 writes as " 1".
            appendNumber(out, hour % 12 == 0 ? 12 : hour % 12, 2, ' ');
            break;
        case 'm':
            appendNumber(out, ms / kMsPerMinute % 60, 2);
            break;
        case 's':
            appendNumber(out, ms / 1000 % 60, 2);
            break;
        case 'f':
            appendNumber(out, ms % 1000, 3);
            break;
        case 'F':
            if (ms % 1000 != 0) {
                out += '.';
                appendNumber(out, ms % 1000, 3);
            }
            break;
        case 'A':
            out += hour < 12 ? "AM" : "PM";
            break;
        default:
            out += c;
        }
    }
    return out;
}

// The date part of a layout, for a date: what comes before its time. Layouts of a time alone stay
// whole, written for midnight.
std::string_view dateLayout(std::string_view layout) {
    // Cuts the layout at its first time letter and drops the blanks and 'T' before it: style 120
    // "Y-M-D h:m:s" gives "Y-M-D", and style 0 gives "N d Y". A layout that begins with a time
    // letter is returned whole.
    const size_t time = layout.find_first_of("hHmsfFA");
    if (time == 0 || time == std::string_view::npos)
        return layout;
    return layout.substr(0, layout.find_last_not_of(" T", time - 1) + 1);
}

// QDate numbers Monday 1 to Sunday 7, and % 7 + 1 renumbers Sunday 1, Monday 2 up to Saturday 7.
int weekdayOf(const QDate& date) { return date.dayOfWeek() % 7 + 1; }

// A continuous month count, so differences span years: December 2025 to January 2026 is 1.
qint64 monthsFromYearZero(const QDate& date) { return qint64(date.year()) * 12 + date.month() - 1; }

std::optional<Moment> plusMonths(const Moment& moment, qint64 months) {
    // The cap of 120,000 months exceeds any span between valid dates and keeps the cast to int
    // exact. QDate::addMonths keeps the day inside the new month, so January 31 plus one month is
    // the last day of February.
    if (std::abs(months) > 12 * 10000)
        return std::nullopt;
    const Moment result = Moment::of(moment.date().addMonths(int(months)), moment.msOfDay());
    return result.inRange() ? std::optional(result) : std::nullopt;
}

std::optional<Moment> plusMs(const Moment& moment, qint64 amount, qint64 unit) {
    // The shifted moment must stay within datetime2's range, year 1 to 9999.
    const Moment result(moment.total() + amount * unit);
    return result.inRange() ? std::optional(result) : std::nullopt;
}

// A count of milliseconds in a finer unit, held at the ends of qint64.
qint64 scaled(qint64 ms, qint64 factor) {
    // Saturates at the qint64 limit in the direction of the sign instead of wrapping; nanosecond
    // differences reach that limit at roughly 292 years.
    qint64 result = 0;
    if (qMulOverflow(ms, factor, &result))
        return ms < 0 ? std::numeric_limits<qint64>::min() : std::numeric_limits<qint64>::max();
    return result;
}

} // namespace

std::string_view nameOf(DateType type) {
    switch (type) {
    case DateType::Date:
        return "date";
    case DateType::SmallDateTime:
        return "smalldatetime";
    case DateType::DateTime:
        return "datetime";
    case DateType::DateTime2:
        break;
    }
    return "datetime2";
}

// A bare "yyyy-MM-dd" text counts as a date; any other text is treated as a datetime.
DateType storedTypeOf(std::string_view text) { return isStoredDate(text) ? DateType::Date : DateType::DateTime; }

Moment Moment::of(QDate date, qint64 msOfDay) { return Moment(date.toJulianDay() * kMsPerDay + msOfDay); }

// Counts from 1900-01-01 midnight, so 1.5 gives 1900-01-02 12:00 and -1 gives 1899-12-31.
std::optional<Moment> Moment::fromDays(double days) { return Moment::of(QDate(1900, 1, 1)).plusDays(days); }

// Inverse of fromDays: 1900-01-02 12:00 gives 1.5.
double Moment::days() const { return double(total_ - kJulianDay1900 * kMsPerDay) / kMsPerDay; }

bool Moment::inRange() const {
    const DayRange range = rangeOf(DateType::DateTime2);
    return total_ >= range.first && total_ <= range.last;
}

std::optional<Moment> Moment::plusDays(double days) const {
    // Non-finite and oversized day counts are rejected before llround, whose result would
    // otherwise be unusable.
    if (!std::isfinite(days) || std::abs(days) > kMaxDays)
        return std::nullopt;
    // The sum is done in 1/300-second steps, matching datetime precision: 0.5 days is 12,960,000
    // steps, and the total converts back to the nearest millisecond.
    const Moment result(msOfTicks(ticksOf(total_) + std::llround(days * kTicksPerDay)));
    return result.inRange() ? std::optional(result) : std::nullopt;
}

Moment Moment::roundedTo(DateType type) const {
    switch (type) {
    case DateType::Date:
        return Moment(total_ - msOfDay());
    case DateType::SmallDateTime:
        // Rounds to the nearest minute with 30 seconds rounding up: 10:00:30 becomes 10:01.
        return Moment((total_ + kMsPerMinute / 2) / kMsPerMinute * kMsPerMinute);
    case DateType::DateTime:
        return Moment(msOfTicks(ticksOf(total_)));
    case DateType::DateTime2:
        break;
    }
    return *this;
}

std::optional<Moment> Moment::as(DateType type) const {
    // Rounding happens before the range test, so a value that rounds past the end is refused:
    // smalldatetime 2079-06-06 23:59:30 rounds to the next day.
    const Moment rounded = roundedTo(type);
    const DayRange range = rangeOf(type);
    return rounded.total_ >= range.first && rounded.total_ <= range.last ? std::optional(rounded) : std::nullopt;
}

std::string Moment::text() const {
    int year = 0, month = 0, day = 0;
    date().getDate(&year, &month, &day);
    const int ms = int(msOfDay());
    // A fixed template whose fields putDigits overwrites in place, always yyyy-MM-dd HH:mm:ss.mmm.
    std::string out = "0000-00-00 00:00:00.000";
    putDigits(&out[0], year, 4);
    putDigits(&out[5], month, 2);
    putDigits(&out[8], day, 2);
    putDigits(&out[11], ms / int(kMsPerHour), 2);
    putDigits(&out[14], ms / int(kMsPerMinute) % 60, 2);
    putDigits(&out[17], ms / 1000 % 60, 2);
    putDigits(&out[20], ms % 1000, 3);
    return out;
}

std::string Moment::text(DateType type) const {
    std::string out = text();
    // A date keeps only its first ten characters, "yyyy-MM-dd".
    if (type == DateType::Date)
        out.resize(10);
    return out;
}

std::optional<Moment> parseMoment(std::string_view text, DateOrder order) {
    Cursor in{text};
    in.skipBlanks();
    QDate date(1900, 1, 1);
    // A date may be left out only when the text begins with a time; the date then stays
    // 1900-01-01.
    if (!startsWithTime(in)) {
        const std::optional<QDate> read = readDate(in, order);
        if (!read)
            return std::nullopt;
        date = *read;
        // A 'T' may follow the date directly, as in "2026-03-10T14:30"; otherwise any blanks are
        // skipped.
        if (!in.take('T'))
            in.skipBlanks();
    }
    qint64 ms = 0;
    if (!in.atEnd()) {
        const std::optional<qint64> time = readTime(in);
        if (!time)
            return std::nullopt;
        ms = *time;
    }
    in.skipBlanks();
    // A missing time means midnight, and anything left after the time and trailing blanks fails
    // the whole parse.
    return in.atEnd() ? std::optional(Moment::of(date, ms)) : std::nullopt;
}

std::optional<Moment> parseStoredMoment(std::string_view text) {
    // Reads only texts starting with a "yyyy-MM-dd" shape, always year first; "10/03/2026" gives
    // nullopt.
    const bool shaped = text.size() >= 10 && isDigit(text[0]) && text[4] == '-' && text[7] == '-' &&
                        (text.size() == 10 || text[10] == ' ' || text[10] == 'T');
    return shaped ? parseMoment(text, DateOrder::YearMonthDay) : std::nullopt;
}

std::optional<Moment> readMoment(std::string_view text, DateOrder order) {
    // An empty or blank text reads as 1900-01-01 midnight.
    if (text.find_first_not_of(' ') == std::string_view::npos)
        return Moment::of(QDate(1900, 1, 1));
    return parseMoment(text, order);
}

std::optional<DateOrder> styleOrder(int style) {
    const std::optional<std::string_view> layout = layoutOf(style);
    if (!layout)
        return std::nullopt;
    // The first date letter of the layout decides the order: 103 "D/M/Y" reads day first, 112
    // "YMD" year first, and 101 or the 'N' of style 0 month first. Time-only styles such as 108
    // have no date letter and also read month first.
    const size_t first = layout->find_first_of("MNDYy");
    if (first != std::string_view::npos && (*layout)[first] == 'D')
        return DateOrder::DayMonthYear;
    if (first != std::string_view::npos && ((*layout)[first] == 'Y' || (*layout)[first] == 'y'))
        return DateOrder::YearMonthDay;
    return DateOrder::MonthDayYear;
}

std::optional<std::string> formatMoment(const Moment& moment, int style, DateType type) {
    const std::optional<std::string_view> layout = layoutOf(style);
    if (!layout)
        return std::nullopt;
    if (type != DateType::Date)
        return formatLayout(*layout, moment);
    // For a date, style 0 keeps "yyyy-MM-dd"; other styles write only the date part of their
    // layout.
    return style == 0 ? moment.text(type) : formatLayout(dateLayout(*layout), moment);
}

std::optional<DatePart> datePartNamed(std::string_view name) {
    struct Name {
        std::string_view text;
        DatePart part;
    };
    static constexpr std::array<Name, 39> kNames = {{
        {"year", DatePart::Year},       {"yy", DatePart::Year},
        {"yyyy", DatePart::Year},       {"quarter", DatePart::Quarter},
        {"qq", DatePart::Quarter},      {"q", DatePart::Quarter},
        {"month", DatePart::Month},     {"mm", DatePart::Month},
        {"m", DatePart::Month},         {"dayofyear", DatePart::DayOfYear},
        {"dy", DatePart::DayOfYear},    {"y", DatePart::DayOfYear},
        {"day", DatePart::Day},         {"dd", DatePart::Day},
        {"d", DatePart::Day},           {"week", DatePart::Week},
        {"wk", DatePart::Week},         {"ww", DatePart::Week},
        {"weekday", DatePart::Weekday}, {"dw", DatePart::Weekday},
        {"w", DatePart::Weekday},       {"iso_week", DatePart::IsoWeek},
        {"isowk", DatePart::IsoWeek},   {"isoww", DatePart::IsoWeek},
        {"hour", DatePart::Hour},       {"hh", DatePart::Hour},
        {"minute", DatePart::Minute},   {"mi", DatePart::Minute},
        {"n", DatePart::Minute},        {"second", DatePart::Second},
        {"ss", DatePart::Second},       {"s", DatePart::Second},
        {"millisecond", DatePart::Millisecond}, {"ms", DatePart::Millisecond},
        {"microsecond", DatePart::Microsecond}, {"mcs", DatePart::Microsecond},
        {"us", DatePart::Microsecond},  {"nanosecond", DatePart::Nanosecond},
        {"ns", DatePart::Nanosecond},
    }};
    // Case-insensitive and exact in length; note that "y" names the day of year, not the year.
    for (const Name& entry : kNames)
        if (sameLetters(name, entry.text))
            return entry.part;
    return std::nullopt;
}

std::string_view nameOf(DatePart part) {
    static constexpr std::array<std::string_view, 14> kPartNames = {
        "year", "quarter", "month",  "dayofyear",   "day",         "week",        "weekday",
        "iso_week", "hour", "minute", "second", "millisecond", "microsecond", "nanosecond"};
    // Indexed by the enum's value, so this list must keep the order of DatePart.
    return kPartNames[size_t(part)];
}

bool knowsPart(std::string_view function, DatePart part) {
    // iso_week is accepted only by datepart and datename.
    return part != DatePart::IsoWeek || function == "datepart" || function == "datename";
}

bool addsTo(DatePart part, DateType type) {
    // For a date, only parts ordered before Hour in DatePart are accepted; datetime2 accepts every
    // part, and the other types accept all but micro- and nanoseconds.
    if (type == DateType::Date)
        return part < DatePart::Hour;
    return type == DateType::DateTime2 || (part != DatePart::Microsecond && part != DatePart::Nanosecond);
}

std::optional<Moment> addToMoment(DatePart part, qint64 amount, const Moment& moment) {
    switch (part) {
    case DatePart::Year:
        return plusMonths(moment, amount * 12);
    case DatePart::Quarter:
        return plusMonths(moment, amount * 3);
    case DatePart::Month:
        return plusMonths(moment, amount);
    case DatePart::Week:
    case DatePart::IsoWeek:
        return plusMs(moment, amount, 7 * kMsPerDay);
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday:
        return plusMs(moment, amount, kMsPerDay);
    case DatePart::Hour:
        return plusMs(moment, amount, kMsPerHour);
    case DatePart::Minute:
        return plusMs(moment, amount, kMsPerMinute);
    case DatePart::Second:
        return plusMs(moment, amount, 1000);
    case DatePart::Millisecond:
        return plusMs(moment, amount, 1);
    case DatePart::Microsecond:
        // Micro- and nanoseconds are truncated to whole milliseconds before adding, so 1,500
        // microseconds add 1 ms and 999 add nothing.
        return plusMs(moment, amount / 1000, 1);
    case DatePart::Nanosecond:
        return plusMs(moment, amount / 1'000'000, 1);
    }
    return std::nullopt;
}

// Counts unit boundaries crossed rather than whole units elapsed: from December 31 to January 1 is
// one year, and 10:59 to 11:00 is one hour. Totals count from Julian day 0 and are positive, so
// the integer divisions floor.
qint64 boundariesBetween(DatePart part, const Moment& from, const Moment& to) {
    const QDate a = from.date();
    const QDate b = to.date();
    switch (part) {
    case DatePart::Year:
        return b.year() - a.year();
    case DatePart::Quarter:
        return monthsFromYearZero(b) / 3 - monthsFromYearZero(a) / 3;
    case DatePart::Month:
        return monthsFromYearZero(b) - monthsFromYearZero(a);
    // Julian day 0 was a Monday, so adding one makes weeks start on Sunday.
    case DatePart::Week:
        return (b.toJulianDay() + 1) / 7 - (a.toJulianDay() + 1) / 7;
    case DatePart::IsoWeek:
        // Without the shift, boundaries fall on Mondays, since Julian day 0 was a Monday.
        return b.toJulianDay() / 7 - a.toJulianDay() / 7;
    case DatePart::DayOfYear:
    case DatePart::Day:
    case DatePart::Weekday:
        return b.toJulianDay() - a.toJulianDay();
    case DatePart::Hour:
        return to.total() / kMsPerHour - from.total() / kMsPerHour;
    case DatePart::Minute:
        return to.total() / kMsPerMinute - from.total() / kMsPerMinute;
    case DatePart::Second:
        return to.total() / 1000 - from.total() / 1000;
    case DatePart::Millisecond:
        return to.total() - from.total();
    case DatePart::Microsecond:
        return scaled(to.total() - from.total(), 1000);
    case DatePart::Nanosecond:
        return scaled(to.total() - from.total(), 1'000'000);
    }
    return 0;
}

int partOf(DatePart part, const Moment& moment) {
    const QDate date = moment.date();
    const qint64 ms = moment.msOfDay();
    switch (part) {
    case DatePart::Year:
        return date.year();
    case DatePart::Quarter:
        return (date.month() - 1) / 3 + 1;
    case DatePart::Month:
        return date.month();
    case DatePart::DayOfYear:
        return date.dayOfYear();
    case DatePart::Day:
        return date.day();
    case DatePart::Week:
        // Week 1 holds January 1 and weeks begin on Sunday: in a year starting on a Thursday
        // (weekday 5), January 3 gives (3+5-2)/7+1 = 1 and Sunday January 4 gives (4+3)/7+1 = 2.
        return (date.dayOfYear() + weekdayOf(QDate(date.year(), 1, 1)) - 2) / 7 + 1;
    case DatePart::Weekday:
        return weekdayOf(date);
    case DatePart::IsoWeek:
        // QDate::weekNumber gives the ISO 8601 week.
        return date.weekNumber();
    case DatePart::Hour:
        return int(ms / kMsPerHour);
    case DatePart::Minute:
        return int(ms / kMsPerMinute % 60);
    case DatePart::Second:
        return int(ms / 1000 % 60);
    case DatePart::Millisecond:
        return int(ms % 1000);
    case DatePart::Microsecond:
        // Only millisecond precision exists, so micro- and nanoseconds are milliseconds scaled up.
        return int(ms % 1000 * 1000);
    case DatePart::Nanosecond:
        return int(ms % 1000 * 1'000'000);
    }
    return 0;
}

std::string nameOfPart(DatePart part, const Moment& moment) {
    // Month and weekday give English full names; every other part gives its number as text.
    if (part == DatePart::Month)
        return std::string(kMonthNames[moment.date().month() - 1]);
    if (part == DatePart::Weekday)
        return std::string(kDayNames[weekdayOf(moment.date()) - 1]);
    return std::to_string(partOf(part, moment));
}

} // namespace quiral::db
