/*
 * Reads and writes numbers as T-SQL's text conversions do. parseNumber trims blanks and uses
 * numberExtent to find where a leading number ends and whether it has no point or exponent. It
 * accepts only text that is wholly that number. Whole numbers that fit in qint64 come back as
 * integers and the rest as doubles. fixedText writes a double at a fixed scale by rounding its
 * shortest decimal form digit by digit, and roundedReal reads that text back.
 */
#include "TsqlNumbers.h"

#include <charconv>
#include <cmath>

namespace quiral::db {

// Empty or all-blank text gives an empty view.
std::string_view trimmed(std::string_view text) {
    const size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

namespace {

size_t digitsFrom(std::string_view text, size_t at) {
    while (at < text.size() && text[at] >= '0' && text[at] <= '9')
        ++at;
    return at;
}

// Where the number that starts the text ends (0 when there is none), and whether it is whole.
std::pair<size_t, bool> numberExtent(std::string_view text) {
    const size_t start = text.starts_with('-') || text.starts_with('+') ? 1 : 0;
    size_t end = digitsFrom(text, start);
    const bool point = end < text.size() && text[end] == '.';
    if (point)
        end = digitsFrom(text, end + 1);
    // At least one digit must appear on either side of the point: "5." and ".5" are numbers, while
    // "." and a lone "-" give 0.
    if (end - start - (point ? 1 : 0) == 0)
        return {0, false};
    // An exponent marker with no digits after it, as in "1e" or "1e+", makes the whole text not a
    // number.
    if (end == text.size() || (text[end] != 'e' && text[end] != 'E'))
        return {end, !point};
    const size_t sign = end + 1 < text.size() && (text[end + 1] == '-' || text[end + 1] == '+') ? 1 : 0;
    const size_t exponentEnd = digitsFrom(text, end + 1 + sign);
    return {exponentEnd == end + 1 + sign ? 0 : exponentEnd, false};
}

// Adds one to a run of decimal digits, carrying through nines: "199" becomes "200" and "99"
// becomes "100".
void incrementDigits(std::string& digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return;
        }
        digits[i] = '0';
    }
    digits.insert(digits.begin(), '1');
}

} // namespace

std::optional<Number> parseNumber(std::string_view text) {
    text = trimmed(text);
    const auto [end, whole] = numberExtent(text);
    // Trailing text after the number, as in "12abc", rejects the whole text.
    if (end == 0 || end != text.size())
        return std::nullopt;
    // std::from_chars does not accept a leading '+', so it is dropped.
    if (text.starts_with('+'))
        text.remove_prefix(1);
    // A whole number too large for qint64 fails here and is read again as a double below.
    if (whole) {
        qint64 integer = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), integer).ec == std::errc())
            return integer;
    }
    double real = 0;
    if (std::from_chars(text.data(), text.data() + text.size(), real).ec != std::errc())
        return std::nullopt;
    return real;
}

double asReal(const Number& number) {
    return std::holds_alternative<qint64>(number) ? double(std::get<qint64>(number)) : std::get<double>(number);
}

std::string realText(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

std::string fixedText(double value, int scale) {
    // Fixed notation of the largest doubles needs more than 300 digits, hence the large buffer.
    char buffer[400];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, std::abs(value), std::chars_format::fixed).ptr;
    const std::string_view shortest(buffer, size_t(end - buffer));
    const size_t point = std::min(shortest.find('.'), shortest.size());
    const std::string_view fraction = shortest.substr(std::min(point + 1, shortest.size()));
    std::string digits(shortest.substr(0, point));
    digits += fraction.substr(0, scale);
    digits.append(scale - std::min(fraction.size(), size_t(scale)), '0');
    // Only the first dropped digit decides: with 2.675 at scale 2 the digits are "267" and the
    // next digit '5' makes them "268", giving "2.68".
    if (fraction.size() > size_t(scale) && fraction[scale] >= '5')
        incrementDigits(digits);
    const size_t integerDigits = digits.size() - scale;
    // The minus sign appears only when a non-zero digit is left, so -0.001 at scale 2 gives
    // "0.00".
    std::string text = value < 0 && digits.find_first_not_of('0') != std::string::npos ? "-" : "";
    text.append(digits, 0, integerDigits);
    if (scale > 0)
        text.append(".").append(digits, integerDigits, scale);
    return text;
}

double roundedReal(double value, int scale) {
    const std::string text = fixedText(value, scale);
    double rounded = 0;
    std::from_chars(text.data(), text.data() + text.size(), rounded);
    return rounded;
}

} // namespace quiral::db
