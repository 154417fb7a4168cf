/*
 * Exercises the Decimal value type directly: reading text and doubles, rescaling, converting to
 * integers and doubles, describing its digits, ordering, and the free arithmetic functions at a
 * chosen scale. Operations that can pass 38 digits return an optional. The written helper shows an
 * empty one as "overflow", so one case table holds expected text and overflow alike. The number
 * helper fails the test on unreadable text but still returns a default Decimal, so the remaining
 * checks run.
 */
#include "db/Decimal.h"

#include <gtest/gtest.h>

using namespace quiral::db;

namespace {

Decimal number(const char* text) {
    const std::optional<Decimal> value = Decimal::parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Decimal());
}

std::string written(const std::optional<Decimal>& value) {
    return value ? value->text() : "overflow";
}

TEST(Decimal, ReadsTextExactlyKeepingItsScale) {
    // Parsing keeps the written scale and trailing zeros, drops leading zeros and a plus sign,
    // accepts a bare leading or trailing point, and writes -0.00 without its sign. A 39-digit
    // fraction is rounded half away to 38 digits, its final 89 becoming 9.
    const std::vector<std::pair<const char*, const char*>> cases = {
        {"12.50", "12.50"},
        {" -0.001 ", "-0.001"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"000123.4500", "123.4500"},
        {"-0.00", "0.00"},
        {"99999999999999999999999999999999999999", "99999999999999999999999999999999999999"},
        {"1.1111111111111111111111111111111111111", "1.1111111111111111111111111111111111111"},
        {"-922337203685477.5808", "-922337203685477.5808"},
        // Beyond 38 digits the last decimals are rounded away.
        {"1.23456789012345678901234567890123456789", "1.2345678901234567890123456789012345679"},
    };
    for (const auto& [text, expected] : cases)
        EXPECT_EQ(expected, written(Decimal::parse(text))) << text;
    // Each of these is refused: exponents, currency signs, hex prefixes, inner blanks, repeated
    // signs or points, and text with no digit.
    for (const char* text : {"", "abc", "1e3", "1.2.3", "--1", "+", ".", "1 2", "$5", "0x10"})
        EXPECT_FALSE(Decimal::parse(text).has_value()) << text;
    // Whole digits are never rounded away, so 10^38, with 39 of them, is refused outright.
    EXPECT_FALSE(Decimal::parse("100000000000000000000000000000000000000").has_value()) << "39 whole digits";
}

TEST(Decimal, ReadsDoublesThroughTheirShortestText) {
    // A double is read through its shortest round-trip text, so 2.675 stays 2.675 and 0.1 + 0.2
    // keeps all seventeen digits, while 1e-45 falls below the 38th decimal and becomes zero at
    // scale 38.
    const std::vector<std::pair<double, const char*>> cases = {
        {0.1, "0.1"},
        {0.1 + 0.2, "0.30000000000000004"},
        {2.675, "2.675"},
        {-1e-7, "-0.0000001"},
        {123456.25, "123456.25"},
        {1e20, "100000000000000000000"},
        {0.0, "0"},
        {1e-45, "0.00000000000000000000000000000000000000"},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(expected, written(Decimal::fromReal(value))) << value;
    // 1e38 needs 39 whole digits, and infinity and NaN have no decimal form.
    EXPECT_FALSE(Decimal::fromReal(1e38).has_value());
    EXPECT_FALSE(Decimal::fromReal(std::numeric_limits<double>::infinity()).has_value());
    EXPECT_FALSE(Decimal::fromReal(std::nan("")).has_value());
}

TEST(Decimal, RoundsHalfAwayFromZeroOrTruncates) {
    struct Case {
        const char* value;
        int scale;
        const char* rounded;
        const char* truncated;
    };
    // Each value is rescaled twice, by default half away from zero and with TowardZero by cutting.
    // -0.5 rounds to -1 but cuts to 0, 9.99 at scale 1 carries into 10.0, and a larger scale pads
    // 1.5 to 1.500.
    const std::vector<Case> cases = {
        {"2.675", 2, "2.68", "2.67"},
        {"-2.675", 2, "-2.68", "-2.67"},
        {"123.00015", 4, "123.0002", "123.0001"},
        {"-123.00025", 4, "-123.0003", "-123.0002"},
        {"0.4999", 0, "0", "0"},
        {"-0.5", 0, "-1", "0"},
        {"9.99", 1, "10.0", "9.9"},
        {"1.5", 3, "1.500", "1.500"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.rounded, written(number(c.value).rescaled(c.scale))) << c.value;
        EXPECT_EQ(c.truncated, written(number(c.value).rescaled(c.scale, Rounding::TowardZero))) << c.value;
    }
    // 38 nines at scale 1 would need 39 digits, so rescaled gives no value.
    EXPECT_FALSE(number("99999999999999999999999999999999999999").rescaled(1).has_value());
}

TEST(Decimal, ConvertsToIntegersAndDoubles) {
    EXPECT_EQ(2, number("1.56").toInteger(Rounding::HalfAwayFromZero));
    EXPECT_EQ(-3, number("-2.5").toInteger(Rounding::HalfAwayFromZero));
    EXPECT_EQ(-99, number("-99.9").toInteger(Rounding::TowardZero));
    EXPECT_EQ(-922337203685478, number("-922337203685477.5808").toInteger(Rounding::HalfAwayFromZero));
    // 9223372036854775808 is one past the largest 64-bit integer.
    EXPECT_FALSE(number("9223372036854775808").toInteger(Rounding::TowardZero).has_value());
    EXPECT_EQ(0.3, number("0.3").toReal());
    EXPECT_EQ(-1234.5678, number("-1234.5678").toReal());
}

TEST(Decimal, TellsItsShape) {
    EXPECT_TRUE(number("5.00").isWhole());
    EXPECT_FALSE(number("5.01").isWhole());
    // significantDigits ignores leading and trailing zeros: 5.000 has 1, 0.00123 has 3, and zero
    // has none.
    EXPECT_EQ(1, number("5.000").significantDigits());
    EXPECT_EQ(3, number("0.00123").significantDigits());
    EXPECT_EQ(19, number("922337203685477.5807").significantDigits());
    EXPECT_EQ(0, number("0.00").significantDigits());
    // fits rounds to the scale first, so 999.994 becomes 999.99 and fits, and with precision equal
    // to scale no whole digit is allowed, so 1 fails (2,2).
    EXPECT_TRUE(number("999.994").fits(5, 2));
    EXPECT_FALSE(number("999.995").fits(5, 2)) << "rounds up to 1000.00";
    EXPECT_TRUE(number("-999.99").fits(5, 2));
    EXPECT_FALSE(number("1").fits(2, 2));
}

TEST(Decimal, ComparesAcrossScales) {
    // Comparison aligns scales, so 5 equals 5.000, and a long fraction never outweighs a larger
    // whole part.
    EXPECT_EQ(number("5"), number("5.000"));
    EXPECT_LT(number("-1.5"), number("-1.25"));
    EXPECT_LT(number("-0.001"), number("0"));
    EXPECT_GT(number("10"), number("9.9999999999999999999999999999999999999"));
    EXPECT_LT(number("-99999999999999999999999999999999999999"), number("-0.1"));
}

TEST(Decimal, ComputesExactlyAtTheResultScale) {
    struct Case {
        char op;
        const char* a;
        const char* b;
        int scale;
        const char* expected;
    };
    // The exact result is rounded half away to the given scale, so 2.5678 * 3.5678 = 9.16139684
    // gives 9.1614 here, unlike the cut money product in SQL. 1 / 10^-37 = 10^37 fits in 38
    // digits, but 1 / 10^-38 = 10^38 does not. Remainder keeps the dividend's sign: 7 % -2.25 = 7
    // - 3 * 2.25 = 0.25.
    const std::vector<Case> cases = {
        {'+', "0.1", "0.2", 4, "0.3000"},
        {'-', "0.1", "0.3", 1, "-0.2"},
        {'+', "99999999999999999999999999999999999999", "-1", 0, "99999999999999999999999999999999999998"},
        {'+', "1.1111111111111111111111111111111111111", "1.1111111111111111111111111111111111111", 37,
         "2.2222222222222222222222222222222222222"},
        {'*', "1.1234", "2.1234", 4, "2.3854"},
        {'*', "2.5678", "3.5678", 4, "9.1614"},
        {'*', "-0.00005", "1", 4, "-0.0001"},
        // The exact product has 76 digits before it is rounded back.
        {'*', "9999999999999999999.9999999999999999999", "9999999999999999999.9999999999999999999", 6,
         "overflow"},
        {'*', "12345678901234567890.123456789", "0.000000000000000001", 20, "12.34567890123456789012"},
        {'*', "99999999999999999999999999999999999999", "0.1", 0, "10000000000000000000000000000000000000"},
        {'/', "1", "3", 6, "0.333333"},
        {'/', "2", "3", 6, "0.666667"},
        {'/', "-2", "3", 4, "-0.6667"},
        {'/', "2", "3.60", 4, "0.5556"},
        {'/', "1", "0.0000000000000000000000000000000000001", 0, "10000000000000000000000000000000000000"},
        {'/', "1", "0.00000000000000000000000000000000000001", 0, "overflow"},
        {'/', "0.00000000000000000000000000000000000001", "99999999999999999999999999999999999999", 38,
         "0.00000000000000000000000000000000000000"},
        {'%', "7.5", "2", 1, "1.5"},
        {'%', "-7.5", "2", 1, "-1.5"},
        {'%', "7", "-2.25", 2, "0.25"},
    };
    for (const Case& c : cases) {
        const Decimal a = number(c.a);
        const Decimal b = number(c.b);
        std::optional<Decimal> result;
        switch (c.op) {
        case '+':
            result = add(a, b, c.scale);
            break;
        case '-':
            result = subtract(a, b, c.scale);
            break;
        case '*':
            result = multiply(a, b, c.scale);
            break;
        case '/':
            result = divide(a, b, c.scale, Rounding::HalfAwayFromZero);
            break;
        default:
            result = remainder(a, b, c.scale);
        }
        EXPECT_EQ(c.expected, written(result)) << c.a << ' ' << c.op << ' ' << c.b;
    }
    // With TowardZero the same division cuts, giving 0.666666 instead of 0.666667.
    EXPECT_EQ("0.666666", written(divide(number("2"), number("3"), 6, Rounding::TowardZero)));
    EXPECT_EQ("overflow", written(add(number("99999999999999999999999999999999999999"), number("1"), 0)));
}

} // namespace
