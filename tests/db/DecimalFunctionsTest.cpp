/*
 * Checks the T-SQL numeric functions through SQL on the fixture's connection. Each case pairs an
 * expression with the literal text of its expected result. Values that came back as text are
 * quoted, a NULL result shows as NULL, and a failure shows as "error: " followed by the
 * server-style message. The type-name argument decides range, scale and rounding. Each test walks
 * one type family to its limits and across the overflow, divide-by-zero and bad-text errors.
 */
#include "SqliteFunctions.h"

namespace {

// The numeric functions through SQL on a connection that has the T-SQL functions installed.
class DecimalFunctions : public quiral::test::SqliteFunctions {};

// Expected texts are compared whole, so these messages must match word for word, including the
// type named at the end, which is the operation's target type.
constexpr const char* kMoneyOverflow =
    "error: Arithmetic overflow error converting expression to data type money.";
constexpr const char* kNumericOverflow =
    "error: Arithmetic overflow error converting expression to data type numeric.";
constexpr const char* kIntOverflow =
    "error: Arithmetic overflow error converting expression to data type int.";
// Division and modulo by zero give this one message for money, decimal, int and float alike.
constexpr const char* kDivideByZero = "error: Divide by zero error encountered.";

// Money keeps four decimals within -922337203685477.5808 to 922337203685477.5807, and smallmoney
// tops out at 214748.3647; values at those ends come back quoted as text.
TEST_F(DecimalFunctions, MoneyArithmeticIsExactAndKeepsFourDecimals) {
    // Worked cases: 1.1234 * 2.1234 = 2.38542756 shows 2.3854, 2.5678 * 3.5678 = 9.16139684 shows
    // 9.1613, and -0.00005 * 1 shows 0.0 rather than -0.0001. Division rounds instead, so 2 / 3.6
    // = 0.55555... shows 0.5556. Text operands may carry a dollar sign and thousands commas, so
    // '$1,000.50' * 2 is 2001.0, while text that is no number fails with the char-to-money
    // message.
    expectAll({
        {"tsql_arith('+', 0.1, 0.2, 'money')", "0.3"},
        {"tsql_arith('*', 1.1234, 2.1234, 'money')", "2.3854"},
        // A money product is cut at its fourth decimal, not rounded.
        {"tsql_arith('*', 2.5678, 3.5678, 'money')", "9.1613"},
        {"tsql_arith('*', -0.00005, 1, 'money')", "0.0"},
        {"tsql_arith('/', 2, 3.6, 'money')", "0.5556"},
        {"tsql_arith('-', 3.6, 2, 'money')", "1.6"},
        {"tsql_arith('+', '922337203685477.5806', 0.0001, 'money')", "'922337203685477.5807'"},
        {"tsql_arith('-', '-922337203685477.5807', 0.0001, 'money')", "'-922337203685477.5808'"},
        {"tsql_arith('+', '922337203685477.5807', 0.0001, 'money')", kMoneyOverflow},
        {"tsql_arith('*', 214748.3647, 1, 'smallmoney')", "214748.3647"},
        {"tsql_arith('+', 214748.3647, 0.0001, 'smallmoney')",
         "error: Arithmetic overflow error converting expression to data type smallmoney."},
        {"tsql_arith('*', '$1,000.50', 2, 'money')", "2001.0"},
        {"tsql_arith('+', 'abc', 2, 'money')",
         "error: Cannot convert a char value to money. The char value has incorrect syntax."},
        {"tsql_arith('/', 1, 0, 'money')", kDivideByZero},
    });
}

TEST_F(DecimalFunctions, DecimalArithmeticIsExactToThirtyEightDigits) {
    // Results are exact at the given scale. decimal(38,37) adds two 38-digit values with no loss,
    // and 99999.99 squared is 9999998000.0001 in decimal(15,4). Division cuts at the scale, so 2 /
    // 3 in decimal(8,6) is 0.666666, and -2 / 3 cuts toward zero. 999.99 + 0.01 = 1000.00 needs
    // six digits where decimal(5,2) allows five. Text with an exponent such as '1e3' is not read,
    // and a NULL operand gives NULL.
    expectAll({
        {"tsql_arith('+', '1.1111111111111111111111111111111111111', "
         "'1.1111111111111111111111111111111111111', "
         "'decimal(38,37)')",
         "'2.2222222222222222222222222222222222222'"},
        {"tsql_arith('-', '99999999999999999999999999999999999999', 1, 'decimal(38,0)')",
         "'99999999999999999999999999999999999998'"},
        {"tsql_arith('+', '99999999999999999999999999999999999999', 1, 'decimal(38,0)')", kNumericOverflow},
        {"tsql_arith('*', 99999.99, 99999.99, 'decimal(15,4)')", "9999998000.0001"},
        {"tsql_arith('*', '12345678901234567890.123456', '2.5', 'decimal(38,7)')",
         "'30864197253086419725.3086400'"},
        {"tsql_arith('/', 2.0, 3, 'decimal(8,6)')", "0.666666"},
        {"tsql_arith('/', -2.0, 3, 'decimal(8,6)')", "-0.666666"},
        {"tsql_arith('%', 7.5, 2, 'decimal(3,1)')", "1.5"},
        {"tsql_arith('+', 999.99, 0.01, 'decimal(5,2)')", kNumericOverflow},
        {"tsql_arith('/', 1.5, 0, 'decimal(10,2)')", kDivideByZero},
        {"tsql_arith('+', '1.5', 1, 'decimal(12,1)')", "2.5"},
        {"tsql_arith('+', '1e3', 1, 'decimal(12,1)')",
         "error: Error converting data type varchar to numeric."},
        {"tsql_arith('+', NULL, 1, 'decimal(12,1)')", "NULL"},
    });
}

TEST_F(DecimalFunctions, IntegerAndFloatArithmeticCheckTheirRange) {
    // -65536 * 32768 is exactly -2147483648, the int minimum, so it passes, while 2147483647 + 1
    // overflows int yet fits bigint. Integer division and remainder truncate toward zero and keep
    // the dividend's sign: -7 / 2 = -3 and -7 % 2 = -1. Numeric text like '10' is read, and other
    // text fails naming the value. real rounds to single precision, so 0.1 + 0.2 shows
    // 0.30000001192092896, and a float product past the double range errors instead of giving
    // infinity.
    expectAll({
        {"tsql_arith('+', 2147483647, 1, 'int')", kIntOverflow},
        {"tsql_arith('*', -65536, 32768, 'int')", "-2147483648"},
        {"tsql_arith('+', 2147483647, 1, 'bigint')", "2147483648"},
        {"tsql_arith('*', 9223372036854775807, 2, 'bigint')",
         "error: Arithmetic overflow error converting expression to data type bigint."},
        {"tsql_arith('/', -7, 2, 'int')", "-3"},
        {"tsql_arith('%', -7, 2, 'int')", "-1"},
        {"tsql_arith('%', 1, 0, 'int')", kDivideByZero},
        {"tsql_arith('+', '10', 5, 'int')", "15"},
        {"tsql_arith('+', 'x', 5, 'int')",
         "error: Conversion failed when converting the varchar value 'x' to data type int."},
        {"tsql_arith('/', 1, 4, 'float')", "0.25"},
        {"tsql_arith('*', 1e308, 10, 'float')",
         "error: Arithmetic overflow error converting expression to data type float."},
        {"tsql_arith('+', 0.1, 0.2, 'real')", "0.30000001192092896"},
        {"tsql_arith('/', 1.5, 0, 'float')", kDivideByZero},
    });
}

// Whole values of types without decimals travel as integers; short ones as reals; the rest as text.
TEST_F(DecimalFunctions, ResultsTravelInTheStorageClassThatKeepsThemExact) {
    // Worked cases: 5 at scale 0 comes back as integer, but even 5 at scale 2 comes back as real.
    // '123456789012345.6' has sixteen significant digits and 99999999999999999999 * 10 has
    // twenty-one digits, and both come back as text, which is why wide results elsewhere are
    // quoted.
    expectAll({
        {"typeof(tsql_arith('+', 5, 0, 'decimal(10,0)'))", "'integer'"},
        {"typeof(tsql_arith('+', 5, 0, 'decimal(10,2)'))", "'real'"},
        {"typeof(tsql_arith('+', 0.1, 0.2, 'decimal(10,2)'))", "'real'"},
        {"typeof(tsql_arith('+', '123456789012345.6', 0, 'decimal(17,1)'))", "'text'"},
        {"typeof(tsql_arith('*', '99999999999999999999', 10, 'decimal(38,0)'))", "'text'"},
    });
}

TEST_F(DecimalFunctions, SumAndAverageAreExactAndCheckOverflow) {
    // Groups: g = 1 has one NULL f, g = 2 pushes int and decimal sums past their limits, g = 3 is
    // all NULL, g = 4 is negative, and no row has g = 9. With a third argument of 1 each distinct
    // value counts once: i in g = 1 sums 1 + 2 = 3, and d over g in (1, 4) averages (1 + 2 - 1 -
    // 2) / 4 = 0.0.
    exec("CREATE TABLE t (g INT, i, d, m, f);"
         "INSERT INTO t VALUES (1, 1, 1, 0.1, 0.5), (1, 2, 2, 0.1, 0.25), (1, 2, 2, 0.1, NULL),"
         "(2, 2147483647, '9999999999999999999999999999999999.99', 1, 1), (2, 1, 0.01, 2, 1),"
         "(3, NULL, NULL, NULL, NULL), (4, -1, -1, -1, -1), (4, -2, -2, -2, -2);");
    // In g = 1, i sums 1 + 2 + 2 = 5 and averages 5 / 3 = 1, and in g = 4 it averages -3 / 2 = -1,
    // cut toward zero. In g = 2 the average overflows along with the sum, though the mean
    // 1073741824 would fit int. Money averages 3.3 / 5 = 0.66. A decimal(10,2) average shows six
    // decimals and a decimal(20,8) average shows eight. The decimal(36,2) sum reaches 35 whole
    // digits without overflow. NULLs are skipped, so f sums 0.5 + 0.25, and an all-NULL or empty
    // group gives NULL.
    expectAll({
        {"tsql_sum(i, 'int') FROM t WHERE g = 1", "5"},
        {"tsql_avg(i, 'int') FROM t WHERE g = 1", "1"},
        {"tsql_avg(i, 'int') FROM t WHERE g = 4", "-1"},
        {"tsql_sum(i, 'int') FROM t WHERE g = 2", kIntOverflow},
        {"tsql_avg(i, 'int') FROM t WHERE g = 2", kIntOverflow},
        {"tsql_sum(i, 'bigint') FROM t WHERE g = 2", "2147483648"},
        {"tsql_avg(i, 'smallint') FROM t WHERE g = 1", "1"},
        {"tsql_sum(m, 'money') FROM t WHERE g = 1", "0.3"},
        {"tsql_avg(m, 'money') FROM t WHERE g IN (1, 2)", "0.66"},
        {"tsql_avg(d, 'decimal(10,2)') FROM t WHERE g = 1", "1.666666"},
        {"tsql_avg(d, 'decimal(20,8)') FROM t WHERE g = 1", "1.66666666"},
        {"tsql_sum(d, 'decimal(36,2)') FROM t WHERE g = 2", "'10000000000000000000000000000000000.00'"},
        {"tsql_sum(f, 'float') FROM t WHERE g = 1", "0.75"},
        {"tsql_sum(i, 'int') FROM t WHERE g = 3", "NULL"},
        {"tsql_avg(i, 'int') FROM t WHERE g = 9", "NULL"},
        {"tsql_sum(i, 'int', 1) FROM t WHERE g = 1", "3"},
        {"tsql_avg(d, 'decimal(10,2)', 1) FROM t WHERE g IN (1, 4)", "0.0"},
        {"tsql_sum(i, 'bit') FROM t", "error: Operand data type bit is invalid for sum operator."},
    });
    exec("CREATE TABLE big (b); INSERT INTO big VALUES (9223372036854775807), (9223372036854775807);");
    // Two bigint maxima overflow the sum behind the average; counted as distinct they leave one
    // value, whose average is itself.
    EXPECT_EQ("error: Arithmetic overflow error converting expression to data type bigint.",
              eval("tsql_avg(b, 'bigint') FROM big"));
    EXPECT_EQ("9223372036854775807", eval("tsql_avg(b, 'bigint', 1) FROM big"));
    // A running total past the largest integer that comes back within it.
    exec("CREATE TABLE volta (b); INSERT INTO volta VALUES (9223372036854775807), (10), (-20);");
    // 9223372036854775807 + 10 - 20 = 9223372036854775797: the total passes the maximum midway,
    // yet no error comes because the result fits.
    EXPECT_EQ("9223372036854775797", eval("tsql_sum(b, 'bigint') FROM volta"));
}

TEST_F(DecimalFunctions, ConvertToDecimalAndMoneyIsExactAndChecksTheLimits) {
    // Rounding to four decimals is half away from zero: 123.00015 becomes 123.0002 and -123.00025
    // becomes -123.0003. 2.675 rounds to 2.68 in decimal(5,2), though the double lies just below
    // 2.675. 999.995 rounds to 1000.00 and overflows, and the message names the source, numeric or
    // varchar. The fourth argument gives the source type, and a NULL stays NULL. Money reads '$'
    // and commas and reads a blank as 0.0. 'decimal' alone keeps no decimals, and 'dec' is
    // accepted.
    expectAll({
        {"tsql_convert('money', 123.00015)", "123.0002"},
        {"tsql_convert('money', -123.00025)", "-123.0003"},
        {"tsql_convert('money', '-922337203685477.5808')", "'-922337203685477.5808'"},
        {"tsql_convert('money', '922337203685477.5808')", kMoneyOverflow},
        {"tsql_convert('smallmoney', '214748.3647')", "214748.3647"},
        {"tsql_convert('smallmoney', 214748.3648)",
         "error: Arithmetic overflow error converting expression to data type smallmoney."},
        {"tsql_convert('money', '$100,123.4567')", "100123.4567"},
        {"tsql_convert('money', '-$5')", "-5.0"},
        {"tsql_convert('decimal(38,10)', 1.123)", "1.123"},
        {"tsql_convert('decimal(5,2)', 2.675)", "2.68"},
        {"tsql_convert('decimal(5,2)', 999.995)",
         "error: Arithmetic overflow error converting numeric to data type numeric."},
        {"tsql_convert('decimal(5,2)', '1000')",
         "error: Arithmetic overflow error converting varchar to data type numeric."},
        {"tsql_convert('decimal', 123456.0)", "123456"},
        {"tsql_convert('numeric(10,4)', 23.12, NULL, 'money')", "23.12"},
        {"tsql_convert('decimal(38,0)', '12345678901234567890123456789012345678')",
         "'12345678901234567890123456789012345678'"},
        {"tsql_convert('decimal(10,2)', 'abc')", "error: Error converting data type varchar to numeric."},
        {"tsql_convert('decimal(10,2)', '1e3')", "error: Error converting data type varchar to numeric."},
        {"tsql_convert('money', 'abc')",
         "error: Cannot convert a char value to money. The char value has incorrect syntax."},
        {"tsql_convert('money', NULL, NULL, 'decimal(5,2)')", "NULL"},
        {"tsql_convert('money', ' ')", "0.0"},
        {"tsql_convert('dec(38,10)', 1.5)", "1.5"},
    });
}

TEST_F(DecimalFunctions, ConvertToIntegerRoundsMoneyAndCutsTheRest) {
    // Money sources round half away from zero, so 2.5 becomes 3 and -2.5 becomes -3. Decimal,
    // float and untyped sources are cut: 1.56 becomes 1 and -99.9 becomes -99. -214748.3648 lies
    // outside smallint's -32768 to 32767. Text is trimmed, so ' 42 ' is 42, but '1.5' is not an
    // int. bit turns 0.5 into 1 and reads 'False' as 0.
    expectAll({
        {"tsql_convert('smallint', 1.56, NULL, 'smallmoney')", "2"},
        {"tsql_convert('int', 2.5, NULL, 'money')", "3"},
        {"tsql_convert('int', -2.5, NULL, 'money')", "-3"},
        {"tsql_convert('bigint', '-922337203685477.5808', NULL, 'money')", "-922337203685478"},
        {"tsql_convert('int', 1.56, NULL, 'decimal(3,2)')", "1"},
        {"tsql_convert('int', -99.9)", "-99"},
        {"tsql_convert('int', 2.9e0, NULL, 'float')", "2"},
        {"tsql_convert('smallint', -214748.3648, NULL, 'smallmoney')",
         "error: Arithmetic overflow error converting expression to data type smallint."},
        {"tsql_convert('int', '2147483648')", kIntOverflow},
        {"tsql_convert('int', ' 42 ')", "42"},
        {"tsql_convert('int', '1.5')",
         "error: Conversion failed when converting the varchar value '1.5' to data type int."},
        {"tsql_convert('bit', 0.5)", "1"},
        {"tsql_convert('bit', 'False')", "0"},
    });
}

TEST_F(DecimalFunctions, ConvertToRealKeepsSinglePrecision) {
    // real holds single precision. 0.1 becomes 0.10000000149011612, and 123457.145637867 becomes
    // 123457.1484375, which numeric(30,20) writes in full and numeric(30,0) gives as 123457.
    // 123456.25 is exactly representable and passes unchanged. 1e39 is past the real maximum of
    // about 3.4e38. float(20) acts as real, as T-SQL float(1) to float(24) are single precision.
    // Money's largest value as float shows 922337203685477.6.
    expectAll({
        {"tsql_convert('real', 123456.25)", "123456.25"},
        {"tsql_convert('real', 0.1)", "0.10000000149011612"},
        {"tsql_convert('numeric(30,20)', tsql_convert('real', 123457.145637867), NULL, 'real')",
         "123457.1484375"},
        {"tsql_convert('numeric(30,0)', tsql_convert('real', 123457.145637867), NULL, 'real')", "123457"},
        {"tsql_convert('float', '922337203685477.5807', NULL, 'money')", "922337203685477.6"},
        {"tsql_convert('real', 1e39)",
         "error: Arithmetic overflow error converting expression to data type real."},
        {"tsql_convert('float(20)', 0.1)", "0.10000000149011612"},
        {"tsql_convert('float(53)', ' ')", "0.0"},
    });
}

TEST_F(DecimalFunctions, ConvertWritesDecimalsWithTheirScaleAndMoneyByStyle) {
    // Decimals are written with their full scale, so 7 in decimal(10,3) is '7.000'. The money
    // style picks the form: no style rounds to two decimals, 1234567.5678 to '1234567.57'; style 1
    // adds commas every three digits; style 2 keeps all four decimals. A real is written from its
    // single-precision value, so 12345.1 stays '12345.1'. '12.5' needs four characters, one more
    // than varchar(3).
    expectAll({
        {"tsql_convert('varchar(20)', 1.5, NULL, 'decimal(10,2)')", "'1.50'"},
        {"tsql_convert('varchar(20)', 7, NULL, 'decimal(10,3)')", "'7.000'"},
        {"tsql_convert('varchar(20)', 1234567.5678, NULL, 'money')", "'1234567.57'"},
        {"tsql_convert('varchar(20)', 1234567.5678, 1, 'money')", "'1,234,567.57'"},
        {"tsql_convert('varchar(20)', -1234.5, 1, 'money')", "'-1,234.50'"},
        {"tsql_convert('varchar(20)', 1234567.5678, 2, 'money')", "'1234567.5678'"},
        {"tsql_convert('varchar(20)', tsql_convert('real', 12345.1), NULL, 'real')", "'12345.1'"},
        {"tsql_convert('varchar(3)', 12.5, NULL, 'decimal(3,1)')",
         "error: Arithmetic overflow error converting numeric to data type varchar."},
    });
}

TEST_F(DecimalFunctions, RoundingFunctionsKeepTheArgumentsType) {
    // A nonzero third argument truncates, so 123.456 to one decimal gives 123.5 or 123.4, and a
    // NULL there rounds. Negative lengths round left of the point in the argument's type: 748.58
    // to -2 gives 700.0, to -3 gives 1000, past decimal(5,2)'s three whole digits, and to -4 gives
    // 0.0. 2147483647 rounds to 2147483650, past int. Floats round half away, 2.675 to 2.68 and
    // -2.5 to -3.0. Money keeps four decimals. A decimal ceiling comes back whole, a money ceiling
    // as 124.0.
    expectAll({
        {"tsql_round(123.456, 1, 0, 'decimal(6,3)')", "123.5"},
        {"tsql_round(123.456, 1, 1, 'decimal(6,3)')", "123.4"},
        {"tsql_round(150.75, 0, NULL, 'decimal(5,2)')", "151.0"},
        {"tsql_round(748.58, -2, 0, 'decimal(5,2)')", "700.0"},
        {"tsql_round(748.58, -3, 0, 'decimal(5,2)')", kNumericOverflow},
        {"tsql_round(748.58, -4, 0, 'decimal(5,2)')", "0.0"},
        {"tsql_round(15, -1, 0, 'int')", "20"},
        {"tsql_round(-15, -1)", "-20"},
        {"tsql_round(2147483647, -1, 0, 'int')", kIntOverflow},
        {"tsql_round(2.675, 2, 0, 'float')", "2.68"},
        {"tsql_round(-2.5, 0)", "-3.0"},
        {"tsql_round('922337203685477.5807', 2, 0, 'money')", "'922337203685477.5800'"},
        {"tsql_round(NULL, 1)", "NULL"},
        {"tsql_ceiling(1.2, 'decimal(2,1)')", "2"},
        {"tsql_ceiling(-1.2, 'decimal(2,1)')", "-1"},
        {"tsql_floor(-1.2, 'decimal(2,1)')", "-2"},
        {"tsql_ceiling(123.45, 'money')", "124.0"},
        {"tsql_floor(1.5)", "1.0"},
        {"tsql_floor(7)", "7"},
    });
}

TEST_F(DecimalFunctions, OtherMathFunctionsFollowTheServer) {
    // abs of -2147483648 has no int result. sign keeps the type, so a decimal gives -1.0 and an
    // int gives 0. power's result takes the given type: in int, 2 ^ 0.5 is 1 and 2 ^ -1 is 0, both
    // cut, and 2 ^ 31 = 2147483648 passes the int maximum. 10 ^ 18 fits bigint, and decimal(2,1)
    // shows 1.4142... as 1.4. sqrt of a negative number raises the invalid floating point error.
    expectAll({
        {"tsql_abs(-2147483648, 'int')", kIntOverflow},
        {"tsql_abs(-1.5, 'decimal(3,2)')", "1.5"},
        {"tsql_abs('-922337203685477.5807', 'money')", "'922337203685477.5807'"},
        {"tsql_abs(-0.5)", "0.5"},
        {"tsql_sign(-3.5, 'decimal(2,1)')", "-1.0"},
        {"tsql_sign(0, 'int')", "0"},
        {"tsql_sign(2.5e0, 'float')", "1.0"},
        {"tsql_power(2, 0.5, 'int')", "1"},
        {"tsql_power(2, 10, 'int')", "1024"},
        {"tsql_power(2, 31, 'int')", kIntOverflow},
        {"tsql_power(10, 18, 'bigint')", "1000000000000000000"},
        {"tsql_power(2, -1, 'int')", "0"},
        {"tsql_power(2.0, 0.5, 'decimal(2,1)')", "1.4"},
        {"tsql_power(2e0, 0.5, 'float')", "1.4142135623730951"},
        {"tsql_sqrt(16)", "4.0"},
        {"tsql_sqrt(-1)", "error: An invalid floating point operation occurred."},
    });
}

} // namespace
