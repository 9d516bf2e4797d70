// FormatByMask: digit masks as the log and the output fields use them.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

#include "compare/number_text.h"

namespace cc {
namespace {

constexpr int kDigits = MaskedNumber::kSignificantDigits;
// From this magnitude on the mask is ignored and the value prints in
// scientific form with at most this many significant digits.
constexpr double kScientificThreshold = 1e18;
constexpr int kScientificDigits = 15;

// A non-negative decimal number: `length` significant digits, with the point
// after `point` of them.  point may be negative (zeros between the point and
// the digits) or beyond the digits (zeros before the point).  One place more
// than kDigits for a carry out of the first digit.
struct Decimal {
    std::array<char, kDigits + 1> digits{};
    int length = kDigits;
    int point = 0;

    // The digit at position i, counted from the first; zeros all around.
    char at(int i) const { return i >= 0 && i < length ? digits[static_cast<std::size_t>(i)] : '0'; }
    bool isZero() const {
        return std::all_of(digits.begin(), digits.begin() + length, [](char c) { return c == '0'; });
    }
};

// Cuts the digits to `keep` of them, rounding half away from zero on the
// digit that follows.  A carry out of the first digit adds a digit in front.
void roundToDigits(Decimal& decimal, int keep) {
    if (keep < 0) {
        decimal.length = 0;
        return;
    }
    if (keep >= decimal.length) return;
    const bool roundUp = decimal.digits[static_cast<std::size_t>(keep)] >= '5';
    decimal.length = keep;
    if (!roundUp) return;
    int i = keep;
    while (i > 0 && decimal.digits[static_cast<std::size_t>(i - 1)] == '9') decimal.digits[static_cast<std::size_t>(--i)] = '0';
    if (i > 0) {
        ++decimal.digits[static_cast<std::size_t>(i - 1)];
    } else {
        std::memmove(decimal.digits.data() + 1, decimal.digits.data(), static_cast<std::size_t>(keep));
        decimal.digits[0] = '1';
        ++decimal.length;
        ++decimal.point;
    }
}

// 1E20, 1.5E19: at most kScientificDigits significant digits, no plus sign.
void appendScientific(std::string& text, Decimal decimal, bool negative, char decimalSeparator) {
    roundToDigits(decimal, kScientificDigits);
    while (decimal.length > 1 && decimal.digits[static_cast<std::size_t>(decimal.length - 1)] == '0') --decimal.length;
    if (negative) text += '-';
    text += decimal.digits[0];
    if (decimal.length > 1) {
        text += decimalSeparator;
        text.append(decimal.digits.data() + 1, static_cast<std::size_t>(decimal.length - 1));
    }
    text += 'E';
    text += std::to_string(decimal.point - 1);
}

}  // namespace

// The nearest decimal of kDigits significant digits to |value|.  A whole
// number below 10^18 is its own such decimal, written out directly; any
// other value goes through std::to_chars with a precision, which is
// correctly rounded.
MaskedNumber::MaskedNumber(double value) : m_negative(std::signbit(value)) {
    if (std::isnan(value)) {
        m_kind = Kind::NotANumber;
        return;
    }
    if (std::isinf(value)) {
        m_kind = Kind::Infinite;
        return;
    }
    const double magnitude = std::fabs(value);
    if (magnitude >= kScientificThreshold) m_kind = Kind::Scientific;
    std::fill(std::begin(m_digits), std::end(m_digits), '0');

    if (magnitude < kScientificThreshold && magnitude == std::trunc(magnitude)) {
        auto whole = static_cast<std::uint64_t>(magnitude);
        char reversed[kDigits];
        int count = 0;
        do {
            reversed[count++] = static_cast<char>('0' + whole % 10);
            whole /= 10;
        } while (whole != 0);
        for (int i = 0; i < count; ++i) m_digits[i] = reversed[count - 1 - i];
        m_pointPosition = count;
        return;
    }

    // "d.ddddddddddddddddde-XX"
    std::array<char, 40> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, kDigits - 1).ptr;
    m_digits[0] = buffer[0];
    std::memcpy(m_digits + 1, buffer.data() + 2, kDigits - 1);
    const char* exponentText = buffer.data() + kDigits + 2;  // after "e"
    const bool exponentNegative = *exponentText == '-';
    int exponent = 0;
    std::from_chars(exponentText + 1, end, exponent);
    m_pointPosition = (exponentNegative ? -exponent : exponent) + 1;
}

void MaskedNumber::appendTo(std::string& text, const DigitMask& mask, char decimalSeparator) const {
    switch (m_kind) {
        case Kind::NotANumber: text += "NAN"; return;
        case Kind::Infinite: text += m_negative ? "-INF" : "INF"; return;
        case Kind::Scientific: break;
        case Kind::Masked: break;
    }
    Decimal decimal;
    std::memcpy(decimal.digits.data(), m_digits, kDigits);
    decimal.point = m_pointPosition;
    if (m_kind == Kind::Scientific) {
        appendScientific(text, decimal, m_negative, decimalSeparator);
        return;
    }

    const int decimals = mask.decimalPlaceholders();
    roundToDigits(decimal, decimal.point + decimals);
    const bool negative = m_negative && !decimal.isZero();

    // The integer part without leading zeros, and exactly `decimals` decimals.
    int firstInteger = 0;
    while (firstInteger < decimal.point && decimal.at(firstInteger) == '0') ++firstInteger;
    const int integerCount = std::max(decimal.point - firstInteger, 0);
    auto integerDigit = [&](int k) { return decimal.at(firstInteger + k); };  // k-th from the left
    auto decimalDigit = [&](int k) { return decimal.at(decimal.point + k); };
    // "#" decimals past the last "0" print only where they are not trailing zeros.
    int shownDecimals = decimals;
    while (shownDecimals > 0 && decimalDigit(shownDecimals - 1) == '0') --shownDecimals;
    shownDecimals = std::max(shownDecimals, mask.lastForcedDecimal());

    const std::string_view maskText = mask.text();
    const int integerPlaceholders = mask.integerPlaceholders();
    if (negative) text += '-';
    int integerPlaceholder = 0;
    int decimalPlaceholder = 0;
    for (std::size_t i = 0; i < maskText.size(); ++i) {
        const char c = maskText[i];
        const bool placeholder = c == '0' || c == '#';
        if (i == mask.pointIndex()) {
            if (integerPlaceholders == 0)
                for (int k = 0; k < integerCount; ++k) text += integerDigit(k);
            if (shownDecimals > 0) text += decimalSeparator;
        } else if (placeholder && i < mask.pointIndex()) {
            // Placeholder k (from the left) stands for the digit of weight
            // 10^(integerPlaceholders-1-k); the first one also takes every
            // digit the mask has no room for.
            const int weight = integerPlaceholders - 1 - integerPlaceholder;
            if (integerPlaceholder == 0)
                for (int k = 0; k < integerCount - integerPlaceholders; ++k) text += integerDigit(k);
            if (weight < integerCount)
                text += integerDigit(integerCount - 1 - weight);
            else if (mask.firstForcedInteger() >= 0 && integerPlaceholder >= mask.firstForcedInteger())
                text += '0';
            ++integerPlaceholder;
        } else if (placeholder) {
            if (decimalPlaceholder < shownDecimals) text += decimalDigit(decimalPlaceholder);
            ++decimalPlaceholder;
        } else {
            text += c;
        }
    }
    if (integerPlaceholders == 0 && mask.pointIndex() == std::string_view::npos)
        for (int k = 0; k < integerCount; ++k) text += integerDigit(k);
}

std::string FormatByMask(std::string_view mask, double value, char decimalSeparator) {
    return MaskedNumber(value).format(DigitMask(mask), decimalSeparator);
}

}  // namespace cc
