/*
 * Fixed-point decimal arithmetic. A Decimal holds signed integer units and a scale, its value
 * being units / 10^scale, with magnitudes below 10^38. Text becomes a DecimalDigits (sign, digits
 * without leading zeros, power-of-ten exponent), which of() rounds into units at a given or chosen
 * scale. Each operation widens the operands into 256-bit Wide values, works exactly, then narrowed
 * rounds to the wanted scale and gives nullopt when the result reaches 10^38.
 */
#include "Decimal.h"

#include "sqlite/TsqlNumbers.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

namespace quiral::db {

namespace {

using u128 = unsigned __int128;

// Exponents beyond this give zero or an overflow at any scale; the clamp keeps the sums in an int.
constexpr int kExponentLimit = 1000;
constexpr int kChunkDigits = 19; // the largest power of ten in 64 bits

// 10^38 is the largest power of ten below 2^128.
constexpr std::array<u128, 39> kPowers = [] {
    std::array<u128, 39> powers{};
    powers[0] = 1;
    for (size_t i = 1; i < powers.size(); ++i)
        powers[i] = powers[i - 1] * 10;
    return powers;
}();

constexpr u128 kLimit = kPowers[Decimal::kMaxDigits]; // magnitudes stay below 10^38

// An unsigned 256-bit number: room for the product of two 38-digit numbers, or for a dividend
// scaled up before it is divided.
class Wide {
public:
    Wide() = default;
    explicit Wide(u128 value) : limbs_{quint64(value), quint64(value >> 64), 0, 0} {}

    // Schoolbook multiplication on 64-bit limbs. Each step fits in 128 bits, since (2^64 - 1)^2 +
    // 2(2^64 - 1) = 2^128 - 1.
    static Wide product(u128 a, u128 b) {
        const std::array<quint64, 2> x = {quint64(a), quint64(a >> 64)};
        const std::array<quint64, 2> y = {quint64(b), quint64(b >> 64)};
        Wide result;
        for (size_t i = 0; i < 2; ++i) {
            u128 carry = 0;
            for (size_t j = 0; j < 2; ++j) {
                const u128 sum = u128(x[i]) * y[j] + result.limbs_[i + j] + carry;
                result.limbs_[i + j] = quint64(sum);
                carry = sum >> 64;
            }
            result.limbs_[i + 2] = quint64(carry);
        }
        return result;
    }

    bool isZero() const { return limbs_ == std::array<quint64, 4>{}; }
    // The value comes back only when it fits in 128 bits and is below limit.
    std::optional<u128> below(u128 limit) const {
        if (limbs_[2] != 0 || limbs_[3] != 0)
            return std::nullopt;
        const u128 value = (u128(limbs_[1]) << 64) | limbs_[0];
        return value < limit ? std::optional(value) : std::nullopt;
    }

    // False when the result needs more than 256 bits.
    bool multiplyBy(quint64 factor) {
        u128 carry = 0;
        for (quint64& limb : limbs_) {
            const u128 product = u128(limb) * factor + carry;
            limb = quint64(product);
            carry = product >> 64;
        }
        return carry == 0;
    }
    // multiplyBy takes a 64-bit factor, so the power is applied in chunks. For 25 digits this is
    // 10^19, then 10^6.
    bool scaleUp(int digits) {
        for (; digits > 0; digits -= kChunkDigits)
            if (!multiplyBy(quint64(kPowers[std::min(digits, kChunkDigits)])))
                return false;
        return true;
    }
    // Returns the remainder.
    quint64 divideBy(quint64 divisor) {
        // Works from the top limb down. rest stays below divisor, so (rest << 64) | limb fits in
        // 128 bits.
        u128 rest = 0;
        for (size_t i = limbs_.size(); i-- > 0;) {
            const u128 current = (rest << 64) | limbs_[i];
            limbs_[i] = quint64(current / divisor);
            rest = current % divisor;
        }
        return quint64(rest);
    }
    // Returns false when a carry leaves the top limb.
    bool add(const Wide& other) {
        u128 carry = 0;
        for (size_t i = 0; i < limbs_.size(); ++i) {
            const u128 sum = u128(limbs_[i]) + other.limbs_[i] + carry;
            limbs_[i] = quint64(sum);
            carry = sum >> 64;
        }
        return carry == 0;
    }
    // Modulo 2^256, so a value that overflowed by one bit still comes out right.
    void subtract(const Wide& other) {
        quint64 borrow = 0;
        for (size_t i = 0; i < limbs_.size(); ++i) {
            const u128 taken = u128(other.limbs_[i]) + borrow;
            // A borrow is taken when the limb is smaller than the subtrahend's limb plus the
            // earlier borrow.
            borrow = u128(limbs_[i]) < taken ? 1 : 0;
            limbs_[i] = quint64(limbs_[i] - quint64(taken));
        }
    }

    // Binary long division; the quotient replaces this number.
    Wide divide(const Wide& divisor) {
        Wide quotient;
        Wide rest;
        for (int bit = 255; bit >= 0; --bit) {
            // A bit shifted out of the top means rest reached 2^256, which exceeds any divisor, so
            // the subtraction happens regardless of the comparison.
            const bool carried = rest.limbs_[3] >> 63;
            rest.shiftLeftOne();
            rest.limbs_[0] |= (limbs_[bit / 64] >> (bit % 64)) & 1;
            if (carried || rest >= divisor) {
                rest.subtract(divisor);
                quotient.limbs_[bit / 64] |= quint64(1) << (bit % 64);
            }
        }
        *this = quotient;
        // The remainder is returned.
        return rest;
    }

    // Compares from the most significant limb down.
    friend std::strong_ordering operator<=>(const Wide& a, const Wide& b) {
        for (size_t i = a.limbs_.size(); i-- > 0;)
            if (a.limbs_[i] != b.limbs_[i])
                return a.limbs_[i] <=> b.limbs_[i];
        return std::strong_ordering::equal;
    }
    friend bool operator==(const Wide& a, const Wide& b) = default;

private:
    void shiftLeftOne() {
        for (size_t i = limbs_.size(); i-- > 1;)
            limbs_[i] = (limbs_[i] << 1) | (limbs_[i - 1] >> 63);
        limbs_[0] <<= 1;
    }

    std::array<quint64, 4> limbs_{};
};

// Keeps sign and magnitude apart so Wide stays unsigned.
struct Signed {
    bool negative = false;
    Wide magnitude;
};

// Divides by 10^digits; half away from zero looks at the first digit dropped.
void scaleDown(Wide& value, int digits, Rounding rounding) {
    // All dropped digits but the last are divided off in chunks, and the last by 10, so its
    // remainder is the first dropped digit. 12355 dropping two digits gives 1235, then 123 with
    // remainder 5, rounded to 124. With any other rounding, the dropped digits are discarded.
    for (; digits > 1; digits -= std::min(digits - 1, kChunkDigits))
        value.divideBy(quint64(kPowers[std::min(digits - 1, kChunkDigits)]));
    if (digits == 1 && value.divideBy(10) >= 5 && rounding == Rounding::HalfAwayFromZero)
        value.add(Wide(1));
}

// With equal signs the magnitudes add. Otherwise the smaller is taken from the larger, whose sign
// is kept. Equal magnitudes give zero with a's sign.
Signed sum(const Signed& a, const Signed& b) {
    if (a.negative == b.negative) {
        Signed result = a;
        result.magnitude.add(b.magnitude);
        return result;
    }
    const bool aLarger = a.magnitude >= b.magnitude;
    Signed result = aLarger ? a : b;
    result.magnitude.subtract(aLarger ? b.magnitude : a.magnitude);
    return result;
}

// Zero gives an empty string, which text() pads and significantDigits counts as 0.
std::string digitsOf(u128 magnitude) {
    std::string digits;
    for (; magnitude != 0; magnitude /= 10)
        digits.insert(digits.begin(), char('0' + int(magnitude % 10)));
    return digits;
}

// Accepts an optional sign and digits only. The value is clamped at kExponentLimit, so "99999"
// gives 1000 and the int never overflows.
std::optional<int> exponentOf(std::string_view text) {
    const bool negative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    if (text.empty() || text.find_first_not_of("0123456789") != std::string_view::npos)
        return std::nullopt;
    int value = 0;
    for (const char c : text)
        value = std::min(kExponentLimit, value * 10 + (c - '0'));
    return negative ? -value : value;
}

} // namespace

// "-12.50e3" gives negative, digits "1250" and exponent 3 - 2 = 1, so -1250 × 10^1 = -12500. "5."
// and ".5" are read; "." alone is refused.
std::optional<DecimalDigits> DecimalDigits::read(std::string_view text, bool exponentAllowed) {
    text = trimmed(text);
    DecimalDigits number;
    number.negative = text.starts_with('-');
    if (text.starts_with('-') || text.starts_with('+'))
        text.remove_prefix(1);
    const size_t mark = text.find_first_of("eE");
    if (mark != std::string_view::npos) {
        const std::optional<int> exponent = exponentOf(text.substr(mark + 1));
        if (!exponentAllowed || !exponent)
            return std::nullopt;
        number.exponent = *exponent;
        text = text.substr(0, mark);
    }
    const size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
    const auto isDigits = [](std::string_view part) {
        return part.find_first_not_of("0123456789") == part.npos;
    };
    if (whole.size() + fraction.size() == 0 || !isDigits(whole) || !isDigits(fraction))
        return std::nullopt;
    number.digits = std::string(whole) + std::string(fraction);
    // Leading zeros go; a zero of any form leaves empty digits.
    number.digits.erase(0, std::min(number.digits.find_first_not_of('0'), number.digits.size()));
    // The fraction's length is clamped, so the exponent stays within an int.
    number.exponent -= int(std::min<size_t>(fraction.size(), kExponentLimit));
    return number;
}

// The arithmetic on the units of Decimal, through 256-bit intermediates.
class DecimalMath {
public:
    static u128 magnitude(const Decimal& d) { return d.units_ < 0 ? u128(-d.units_) : u128(d.units_); }

    // scale is never below d's own scale at the calls here, so only scaling up occurs.
    static Signed widened(const Decimal& d, int scale) {
        Signed value{d.units_ < 0, Wide(magnitude(d))};
        value.magnitude.scaleUp(scale - d.scale_);
        return value;
    }

    // 1.235 (units 1235, scale 3) narrowed to scale 2 drops the digit 5, giving 124, which is
    // 1.24.
    static std::optional<Decimal> narrowed(Signed value, int from, int to, Rounding rounding) {
        if (to >= from && !value.magnitude.scaleUp(to - from))
            return std::nullopt;
        if (to < from)
            scaleDown(value.magnitude, from - to, rounding);
        const std::optional<u128> units = value.magnitude.below(kLimit);
        if (!units)
            return std::nullopt;
        return Decimal(value.negative ? -__int128(*units) : __int128(*units), to);
    }

    static std::optional<Decimal> add(const Decimal& a, const Decimal& b, int scale) {
        // Both operands are brought exactly to the larger scale, then the sum is rounded to the
        // wanted one.
        const int common = std::max(a.scale_, b.scale_);
        return narrowed(sum(widened(a, common), widened(b, common)), common, scale,
                        Rounding::HalfAwayFromZero);
    }

    static std::optional<Decimal> multiply(const Decimal& a, const Decimal& b, int scale) {
        // Units multiply to a scale of a's plus b's. 1.5 × 2.25 gives 15 × 225 = 3375 at scale 3;
        // narrowed to scale 2 this is 3.38.
        const Signed product{(a.units_ < 0) != (b.units_ < 0), Wide::product(magnitude(a), magnitude(b))};
        return narrowed(product, a.scale_ + b.scale_, scale, Rounding::HalfAwayFromZero);
    }

    // a × 10^(scale + b's scale - a's scale) / b, at the scale.
    static std::optional<Decimal> divide(const Decimal& a, const Decimal& b, int scale, Rounding rounding) {
        // 1 / 8 at scale 2 has shift 2, so 100 / 8 = 12 with remainder 4.
        const int shift = scale + b.scale_ - a.scale_;
        Wide dividend(magnitude(a));
        Wide divisor(magnitude(b));
        if (!dividend.scaleUp(std::max(shift, 0)))
            return std::nullopt; // over 10^77 divided by less than 10^38
        // When shift is negative, the divisor is scaled instead of the dividend.
        if (!divisor.scaleUp(std::max(-shift, 0)))
            return Decimal(0, scale); // a divisor beyond 256 bits exceeds any dividend
        Wide rest = dividend.divide(divisor);
        Wide other = divisor;
        // rest ≥ divisor - rest means twice the remainder is at least the divisor, so at least one
        // half was dropped. For 1 / 8, 4 ≥ 4 rounds 12 up to 13, giving 0.13.
        other.subtract(rest);
        if (rounding == Rounding::HalfAwayFromZero && rest >= other)
            dividend.add(Wide(1));
        // The scale is already final, so narrowed only checks the 10^38 limit.
        return narrowed({(a.units_ < 0) != (b.units_ < 0), dividend}, scale, scale, rounding);
    }

    // The remainder keeps a's sign. -7.5 rem 2 at common scale 1 divides 75 by 20, leaving 15,
    // which is -1.5.
    static std::optional<Decimal> remainder(const Decimal& a, const Decimal& b, int scale) {
        const int common = std::max(a.scale_, b.scale_);
        Signed rest = widened(a, common);
        rest.magnitude = rest.magnitude.divide(widened(b, common).magnitude);
        return narrowed(rest, common, scale, Rounding::HalfAwayFromZero);
    }

    static std::strong_ordering compare(const Decimal& a, const Decimal& b) {
        // Equal scales compare units directly; differing signs decide by sign alone.
        if (a.scale_ == b.scale_ || a.sign() != b.sign())
            return a.scale_ == b.scale_ ? a.units_ <=> b.units_ : a.sign() <=> b.sign();
        const int common = std::max(a.scale_, b.scale_);
        const std::strong_ordering magnitudes = widened(a, common).magnitude <=> widened(b, common).magnitude;
        // Among negatives the larger magnitude is the smaller value, so the order is reversed.
        return a.sign() < 0 ? 0 <=> magnitudes : magnitudes;
    }
};

Decimal Decimal::of(qint64 value) {
    return Decimal(value, 0);
}

std::optional<Decimal> Decimal::of(const DecimalDigits& number, int scale) {
    // kept is how many leading digits become units. Digits "12345" with exponent -4 (1.2345) at
    // scale 2 keep 3 digits, giving 123. The next digit is 4, so the result is 1.23.
    const int shift = number.exponent + scale;
    const int kept = int(number.digits.size()) + shift;
    // With kept 0, the first digit alone decides: 0.006 at scale 2 becomes 0.01. With kept below
    // 0, the value is too small for a unit and gives 0.
    if (number.digits.empty() || kept < 0)
        return Decimal(0, scale);
    if (kept > kMaxDigits)
        return std::nullopt;
    u128 units = 0;
    for (int i = 0; i < kept; ++i)
        units = units * 10 + (i < int(number.digits.size()) ? number.digits[i] - '0' : 0);
    // Rounds half away from zero on the first dropped digit; the sign is applied after.
    if (kept < int(number.digits.size()) && number.digits[kept] >= '5')
        ++units;
    // Rounding up can reach the limit, as 38 nines followed by a 5 do.
    if (units >= kLimit)
        return std::nullopt;
    return Decimal(number.negative ? -__int128(units) : __int128(units), scale);
}

std::optional<Decimal> Decimal::of(const DecimalDigits& number) {
    // The scale keeps every fraction digit, limited so the whole digits and the scale total at
    // most 38. 1.2345 gets scale 4, and 12500 gets scale 0.
    const int wholeDigits = std::max(0, int(number.digits.size()) + number.exponent);
    if (wholeDigits > kMaxDigits)
        return std::nullopt;
    return of(number, std::min(std::max(0, -number.exponent), kMaxDigits - wholeDigits));
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    // Plain text takes no exponent.
    const std::optional<DecimalDigits> number = DecimalDigits::read(text, false);
    return number ? of(*number) : std::nullopt;
}

std::optional<Decimal> Decimal::fromReal(double value) {
    if (!std::isfinite(value))
        return std::nullopt;
    char buffer[32];
    // Without a precision, to_chars writes the shortest form that reads back to the same double.
    // 0.1 gives "1e-01" and so becomes exactly 0.1, not the binary value's longer expansion.
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific).ptr;
    return of(*DecimalDigits::read(std::string_view(buffer, size_t(end - buffer)), true));
}

bool Decimal::isWhole() const {
    // Whole when the units are a multiple of 10^scale.
    return units_ % __int128(kPowers[scale_]) == 0;
}

int Decimal::significantDigits() const {
    // Trailing zeros of the units do not count: 1.200 (units 1200) has 2, and 0.012 has 2.
    u128 magnitude = DecimalMath::magnitude(*this);
    while (magnitude != 0 && magnitude % 10 == 0)
        magnitude /= 10;
    return int(digitsOf(magnitude).size());
}

bool Decimal::fits(int precision, int scale) const {
    // Rounds to the scale first, then needs fewer than precision digits in the units. 123.456
    // rounds to 12346 at scale 2, which fits (5, 2).
    const std::optional<Decimal> rounded = rescaled(scale);
    return rounded && DecimalMath::magnitude(*rounded) < kPowers[precision];
}

std::optional<Decimal> Decimal::rescaled(int scale, Rounding rounding) const {
    // Widened at its own scale, so narrowed does all the rescaling and rounding.
    return DecimalMath::narrowed(DecimalMath::widened(*this, scale_), scale_, scale, rounding);
}

std::optional<qint64> Decimal::toInteger(Rounding rounding) const {
    // Rounds to a whole number first, then needs the qint64 range.
    const std::optional<Decimal> whole = rescaled(0, rounding);
    constexpr __int128 kMin = std::numeric_limits<qint64>::min();
    constexpr __int128 kMax = std::numeric_limits<qint64>::max();
    if (!whole || whole->units_ < kMin || whole->units_ > kMax)
        return std::nullopt;
    return qint64(whole->units_);
}

double Decimal::toReal() const {
    // Goes through the decimal text, so from_chars picks the nearest double to the exact decimal
    // value.
    const std::string written = text();
    double value = 0;
    std::from_chars(written.data(), written.data() + written.size(), value);
    return value;
}

std::string Decimal::text() const {
    std::string digits = digitsOf(DecimalMath::magnitude(*this));
    // Pads so one digit stands before the point. Units 5 at scale 3 becomes "0005", then "0.005";
    // zero at scale 2 becomes "0.00".
    if (digits.size() <= size_t(scale_))
        digits.insert(0, scale_ + 1 - digits.size(), '0');
    if (scale_ > 0)
        digits.insert(digits.size() - scale_, ".");
    return units_ < 0 ? "-" + digits : digits;
}

Decimal Decimal::negated() const {
    return Decimal(-units_, scale_);
}

std::strong_ordering operator<=>(const Decimal& a, const Decimal& b) {
    return DecimalMath::compare(a, b);
}

std::optional<Decimal> add(const Decimal& a, const Decimal& b, int scale) {
    return DecimalMath::add(a, b, scale);
}

std::optional<Decimal> subtract(const Decimal& a, const Decimal& b, int scale) {
    // a - b is computed as a + (-b).
    return DecimalMath::add(a, b.negated(), scale);
}

std::optional<Decimal> multiply(const Decimal& a, const Decimal& b, int scale) {
    return DecimalMath::multiply(a, b, scale);
}

std::optional<Decimal> divide(const Decimal& a, const Decimal& b, int scale, Rounding rounding) {
    return DecimalMath::divide(a, b, scale, rounding);
}

std::optional<Decimal> remainder(const Decimal& a, const Decimal& b, int scale) {
    return DecimalMath::remainder(a, b, scale);
}

} // namespace quiral::db
