// FormatByMask: digit masks as the log and the output fields use them.
#include "compare/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string>

namespace cc {
namespace {

// Values print through their nearest decimal of this many significant digits.
constexpr int kSignificantDigits = 18;
// From this magnitude on the mask is ignored and the value prints in
// scientific form with at most this many significant digits.
constexpr double kScientificThreshold = 1e18;
constexpr int kScientificDigits = 15;

// A non-negative decimal number: its significant digits, with the point after
// `pointPosition` of them.  pointPosition may be negative (zeros between the
// point and the digits) or beyond the digits (zeros before the point).
struct Decimal {
    std::string digits;
    int pointPosition = 0;
};

// The nearest decimal of kSignificantDigits significant digits to |value|,
// which must be finite.  std::to_chars with a precision is correctly rounded.
Decimal toDecimal(double value) {
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), std::fabs(value),
                                      std::chars_format::scientific, kSignificantDigits - 1);
    const std::string_view text(buffer.data(), static_cast<std::size_t>(result.ptr - buffer.data()));
    // "d.ddddde+XX"
    const std::size_t ePos = text.find('e');
    Decimal decimal;
    decimal.digits.reserve(kSignificantDigits);
    for (const char c : text.substr(0, ePos))
        if (c != '.') decimal.digits.push_back(c);
    int exponent = 0;
    std::from_chars(text.data() + ePos + (text[ePos + 1] == '+' ? 2 : 1), text.data() + text.size(), exponent);
    decimal.pointPosition = exponent + 1;
    return decimal;
}

// Cuts the digits to `keep` of them, rounding half away from zero on the
// digit that follows.  A carry out of the first digit adds a digit in front.
void roundToDigits(Decimal& decimal, int keep) {
    if (keep < 0) {
        decimal.digits.clear();
        return;
    }
    const auto kept = static_cast<std::size_t>(keep);
    if (kept >= decimal.digits.size()) return;
    const bool roundUp = decimal.digits[kept] >= '5';
    decimal.digits.resize(kept);
    if (!roundUp) return;
    std::size_t i = kept;
    while (i > 0 && decimal.digits[i - 1] == '9') decimal.digits[--i] = '0';
    if (i > 0) {
        ++decimal.digits[i - 1];
    } else {
        decimal.digits.insert(decimal.digits.begin(), '1');
        ++decimal.pointPosition;
    }
}

bool isZero(const Decimal& decimal) { return decimal.digits.find_first_not_of('0') == std::string::npos; }

// 1E20, 1.5E19: at most kScientificDigits significant digits, no plus sign.
std::string formatScientific(double value, char decimalSeparator) {
    Decimal decimal = toDecimal(value);
    roundToDigits(decimal, kScientificDigits);
    const std::size_t last = decimal.digits.find_last_not_of('0');
    decimal.digits.resize(last == std::string::npos ? 1 : last + 1);
    std::string text = value < 0 ? "-" : "";
    text += decimal.digits[0];
    if (decimal.digits.size() > 1) {
        text += decimalSeparator;
        text.append(decimal.digits, 1);
    }
    text += 'E';
    text += std::to_string(decimal.pointPosition - 1);
    return text;
}

// The placeholders of a mask: how many stand before the decimal point, and
// from where on digits are printed even when the number has none there.
struct MaskShape {
    int integerPlaceholders = 0;
    int decimalPlaceholders = 0;
    int firstForcedInteger = -1;   // index among the integer placeholders of the first "0"
    int lastForcedDecimal = 0;     // number of decimals up to and including the last "0"
    std::size_t pointIndex = std::string_view::npos;
};

bool isPlaceholder(char c) { return c == '0' || c == '#'; }

MaskShape shapeOf(std::string_view mask) {
    MaskShape shape;
    shape.pointIndex = mask.find('.');
    for (std::size_t i = 0; i < mask.size(); ++i) {
        if (!isPlaceholder(mask[i])) continue;
        if (i < shape.pointIndex) {
            if (mask[i] == '0' && shape.firstForcedInteger < 0) shape.firstForcedInteger = shape.integerPlaceholders;
            ++shape.integerPlaceholders;
        } else {
            ++shape.decimalPlaceholders;
            if (mask[i] == '0') shape.lastForcedDecimal = shape.decimalPlaceholders;
        }
    }
    return shape;
}

}  // namespace

std::string FormatByMask(std::string_view mask, double value, char decimalSeparator) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (std::fabs(value) >= kScientificThreshold) return formatScientific(value, decimalSeparator);

    const MaskShape shape = shapeOf(mask);
    Decimal decimal = toDecimal(value);
    roundToDigits(decimal, decimal.pointPosition + shape.decimalPlaceholders);
    const bool negative = std::signbit(value) && !isZero(decimal);

    // Spread the rounded digits over an integer part (without leading zeros)
    // and exactly decimalPlaceholders decimals.
    std::string integerDigits;
    std::string decimalDigits;
    const int point = decimal.pointPosition;
    for (int i = std::min(point, 0); i < point + shape.decimalPlaceholders; ++i) {
        const char digit = (i >= 0 && i < static_cast<int>(decimal.digits.size()))
                               ? decimal.digits[static_cast<std::size_t>(i)] : '0';
        if (i < point) {
            if (!integerDigits.empty() || digit != '0') integerDigits += digit;
        } else {
            decimalDigits += digit;
        }
    }
    // "#" decimals past the last "0" print only where they are not trailing zeros.
    std::size_t shownDecimals = decimalDigits.find_last_not_of('0') + 1;  // npos + 1 == 0
    shownDecimals = std::max(shownDecimals, static_cast<std::size_t>(shape.lastForcedDecimal));

    const int integerCount = static_cast<int>(integerDigits.size());
    std::string text = negative ? "-" : "";
    int integerPlaceholder = 0;
    std::size_t decimalPlaceholder = 0;
    for (std::size_t i = 0; i < mask.size(); ++i) {
        const char c = mask[i];
        if (i == shape.pointIndex) {
            if (shape.integerPlaceholders == 0) text += integerDigits;
            if (shownDecimals > 0) text += decimalSeparator;
        } else if (isPlaceholder(c) && i < shape.pointIndex) {
            // Placeholder k (from the left) stands for the digit of weight
            // 10^(integerPlaceholders-1-k); the first one also takes every
            // digit the mask has no room for.
            const int weight = shape.integerPlaceholders - 1 - integerPlaceholder;
            if (integerPlaceholder == 0 && integerCount > shape.integerPlaceholders)
                text.append(integerDigits, 0, static_cast<std::size_t>(integerCount - shape.integerPlaceholders));
            if (weight < integerCount)
                text += integerDigits[static_cast<std::size_t>(integerCount - 1 - weight)];
            else if (shape.firstForcedInteger >= 0 && integerPlaceholder >= shape.firstForcedInteger)
                text += '0';
            ++integerPlaceholder;
        } else if (isPlaceholder(c)) {
            if (decimalPlaceholder < shownDecimals) text += decimalDigits[decimalPlaceholder];
            ++decimalPlaceholder;
        } else {
            text += c;
        }
    }
    if (shape.integerPlaceholders == 0 && shape.pointIndex == std::string_view::npos) text += integerDigits;
    return text;
}

}  // namespace cc
