/*
 * Checks the result types that arithmeticType, sumType, avgType and minMaxType give for T-SQL
 * operands written as type names. It also checks the DbError message raised when an operand type
 * is refused. typeOf folds a result or an error into one string, so each case is one row of a
 * table that expectTypes checks. The decimal rows follow the usual precision and scale rules,
 * capped at 38 digits.
 */
#include "db/SqlArithmetic.h"

#include "db/DbError.h"

#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

SqlType type(const char* written) {
    return SqlType::parse(QString::fromLatin1(written));
}

// Returns the result type's name, or "error: " followed by the DbError message, so expected errors
// sit in the same table as expected types.
std::string typeOf(char op, const char* left, const char* right) {
    try {
        return arithmeticType(op, type(left), type(right)).name().toStdString();
    } catch (const DbError& error) {
        return "error: " + error.message().toStdString();
    }
}

struct ArithmeticCase {
    char op;
    const char* left;
    const char* right;
    const char* expected;
};

// All rows share one EXPECT, so the operands and operator are streamed into it to name the row
// that failed.
void expectTypes(const std::vector<ArithmeticCase>& cases) {
    for (const ArithmeticCase& c : cases)
        EXPECT_EQ(c.expected, typeOf(c.op, c.left, c.right)) << c.left << ' ' << c.op << ' ' << c.right;
}

TEST(SqlArithmetic, IntegersKeepTheWiderType) {
    // Integers keep the wider of the two types. bit mixes with an integer, but two bits are
    // refused for addition.
    expectTypes({
        {'+', "int", "int", "int"},
        {'/', "int", "smallint", "int"},
        {'*', "bigint", "int", "bigint"},
        {'%', "tinyint", "bigint", "bigint"},
        {'+', "tinyint", "tinyint", "tinyint"},
        {'+', "smallint", "tinyint", "smallint"},
        {'-', "bit", "int", "int"},
        {'+', "bit", "bit", "error: Operand data type bit is invalid for add operator."},
    });
}

// Addition takes the larger scale and the larger whole part plus one carry digit: decimal(5,2) +
// decimal(7,3) has scale 3 and whole parts 3 and 4, so 4 + 3 + 1 = 8. Multiplication adds the
// precisions plus one and adds the scales: 3 + 3 + 1 = 7 with scale 1. Division has scale max(6,
// s1 + p2 + 1) = 11 and precision 10 + 11 = 21. int counts as decimal(10,0), giving max(10, 3) + 2
// + 1 = 13.
TEST(SqlArithmetic, DecimalsFollowThePrecisionAndScaleRules) {
    // decimal(38,10) * decimal(38,10) is raw decimal(77,20), with 57 whole digits. The scale
    // shrinks to what 38 leaves, but not below 6, so it ends at 6. decimal(20,10) squared is raw
    // decimal(41,20); keeping 21 whole digits leaves scale 17. A raw scale already under 6, as in
    // decimal(38,2) squared, stays 4.
    expectTypes({
        {'+', "decimal(5,2)", "decimal(7,3)", "decimal(8,3)"},
        {'-', "decimal(6,4)", "decimal(6,3)", "decimal(8,4)"},
        {'*', "decimal(3,0)", "decimal(3,1)", "decimal(7,1)"},
        {'/', "decimal(10,0)", "decimal(10,0)", "decimal(21,11)"},
        {'%', "decimal(10,4)", "decimal(5,1)", "decimal(8,4)"},
        {'+', "int", "decimal(5,2)", "decimal(13,2)"},
        {'*', "bigint", "decimal(4,1)", "decimal(24,1)"},
        {'+', "money", "decimal(4,2)", "decimal(20,4)"},
        {'/', "money", "decimal(4,2)", "decimal(26,9)"},
        // Past 38 digits the scale gives way to the whole part.
        {'+', "decimal(38,10)", "decimal(38,10)", "decimal(38,10)"},
        {'+', "decimal(38,0)", "decimal(38,38)", "decimal(38,0)"},
        {'*', "decimal(38,10)", "decimal(38,10)", "decimal(38,6)"},
        {'*', "decimal(20,10)", "decimal(20,10)", "decimal(38,17)"},
        {'*', "decimal(38,2)", "decimal(38,2)", "decimal(38,4)"},
        {'/', "decimal(38,10)", "decimal(10,2)", "decimal(38,8)"},
        {'/', "decimal(18,2)", "decimal(18,2)", "decimal(38,20)"},
    });
}

TEST(SqlArithmetic, MoneyStaysMoneyAndFloatWins) {
    // money with money stays money even for * and /. smallmoney widens only when paired with
    // money. float wins over every type, and real stays real only with real or an integer, so real
    // + decimal gives float. Modulo refuses float but accepts money.
    expectTypes({
        {'*', "money", "money", "money"},
        {'/', "money", "money", "money"},
        {'-', "money", "bigint", "money"},
        {'/', "smallint", "money", "money"},
        {'+', "smallmoney", "smallmoney", "smallmoney"},
        {'/', "smallmoney", "bigint", "smallmoney"},
        {'+', "smallmoney", "money", "money"},
        {'*', "float", "decimal(10,2)", "float"},
        {'+', "real", "int", "real"},
        {'+', "real", "real", "real"},
        {'+', "real", "decimal(10,2)", "float"},
        {'-', "money", "float", "float"},
        {'%', "float", "int", "error: The data types float and int are incompatible in the modulo operator."},
        {'%', "money", "int", "money"},
    });
}

TEST(SqlArithmetic, TextTakesTheNumbersTypeAndOtherTypesRefuse) {
    // Text takes the other operand's type, so decimal(5,2) * varchar(3) gives decimal(11,4), as
    // decimal(5,2) * decimal(5,2) would. Two texts can only be concatenated: their lengths add (10
    // + 20 = 30), nvarchar caps at 4000, and max absorbs any length. datetime accepts + and - but
    // not *.
    expectTypes({
        {'+', "varchar(10)", "int", "int"},
        {'*', "decimal(5,2)", "varchar(3)", "decimal(11,4)"},
        {'-', "nvarchar(5)", "money", "money"},
        {'+', "varchar(10)", "varchar(20)", "varchar(30)"},
        {'+', "nvarchar(3000)", "varchar(3000)", "nvarchar(4000)"},
        {'+', "varchar(max)", "char(5)", "varchar(max)"},
        {'-', "varchar(10)", "varchar(20)",
         "error: Operand data type varchar is invalid for subtract operator."},
        {'+', "datetime", "int", "datetime"},
        {'-', "datetime", "datetime", "datetime"},
        {'*', "datetime", "int", "error: Operand data type datetime is invalid for multiply operator."},
    });
    // A default SqlType on either side yields a default SqlType rather than an error.
    EXPECT_EQ(SqlType{}, arithmeticType('+', SqlType{}, type("int")));
    // A NULL operand takes the other side's type, and two NULLs give int.
    EXPECT_EQ(type("decimal(5,2)"), arithmeticType('*', SqlType::of(SqlType::Null), type("decimal(5,2)")));
    EXPECT_EQ(type("int"), arithmeticType('+', SqlType::of(SqlType::Null), SqlType::of(SqlType::Null)));
}

TEST(SqlArithmetic, AggregatesWidenTheirArgument) {
    struct Aggregate {
        const char* argument;
        const char* sum;
        const char* avg;
    };
    // sum and avg widen tinyint and smallint to int, decimals to precision 38, smallmoney to money
    // and real to float. bigint and money stay as they are.
    const std::vector<Aggregate> cases = {
        {"tinyint", "int", "int"},
        {"smallint", "int", "int"},
        {"int", "int", "int"},
        {"bigint", "bigint", "bigint"},
        {"decimal(6,4)", "decimal(38,4)", "decimal(38,6)"},
        {"decimal(16,15)", "decimal(38,15)", "decimal(38,15)"},
        {"smallmoney", "money", "money"},
        {"money", "money", "money"},
        {"real", "float", "float"},
        {"float", "float", "float"},
    };
    for (const Aggregate& c : cases) {
        EXPECT_EQ(c.sum, sumType(type(c.argument)).name()) << c.argument;
        // avg raises a decimal's scale to at least 6, so decimal(6,4) averages as decimal(38,6),
        // while decimal(16,15) keeps its scale of 15.
        EXPECT_EQ(c.avg, avgType(type(c.argument)).name()) << c.argument;
    }
    // min and max return their argument's type unchanged, text included.
    EXPECT_EQ(type("varchar(5)"), minMaxType(type("varchar(5)"), "min"));
}

TEST(SqlArithmetic, AggregatesRefuseBitTextAndNull) {
    // Runs the callable and returns its DbError message, or "no error" if it returns normally, so
    // a missing throw shows up as a mismatched string.
    const auto message = [](auto aggregate) {
        try {
            aggregate();
        } catch (const DbError& error) {
            return error.message().toStdString();
        }
        return std::string("no error");
    };
    // bit is refused by sum, avg and min alike. The message names the operator passed to
    // minMaxType and writes NULL in capitals.
    EXPECT_EQ("Operand data type bit is invalid for sum operator.", message([] { sumType(type("bit")); }));
    EXPECT_EQ("Operand data type bit is invalid for avg operator.", message([] { avgType(type("bit")); }));
    EXPECT_EQ("Operand data type bit is invalid for min operator.",
              message([] { minMaxType(type("bit"), "min"); }));
    EXPECT_EQ("Operand data type varchar is invalid for sum operator.",
              message([] { sumType(type("varchar(10)")); }));
    EXPECT_EQ("Operand data type datetime is invalid for avg operator.",
              message([] { avgType(type("datetime")); }));
    EXPECT_EQ("Operand data type NULL is invalid for sum operator.",
              message([] { sumType(SqlType::of(SqlType::Null)); }));
}

} // namespace
