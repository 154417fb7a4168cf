/*
 * Creates one table with a column per declared type, then writes values of other types into it by
 * INSERT, UPDATE and variable assignment. stored() reads one key's row back so each test can
 * compare the values the columns and variables keep.
 */
#include "EmbeddedDatabase.h"

using namespace quiral;

namespace {

// What is written into a column or a variable takes its declared type, as the server converts it.
class StoredValues : public test::EmbeddedDatabase {
protected:
    StoredValues() {
        connection->run("CREATE TABLE v (k INT, d DECIMAL(5,2), m MONEY, c CHAR(4), dt DATE, i INT)");
    }

    // The appended bar makes CHAR padding visible: in ab  || the first bar is the appended one and
    // the second separates columns. A NULL c leaves the whole expression NULL.
    QStringList stored(int key) {
        return rows(QString("SELECT d, m, c + '|', dt, i FROM v WHERE k = %1").arg(key));
    }
};

// Decimal and money round, so 1.005 becomes 1.01 and 0.00005 becomes 0.0001, while 7.9 into INT
// truncates to 7. The reordered column list checks that values are matched by name.
TEST_F(StoredValues, InsertConvertsToTheColumnTypes) {
    connection->run("INSERT INTO v VALUES (1, 1.005, 1.23456, 'ab', '2026-03-10 13:45:00', '12')");
    connection->run("INSERT INTO v (i, dt, c, m, d, k) VALUES (7.9, '2026-03-11', 'abcd', 2, 3, 2)");
    connection->run("INSERT INTO v (k, d, m) SELECT 3, 3.14159, 0.00005");
    connection->run("DECLARE @x FLOAT = 2.5 INSERT INTO v (k, d, i) VALUES (4, @x, @x)");
    EXPECT_EQ(QStringList{"1.01|1.2346|ab  ||2026-03-10|12"}, stored(1));
    EXPECT_EQ(QStringList{"3|2|abcd||2026-03-11|7"}, stored(2));
    EXPECT_EQ(QStringList{"3.14|0.0001|NULL|NULL|NULL"}, stored(3));
    EXPECT_EQ(QStringList{"2.5|NULL|NULL|NULL|2"}, stored(4));
}

TEST_F(StoredValues, UpdateConvertsToTheColumnTypes) {
    connection->run("INSERT INTO v (k) VALUES (1)");
    connection->run(
        "UPDATE v SET d = 2.499, m = 10, c = 'x', dt = '2026-01-02 23:59:59', i = '40' WHERE k = 1");
    EXPECT_EQ(QStringList{"2.5|10|x   ||2026-01-02|40"}, stored(1));
    // 2.5 / 3 is 0.8333 and is stored as 0.83; 40 / 3.0 is 13.33 and is stored as 13.
    connection->run("UPDATE v SET d = d / 3, i = i / 3.0 WHERE k = 1");
    EXPECT_EQ(QStringList{"0.83|10|x   ||2026-01-02|13"}, stored(1));
}

// 7.125 becomes 7.13 and SELECT @d = 1.999 gives 2, while CHAR(2) pads z to two characters.
TEST_F(StoredValues, AssignmentConvertsToTheVariableTypes) {
    check({
        {"DECLARE @d DECIMAL(5,2) = 1.005, @m MONEY = 2.00005, @c CHAR(3) = 'a', @dt DATE = '2026-03-10 "
         "23:00', "
         "@i INT = '12' SELECT @d, @m, @c + '|', @dt, @i",
         {"1.01|2.0001|a  ||2026-03-10|12"}},
        {"DECLARE @d DECIMAL(5,2), @i INT SET @d = 7.125 SET @i = 2.9 SELECT @d, @i", {"7.13|2"}},
        {"DECLARE @d DECIMAL(5,2), @c CHAR(2) SELECT @d = 1.999, @c = 'z' SELECT @d, @c + '|'", {"2|z |"}},
        {"DECLARE @dt DATE SELECT @dt = GETDATE() SELECT @dt", {"2026-03-10"}},
    });
}

} // namespace
