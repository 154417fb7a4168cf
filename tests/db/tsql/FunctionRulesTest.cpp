/*
 * Checks the engine's rules for built-in functions and aggregates against a three-row table n with
 * int, decimal, bit, money and varchar columns, built by the fixture before each test. Each test
 * compares row texts with check and exact error texts with checkRefused, both from
 * EmbeddedDatabase.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

class FunctionRules : public test::EmbeddedDatabase {
protected:
    FunctionRules() {
        connection->run(
            "CREATE TABLE n (i INT, d DECIMAL(5,2), b BIT, m MONEY, s VARCHAR(10)) "
            "INSERT INTO n VALUES (1, 1.00, 1, 1.5, 'abc') INSERT INTO n VALUES (2, 2.00, 0, 2, 'de') "
            "INSERT INTO n VALUES (2, 2.00, 1, 3, NULL)");
    }
};

TEST_F(FunctionRules, AveragesKeepTheirArgumentsType) {
    // Integer averages truncate. Rows with text are i = 1 and 2, so 3 / 2 gives 1, and -3 / 2
    // gives -1. DISTINCT {1, 2} and all rows (5 / 3) also give 1. Money averages (1.5 + 2) / 2 to
    // 1.75.
    check({
        {"SELECT AVG(i) FROM n WHERE s IS NOT NULL", {"1"}},
        {"SELECT AVG(DISTINCT i), AVG(i) FROM n", {"1|1"}},
        {"SELECT AVG(-i) FROM n WHERE s IS NOT NULL", {"-1"}},
        {"SELECT AVG(d) FROM n WHERE s IS NOT NULL", {"1.5"}},
        {"SELECT AVG(m) FROM n WHERE s IS NOT NULL", {"1.75"}},
        {"SELECT AVG(CAST(i AS FLOAT)) FROM n WHERE s IS NOT NULL", {"1.5"}},
    });
}

TEST_F(FunctionRules, SubstringCountsFromBeforeTheText) {
    // SUBSTRING('hello', -1, 3) spans positions -1 to 1 and so keeps only 'h'; a start of 9 is
    // past the end and gives an empty text.
    check({
        {"SELECT SUBSTRING('hello', -1, 3), SUBSTRING('hello', 0, 2), SUBSTRING('hello', 2, 100)",
         {"h|h|ello"}},
        {"SELECT SUBSTRING('hello', 9, 2), SUBSTRING(s, 1, 2) FROM n WHERE i = 1", {"|ab"}},
        {"SELECT SUBSTRING(s, 1, 1) FROM n WHERE s IS NULL", {"NULL"}},
    });
    checkRefused({
        {"SELECT SUBSTRING('hello', 1, -1)",
         "Invalid length parameter passed to the substring function. (line 1, column 1)"},
        {"SELECT SUBSTRING(NULL, 1, 2)",
         "Argument data type NULL is invalid for argument 1 of substring function. (line 1, column 8)"},
        {"SELECT 1,\n  SUBSTRING(m, 1, 2) FROM n",
         "Argument data type money is invalid for argument 1 of substring function. (line 2, column 3)"},
        {"SELECT SUBSTRING(i, 1, 2) FROM n",
         "Argument data type int is invalid for argument 1 of substring function. (line 1, column 8)"},
    });
}

TEST_F(FunctionRules, CoalesceTakesTheHighestType) {
    check({
        {"SELECT COALESCE('  ', 1), COALESCE(NULL, 'x'), COALESCE(s, 'none') FROM n ORDER BY s",
         {"0|x|none", "0|x|abc", "0|x|de"}},
        {"SELECT COALESCE(NULL, d, i) FROM n WHERE i = 1", {"1"}},
    });
    EXPECT_EQ((QStringList{"int"}), typeNames("SELECT COALESCE('  ', 1)"));
    checkRefused({
        {"SELECT COALESCE(NULL, NULL)",
         "At least one of the arguments to COALESCE must be an expression that is not the NULL constant. "
         "(line 1, column 8)"},
    });
}

TEST_F(FunctionRules, ABitCannotBeSummed) {
    // COUNT and MAX of a cast work on bit; each refusal is placed at the aggregate, column 11
    // after "SELECT i, ".
    check({{"SELECT COUNT(b), MAX(CAST(b AS INT)) FROM n", {"3|1"}}});
    checkRefused({
        {"SELECT MIN(b) FROM n", "Operand data type bit is invalid for min operator. (line 1, column 8)"},
        {"SELECT AVG(b) FROM n", "Operand data type bit is invalid for avg operator. (line 1, column 8)"},
        {"SELECT i, SUM(b) FROM n GROUP BY i",
         "Operand data type bit is invalid for sum operator. (line 1, column 11)"},
        {"SELECT MAX(b) FROM n", "Operand data type bit is invalid for max operator. (line 1, column 8)"},
    });
}

TEST_F(FunctionRules, MoneyLiterals) {
    check({
        {"SELECT $12.50, $12.50 * 2, $0.1235, $1 / 4", {"12.5|25|0.1235|0.25"}},
        {"SELECT i FROM n WHERE m > $1.75 ORDER BY i", {"2", "2"}},
    });
    EXPECT_EQ((QStringList{"money", "money"}), typeNames("SELECT $12.50, $12.50 * 2"));
}

TEST_F(FunctionRules, DataLengthCountsBytes) {
    check({
        {"SELECT DATALENGTH('abc'), DATALENGTH(N'abc'), DATALENGTH(CAST('a' AS CHAR(10))), DATALENGTH(''), "
         "DATALENGTH(NULL)",
         {"3|6|10|0|NULL"}},
        {"SELECT DATALENGTH(1), DATALENGTH(CAST(1 AS BIGINT)), DATALENGTH(GETDATE()), DATALENGTH(s), "
         "DATALENGTH(m) "
         "FROM n WHERE i = 1",
         {"4|8|8|3|8"}},
    });
}

TEST_F(FunctionRules, StuffReplacesAPartOfTheText) {
    check({
        {"SELECT STUFF('abcdef', 2, 3, 'XY'), STUFF('abc', 2, 10, ''), STUFF('abc', 3, 0, 'd')",
         {"aXYef|a|abdc"}},
        {"SELECT STUFF('abc', 5, 1, 'x'), STUFF('abc', 0, 1, 'x'), STUFF('abc', 1, -1, 'x')",
         {"NULL|NULL|NULL"}},
        {"SELECT STUFF(s, 1, 1, 'Z') FROM n WHERE i = 1", {"Zbc"}},
    });
}

} // namespace
