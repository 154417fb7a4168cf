/*
 * Checks table definitions, type names, size limits, HAVING and ORDER BY against a fresh embedded
 * database per test, through the EmbeddedDatabase helpers check, checkRefused, errorOf and
 * typeNames. GroupsAndOrder seeds a three-row table before each of its tests.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

class Definitions : public test::EmbeddedDatabase {};

TEST_F(Definitions, TablesAsTheServerDeclaresThem) {
    // The first DROP runs before t exists. REPLICATE of 'ab' 5000 times makes 10000 characters,
    // beyond 8000, so only VARCHAR(MAX) holds it; RIGHT(v, 3) is 'bab'.
    check({
        {"DROP TABLE IF EXISTS t SELECT 1", {"1"}},
        {"CREATE TABLE t (a INT, b VARCHAR(5),) INSERT INTO t VALUES (1, 'x') SELECT a, b FROM t", {"1|x"}},
        {"DROP TABLE IF EXISTS t SELECT COUNT(*) FROM sqlite_master WHERE name = 't'", {"0"}},
        {"DECLARE @t TABLE (v VARCHAR(MAX)) INSERT INTO @t VALUES (REPLICATE(CAST('ab' AS VARCHAR(MAX)), "
         "5000)) "
         "SELECT LEN(v), RIGHT(v, 3) FROM @t",
         {"10000|bab"}},
    });
    EXPECT_EQ(
        (QStringList{"real", "float", "float", "decimal(5,2)", "decimal(18,0)", "varchar(max)"}),
        typeNames("CREATE TABLE n (a FLOAT(24), b FLOAT(53), c FLOAT, d DEC(5,2), e NUMERIC, f VARCHAR(MAX)) "
                  "SELECT a, b, c, d, e, f FROM n"));
}

TEST_F(Definitions, SizesBeyondTheServersLimitsAreRefused) {
    const QString tooLong =
        "The size (8001) given to the type 'varchar' exceeds the maximum allowed for any data "
        "type (8000).";
    checkRefused({
        {"CREATE TABLE t (a INT, b VARCHAR(8001))", tooLong + " (line 1, column 26)"},
        {"SELECT 1\nSELECT CAST('a' AS VARCHAR(8001))", tooLong + " (line 2, column 1)"},
    });
    EXPECT_EQ(tooLong, errorOf("DECLARE @v VARCHAR(8001)").section(" (line", 0, 0));
}

class GroupsAndOrder : public test::EmbeddedDatabase {
protected:
    GroupsAndOrder() {
        connection->run("CREATE TABLE t (a INT, g INT) INSERT INTO t VALUES (1, 1), (2, 1), (5, 2)");
    }
};

TEST_F(GroupsAndOrder, HavingWithoutGroupByMakesTheWholeQueryOneGroup) {
    // The three rows form one group, so COUNT(*) is 3 and MAX(a) is 5; "> 3" keeps no group and
    // returns no rows.
    check({
        {"SELECT COUNT(*), MAX(a) FROM t HAVING COUNT(*) > 1", {"3|5"}},
        {"SELECT COUNT(*) FROM t HAVING COUNT(*) > 3", {}},
        {"SELECT MIN(a) FROM t HAVING MIN(a) < MAX(a)", {"1"}},
    });
    EXPECT_TRUE(errorOf("SELECT a FROM t HAVING MIN(a) < MAX(a)")
                    .startsWith("Column 'a' is invalid in the select list because it is not contained in either "
                                "an aggregate function or the GROUP BY clause."));
    EXPECT_TRUE(errorOf("SELECT COUNT(*) FROM t HAVING t.a > 1")
                    .startsWith("Column 't.a' is invalid in the HAVING clause because it is not contained in "
                                "either an aggregate function or the GROUP BY clause."));
}

TEST_F(GroupsAndOrder, OrderByTakesAnAliasOnlyAlone) {
    // With a as b, ORDER BY g DESC, b puts g = 2 first (5), then g = 1 rows by a. Columns 31 and
    // 17 point at the b inside the expression.
    check({
        {"SELECT a AS b FROM t ORDER BY b DESC", {"5", "2", "1"}},
        {"SELECT a b, g FROM t ORDER BY g DESC, b", {"5|2", "1|1", "2|1"}},
        {"SELECT a AS b FROM t ORDER BY a + 3 DESC", {"5", "2", "1"}},
    });
    checkRefused({
        {"SELECT a AS b FROM t ORDER BY b + 3", "Invalid column name 'b'. (line 1, column 31)"},
        {"SELECT a AS b, g FROM t\nORDER BY g, ABS(b)", "Invalid column name 'b'. (line 2, column 17)"},
    });
}

} // namespace
