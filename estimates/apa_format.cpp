#include "apa_format.h"

#include <charconv>
#include <cmath>

namespace cc::est {
namespace {

constexpr const char* kMinusSign = "\u2212";

// std::to_chars rounds correctly and ignores the C locale, so a program
// that has set LC_NUMERIC still gets '.' here, replaced below as asked.
std::string fixedDigits(double magnitude, int decimals) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

bool allZeroDigits(const std::string& digits) { return digits.find_first_of("123456789") == std::string::npos; }

std::string formatted(double value, int decimals, char decimalSeparator, bool dropLeadingZero) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "\u221e" : std::string(kMinusSign) + "\u221e";
    std::string digits = fixedDigits(std::fabs(value), decimals);
    const bool negative = value < 0 && !allZeroDigits(digits);
    if (dropLeadingZero && digits.starts_with("0.")) digits.erase(0, 1);
    if (const auto point = digits.find('.'); point != std::string::npos) digits[point] = decimalSeparator;
    return negative ? kMinusSign + digits : digits;
}

}  // namespace

std::string apaFixed(double value, int decimals, char decimalSeparator) {
    return formatted(value, decimals, decimalSeparator, false);
}

std::string apaBounded(double value, int decimals, char decimalSeparator) {
    return formatted(value, decimals, decimalSeparator, true);
}

std::string apaP(double p, char decimalSeparator) {
    constexpr double kSmallest = 0.001;
    constexpr double kLargest = 0.999;
    if (p < kSmallest) return "p < " + apaBounded(kSmallest, 3, decimalSeparator);
    if (p > kLargest && std::round(p * 1000) > 999) return "p > " + apaBounded(kLargest, 3, decimalSeparator);
    return "p = " + apaBounded(p, 3, decimalSeparator);
}

std::string shortestText(double value, char decimalSeparator) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    if (const auto point = text.find('.'); point != std::string::npos) text[point] = decimalSeparator;
    return text;
}

std::string apaPercent(double fraction) { return fixedDigits(fraction * 100, 0) + "%"; }

}  // namespace cc::est
