#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <string_view>

namespace quiral::db {

constexpr qint64 kMsPerDay = 86'400'000;

// The date-time types: a day alone, and date-times kept to the minute, to steps of 1/300 of a
// second (milliseconds ending in 0, 3 or 7) and to the millisecond.
enum class DateType { Date, SmallDateTime, DateTime, DateTime2 };

std::string_view nameOf(DateType type);
// What a stored text holds: a date when it is "yyyy-MM-dd" alone, else a datetime.
DateType storedTypeOf(std::string_view text);

// A date-time as SQL Server keeps it, without time zone: milliseconds from the start of Julian
// day 0, so that day arithmetic never meets daylight-saving gaps.
class Moment {
public:
    explicit Moment(qint64 total) : total_(total) {}
    static Moment of(QDate date, qint64 msOfDay = 0);
    // Days since 1900-01-01, the number SQL Server reads as a datetime, rounded as a datetime is;
    // empty when out of range.
    static std::optional<Moment> fromDays(double days);

    qint64 total() const { return total_; }
    QDate date() const { return QDate::fromJulianDay(total_ / kMsPerDay); }
    qint64 msOfDay() const { return total_ % kMsPerDay; }
    double days() const;
    // Between 0001-01-01 and 9999-12-31 23:59:59.999.
    bool inRange() const;
    // Moved by a number of days, rounded as a datetime is.
    std::optional<Moment> plusDays(double days) const;
    // Rounded to the type's precision, without looking at its range.
    Moment roundedTo(DateType type) const;
    // Rounded to the type's precision; empty when the result is outside the type's range.
    std::optional<Moment> as(DateType type) const;
    // "yyyy-MM-dd HH:mm:ss.zzz", the form the database stores.
    std::string text() const;
    // The stored form of a value of the type: "yyyy-MM-dd" for a date, text() for the others.
    std::string text(DateType type) const;

private:
    qint64 total_;
};

// How a numeric date without a four-digit year first is read: 03/10/2026 is 10 March for
// MonthDayYear (us_english), 3 October for DayMonthYear.
enum class DateOrder { MonthDayYear, DayMonthYear, YearMonthDay };

// Reads a date-time the way SQL Server reads text: ISO, yyyyMMdd, numeric dates in the given
// order, English month names, an optional time with AM/PM; a time alone falls on 1900-01-01.
std::optional<Moment> parseMoment(std::string_view text, DateOrder order);
// Only the stored forms "yyyy-MM-dd[ HH:mm[:ss[.zzz]]]": what counts as a date-time value.
std::optional<Moment> parseStoredMoment(std::string_view text);
// parseMoment as a conversion reads text: blank text is 1900-01-01 00:00.
std::optional<Moment> readMoment(std::string_view text, DateOrder order);

// The date order a CONVERT style reads, or empty when the style is not a date-time style.
std::optional<DateOrder> styleOrder(int style);
// The moment written in a CONVERT style, or empty when the style is not a date-time style. A date
// has no time to write: style 0 gives "yyyy-MM-dd", the others their date alone.
std::optional<std::string> formatMoment(const Moment& moment, int style, DateType type = DateType::DateTime);

enum class DatePart {
    Year,
    Quarter,
    Month,
    DayOfYear,
    Day,
    Week,
    Weekday,
    IsoWeek,
    Hour,
    Minute,
    Second,
    Millisecond,
    Microsecond,
    Nanosecond,
};

std::optional<DatePart> datePartNamed(std::string_view name);
// The part's own name, as errors write it.
std::string_view nameOf(DatePart part);
// Whether a date function ("dateadd", "datediff", "datepart", "datename") knows the part at all.
bool knowsPart(std::string_view function, DatePart part);
// Whether DATEADD can move a value of the type by the part: a date has no time parts, and the
// other types but datetime2 no steps finer than a millisecond.
bool addsTo(DatePart part, DateType type);
// DATEADD; empty when the result leaves the range of dates.
std::optional<Moment> addToMoment(DatePart part, qint64 amount, const Moment& moment);
// DATEDIFF: how many boundaries of the part lie between the two moments, held within the range
// of qint64.
qint64 boundariesBetween(DatePart part, const Moment& from, const Moment& to);
// DATEPART, with Sunday as the first day of the week.
int partOf(DatePart part, const Moment& moment);
// DATENAME in us_english.
std::string nameOfPart(DatePart part, const Moment& moment);

} // namespace quiral::db
