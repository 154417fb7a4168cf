/*
 * Checks T-SQL date and time behaviour through SqliteConnection and the textoDataHora helper. It
 * covers rounding of datetime to three-hundredths of a second and of smalldatetime to the minute,
 * each type's range and error messages, and blank text. It also covers date parts in DATEADD,
 * DATEDIFF, DATEPART and DATENAME, CONVERT styles, and ISDATE. The fixture's clock returns its now
 * member, so a test can move the clock before a statement. outcome reduces any result to one
 * string, and expectAll compares it, matching errors by their start only.
 */
#include "db/DataHora.h"
#include "db/DbError.h"
#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

struct DateCase {
    const char* statement;
    const char* expected; // the value as text, or "error: " and the start of the message
};

// T-SQL date and time behaviour, run through the engine on a fresh database with a stopped clock.
class TsqlDates : public testing::Test {
protected:
    // The lambda returns now's current value whenever it is called, so assigning now moves the
    // clock. now and folder are declared before connection, so both exist when its constructor
    // runs.
    TsqlDates() : connection(folder.filePath("dates.db"), {}, [this] { return now; }) {}

    // The first value of the result, written as text, or "error: " and the engine's message.
    QString outcome(const QString& statement, const Params& params = {}) {
        try {
            const ResultSet result = connection.run(statement, params);
            // A result with other than one row is reported by its row count, so a wrong shape
            // still fails readably.
            return result.rowCount() == 1 ? written(result.value(0, 0))
                                          : "rows: " + QString::number(result.rowCount());
        } catch (const DbError& error) {
            return "error: " + error.message();
        }
    }

    void expectAll(const std::vector<DateCase>& cases) {
        for (const DateCase& c : cases) {
            const QString actual = outcome(c.statement);
            const QString expected = c.expected;
            // Expected errors match by prefix, so a case need not spell out the whole message.
            if (expected.startsWith("error: "))
                EXPECT_TRUE(actual.startsWith(expected)) << c.statement << "\n  gave " << actual.toStdString();
            else
                EXPECT_EQ(expected, actual) << c.statement;
        }
    }

    QDateTime now{QDate(2026, 3, 10), QTime(14, 30, 5, 120)};
    QTemporaryDir folder;
    SqliteConnection connection;

private:
    // Values typed by the engine come back as dates and date-times; the others as they are.
    static QString written(const QVariant& value) {
        if (value.isNull())
            return "NULL";
        // Date-times print with milliseconds so that the rounding steps stay visible.
        if (value.typeId() == QMetaType::QDateTime)
            return value.toDateTime().toString("yyyy-MM-dd HH:mm:ss.zzz");
        if (value.typeId() == QMetaType::QDate)
            return value.toDate().toString("yyyy-MM-dd");
        return value.toString();
    }
};

// A number counts days from 1900-01-01. So 2.5000001 is 1900-01-03 12:00 plus 0.0000001 day, about
// 8.64 ms, which rounds to .010. DATEADD adds milliseconds before rounding, so adding 1 still
// shows .000 and adding 2 shows .003. Text is rounded before any adding, so '2026-01-30
// 23:59:59.999' is already 31 January, and a month later is clipped to 28 February.
TEST_F(TsqlDates, DateTimesKeepStepsOfAThreeHundredthOfASecond) {
    // Milliseconds snap to the nearest of .000, .003 and .007 in each hundredth: .998 falls to
    // .997, .005 rises to .007, and .999 rolls into the next day. smalldatetime rounds to the
    // minute, with 30 seconds going up, while DATETIME2 keeps .998 as it is.
    expectAll({
        {"SELECT CAST('2026-03-10 14:30:05.998' AS DATETIME)", "2026-03-10 14:30:05.997"},
        {"SELECT CAST('2026-03-10 23:59:59.999' AS DATETIME)", "2026-03-11 00:00:00.000"},
        {"SELECT CAST('2026-03-10 14:30:05.001' AS DATETIME)", "2026-03-10 14:30:05.000"},
        {"SELECT CAST('2026-03-10 14:30:05.002' AS DATETIME)", "2026-03-10 14:30:05.003"},
        {"SELECT CAST('2026-03-10 14:30:05.005' AS DATETIME)", "2026-03-10 14:30:05.007"},
        {"SELECT CONVERT(DATETIME, '10/03/26 08:15:00.994', 3)", "2026-03-10 08:15:00.993"},
        {"SELECT CAST(2.5000001 AS DATETIME)", "1900-01-03 12:00:00.010"},
        {"SELECT CAST(0.99999999 AS DATETIME)", "1900-01-02 00:00:00.000"},
        {"SELECT DATEADD(millisecond, 1, '2026-03-10 14:30:05')", "2026-03-10 14:30:05.000"},
        {"SELECT DATEADD(ms, 2, '2026-03-10 14:30:05')", "2026-03-10 14:30:05.003"},
        {"SELECT DATEADD(day, 1, '2026-03-10 23:59:59.999')", "2026-03-12 00:00:00.000"},
        {"SELECT DATEADD(month, 1, '2026-01-30 23:59:59.999')", "2026-02-28 00:00:00.000"},
        {"SELECT CAST('2026-03-10 14:30:29.998' AS SMALLDATETIME)", "2026-03-10 14:30:00.000"},
        {"SELECT CAST('2026-03-10 14:30:30' AS SMALLDATETIME)", "2026-03-10 14:31:00.000"},
        {"SELECT CAST('2026-03-10 14:30:05.998' AS DATETIME2)", "2026-03-10 14:30:05.998"},
    });
}

TEST_F(TsqlDates, TheClockAndBoundDateTimesAreRoundedToo) {
    now = QDateTime(QDate(2026, 3, 10), QTime(23, 59, 59, 999));
    // GETDATE is rounded like a stored datetime, so 23:59:59.999 on the clock reads as the next
    // midnight.
    EXPECT_EQ("2026-03-11 00:00:00.000", outcome("SELECT CONVERT(VARCHAR(23), GETDATE(), 121)"));
    const QDateTime bound(QDate(2026, 3, 10), QTime(14, 30, 5, 5));
    // The parameter is bound as QUANDO but written :quando, so names match regardless of case. Its
    // 5 ms rounds up to .007.
    EXPECT_EQ("2026-03-10 14:30:05.007", outcome("SELECT CONVERT(VARCHAR(23), :quando, 121)", {{"QUANDO", bound}}));
}

TEST(DataHora, TextOfABoundDateTimeIsRoundedAsTheServerKeepsIt) {
    // Rounding here also rolls .999 into the next day, even across a year. The last moment of 9999
    // is the exception, kept as written. An invalid QDateTime gives empty text.
    const std::vector<std::pair<QDateTime, QString>> cases = {
        {QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 120)), "2026-03-10 14:30:05.120"},
        {QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 998)), "2026-03-10 14:30:05.997"},
        {QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59, 999)), "2027-01-01 00:00:00.000"},
        {QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 1)), "2026-03-10 14:30:05.000"},
        {QDateTime(QDate(2026, 3, 10), QTime(14, 30, 5, 2)), "2026-03-10 14:30:05.003"},
        {QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59, 999)), "9999-12-31 23:59:59.999"},
        {QDateTime(), ""},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(expected, textoDataHora(value)) << value.toString(Qt::ISODateWithMs).toStdString();
}

TEST_F(TsqlDates, BlankTextIsTheFirstDayOf1900) {
    // Blank or space-only text reads as day zero, 1900-01-01, for DATETIME and DATE alike and
    // inside DATEADD.
    expectAll({
        {"SELECT CAST('' AS DATETIME)", "1900-01-01 00:00:00.000"},
        {"SELECT CONVERT(DATETIME, '   ', 103)", "1900-01-01 00:00:00.000"},
        {"SELECT CAST('' AS DATE)", "1900-01-01"},
        {"SELECT DATEADD(day, 1, '')", "1900-01-02 00:00:00.000"},
    });
}

TEST_F(TsqlDates, EachTypeKeepsItsRange) {
    const char* const datetimeRange =
        "error: The conversion of a varchar data type to a datetime data type resulted in an out-of-range value.";
    const char* const datetimeOverflow = "error: Adding a value to a 'datetime' column caused an overflow.";
    // datetime spans 1753-01-01 to 9999-12-31 23:59:59.997, so .999 on the last day rounds past
    // the end. As days from 1900, -53690 is that first day, and one day earlier overflows.
    // smalldatetime spans 1900-01-01 to 2079-06-06 23:59, where 23:59:30 rounds past the end. DATE
    // reaches back to 0001-01-01, so DATEADD may go below 1753 there. A count of 3000000000
    // exceeds int's 2147483647.
    expectAll({
        {"SELECT CAST('1753-01-01' AS DATETIME)", "1753-01-01 00:00:00.000"},
        {"SELECT CAST('1752-12-31 23:59:59' AS DATETIME)", datetimeRange},
        {"SELECT CAST('9999-12-31 23:59:59.998' AS DATETIME)", "9999-12-31 23:59:59.997"},
        {"SELECT CAST('9999-12-31 23:59:59.999' AS DATETIME)", datetimeRange},
        {"SELECT CAST(CAST('1700-06-01' AS DATE) AS DATETIME)", datetimeRange},
        {"SELECT CAST('0001-01-01' AS DATE)", "0001-01-01"},
        {"SELECT CAST('9999-12-31 23:59:59.999' AS DATE)", "9999-12-31"},
        {"SELECT CAST('2079-06-06 23:59:29' AS SMALLDATETIME)", "2079-06-06 23:59:00.000"},
        {"SELECT CAST('2079-06-06 23:59:30' AS SMALLDATETIME)",
         "error: The conversion of a varchar data type to a smalldatetime data type resulted in an out-of-range "
         "value."},
        {"SELECT CAST('1899-12-31 23:59:29' AS SMALLDATETIME)",
         "error: The conversion of a varchar data type to a smalldatetime data type resulted in an out-of-range "
         "value."},
        {"SELECT CAST(-53690 AS DATETIME)", "1753-01-01 00:00:00.000"},
        {"SELECT CAST(-53691 AS DATETIME)",
         "error: Arithmetic overflow error converting expression to data type datetime."},
        {"SELECT CAST(-1 AS SMALLDATETIME)",
         "error: Arithmetic overflow error converting expression to data type smalldatetime."},
        {"SELECT DATEADD(day, -1, '1753-01-01 00:00')", datetimeOverflow},
        {"SELECT DATEADD(year, 1, '9999-03-10 10:00')", datetimeOverflow},
        {"SELECT DATEADD(day, -1, CAST('1753-01-01' AS DATE))", "1752-12-31"},
        {"SELECT DATEADD(day, 1, CAST('9999-12-31' AS DATE))",
         "error: Adding a value to a 'date' column caused an overflow."},
        {"SELECT DATEADD(day, 3000000000, '2026-03-10 10:00')",
         "error: Arithmetic overflow error converting expression to data type int."},
    });
}

TEST_F(TsqlDates, ADateIsADayWithoutTime) {
    // DATE drops the time: 46089.75 gives 10 March, not the 11th that rounding would give. DATE
    // converts to text without a time in the ISO styles, and style 108 shows midnight. DATEADD on
    // a DATE refuses the time parts. DATEDIFF counts from its midnight, so 06:00 on the next day
    // is 30 hours. Weekday 3 counts Sunday as 1, as 8 March is a Sunday.
    expectAll({
        {"SELECT CAST('03/10/2026' AS DATE)", "2026-03-10"},
        {"SELECT CONVERT(DATE, '10/03/2026 14:30', 103)", "2026-03-10"},
        {"SELECT CAST(46089.75 AS DATE)", "2026-03-10"},
        {"SELECT CONVERT(VARCHAR(20), CAST('2026-03-10 14:30:05.120' AS DATE))", "2026-03-10"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 120)", "2026-03-10"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 121)", "2026-03-10"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 23)", "2026-03-10"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 103)", "10/03/2026"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 100)", "Mar 10 2026"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATE), 108)", "00:00:00"},
        {"SELECT CONVERT(VARCHAR(30), CAST('2026-03-10 14:30' AS DATETIME))", "Mar 10 2026  2:30PM"},
        {"SELECT DATEADD(month, 1, CAST('2026-01-31' AS DATE))", "2026-02-28"},
        {"SELECT DATEADD(week, -1, CAST('2026-03-10 23:00' AS DATE))", "2026-03-03"},
        {"SELECT DATEADD(hour, 2, CAST('2026-03-10' AS DATE))",
         "error: The datepart hour is not supported by date function dateadd for data type date."},
        {"SELECT DATEADD(ss, 2, CAST('2026-03-10' AS DATE))",
         "error: The datepart second is not supported by date function dateadd for data type date."},
        {"SELECT DATEPART(minute, CAST('2026-03-10' AS DATE))", "0"},
        {"SELECT DATEPART(dw, CAST('2026-03-10' AS DATE))", "3"},
        {"SELECT DATEDIFF(hour, CAST('2026-03-10' AS DATE), '2026-03-11 06:00')", "30"},
    });
}

TEST_F(TsqlDates, MicrosecondsAndNanosecondsCountWithinTheIntRange) {
    // DATEDIFF answers must fit an int, 2147483647 at most. Twenty minutes is 1200000000
    // microseconds and 2 seconds is 2000000000 nanoseconds, so both fit, but 3 seconds in
    // nanoseconds or one day in microseconds overflow. DATEPART scales the stored milliseconds up,
    // so .123 reads as 123000 microseconds. DATEADD refuses both parts.
    const char* const overflow = "error: The datediff function resulted in an overflow.";
    expectAll({
        {"SELECT DATEDIFF(microsecond, '2026-03-10 10:00', '2026-03-10 10:20')", "1200000000"},
        {"SELECT DATEDIFF(mcs, '2026-03-10 10:00:00.250', '2026-03-10 10:00:00')", "-250000"},
        {"SELECT DATEDIFF(us, '2026-03-10 10:00', '2026-03-10 10:00:01')", "1000000"},
        {"SELECT DATEDIFF(nanosecond, '2026-03-10 10:00', '2026-03-10 10:00:02')", "2000000000"},
        {"SELECT DATEDIFF(ns, '2026-03-10 10:00', '2026-03-10 10:00:03')", overflow},
        {"SELECT DATEDIFF(microsecond, '2026-03-10', '2026-03-11')", overflow},
        {"SELECT DATEDIFF(ns, '0001-01-01', '9999-12-31')", overflow},
        {"SELECT DATEPART(microsecond, '2026-03-10 10:00:00.123')", "123000"},
        {"SELECT DATEPART(ns, '2026-03-10 10:00:00.123')", "123000000"},
        {"SELECT DATENAME(mcs, '2026-03-10 10:00:00.007')", "7000"},
        {"SELECT DATEADD(microsecond, 1000, '2026-03-10 10:00')",
         "error: The datepart microsecond is not supported by date function dateadd for data type datetime."},
        {"SELECT DATEADD(ns, 1, CAST('2026-03-10' AS DATE))",
         "error: The datepart nanosecond is not supported by date function dateadd for data type date."},
    });
}

TEST_F(TsqlDates, DateNameWritesMonthsAndWeekdaysInEnglish) {
    // quarter, dayofyear and hour come back as numbers written as text. 1 January 2027 falls in
    // ISO week 53, while 1 January 2026 is week 1. iso_week is a valid part for DATENAME and
    // DATEPART but not for DATEADD. An unknown part names the function in its message.
    expectAll({
        {"SELECT DATENAME(month, '2026-01-15 08:00')", "January"},
        {"SELECT DATENAME(mm, '2026-09-30')", "September"},
        {"SELECT DATENAME(month, '12/01/2026')", "December"},
        {"SELECT DATENAME(weekday, '2026-03-08')", "Sunday"},
        {"SELECT DATENAME(dw, '2026-03-14 23:59')", "Saturday"},
        {"SELECT DATENAME(quarter, '2026-08-01')", "3"},
        {"SELECT DATENAME(dayofyear, '2026-12-31')", "365"},
        {"SELECT DATENAME(hour, '2026-03-10 14:30')", "14"},
        {"SELECT DATENAME(year, CAST('2026-03-10' AS DATE))", "2026"},
        {"SELECT DATENAME(iso_week, '2027-01-01')", "53"},
        {"SELECT DATEPART(isowk, '2026-01-01')", "1"},
        {"SELECT DATEADD(iso_week, 1, '2026-01-01')", "error: 'iso_week' is not a recognized dateadd option."},
        {"SELECT DATENAME(fortnight, '2026-01-01')", "error: 'fortnight' is not a recognized datename option."},
    });
}

TEST_F(TsqlDates, IsDateTellsWhatReadsAsADateTime) {
    // Only text that converts to datetime counts: 30 February, month 13 and any day before 1753
    // give 0. Blank text gives 0 here even though CAST reads it as 1900-01-01. NULL also gives 0.
    expectAll({
        {"SELECT ISDATE('2026-03-10')", "1"},
        {"SELECT ISDATE('03/10/2026 14:30')", "1"},
        {"SELECT ISDATE('Mar 10 2026  2:30PM')", "1"},
        {"SELECT ISDATE('20260310')", "1"},
        {"SELECT ISDATE('2026-02-30')", "0"},
        {"SELECT ISDATE('13/10/2026')", "0"},
        {"SELECT ISDATE('1752-12-31')", "0"},
        {"SELECT ISDATE('abc')", "0"},
        {"SELECT ISDATE('')", "0"},
        {"SELECT ISDATE(NULL)", "0"},
    });
}

} // namespace
