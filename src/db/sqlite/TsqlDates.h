#pragma once

#include <QDate>
#include <optional>
#include <string>
#include <string_view>

namespace quiral::db {

constexpr qint64 kMsPerDay = 86'400'000;

// A date-time as SQL Server keeps it, without time zone: milliseconds from the start of Julian
// day 0, so that day arithmetic never meets daylight-saving gaps.
class Moment {
public:
    explicit Moment(qint64 total) : total_(total) {}
    static Moment of(QDate date, qint64 msOfDay = 0);
    // Days since 1900-01-01, the number SQL Server reads as a date-time; empty when out of range.
    static std::optional<Moment> fromDays(double days);

    qint64 total() const { return total_; }
    QDate date() const { return QDate::fromJulianDay(total_ / kMsPerDay); }
    qint64 msOfDay() const { return total_ % kMsPerDay; }
    double days() const;
    // Between 0001-01-01 and 9999-12-31 23:59:59.999.
    bool inRange() const;
    std::optional<Moment> plusDays(double days) const;
    // "yyyy-MM-dd HH:mm:ss.zzz", the form the database stores.
    std::string text() const;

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

// The date order a CONVERT style reads, or empty when the style is not a date-time style.
std::optional<DateOrder> styleOrder(int style);
// The moment written in a CONVERT style, or empty when the style is not a date-time style.
std::optional<std::string> formatMoment(const Moment& moment, int style);

enum class DatePart { Year, Quarter, Month, DayOfYear, Day, Week, Weekday, Hour, Minute, Second, Millisecond };

std::optional<DatePart> datePartNamed(std::string_view name);
// DATEADD; empty when the result leaves the range of dates.
std::optional<Moment> addToMoment(DatePart part, qint64 amount, const Moment& moment);
// DATEDIFF: how many boundaries of the part lie between the two moments.
qint64 boundariesBetween(DatePart part, const Moment& from, const Moment& to);
// DATEPART, with Sunday as the first day of the week.
int partOf(DatePart part, const Moment& moment);
// DATENAME in us_english.
std::string nameOfPart(DatePart part, const Moment& moment);

} // namespace quiral::db
