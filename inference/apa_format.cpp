#include "apa_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <stdexcept>
#include <system_error>

namespace cc::inf {
namespace {

constexpr const char* kMinusSign = "\u2212";

// From this size on a fixed text would run to digits a double does not
// hold (it keeps 17 significant ones), so it turns scientific.
constexpr double kSmallestScientific = 1e21;

// The room a text needs beside its decimals: a sign, 21 integer digits (or
// one digit and "e+308"), the point; the buffer holds the most decimals.
constexpr std::size_t kRoomBesideDecimals = 32;
constexpr std::size_t kBufferSize = kRoomBesideDecimals + kMostDecimals;

// Enough decimals to tell the largest double below 1 (1 - 2^-53) from 1.
constexpr int kMostApartDecimals = 17;

// std::to_chars rounds correctly and ignores the C locale, so a program
// that has set LC_NUMERIC still gets '.' here, replaced below as asked.
// Its result is checked: a text that did not fit is a fault in the room
// reckoned above, raised as one, and never the buffer's stale bytes.
template <class... Format>
std::string checkedChars(double value, Format... format) {
    std::array<char, kBufferSize> buffer;
    const auto [end, error] = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, format...);
    if (error != std::errc()) throw std::logic_error("a number's text does not fit the room reckoned for it");
    return std::string(buffer.data(), end);
}

int takenDecimals(int decimals) { return std::clamp(decimals, 0, kMostDecimals); }

// `decimals` decimals, fixed below 10^21 and scientific from there; "nan"
// and "inf" as C writes them.
std::string fixedDigits(double value, int decimals) {
    const auto format = std::fabs(value) >= kSmallestScientific ? std::chars_format::scientific : std::chars_format::fixed;
    return checkedChars(value, format, takenDecimals(decimals));
}

bool allZeroDigits(const std::string& digits) { return digits.find_first_of("123456789") == std::string::npos; }

void useSeparator(std::string& text, char decimalSeparator) {
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
}

std::string formatted(double value, int decimals, char decimalSeparator, bool dropLeadingZero) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\u221e" : std::string(kMinusSign) + "\u221e";
    std::string digits = fixedDigits(std::fabs(value), decimals);
    const bool negative = value < 0 && !allZeroDigits(digits);
    if (dropLeadingZero && digits.starts_with("0.")) digits.erase(0, 1);
    useSeparator(digits, decimalSeparator);
    return negative ? kMinusSign + digits : digits;
}

}  // namespace

std::string apaFixed(double value, int decimals, char decimalSeparator) {
    return formatted(value, decimals, decimalSeparator, false);
}

std::string apaBounded(double value, int decimals, char decimalSeparator) {
    return formatted(value, decimals, decimalSeparator, true);
}

std::string apaBoundedApart(double value, int decimals, char decimalSeparator) {
    const double magnitude = std::fabs(value);
    if (!(magnitude > 0 && magnitude < 1)) return apaBounded(value, decimals, decimalSeparator);
    // Rounded, a magnitude below 1 reads "0.000…" or "1.000…" when it reads as a bound.
    const int fewest = takenDecimals(decimals);
    for (int shown = fewest; shown <= std::max(fewest, kMostApartDecimals); ++shown) {
        const std::string digits = fixedDigits(magnitude, shown);
        if (!allZeroDigits(digits) && !digits.starts_with('1')) return formatted(value, shown, decimalSeparator, true);
    }
    // Smaller still: scientific, with as many significant digits as the
    // decimals asked for and no trailing zeros ("1e-320", "4.24e-301").
    std::string text = checkedChars(magnitude, std::chars_format::scientific, std::max(fewest - 1, 0));
    const std::size_t exponent = text.find('e');
    std::size_t mantissaEnd = text.find_last_not_of('0', exponent - 1) + 1;
    if (text[mantissaEnd - 1] == '.') --mantissaEnd;
    text.erase(mantissaEnd, exponent - mantissaEnd);
    useSeparator(text, decimalSeparator);
    return value < 0 ? kMinusSign + text : text;
}

std::string apaP(double p, char decimalSeparator) {
    constexpr double kSmallest = 0.001;
    constexpr double kLargest = 0.999;
    if (p < kSmallest) return "p < " + apaBounded(kSmallest, 3, decimalSeparator);
    if (p > kLargest && std::round(p * 1000) > 999) return "p > " + apaBounded(kLargest, 3, decimalSeparator);
    return "p = " + apaBounded(p, 3, decimalSeparator);
}

std::string shortestText(double value, char decimalSeparator) {
    // The longest shortest text is 24 characters: "-2.2250738585072014e-308".
    std::string text = checkedChars(value);
    useSeparator(text, decimalSeparator);
    return text;
}

std::string plainFixed(double value, int decimals, char decimalSeparator) {
    std::string text = fixedDigits(value, decimals);
    useSeparator(text, decimalSeparator);
    return text;
}

std::string apaPercent(double fraction) { return fixedDigits(fraction * 100, 0) + "%"; }

}  // namespace cc::inf
