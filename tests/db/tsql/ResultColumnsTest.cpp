/*
 * Checks the names and declared types that result columns report, how CHAR values are padded, and
 * which Qt types date columns are read as. Before each test the fixture builds table k with two
 * rows and one column of each tested type. columnNames reads the column names of a batch's result;
 * typeNames, check and rows come from the embedded-database base fixture.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

class ResultColumns : public test::EmbeddedDatabase {
protected:
    ResultColumns() {
        connection->run(
            "CREATE TABLE k (c CHAR(10), d DECIMAL(10,2), m MONEY, dt DATE, ts DATETIME, i INT, "
            "v VARCHAR(20), f FLOAT, s SMALLINT, n NVARCHAR(5)) "
            "INSERT INTO k VALUES ('ab', 1.5, 2, '2026-03-10', '2026-03-10 08:15:30', 1, 'x', 0.5, 2, N'y') "
            "INSERT INTO k VALUES ('cd', 2.5, 3, '2026-03-11', '2026-03-11 00:00:00', 2, 'y', 1.5, 3, N'z')");
    }

    QStringList columnNames(const QString& batch) { return connection->run(batch).columns; }
};

// An alias may be written as name = expression with a plain, bracketed or quoted name, or after
// the expression with or without AS. Unaliased columns keep their own names, so k.* repeats i. The
// check block shows that name = expression still yields the value and is not read as a comparison.
TEST_F(ResultColumns, AliasesWrittenBeforeTheExpressionNameTheColumn) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {"SELECT n = COUNT(*) FROM k", {"n"}},
        {"SELECT year = 1", {"year"}},
        {"SELECT [x] = 1, [a b] = 2", {"x", "a b"}},
        {"SELECT 'year' = i, 'x' = 1 FROM k", {"year", "x"}},
        {"SELECT i AS um, i dois, i 'tres', i AS [quatro] FROM k", {"um", "dois", "tres", "quatro"}},
        {"SELECT k.i, i, k.* FROM k", {"i", "i", "c", "d", "m", "dt", "ts", "i", "v", "f", "s", "n"}},
    };
    for (const auto& [batch, names] : cases)
        EXPECT_EQ(names, columnNames(batch)) << batch.toStdString();
    check({
        {"SELECT n = COUNT(*) FROM k", {"2"}},
        {"SELECT year = 2026", {"2026"}},
        {"SELECT [x] = 1", {"1"}},
    });
}

// Literals, arithmetic, function calls, aggregates and scalar subqueries give an empty name unless
// aliased, while a plain column reference keeps its name.
TEST_F(ResultColumns, AnExpressionWithoutAliasHasNoName) {
    const std::vector<std::pair<QString, QStringList>> cases{
        {"SELECT 1, 'a', i + 1, COUNT(*) FROM k GROUP BY i", {"", "", "", ""}},
        {"SELECT i, UPPER(v) FROM k", {"i", ""}},
        {"SELECT (SELECT MAX(i) FROM k)", {""}},
    };
    for (const auto& [batch, names] : cases)
        EXPECT_EQ(names, columnNames(batch)) << batch.toStdString();
}

// A table alias keeps the column types. Variables report their declared types, with NUMERIC(5, 1)
// named decimal(5,1), and @d is typed even though it is never assigned.
TEST_F(ResultColumns, DeclaredTypesOfColumnsAndVariables) {
    EXPECT_EQ((QStringList{"char(10)", "decimal(10,2)", "money", "date", "datetime", "int", "varchar(20)",
                           "float", "smallint", "nvarchar(5)"}),
              typeNames("SELECT c, d, m, dt, ts, i, v, f, s, n FROM k"));
    EXPECT_EQ((QStringList{"char(10)", "decimal(10,2)"}), typeNames("SELECT x.c, x.d FROM k x"));
    EXPECT_EQ((QStringList{"smallint", "nvarchar(7)", "decimal(5,1)", "datetime"}),
              typeNames("DECLARE @a SMALLINT = 1, @b NVARCHAR(7) = 'x', @c NUMERIC(5, 1) = 2, @d DATETIME "
                        "SELECT @a, @b, @c, @d"));
}

// 2147483648 is one past the int maximum, so it becomes a decimal with its 10 digits. 1.50 keeps
// its written scale: three digits, two of them decimals. Text literals take their length, and
// CONVERT(CHAR, 1) with no length gives char(30).
TEST_F(ResultColumns, TypesOfLiteralsAndConversions) {
    EXPECT_EQ(
        (QStringList{"int", "decimal(10,0)", "decimal(3,2)", "varchar(3)", "nvarchar(2)", "float", "money"}),
        typeNames("SELECT 1, 2147483648, 1.50, 'abc', N'ab', 1e2, $1"));
    EXPECT_EQ((QStringList{"decimal(5,2)", "varchar(8)", "date", "char(30)", "datetime", "int"}),
              typeNames("SELECT CAST(1 AS DECIMAL(5,2)), CONVERT(VARCHAR(8), 1), CAST('2026-01-01' AS DATE), "
                        "CONVERT(CHAR, 1), CONVERT(DATETIME, '2026-01-01', 120), CAST(d AS INT) FROM k"));
}

// SUM over decimal(10,2) widens the precision to 38 and keeps scale 2, and AVG over it gives scale
// 6. Sums and averages of int and smallint stay int, money stays money, and MIN keeps char(10).
TEST_F(ResultColumns, TypesOfAggregatesAndChoices) {
    EXPECT_EQ(
        (QStringList{"int", "decimal(38,2)", "money", "int", "int", "decimal(38,6)", "money", "int",
                     "char(10)"}),
        typeNames("SELECT SUM(i), SUM(d), SUM(m), SUM(s), AVG(i), AVG(d), AVG(m), COUNT(*), MIN(c) FROM k"));
    // SQLite's own aggregates serve as window functions; they keep the argument's type.
    EXPECT_EQ((QStringList{"float", "decimal(10,2)"}), typeNames("SELECT SUM(f), SUM(d) OVER () FROM k"));
    // A CASE over int and 2.5 takes int's 10 integer digits plus one decimal, giving
    // decimal(11,1). The text CASE takes the longer length, 3. COALESCE ignores the NULL literal,
    // and ISNULL keeps its first argument's type.
    EXPECT_EQ(
        (QStringList{"decimal(11,1)", "varchar(3)", "int", "varchar(20)", "decimal(10,2)", "char(10)"}),
        typeNames("SELECT CASE WHEN i = 1 THEN 1 ELSE 2.5 END, CASE WHEN i = 1 THEN 'a' ELSE 'abc' END, "
                  "COALESCE(i, 0), COALESCE(v, 'x'), COALESCE(NULL, d), ISNULL(c, 'x') FROM k"));
}

// CHAR(10) holding 'ab' returns 'ab' plus eight spaces, and concatenation keeps them. LEN ignores
// trailing spaces and gives 2, while DATALENGTH counts all 10. A union of char(2) and char(4) is
// char(4), so both rows are padded to four. Comparing with 'ab' still matches the padded value.
TEST_F(ResultColumns, CharValuesArePaddedToTheirLength) {
    check({
        {"SELECT c, c + '|', LEN(c), DATALENGTH(c) FROM k WHERE i = 1", {"ab        |ab        ||2|10"}},
        {"DECLARE @c CHAR(4) = 'a' SELECT @c + '|', @c", {"a   ||a   "}},
        {"SELECT CAST('a' AS CHAR(2)) UNION ALL SELECT CAST('b' AS CHAR(4))", {"a   ", "b   "}},
        {"SELECT c FROM k WHERE c = 'ab'", {"ab        "}},
    });
    EXPECT_EQ(QStringList{"char(4)"},
              typeNames("SELECT CAST('a' AS CHAR(2)) UNION ALL SELECT CAST('b' AS CHAR(4))"));
}

// DATE comes back as a QDate and DATETIME as a QDateTime, also through CAST; casting a date to
// datetime sets the time to midnight.
TEST_F(ResultColumns, DatesAreReadAsDatesAndDateTimesWithTheirTime) {
    const db::ResultSet result =
        connection->run("SELECT dt, ts, CAST(ts AS DATE), CAST(dt AS DATETIME) FROM k WHERE i = 1");
    ASSERT_EQ(1, result.rowCount());
    EXPECT_EQ(QVariant(QDate(2026, 3, 10)), result.value(0, 0));
    EXPECT_EQ(QVariant(QDateTime(QDate(2026, 3, 10), QTime(8, 15, 30))), result.value(0, 1));
    EXPECT_EQ(QVariant(QDate(2026, 3, 10)), result.value(0, 2));
    EXPECT_EQ(QVariant(QDateTime(QDate(2026, 3, 10), QTime(0, 0))), result.value(0, 3));
}

} // namespace
