/*
 * Checks the T-SQL behaviour that SqliteFunctions installs on a SQLite connection: the TSQL
 * collation, LIKE, arithmetic, CONVERT, the date functions and the text functions. Most tests pass
 * a Case (an expression and its expected rendering) through the fixture's eval. They compare the
 * text it gives back, where text values are quoted, NULL is spelled out and a raised error shows
 * as "error: " followed by its message. Tables built with exec let sorting, grouping and index use
 * be checked against the collation. The last test opens a real SqliteConnection to show that an
 * opened connection carries the functions without the fixture.
 */
#include "SqliteFunctions.h"

#include "db/SqliteConnection.h"
#include "support/QtPrinters.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <charconv>
#include <gtest/gtest.h>
#include <sqlite3.h>

using namespace quiral;

namespace {

// Plain SQLite SQL on a connection with the T-SQL functions and a clock stopped at a known time.
class TsqlFunctions : public test::SqliteFunctions {};
using test::Case;

// Values compare equal when only case or trailing blanks differ, while leading blanks and accents
// still count and an accented letter sorts after its plain one. The last two cases show that text
// built from raw bytes compares equal to itself and orders after plain letters.
TEST_F(TsqlFunctions, CollationIgnoresCaseAndTrailingBlanksButNotAccents) {
    const std::vector<Case> cases = {
        {"'ABC' = 'abc  '", "1"},
        {"'É' = 'é'", "1"},
        {"'Ção' = 'çÃO'", "1"},
        {"'' = '   '", "1"},
        {"'e' = 'é'", "0"},
        {"' a' = 'a'", "0"},
        {"'e' < 'é'", "1"},
        {"'ab' < 'abc'", "1"},
        {"'Z' > 'a'", "1"},
        {"'_' < 'a'", "1"},
        {"'abc' < 'ABD'", "1"},
        {"CAST(x'C328' AS TEXT) = CAST(x'C328' AS TEXT)", "1"},
        {"CAST(x'C328' AS TEXT) > 'z'", "1"},
    };
    for (const Case& c : cases) {
        // An explicit COLLATE on an operand makes SQLite use the custom collation for that
        // comparison; without it the built-in binary collation would decide, and every
        // case-folding case would give 0.
        const std::string expression = std::string(c.expression) + " COLLATE TSQL";
        EXPECT_EQ(c.expected, eval(expression)) << expression;
    }
}

// The column's declared collation governs ORDER BY, DISTINCT, equality and the index, so none of
// the queries needs a COLLATE clause.
TEST_F(TsqlFunctions, CollatedColumnSortsGroupsAndUsesItsIndex) {
    exec("CREATE TABLE pessoa (id INTEGER PRIMARY KEY, nome TEXT COLLATE TSQL);"
         "CREATE INDEX pessoa_nome ON pessoa (nome);"
         "INSERT INTO pessoa (nome) VALUES ('b'), ('A'), ('é'), ('a  '), ('C'), ('e');");
    // 'A' and 'a  ' compare equal, so the id tiebreak keeps them in insertion order (ids 2 then
    // 4); 'e' sorts before 'é' because accents are not folded.
    EXPECT_EQ((std::vector<std::string>{"'A'", "'a  '", "'b'", "'C'", "'e'", "'é'"}),
              column("SELECT nome FROM pessoa ORDER BY nome, id"));
    // Six rows but five distinct names, since 'A' and 'a  ' fall into one group.
    EXPECT_EQ("5", eval("COUNT(DISTINCT nome) FROM pessoa"));
    // The literal 'A ' takes the column's collation and matches both 'A' (id 2) and 'a  ' (id 4),
    // despite the different case and blank counts.
    EXPECT_EQ((std::vector<std::string>{"2", "4"}), column("SELECT id FROM pessoa WHERE nome = 'A ' ORDER BY id"));
    sqlite3_stmt* statement = nullptr;
    // EXPLAIN QUERY PLAN returns rows whose fourth column (index 3) is the detail text; SQLite
    // only uses an index whose collation matches the comparison's, so finding pessoa_nome shows
    // the equality runs under the column's collation.
    ASSERT_EQ(SQLITE_OK, sqlite3_prepare_v2(db, "EXPLAIN QUERY PLAN SELECT id FROM pessoa WHERE nome = 'A'", -1,
                                            &statement, nullptr));
    ASSERT_EQ(SQLITE_ROW, sqlite3_step(statement));
    // Copied into a std::string because the pointer from sqlite3_column_text stops being valid
    // once the statement is finalized on the next line.
    const std::string detail = reinterpret_cast<const char*>(sqlite3_column_text(statement, 3));
    sqlite3_finalize(statement);
    EXPECT_NE(std::string::npos, detail.find("INDEX pessoa_nome")) << detail;
}

// Sorting and indexes need a total order: every pair compares one way, and order carries over.
TEST_F(TsqlFunctions, CollationIsAConsistentOrder) {
    // Letters sit next to their case, blank and accent variants and code points given by number,
    // so every kind of equality the collation allows is compared against every other value.
    exec("CREATE TABLE w (t TEXT COLLATE TSQL);"
         "INSERT INTO w VALUES ('a'), ('A '), ('á'), ('Á'), ('b'), ('k'), ('K'), (char(8490)), ('ab'), ('aB'), (''),"
         "(' '), ('z'), ('s'), (char(383)), ('é'), ('e'), ('_'), ('ção'), ('CAO'), (CAST(x'C328' AS TEXT));");
    // The self-join checks every ordered pair: each comparison yields 0 or 1, so exactly one of <,
    // = and > must hold (sum 1), and x < y must agree with y > x; a count of 0 means no pair broke
    // either rule.
    EXPECT_EQ("0", eval("COUNT(*) FROM w x, w y WHERE (x.t < y.t) + (x.t = y.t) + (x.t > y.t) <> 1 "
                        "OR (x.t < y.t) <> (y.t > x.t)"));
    // Transitivity over all triples: 21 rows give 21^3 = 9261 triples, and any with x <= y <= z
    // but not x <= z would be counted.
    EXPECT_EQ("0", eval("COUNT(*) FROM w x, w y, w z WHERE x.t <= y.t AND y.t <= z.t AND NOT x.t <= z.t"));
    EXPECT_EQ("1", eval("'k' = char(8490) COLLATE TSQL")) << "the Kelvin sign folds to k";
}

// LIKE follows T-SQL rules here: case is ignored and accents are not, trailing blanks in the value
// are ignored but not in the pattern, [..] takes sets and ranges, [^..] negates them, [%] is a
// literal percent, and an unclosed [ is matched as plain text. A number on the left is matched as
// its text, and a NULL operand gives NULL. '%a%a%a%a' needs four a's, so three cannot match.
// ESCAPE takes exactly one character.
TEST_F(TsqlFunctions, LikeFollowsTsqlPatterns) {
    expectAll({
        {"'abc' LIKE 'a%'", "1"},
        {"'ABC' LIKE 'a_c'", "1"},
        {"'abc' LIKE 'a_'", "0"},
        {"'abc  ' LIKE 'abc'", "1"},
        {"'abc ' LIKE 'abc '", "1"},
        {"'abc' LIKE 'abc '", "0"},
        {"'b' LIKE '[a-c]'", "1"},
        {"'B' LIKE '[a-c]'", "1"},
        {"'d' LIKE '[a-c]'", "0"},
        {"'d' LIKE '[^a-c]'", "1"},
        {"'b' LIKE '[^a-c]'", "0"},
        {"'x7' LIKE 'x[0-9]'", "1"},
        {"'k' LIKE '[jkl]'", "1"},
        {"'5%' LIKE '5[%]'", "1"},
        {"'50' LIKE '5[%]'", "0"},
        {"'a[b' LIKE 'a[b'", "1"},
        {"'ção' LIKE 'Ç%'", "1"},
        {"'cao' LIKE 'ção'", "0"},
        {"'' LIKE '%'", "1"},
        {"'' LIKE '_'", "0"},
        {"'abc' LIKE ''", "0"},
        {"'xxabcxabcy' LIKE '%abc%y'", "1"},
        {"'aaa' LIKE '%a%a%a%a'", "0"},
        {"12 LIKE '1%'", "1"},
        {"'10%' LIKE '10!%' ESCAPE '!'", "1"},
        {"'100' LIKE '10!%' ESCAPE '!'", "0"},
        {"'a_b' LIKE 'a\\_b' ESCAPE '\\'", "1"},
        {"'axb' LIKE 'a\\_b' ESCAPE '\\'", "0"},
        {"'a' NOT LIKE 'b'", "1"},
        {"NULL LIKE 'a'", "NULL"},
        {"'a' LIKE NULL", "NULL"},
        {"'a' LIKE 'a' ESCAPE 'ab'", "error: Invalid escape character \"ab\" in a LIKE predicate."},
    });
}

// The escape is a per-row value: with the same pattern '!%', the row with escape '!' makes %
// literal, so '!x' fails, while the row with '#' leaves % a wildcard, so it matches. Checks that
// one row's escape does not carry over to the next.
TEST_F(TsqlFunctions, LikeKeepsEachRowsEscapeWithTheSamePattern) {
    EXPECT_EQ((std::vector<std::string>{"0", "1"}),
              column("SELECT '!x' LIKE '!%' ESCAPE e FROM (SELECT '!' AS e UNION ALL SELECT '#')"));
}

// The operands decide what happens. Two numbers add numerically (integers stay integers, a real
// gives a real), two texts that are not numbers concatenate, and numeric text converts to a
// number. A date-like text with a number moves by days, fractions being parts of a day (0.5 adds
// 12 hours). Two dates subtract to days: noon minus the previous midnight is 1.5. A date with the
// text '1' concatenates because both are text. The conversion error names int or float after the
// other operand's type, and integer overflow or leaving the datetime range raises an error.
TEST_F(TsqlFunctions, AddAndSubtractDependOnTheValues) {
    expectAll({
        {"tsql_add(1, 2)", "3"},
        {"tsql_add(1, 2.5)", "3.5"},
        {"tsql_sub(5, 7)", "-2"},
        {"tsql_add('ab', 'cd')", "'abcd'"},
        {"tsql_add('', '')", "''"},
        {"tsql_add('10', 5)", "15"},
        {"tsql_sub(5, ' 1.5 ')", "3.5"},
        {"tsql_add('2026-03-10 14:30:00.000', 1)", "'2026-03-11 14:30:00.000'"},
        {"tsql_add('2026-03-10', 0.5)", "'2026-03-10 12:00:00.000'"},
        {"tsql_add(2, '2026-03-10')", "'2026-03-12 00:00:00.000'"},
        {"tsql_sub('2026-03-01', 1)", "'2026-02-28 00:00:00.000'"},
        {"tsql_sub('2026-03-11 12:00:00.000', '2026-03-10')", "1.5"},
        {"tsql_add('2026-03-10', '1')", "'2026-03-101'"},
        {"tsql_add(NULL, 1)", "NULL"},
        {"tsql_sub('abc', NULL)", "NULL"},
        {"tsql_add('abc', 1)", "error: Conversion failed when converting the varchar value 'abc' to data type int."},
        {"tsql_add(1.5, 'abc')", "error: Error converting data type varchar to float."},
        {"tsql_sub(1, '2026-03-10')",
         "error: Conversion failed when converting the varchar value '2026-03-10' to data type int."},
        {"tsql_sub('a', 'b')", "error: The data types varchar and varchar are incompatible in the subtract operator."},
        {"tsql_add(9223372036854775807, 1)",
         "error: Arithmetic overflow error converting expression to data type bigint."},
        {"tsql_add('9999-12-31', 1)", "error: Adding a value to a 'datetime' column caused an overflow."},
    });
}

// getdate reads the fixture's stopped clock and spid gives the fixture's fixed session id; NEWID
// must give upper-case hex in 8-4-4-4-12 groups, and two calls must differ.
TEST_F(TsqlFunctions, ServerValuesComeFromTheClockAndTheConnection) {
    expectAll({{"tsql_getdate()", "'2026-03-10 14:30:05.120'"}, {"tsql_spid()", "4321"}});
    const std::string first = eval("tsql_newid()");
    // Anchored on the quotes eval puts around text, so lower-case hex, extra characters or missing
    // groups fail the match.
    const QRegularExpression uuid("^'[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}'$");
    EXPECT_TRUE(uuid.match(QString::fromStdString(first)).hasMatch()) << first;
    EXPECT_NE(first, eval("tsql_newid()"));
}

// Where a style below 100 pairs with one above (1 and 101, 3 and 103, 12 and 112), the lower one
// writes a two-digit year. 0 and 100 give the month-name form with a 12-hour clock, and 108 and 24
// give the time alone.
TEST_F(TsqlFunctions, ConvertWritesDateTimesInEachStyle) {
    const std::string moment = "'2026-03-10 14:30:05.120'";
    const std::vector<Case> styles = {
        {"101", "'03/10/2026'"},
        {"1", "'03/10/26'"},
        {"102", "'2026.03.10'"},
        {"2", "'26.03.10'"},
        {"103", "'10/03/2026'"},
        {"3", "'10/03/26'"},
        {"104", "'10.03.2026'"},
        {"105", "'10-03-2026'"},
        {"106", "'10 Mar 2026'"},
        {"107", "'Mar 10, 2026'"},
        {"108", "'14:30:05'"},
        {"24", "'14:30:05'"},
        {"110", "'03-10-2026'"},
        {"111", "'2026/03/10'"},
        {"112", "'20260310'"},
        {"12", "'260310'"},
        {"120", "'2026-03-10 14:30:05'"},
        {"121", "'2026-03-10 14:30:05.120'"},
        {"23", "'2026-03-10'"},
        {"126", "'2026-03-10T14:30:05.120'"},
        {"0", "'Mar 10 2026  2:30PM'"},
        {"100", "'Mar 10 2026  2:30PM'"},
        {"109", "'Mar 10 2026  2:30:05:120PM'"},
        {"113", "'10 Mar 2026 14:30:05:120'"},
    };
    for (const Case& c : styles) {
        // VARCHAR(40) is longer than any style's output, so no result is cut and each shows its
        // full formatting.
        const std::string expression = "tsql_convert('VARCHAR(40)', " + moment + ", " + c.expression + ")";
        EXPECT_EQ(c.expected, eval(expression)) << expression;
    }
    // Without a style a datetime gets the style-0 form, with hour and day padded by a blank rather
    // than a zero; midnight reads 12:00AM and noon 12:00PM. The declared length cuts the styled
    // text (VARCHAR(5) leaves '10/03'), style 126 omits absent milliseconds, and date-only text
    // stays as it is unless a style is given.
    expectAll({
        {"tsql_convert('VARCHAR', '2026-03-10 14:30:05.120')", "'Mar 10 2026  2:30PM'"},
        {"tsql_convert('varchar(20)', '2026-03-01 09:05:00.000')", "'Mar  1 2026  9:05AM'"},
        {"tsql_convert('VARCHAR(20)', '2026-03-01 00:00:00.000')", "'Mar  1 2026 12:00AM'"},
        {"tsql_convert('VARCHAR(20)', '2026-03-01 12:00:00.000', 100)", "'Mar  1 2026 12:00PM'"},
        {"tsql_convert('VARCHAR(20)', '2026-03-10T14:30:05', 126)", "'2026-03-10T14:30:05'"},
        {"tsql_convert('VARCHAR(5)', '2026-03-10 14:30:05.120', 103)", "'10/03'"},
        {"tsql_convert('VARCHAR(10)', '2026-03-10')", "'2026-03-10'"},
        {"tsql_convert('VARCHAR(10)', '2026-03-10', 103)", "'10/03/2026'"},
        {"tsql_convert('VARCHAR(10)', '2026-03-10 14:30:05.120', 999)",
         "error: 999 is not a valid style number when converting from datetime to a character string."},
    });
}

// The style fixes the field order: 103 reads the day first and 101 the month first, and with no
// style the month comes first ('1/2/2026' is the second day of the first month). Two-digit years
// below 50 go to the 2000s and 50 upward to the 1900s (49 gives 2049, 50 gives 1950). Surrounding
// blanks are ignored, a time alone or empty text gets the base date of day 0, and impossible days,
// months or hours fail.
TEST_F(TsqlFunctions, ConvertReadsDateTimesInEachStyle) {
    const std::vector<Case> texts = {
        {"'03/10/2026', 101", "'2026-03-10 00:00:00.000'"},
        {"'03/10/26', 1", "'2026-03-10 00:00:00.000'"},
        {"'2026.03.10', 102", "'2026-03-10 00:00:00.000'"},
        {"'26.03.10', 2", "'2026-03-10 00:00:00.000'"},
        {"'10/03/2026', 103", "'2026-03-10 00:00:00.000'"},
        {"'10/03/26', 3", "'2026-03-10 00:00:00.000'"},
        {"'10.03.2026', 104", "'2026-03-10 00:00:00.000'"},
        {"'10-03-2026', 105", "'2026-03-10 00:00:00.000'"},
        {"'03-10-2026', 110", "'2026-03-10 00:00:00.000'"},
        {"'2026/03/10', 111", "'2026-03-10 00:00:00.000'"},
        {"'20260310', 112", "'2026-03-10 00:00:00.000'"},
        {"'260310', 12", "'2026-03-10 00:00:00.000'"},
        {"'2026-03-10 14:30:05', 120", "'2026-03-10 14:30:05.000'"},
        {"'2026-03-10 14:30:05.12', 121", "'2026-03-10 14:30:05.120'"},
        {"'2026-03-10', 23", "'2026-03-10 00:00:00.000'"},
        {"'10/03/2026 14:30', 103", "'2026-03-10 14:30:00.000'"},
        {"'10/03/49', 3", "'2049-03-10 00:00:00.000'"},
        {"'10/03/50', 3", "'1950-03-10 00:00:00.000'"},
        {"'2026-03-10T14:30:05.120'", "'2026-03-10 14:30:05.120'"},
        {"' 2026-03-10 14:30 '", "'2026-03-10 14:30:00.000'"},
        {"'20260310 14:30'", "'2026-03-10 14:30:00.000'"},
        {"'03/10/2026'", "'2026-03-10 00:00:00.000'"},
        {"'1/2/2026'", "'2026-01-02 00:00:00.000'"},
        {"'Mar 10 2026  2:30PM'", "'2026-03-10 14:30:00.000'"},
        {"'Mar 10 2026 12:00AM', 100", "'2026-03-10 00:00:00.000'"},
        {"'Mar 10 2026  2:30:05:120PM', 109", "'2026-03-10 14:30:05.120'"},
        {"'10 March 2026 14:30', 106", "'2026-03-10 14:30:00.000'"},
        {"'14:30'", "'1900-01-01 14:30:00.000'"},
        {"'31/02/2026', 103", "error: Conversion failed when converting date and/or time from character string."},
        {"'13/10/2026'", "error: Conversion failed when converting date and/or time from character string."},
        {"'2026-03-10 25:00'", "error: Conversion failed when converting date and/or time from character string."},
        {"'abc'", "error: Conversion failed when converting date and/or time from character string."},
        {"''", "'1900-01-01 00:00:00.000'"},
        {"'10/03/2026', 999", "error: 999 is not a valid style number when converting to datetime."},
    };
    for (const Case& c : texts) {
        // The style, when there is one, is part of c.expression, so the same loop covers both two-
        // and three-argument calls.
        const std::string expression = "tsql_convert('DATETIME', " + std::string(c.expression) + ")";
        EXPECT_EQ(c.expected, eval(expression)) << expression;
    }
    // Numbers count days from the base date: 0 is day 0, 1.5 is the next day at noon and -1 the
    // day before. DATE drops the time, SMALLDATETIME rounds to the minute (35 seconds rounds up),
    // and 1e9 days lies outside the datetime range.
    expectAll({
        {"tsql_convert('DATETIME', 0)", "'1900-01-01 00:00:00.000'"},
        {"tsql_convert('DATETIME', 1.5)", "'1900-01-02 12:00:00.000'"},
        {"tsql_convert('DATETIME', -1)", "'1899-12-31 00:00:00.000'"},
        {"tsql_convert('DATE', '2026-03-10 14:30:05.120')", "'2026-03-10'"},
        {"tsql_convert('SMALLDATETIME', '2026-03-10 14:30:35')", "'2026-03-10 14:31:00.000'"},
        {"tsql_convert('DATETIME', 1e9)",
         "error: Arithmetic overflow error converting expression to data type datetime."},
    });
}

// A number too long for VARCHAR(n) becomes '*' while NVARCHAR raises an overflow. Text is cut to n
// characters, not bytes (four accented characters kept from five), CHAR pads to n with blanks, and
// a bare VARCHAR keeps 30 characters while VARCHAR(MAX) keeps all. A zero length, MAX on CHAR or
// an unknown type name raise errors, and NULL stays NULL even with a style.
TEST_F(TsqlFunctions, ConvertToTextTruncatesPadsAndKeepsNumbers) {
    expectAll({
        {"tsql_convert('VARCHAR(10)', 123)", "'123'"},
        {"tsql_convert('VARCHAR', 12.5)", "'12.5'"},
        {"tsql_convert('VARCHAR(2)', 123)", "'*'"},
        {"tsql_convert('NVARCHAR(2)', 123)",
         "error: Arithmetic overflow error converting numeric to data type nvarchar."},
        {"tsql_convert('VARCHAR(3)', 'abcdef')", "'abc'"},
        {"tsql_convert('VARCHAR(4)', 'çãoé!')", "'çãoé'"},
        {"tsql_convert('CHAR(5)', 'ab')", "'ab   '"},
        {"tsql_convert('NCHAR(3)', 'ção')", "'ção'"},
        {"tsql_convert('VARCHAR', '123456789012345678901234567890XYZ')", "'123456789012345678901234567890'"},
        {"tsql_convert('VARCHAR(MAX)', '123456789012345678901234567890XYZ')", "'123456789012345678901234567890XYZ'"},
        {"tsql_convert('VARCHAR(10)', NULL, 103)", "NULL"},
        {"tsql_convert('GEOMETRY', 1)", "error: Type GEOMETRY is not a defined system type."},
        {"tsql_convert('VARCHAR(0)', 'a')", "error: Invalid type VARCHAR(0)."},
        {"tsql_convert('CHAR(MAX)', 'a')", "error: Invalid type CHAR(MAX)."},
    });
}

// Integer targets truncate toward zero (3.9 gives 3, -3.9 gives -3) but refuse decimal text such
// as '1.5'; empty text reads as 0. A datetime becomes its day count: day 10 at noon (10.5) rounds
// to 11 for INT, a minute earlier stays 10, and FLOAT keeps the fraction (1.5). Each integer type
// checks its own range. NUMERIC and DECIMAL round half away from zero to the scale (2.675 gives
// 2.68, -2.675 gives -2.68), MONEY keeps four decimals, and a value needing more digits than
// declared overflows.
TEST_F(TsqlFunctions, ConvertToNumbersChecksTextAndRange) {
    expectAll({
        {"tsql_convert('INT', '42')", "42"},
        {"tsql_convert('INT', ' -7 ')", "-7"},
        {"tsql_convert('INT', 3.9)", "3"},
        {"tsql_convert('INT', -3.9)", "-3"},
        {"tsql_convert('INT', '')", "0"},
        {"tsql_convert('INT', NULL)", "NULL"},
        {"tsql_convert('BIGINT', '9223372036854775807')", "9223372036854775807"},
        {"tsql_convert('INT', '1900-01-11 12:00:00.000')", "11"},
        {"tsql_convert('INT', '1900-01-11 11:59:00.000')", "10"},
        {"tsql_convert('INT', '1.5')",
         "error: Conversion failed when converting the varchar value '1.5' to data type int."},
        {"tsql_convert('SMALLINT', 'abc')",
         "error: Conversion failed when converting the varchar value 'abc' to data type smallint."},
        {"tsql_convert('SMALLINT', 40000)",
         "error: Arithmetic overflow error converting expression to data type smallint."},
        {"tsql_convert('TINYINT', -1)", "error: Arithmetic overflow error converting expression to data type tinyint."},
        {"tsql_convert('INT', 3e9)", "error: Arithmetic overflow error converting expression to data type int."},
        {"tsql_convert('BIT', 5)", "1"},
        {"tsql_convert('BIT', 0.0)", "0"},
        {"tsql_convert('BIT', 'True')", "1"},
        {"tsql_convert('BIT', 'x')",
         "error: Conversion failed when converting the varchar value 'x' to data type bit."},
        {"tsql_convert('FLOAT', '1.25')", "1.25"},
        {"tsql_convert('FLOAT', 3)", "3.0"},
        {"tsql_convert('FLOAT', '1900-01-02 12:00:00.000')", "1.5"},
        {"tsql_convert('FLOAT', 'x')", "error: Error converting data type varchar to float."},
        {"tsql_convert('NUMERIC(10,2)', 2.675)", "2.68"},
        {"tsql_convert('NUMERIC(10,2)', -2.675)", "-2.68"},
        {"tsql_convert('DECIMAL(10, 2)', '1.005')", "1.01"},
        {"tsql_convert('NUMERIC(10)', 3.5)", "4"},
        {"tsql_convert('MONEY', 1.23456)", "1.2346"},
        {"tsql_convert('NUMERIC(3,1)', 123.4)",
         "error: Arithmetic overflow error converting numeric to data type numeric."},
        {"tsql_convert('NUMERIC(10,2)', 'x')", "error: Error converting data type varchar to numeric."},
    });
}

// Starting from the last day of a 31-day month: adding months clamps to the target month's last
// day (so month +1 and quarter +1 land on shorter months' ends), dayofyear and weekday add days
// like day, and a fraction is truncated (1.9 adds one day). Small units carry into larger ones (14
// hours passes midnight, 90 minutes gives 11:30), and abbreviations such as yy, mm, d, ss and ms
// name the same parts.
TEST_F(TsqlFunctions, DateAddMovesEachPart) {
    const std::vector<Case> parts = {
        {"'year', 1", "'2027-01-31 10:00:00.000'"},
        {"'yy', -1", "'2025-01-31 10:00:00.000'"},
        {"'quarter', 1", "'2026-04-30 10:00:00.000'"},
        {"'month', 1", "'2026-02-28 10:00:00.000'"},
        {"'mm', 13", "'2027-02-28 10:00:00.000'"},
        {"'dayofyear', 1", "'2026-02-01 10:00:00.000'"},
        {"'day', 1.9", "'2026-02-01 10:00:00.000'"},
        {"'d', -31", "'2025-12-31 10:00:00.000'"},
        {"'week', 1", "'2026-02-07 10:00:00.000'"},
        {"'weekday', 1", "'2026-02-01 10:00:00.000'"},
        {"'hour', 14", "'2026-02-01 00:00:00.000'"},
        {"'minute', 90", "'2026-01-31 11:30:00.000'"},
        {"'ss', 3600", "'2026-01-31 11:00:00.000'"},
        {"'ms', 1500", "'2026-01-31 10:00:01.500'"},
        {"'DAY', NULL", "NULL"},
        {"'fortnight', 1", "error: 'fortnight' is not a recognized dateadd option."},
        {"'year', 10000", "error: Adding a value to a 'datetime' column caused an overflow."},
        {"'day', 'x'", "error: Conversion failed when converting the varchar value 'x' to data type int."},
    };
    for (const Case& c : parts) {
        // The start value includes a time, so every result comes back in the full datetime form.
        const std::string expression = "tsql_dateadd(" + std::string(c.expression) + ", '2026-01-31 10:00:00.000')";
        EXPECT_EQ(c.expected, eval(expression)) << expression;
    }
    // The result keeps the input's form: date-only text gives a date-only result, and leap day
    // plus a year falls back to the 28th. A style-101 text or a number is read as a datetime and
    // written back in full.
    expectAll({
        {"tsql_dateadd('year', 1, '2024-02-29')", "'2025-02-28'"},
        {"tsql_dateadd('day', 1, '03/10/2026')", "'2026-03-11 00:00:00.000'"},
        {"tsql_dateadd('day', 1, 0)", "'1900-01-02 00:00:00.000'"},
        {"tsql_dateadd('day', 1, 'abc')",
         "error: Conversion failed when converting date and/or time from character string."},
    });
}

// DATEDIFF counts boundaries crossed rather than time elapsed: two minutes across midnight give 1
// day, and almost a full day inside one date gives 0. A later start gives a negative result. Weeks
// turn over on Sunday, so Saturday to Sunday crosses one and Sunday to the next Saturday crosses
// none. Milliseconds over 26 years (about 8.2e11) exceed the integer result's range, so that case
// overflows.
TEST_F(TsqlFunctions, DateDiffCountsBoundariesCrossed) {
    expectAll({
        {"tsql_datediff('day', '2026-03-10 23:59', '2026-03-11 00:01')", "1"},
        {"tsql_datediff('dd', '2026-03-10 00:00', '2026-03-10 23:59')", "0"},
        {"tsql_datediff('day', '2026-03-11', '2026-03-10 23:59')", "-1"},
        {"tsql_datediff('year', '2025-12-31 23:59', '2026-01-01')", "1"},
        {"tsql_datediff('quarter', '2026-03-31', '2026-04-01')", "1"},
        {"tsql_datediff('month', '2026-01-31', '2026-02-01')", "1"},
        {"tsql_datediff('month', '2025-11-15', '2026-02-14')", "3"},
        {"tsql_datediff('week', '2026-03-07', '2026-03-08')", "1"},
        {"tsql_datediff('wk', '2026-03-08', '2026-03-14')", "0"},
        {"tsql_datediff('hour', '2026-03-10 10:59:59', '2026-03-10 11:00')", "1"},
        {"tsql_datediff('minute', '2026-03-10 10:00:59', '2026-03-10 10:01:00')", "1"},
        {"tsql_datediff('second', '2026-03-10 10:00:00.999', '2026-03-10 10:00:01')", "1"},
        {"tsql_datediff('ms', '2026-03-10 10:00:00.250', '2026-03-10 10:00:00.750')", "500"},
        {"tsql_datediff('day', NULL, '2026-03-10')", "NULL"},
        {"tsql_datediff('ms', '2000-01-01', '2026-01-01')",
         "error: The datediff function resulted in an overflow. The number of dateparts separating two "
         "date/time "
         "instances is too large. Try to use datediff with a less precise datepart."},
    });
}

// For this Tuesday, weekday 3 counts Sunday as 1 and dayofyear 69 is 31 + 28 + 10. Week 1 starts
// at the beginning of the year and each Sunday begins the next, so the first Saturday is in week 1
// and the following day in week 2. DATENAME gives English month and weekday names and digits for
// numeric parts; YEAR, MONTH and DAY read single parts.
TEST_F(TsqlFunctions, DatePartAndNameReadEachPart) {
    const std::string moment = "'2026-03-10 14:30:05.120'";
    const std::vector<Case> parts = {
        {"year", "2026"}, {"quarter", "1"}, {"month", "3"},         {"dayofyear", "69"},
        {"day", "10"},    {"week", "11"},   {"weekday", "3"},       {"hour", "14"},
        {"minute", "30"}, {"second", "5"},  {"millisecond", "120"},
    };
    for (const Case& c : parts) {
        const std::string expression = "tsql_datepart('" + std::string(c.expression) + "', " + moment + ")";
        EXPECT_EQ(c.expected, eval(expression)) << expression;
    }
    expectAll({
        {"tsql_datepart('dw', '2026-03-08')", "1"},
        {"tsql_datepart('dw', '2026-03-14')", "7"},
        {"tsql_datepart('wk', '2026-01-03')", "1"},
        {"tsql_datepart('wk', '2026-01-04')", "2"},
        {"tsql_datename('month', '2026-03-10')", "'March'"},
        {"tsql_datename('weekday', '2026-03-10')", "'Tuesday'"},
        {"tsql_datename('dd', '2026-03-10')", "'10'"},
        {"year('2026-03-10 14:30:05.120')", "2026"},
        {"month('2026-03-10')", "3"},
        {"day('2026-03-10')", "10"},
        {"day(NULL)", "NULL"},
        {"tsql_datepart('x', '2026-03-10')", "error: 'x' is not a recognized datepart option."},
    });
}

// Lengths and positions count characters of UTF-8 text rather than bytes, and numbers are turned
// into text first (1.5 has length 3). LEN drops only trailing blanks. LEFT and RIGHT clamp to the
// text's length but reject negative lengths. CHARINDEX is case-insensitive and 1-based; it gives 0
// when the needle is absent or empty, treats a start of 0 as 1 and keeps a trailing blank in the
// needle. SPACE and REPLICATE give NULL for negative counts, and a huge REPLICATE hits SQLite's
// size limit.
TEST_F(TsqlFunctions, TextFunctionsCountCharactersNotBytes) {
    expectAll({
        {"tsql_len('abc  ')", "3"},
        {"tsql_len('  abc')", "5"},
        {"tsql_len('')", "0"},
        {"tsql_len('ção')", "3"},
        {"tsql_len(12345)", "5"},
        {"tsql_len(1.5)", "3"},
        {"tsql_left('abcdef', 3)", "'abc'"},
        {"tsql_left('ção', 2)", "'çã'"},
        {"tsql_left('abc', 10)", "'abc'"},
        {"tsql_left('abc', 0)", "''"},
        {"tsql_left(12345, 2)", "'12'"},
        {"tsql_right('abcdef', 2)", "'ef'"},
        {"tsql_right('ção', 1)", "'o'"},
        {"tsql_right('abc', 5)", "'abc'"},
        {"tsql_left('abc', -1)", "error: Invalid length parameter passed to the left function."},
        {"tsql_right('abc', -1)", "error: Invalid length parameter passed to the right function."},
        {"tsql_charindex('B', 'abc')", "2"},
        {"tsql_charindex('x', 'abc')", "0"},
        {"tsql_charindex('a', 'banana', 3)", "4"},
        {"tsql_charindex('', 'abc')", "0"},
        {"tsql_charindex('ÃO', 'ação')", "3"},
        {"tsql_charindex('a', 'abc', 0)", "1"},
        {"tsql_charindex('a', 'abc', 10)", "0"},
        {"tsql_charindex('c ', 'abc')", "0"},
        {"tsql_upper('ção')", "'ÇÃO'"},
        {"tsql_lower('ÇÃO')", "'ção'"},
        {"tsql_upper(12)", "'12'"},
        {"tsql_space(3)", "'   '"},
        {"tsql_space(0)", "''"},
        {"tsql_space(-1)", "NULL"},
        {"tsql_replicate('ab', 3)", "'ababab'"},
        {"tsql_replicate('ab', 0)", "''"},
        {"tsql_replicate('x', -1)", "NULL"},
        {"tsql_replicate('x', 2000000000)", "error: string or blob too big"},
        {"tsql_replicate('ab', 'x')",
         "error: Conversion failed when converting the varchar value 'x' to data type int."},
    });
}

// STR defaults to length 10 with no decimals, rounds half away from zero (-2.5 gives -3, 0.5 gives
// 1) and pads on the left. It reduces decimals to fit the length (123.456 in 5 gives 123.5) and
// fills with * when the integer part cannot fit. ISNUMERIC accepts blanks, a sign, an exponent, a
// currency sign and thousands separators, but not empty text, a second point or NULL.
TEST_F(TsqlFunctions, StrAndIsNumericReadNumbers) {
    expectAll({
        {"tsql_str(123.456)", "'       123'"},
        {"tsql_str(123.456, 8, 2)", "'  123.46'"},
        {"tsql_str(123.456, 5, 2)", "'123.5'"},
        {"tsql_str(123456, 5)", "'*****'"},
        {"tsql_str(-2.5)", "'        -3'"},
        {"tsql_str(0.5, 3)", "'  1'"},
        {"tsql_str('1.5', 4, 1)", "' 1.5'"},
        {"tsql_str(1, 0)", "NULL"},
        {"tsql_str('x')", "error: Error converting data type varchar to float."},
        {"tsql_isnumeric('12')", "1"},
        {"tsql_isnumeric(' -1.5e3 ')", "1"},
        {"tsql_isnumeric('$1,000.50')", "1"},
        {"tsql_isnumeric(12)", "1"},
        {"tsql_isnumeric('abc')", "0"},
        {"tsql_isnumeric('')", "0"},
        {"tsql_isnumeric('1.2.3')", "0"},
        {"tsql_isnumeric(NULL)", "0"},
    });
}

// Every function, given NULL or empty text for each argument, answers without crashing.
TEST_F(TsqlFunctions, NullAndEmptyArgumentsNeverCrash) {
    // Functions with optional arguments appear once for each argument count; tsql_isnumeric is
    // left out because it answers 0 rather than NULL for a NULL argument.
    const std::vector<std::pair<const char*, int>> functions = {
        {"like", 2},
        {"like", 3},
        {"tsql_add", 2},
        {"tsql_sub", 2},
        {"tsql_convert", 2},
        {"tsql_convert", 3},
        {"tsql_dateadd", 3},
        {"tsql_datediff", 3},
        {"tsql_datepart", 2},
        {"tsql_datename", 2},
        {"year", 1},
        {"month", 1},
        {"day", 1},
        {"tsql_len", 1},
        {"tsql_left", 2},
        {"tsql_right", 2},
        {"tsql_charindex", 2},
        {"tsql_charindex", 3},
        {"tsql_upper", 1},
        {"tsql_lower", 1},
        {"tsql_space", 1},
        {"tsql_replicate", 2},
        {"tsql_str", 1},
        {"tsql_str", 3},
    };
    for (const auto& [name, arguments] : functions) {
        for (const char* argument : {"NULL", "''"}) {
            std::string call = std::string(name) + "(";
            // Every argument of a call is the same, giving calls such as tsql_left(NULL, NULL) or
            // tsql_left('', '').
            for (int i = 0; i < arguments; ++i)
                call += (i ? ", " : "") + std::string(argument);
            const std::string result = eval(call + ")");
            // Any NULL argument must give NULL. For empty text only a non-empty rendering is
            // required, since an error message counts as an answer.
            if (std::string(argument) == "NULL")
                EXPECT_EQ("NULL", result) << call;
            else
                EXPECT_FALSE(result.empty()) << call;
        }
    }
}

// A plain TEST without the fixture: a real SqliteConnection on a temporary file must provide the
// functions and the T-SQL comparison by itself.
TEST(TsqlOnConnection, OpenedConnectionsHaveTheFunctions) {
    QTemporaryDir folder;
    const QDateTime now(QDate(2026, 3, 10), QTime(14, 30));
    // The last argument is the clock; tsql_getdate reads it, so the first column must equal now
    // exactly.
    db::SqliteConnection connection(folder.filePath("t.db"), {}, [now] { return now; });
    const db::ResultSet result = connection.run("SELECT tsql_getdate(), tsql_spid(), CASE WHEN 'ABC' = 'abc ' THEN 1 ELSE 0 END");
    ASSERT_EQ(1, result.rowCount());
    EXPECT_EQ(now, result.value(0, 0).toDateTime());
    // On a real connection the session id is the process id, not the fixture's fixed number.
    EXPECT_EQ(QCoreApplication::applicationPid(), result.value(0, 1).toLongLong());
    EXPECT_EQ(1, result.value(0, 2).toInt());
}

} // namespace
