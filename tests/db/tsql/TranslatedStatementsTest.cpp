/*
 * Runs T-SQL through the embedded database against the fixture tables t and u and compares the
 * rows each statement answers, with columns joined by bars and NULL spelled out. Within one check
 * the cases run in order on the same database, so later statements see earlier writes. Each test
 * starts again from the fixture's two tables.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

// Statements whose translation to SQLite is checked by what they answer.
class Translated : public test::EmbeddedDatabase {
protected:
    // The second row of t has a NULL c and a text with a trailing space. u shares only a = 10 with
    // t, which the outer-join cases depend on.
    Translated() {
        connection->run(
            "CREATE TABLE t (a INT, b INT, c INT, d DATETIME, s VARCHAR(20)) "
            "INSERT INTO t VALUES (10, 3, 2, '2026-03-09 10:00:00', 'Maria') "
            "INSERT INTO t VALUES (20, 5, NULL, '2025-01-01 00:00:00', 'ana ') "
            "CREATE TABLE u (a INT, b INT) INSERT INTO u VALUES (10, 100) INSERT INTO u VALUES (30, 300)");
    }
};

// Doubled quotes inside literals and identifiers unescape, and an alias may follow without AS. dbo
// can be used as a column name, and variable names match in any letter case, table variables
// included.
TEST_F(Translated, LiteralsNamesAndVariables) {
    check({
        {"SELECT 'it''s', N'ção', 1.5E3, 1 Enviar;", {"it's|ção|1500|1"}},
        {"CREATE TABLE [a b] ([c d] INT, \"x\"\"y\" INT, [dbo] INT) INSERT INTO [a b] VALUES (1, 2, 3) "
         "SELECT [c d], \"x\"\"y\", [dbo] FROM [a b]",
         {"1|2|3"}},
        {"CREATE TABLE #tmp (a INT) INSERT INTO #tmp SELECT a FROM t SELECT x.a FROM #tmp x WHERE x.a > 15",
         {"20"}},
        {"DECLARE @Total INT = 4 SELECT @total, @TOTAL + 1", {"4|5"}},
        {"DECLARE @T TABLE (v INT) INSERT INTO @t VALUES (1) INSERT INTO @T VALUES (2) DELETE FROM @T WHERE "
         "v = 1 "
         "SELECT v FROM @t",
         {"2"}},
    });
}

// @@ERROR and @@TRANCOUNT read 0, and @@SPID is positive.
TEST_F(Translated, SystemValues) {
    check({
        {"SELECT @@ERROR, @@TRANCOUNT", {"0|0"}},
        {"SELECT CASE WHEN @@SPID > 0 THEN 'yes' END", {"yes"}},
    });
}

// LEN ignores the trailing space of 'ana ' and gives 3, where DATALENGTH counts it and gives 4.
// STR pads to ten characters. ROW_NUMBER over a descending a numbers 20 first, so 10 gets 2 + 1 =
// 3.
TEST_F(Translated, FunctionsOfTheServer) {
    check({
        {"SELECT isnull(c, 0), GetDate(), CURRENT_TIMESTAMP, LEN(NEWID()) FROM t ORDER BY a",
         {"2|2026-03-10 14:30:00|2026-03-10 14:30:00|36", "0|2026-03-10 14:30:00|2026-03-10 14:30:00|36"}},
        {"SELECT LEN(s), LEFT(s, 2), RIGHT(s, 2), CHARINDEX('r', s), UPPER(s), LOWER(s) FROM t WHERE a = 10",
         {"5|Ma|ia|3|MARIA|maria"}},
        {"SELECT LEN(s), DATALENGTH(s) FROM t WHERE a = 20", {"3|4"}},
        {"SELECT SPACE(2) + '|', REPLICATE('0', 3), STR(a), ISNUMERIC(a), ISNUMERIC(s), SUBSTRING(s, 2, 2), "
         "YEAR(d), MONTH(d), DAY(d) FROM t WHERE a = 10",
         {"  ||000|        10|1|0|ar|2026|3|9"}},
        {"SELECT t.a, u.b FROM t LEFT JOIN u ON u.a = t.a ORDER BY t.a", {"10|100", "20|NULL"}},
        {"SELECT t.a, u.a FROM t RIGHT OUTER JOIN u ON u.a = t.a ORDER BY u.a", {"10|10", "NULL|30"}},
        {"SELECT ROW_NUMBER() OVER (ORDER BY a DESC) + 1, a FROM t ORDER BY a", {"3|10", "2|20"}},
    });
}

// GETDATE() + 1 adds a whole day before DATEDIFF counts days.
TEST_F(Translated, DateParts) {
    check({
        {"SELECT DATEADD(DAY, -1, GETDATE()), DATEADD(mm, 1, d) FROM t WHERE a = 10",
         {"2026-03-09 14:30:00|2026-04-09 10:00:00"}},
        {"SELECT datediff(dd, d, GETDATE() + 1), DATEPART(Hh, d), DATENAME(dw, d) FROM t WHERE a = 10",
         {"2|10|Monday"}},
    });
}

// Style 103 gives day, month and year separated by slashes.
TEST_F(Translated, ConversionsNameTheirType) {
    check({
        {"SELECT CONVERT(VARCHAR(50), isnull(c, b)) + '!' FROM t ORDER BY a", {"2!", "5!"}},
        {"SELECT convert(numeric(10, 2), a) / 4, CONVERT([varchar](max), a) + 'x' FROM t WHERE a = 10",
         {"2.5|10x"}},
        {"SELECT CAST(a + b AS varchar(3)) + 'x', cast((SELECT MAX(d) FROM t) as DateTime) FROM t WHERE a = "
         "10",
         {"13x|2026-03-09 10:00:00"}},
        {"SELECT CONVERT(VARCHAR(10), d, 103) FROM t WHERE a = 10", {"09/03/2026"}},
    });
}

// For a = 10, b = 3 and c = 2, a * b + c / 2 - a % 3 is 30 + 1 - 1 = 30, with integer division. +
// concatenates when a side is text, and text plus NULL is NULL.
TEST_F(Translated, ArithmeticAndConcatenation) {
    check({
        {"SELECT a - b + c, a * b + c / 2 - a % 3 FROM t WHERE a = 10", {"9|30"}},
        {"SELECT 1 + 2 - 3, -1 + a, a - -1 FROM t WHERE a = 10", {"0|9|11"}},
        {"SELECT s + ' ' + s x FROM t WHERE a = 10", {"Maria Maria"}},
        {"SELECT 'n: ' + CAST(a * 2 AS VARCHAR(5)) FROM t WHERE a = 10", {"n: 20"}},
        {"SELECT CASE WHEN a + 1 > 15 THEN b - 1 ELSE 0 END + 1 FROM t ORDER BY a", {"1", "5"}},
        {"SELECT (a + b) * 2, ABS(b - a) x FROM t WHERE a = 10", {"26|7"}},
        {"DECLARE @x INT SELECT ISNULL(@x, 0) + 1", {"1"}},
        {"SELECT a FROM t WHERE d > GETDATE() - 365 AND b BETWEEN c - 1 AND c + 1", {"10"}},
        {"SELECT s + NULL FROM t WHERE a = 10", {"NULL"}},
    });
}

// Equality ignores letter case and trailing spaces, so 'Ana' finds 'ana '. s !< 'B' holds only for
// the a = 10 text and b !> 3 only for b = 3, which leaves 10. The UPDATE with s >= 'm' changes
// only that row.
TEST_F(Translated, TextComparesAsTheServerCollates) {
    check({
        {"SELECT a FROM t WHERE s = 'MARIA' AND 'maria  ' = s AND s LIKE 'm%' AND s IN ('maria')", {"10"}},
        {"SELECT a FROM t WHERE s = 'Ana' ORDER BY a", {"20"}},
        {"SELECT a FROM t WHERE s !< 'B' OR b !> 3 ORDER BY a", {"10"}},
        {"UPDATE t SET c = 7, s = 'x' WHERE s >= 'm' SELECT a, c, s FROM t ORDER BY a",
         {"10|7|x", "20|NULL|ana "}},
    });
}

// Counts build on earlier cases. After the first case u holds 30 and 40; UPDATE TOP (1) zeroes one
// b, DELETE TOP (1) u leaves one row, and the FROM form removes the last.
TEST_F(Translated, StatementShapesOfTheServer) {
    check({
        {"CREATE TABLE #x (v INT) INSERT #x (v) SELECT 1 SELECT v FROM #x", {"1"}},
        {"INSERT u (a) SELECT 40 DELETE u WHERE a = 10 SELECT a FROM u ORDER BY a", {"30", "40"}},
        {"UPDATE t SET c = (SELECT MAX(b) FROM u) WHERE a = 20 SELECT c FROM t WHERE a = 20", {"300"}},
        {"UPDATE TOP (1) u SET b = 0 WHERE b > 0 SELECT COUNT(*) FROM u WHERE b = 0", {"1"}},
        {"DELETE TOP (1) u WHERE a > 0 SELECT COUNT(*) FROM u", {"1"}},
        {"DELETE TOP (1) FROM u WHERE a > 0 SELECT COUNT(*) FROM u", {"0"}},
    });
}

} // namespace
