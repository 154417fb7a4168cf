#pragma once

#include <QtGlobal>
#include <compare>
#include <optional>
#include <string>
#include <string_view>

namespace quiral::db {

// A number as written in text, before it is fitted to a scale: digits × 10^exponent.
struct DecimalDigits {
    bool negative = false;
    std::string digits; // without leading zeros; empty for zero
    int exponent = 0;

    // Blanks around, a sign, digits with an optional point; an exponent ("1.5E3") only when allowed.
    static std::optional<DecimalDigits> read(std::string_view text, bool exponentAllowed);
};

enum class Rounding { HalfAwayFromZero, TowardZero };

// An exact decimal number as DECIMAL, NUMERIC and MONEY keep it: a whole number of units of
// 10^-scale, with at most 38 digits.
class Decimal {
public:
    static constexpr int kMaxDigits = 38;

    Decimal() = default;
    static Decimal of(qint64 value);
    // The digits rounded half away from zero to the scale; empty when more than 38 digits remain.
    static std::optional<Decimal> of(const DecimalDigits& number, int scale);
    // The digits at their own scale, fewer decimals where 38 digits would not hold them all.
    static std::optional<Decimal> of(const DecimalDigits& number);
    // Plain notation, exactly ("12.50" keeps its scale 2); empty for other text or beyond 38 digits.
    static std::optional<Decimal> parse(std::string_view text);
    // A double as its shortest round-trip text reads (0.1 is 0.1); empty for infinities, NaN and
    // magnitudes from 10^38.
    static std::optional<Decimal> fromReal(double value);

    int scale() const { return scale_; }
    int sign() const { return units_ < 0 ? -1 : units_ > 0 ? 1 : 0; }
    bool isWhole() const;
    // Digits left once the trailing zeros of the fraction are dropped: what a double would have to hold.
    int significantDigits() const;
    // Fits DECIMAL(precision, scale) once rounded to that scale: fewer than precision - scale whole digits.
    bool fits(int precision, int scale) const;

    // The same value with the given number of decimals; empty when that needs more than 38 digits.
    std::optional<Decimal> rescaled(int scale, Rounding rounding = Rounding::HalfAwayFromZero) const;
    // The whole part; empty outside the range of a 64-bit integer.
    std::optional<qint64> toInteger(Rounding rounding) const;
    double toReal() const;
    // Written with exactly scale() decimals: "-12.50", "0.000", "7".
    std::string text() const;

    Decimal negated() const;
    friend std::strong_ordering operator<=>(const Decimal& a, const Decimal& b);
    friend bool operator==(const Decimal& a, const Decimal& b) { return (a <=> b) == 0; }

private:
    friend class DecimalMath;
    Decimal(__int128 units, int scale) : units_(units), scale_(scale) {}

    __int128 units_ = 0;
    int scale_ = 0;
};

// Exact arithmetic, the result brought to the given scale; empty when it needs more than 38 digits.
// The divisor of divide and remainder must not be zero.
std::optional<Decimal> add(const Decimal& a, const Decimal& b, int scale);
std::optional<Decimal> subtract(const Decimal& a, const Decimal& b, int scale);
std::optional<Decimal> multiply(const Decimal& a, const Decimal& b, int scale);
std::optional<Decimal> divide(const Decimal& a, const Decimal& b, int scale, Rounding rounding);
// What is left of a after taking whole multiples of b; it has the sign of a.
std::optional<Decimal> remainder(const Decimal& a, const Decimal& b, int scale);

} // namespace quiral::db
