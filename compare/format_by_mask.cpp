// FormatByMask: digit masks as the log and the output fields use them.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>

#include "compare/number_text.h"

namespace cc {
namespace {

constexpr int kDigits = MaskedNumber::kSignificantDigits;
// From this magnitude on the mask is ignored and the value prints in
// scientific form with at most this many significant digits.
constexpr double kScientificThreshold = 1e18;
constexpr int kScientificDigits = 15;
// A magnitude below this has its first digit at 10^-11 or further right.
constexpr double kTinyMagnitude = 1e-10;
constexpr int kTinyVisibleDecimals = 10;

// kDigits significant digits as a whole number: 10^17 <= significand < 10^18.
constexpr std::uint64_t kLeastSignificand = 100000000000000000ULL;
constexpr std::uint64_t kSignificandLimit = 10 * kLeastSignificand;

// 10^k for k = 0 .. 19, the powers that fit 64 bits.
constexpr int kTenPowers = 20;
constexpr auto kPowersOfTen = [] {
    std::array<std::uint64_t, kTenPowers> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// 5^k for k = 0 .. 27, the powers that fit 63 bits.
constexpr int kFivePowers = 28;
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kFivePowers> powers{};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// The compiler's 128-bit integer (GCC and Clang on 64-bit targets).
__extension__ typedef unsigned __int128 Wide;

// Copies a constant text without its terminating zero.
template <std::size_t N>
char* copyText(const char (&literal)[N], char* out) {
    return std::copy_n(literal, N - 1, out);
}

// The last `count` decimal digits of value, two at a time.
void writeDigits(std::uint64_t value, char* out, int count) {
    static constexpr char kPairs[] =
        "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
        "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
        "8081828384858687888990919293949596979899";
    int i = count;
    for (; i >= 2; i -= 2) {
        const auto pair = static_cast<std::size_t>(value % 100) * 2;
        value /= 100;
        out[i - 1] = kPairs[pair + 1];
        out[i - 2] = kPairs[pair];
    }
    if (i == 1) out[0] = static_cast<char>('0' + value % 10);
}

// value / 10^k and its remainder, k = 0 .. 19: a division by a constant
// for each k, which the compiler turns into a multiplication.
using PowerOfTenDivision = std::uint64_t (*)(std::uint64_t value, std::uint64_t& remainder);
template <std::size_t K>
std::uint64_t divideByTenTo(std::uint64_t value, std::uint64_t& remainder) {
    remainder = value % kPowersOfTen[K];
    return value / kPowersOfTen[K];
}
template <std::size_t... K>
constexpr std::array<PowerOfTenDivision, sizeof...(K)> divisionsByTen(std::index_sequence<K...>) {
    return {&divideByTenTo<K>...};
}
constexpr auto kDivisionsByTen = divisionsByTen(std::make_index_sequence<kTenPowers>{});

std::uint64_t divideByPowerOfTen(std::uint64_t value, int k, std::uint64_t& remainder) {
    return kDivisionsByTen[static_cast<std::size_t>(k)](value, remainder);
}

int digitCount(std::uint64_t value) {
    int count = 1;
    while (count < kTenPowers && value >= kPowersOfTen[static_cast<std::size_t>(count)]) ++count;
    return count;
}

// |value| * 10^scale rounded to a whole number, ties to even, exactly:
// with |value| = m 2^e, that is m 5^scale 2^(e + scale), one product in 128
// bits and one shift.  Needs m < 2^53, 0 <= scale < kFivePowers and
// e + scale <= 10, which keep every step within 128 bits.
Wide scaledAndRounded(std::uint64_t m, int e, int scale) {
    const Wide product = static_cast<Wide>(m) * kPowersOfFive[static_cast<std::size_t>(scale)];
    const int shift = -(e + scale);
    if (shift <= 0) return product << -shift;
    const Wide one = 1;
    const Wide remainder = product & ((one << shift) - 1);
    const Wide half = one << (shift - 1);
    Wide whole = product >> shift;
    if (remainder > half || (remainder == half && (whole & 1) != 0)) ++whole;
    return whole;
}

// The nearest decimal of kDigits significant digits to a finite non-zero
// magnitude, as a significand and the power of ten of its first digit,
// where exact 128-bit arithmetic can give it (from about 10^-10 up).
bool significantDigitsExactly(double magnitude, std::uint64_t& significand, int& exponent10) {
    constexpr int kFractionBits = 52;
    constexpr int kExponentBias = 1075;  // so that magnitude = m 2^e below
    const auto bits = std::bit_cast<std::uint64_t>(magnitude);
    const auto biasedExponent = static_cast<int>(bits >> kFractionBits);
    if (biasedExponent == 0) return false;  // denormal
    const std::uint64_t m = (bits & ((std::uint64_t{1} << kFractionBits) - 1)) | (std::uint64_t{1} << kFractionBits);
    const int e = biasedExponent - kExponentBias;
    // magnitude lies in [2^(e + 52), 2^(e + 53)), so floor(log10(magnitude))
    // is floor((e + 52) log10 2) or one more; 78913 / 2^18 is log10 2 closely
    // enough for that over the whole exponent range.
    constexpr int kLog10Of2Times2To18 = 78913;
    int estimate = ((e + kFractionBits) * kLog10Of2Times2To18) >> 18;
    for (int attempt = 0; attempt < 2; ++attempt, ++estimate) {
        const int scale = kDigits - 1 - estimate;
        if (scale < 0 || scale >= kFivePowers || e + scale > 10) return false;
        const Wide whole = scaledAndRounded(m, e, scale);
        if (whole > kSignificandLimit) continue;
        if (whole < kLeastSignificand) return false;  // not expected; the general path decides
        // Rounding up to 10^18 carries into one more digit in front.
        const bool carried = whole == kSignificandLimit;
        significand = carried ? kLeastSignificand : static_cast<std::uint64_t>(whole);
        exponent10 = carried ? estimate + 1 : estimate;
        return true;
    }
    return false;
}

// The same through std::to_chars with a precision, which is correctly
// rounded too, for any finite non-zero magnitude.
void significantDigitsByText(double magnitude, std::uint64_t& significand, int& exponent10) {
    // "d.ddddddddddddddddde-XX"
    std::array<char, 40> buffer{};
    const auto end = std::to_chars(buffer.data(), buffer.data() + buffer.size(), magnitude,
                                   std::chars_format::scientific, kDigits - 1).ptr;
    significand = static_cast<std::uint64_t>(buffer[0] - '0');
    for (int i = 2; i < kDigits + 1; ++i) significand = significand * 10 + static_cast<std::uint64_t>(buffer[static_cast<std::size_t>(i)] - '0');
    const char* exponentText = buffer.data() + kDigits + 2;  // after "e"
    std::from_chars(exponentText + 1, end, exponent10);
    if (*exponentText == '-') exponent10 = -exponent10;
}

// A non-negative decimal number as characters: `length` significant digits,
// with the point after `point` of them.  point may be negative (zeros
// between the point and the digits) or beyond the digits (zeros before the
// point).  One place more than kDigits for a carry out of the first digit.
// The general way, for masks with more decimals than 64 bits can carry.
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
char* writeScientific(char* out, Decimal decimal, bool negative, char decimalSeparator) {
    roundToDigits(decimal, kScientificDigits);
    while (decimal.length > 1 && decimal.digits[static_cast<std::size_t>(decimal.length - 1)] == '0') --decimal.length;
    if (negative) *out++ = '-';
    *out++ = decimal.digits[0];
    if (decimal.length > 1) {
        *out++ = decimalSeparator;
        out = std::copy_n(decimal.digits.data() + 1, decimal.length - 1, out);
    }
    *out++ = 'E';
    constexpr int kExponentRoom = 5;  // "-324"
    return std::to_chars(out, out + kExponentRoom, decimal.point - 1).ptr;
}

// A value rounded to a mask's decimals: its integer part without leading
// zeros, its decimals, and how many of them print.
struct RoundedValue {
    bool negative = false;
    std::array<char, kDigits + 2> integerDigits{};  // the value is below 10^18, a carry adds one
    int integerCount = 0;
    const char* decimalDigits = nullptr;  // decimalPlaceholders of them
    int shownDecimals = 0;
};

// Writes the rounded value by the mask.  Each mask character gives at most
// one character, but for the point (the separator, and the integer part when
// no placeholder stands before it) and the first integer placeholder (the
// digits the mask has no room for); then the sign: at most
// MaskedNumber::maxLength(mask) characters.
char* writeByMask(char* out, const DigitMask& mask, const RoundedValue& value, char decimalSeparator) {
    const std::string_view maskText = mask.text();
    const int integerCount = value.integerCount;
    auto putIntegerDigits = [&](int count) {
        for (int k = 0; k < count; ++k) *out++ = value.integerDigits[static_cast<std::size_t>(k)];
    };

    const int integerPlaceholders = mask.integerPlaceholders();
    if (value.negative) *out++ = '-';
    int integerPlaceholder = 0;
    int decimalPlaceholder = 0;
    for (std::size_t i = 0; i < maskText.size(); ++i) {
        const char c = maskText[i];
        const bool placeholder = c == '0' || c == '#';
        if (i == mask.pointIndex()) {
            if (integerPlaceholders == 0) putIntegerDigits(integerCount);
            if (value.shownDecimals > 0) *out++ = decimalSeparator;
        } else if (placeholder && i < mask.pointIndex()) {
            // Placeholder k (from the left) stands for the digit of weight
            // 10^(integerPlaceholders-1-k); the first one also takes every
            // digit the mask has no room for.
            const int weight = integerPlaceholders - 1 - integerPlaceholder;
            if (integerPlaceholder == 0) putIntegerDigits(integerCount - integerPlaceholders);
            if (weight < integerCount)
                *out++ = value.integerDigits[static_cast<std::size_t>(integerCount - 1 - weight)];
            else if (mask.firstForcedInteger() >= 0 && integerPlaceholder >= mask.firstForcedInteger())
                *out++ = '0';
            ++integerPlaceholder;
        } else if (placeholder) {
            if (decimalPlaceholder < value.shownDecimals) *out++ = value.decimalDigits[decimalPlaceholder];
            ++decimalPlaceholder;
        } else {
            *out++ = c;
        }
    }
    if (integerPlaceholders == 0 && mask.pointIndex() == std::string_view::npos) putIntegerDigits(integerCount);
    return out;
}

// "#" decimals past the last "0" print only where they are not trailing zeros.
int shownDecimalsOf(const char* decimalDigits, int decimals, const DigitMask& mask) {
    int shown = decimals;
    while (shown > 0 && decimalDigits[shown - 1] == '0') --shown;
    return std::max(shown, mask.lastForcedDecimal());
}

}  // namespace

// The nearest decimal of kDigits significant digits to |value|.  A whole
// number below 10^18 is its own such decimal; other values are scaled by a
// power of ten in exact 128-bit arithmetic, and the few beyond its reach go
// through std::to_chars.  Both round correctly, ties to even.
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
    if (magnitude == 0) {
        m_pointPosition = 1;
        return;
    }
    const auto whole = static_cast<std::uint64_t>(magnitude < kScientificThreshold ? magnitude : 0);
    if (magnitude < kScientificThreshold && static_cast<double>(whole) == magnitude) {
        const int count = digitCount(whole);
        m_significand = whole * kPowersOfTen[static_cast<std::size_t>(kDigits - count)];
        m_pointPosition = count;
        return;
    }
    int exponent10 = 0;
    if (significantDigitsExactly(magnitude, m_significand, exponent10)) {
        m_pointPosition = exponent10 + 1;
        return;
    }
    // Below 10^-10 the digits matter only to a mask with that many
    // decimals; they are found when one asks.
    if (magnitude < kTinyMagnitude) {
        m_tinyMagnitude = magnitude;
        return;
    }
    significantDigitsByText(magnitude, m_significand, exponent10);
    m_pointPosition = exponent10 + 1;
}

char* MaskedNumber::writeTo(char* out, const DigitMask& mask, char decimalSeparator) const {
    switch (m_kind) {
        case Kind::NotANumber: return copyText("NAN", out);
        case Kind::Infinite: return m_negative ? copyText("-INF", out) : copyText("INF", out);
        case Kind::Scientific: break;
        case Kind::Masked: break;
    }
    const int decimals = mask.decimalPlaceholders();
    std::uint64_t significand = m_significand;
    int pointPosition = m_pointPosition;
    if (m_tinyMagnitude != 0) {
        // Rounds to zero by any mask with fewer decimals.
        if (decimals < kTinyVisibleDecimals) {
            pointPosition = 1;
        } else {
            int exponent10 = 0;
            significantDigitsByText(m_tinyMagnitude, significand, exponent10);
            pointPosition = exponent10 + 1;
        }
    }
    // Digits up to the mask's last decimal: the rounding happens there.
    const int keep = pointPosition + decimals;
    RoundedValue rounded;

    if (m_kind == Kind::Masked && decimals < kTenPowers && keep <= kDigits + 1) {
        // The rounded value times 10^decimals fits 64 bits: one division
        // rounds it, half away from zero on the first digit dropped.
        std::uint64_t scaled = 0;
        if (keep > kDigits) {
            scaled = significand * kPowersOfTen[static_cast<std::size_t>(keep - kDigits)];
        } else if (keep >= 0) {
            std::uint64_t dropped = 0;
            scaled = divideByPowerOfTen(significand, kDigits - keep, dropped);
            if (keep < kDigits && dropped >= kPowersOfTen[static_cast<std::size_t>(kDigits - keep)] / 2) ++scaled;
        }
        std::uint64_t fraction = 0;
        const std::uint64_t integerPart = divideByPowerOfTen(scaled, decimals, fraction);
        const bool negative = m_negative && scaled != 0;
        const int integerCount = integerPart == 0 ? 0 : digitCount(integerPart);
        // "#" decimals past the last "0" print only where they are not trailing zeros.
        int shownDecimals = decimals;
        while (shownDecimals > mask.lastForcedDecimal() && fraction % 10 == 0) {
            fraction /= 10;
            --shownDecimals;
        }
        if (mask.plain()) {
            // Sign, the literals, the forced zeros before the integer part,
            // the integer part, then the separator and the decimals shown.
            const int integerPlaceholders = mask.integerPlaceholders();
            const int zeros = mask.firstForcedInteger() < 0
                                  ? 0 : std::max(integerPlaceholders - integerCount - mask.firstForcedInteger(), 0);
            if (negative) *out++ = '-';
            out = std::copy_n(mask.text().data(), mask.literalPrefix(), out);
            out = std::fill_n(out, zeros, '0');
            writeDigits(integerPart, out, integerCount);
            out += integerCount;
            if (shownDecimals > 0) {
                *out++ = decimalSeparator;
                writeDigits(fraction, out, shownDecimals);
                out += shownDecimals;
            }
            return out;
        }
        std::array<char, kTenPowers> decimalDigits{};
        writeDigits(fraction, decimalDigits.data(), shownDecimals);
        rounded.negative = negative;
        rounded.integerCount = integerCount;
        writeDigits(integerPart, rounded.integerDigits.data(), integerCount);
        rounded.decimalDigits = decimalDigits.data();
        rounded.shownDecimals = shownDecimals;
        return writeByMask(out, mask, rounded, decimalSeparator);
    }

    Decimal decimal;
    writeDigits(significand, decimal.digits.data(), kDigits);
    decimal.point = pointPosition;
    if (m_kind == Kind::Scientific) return writeScientific(out, decimal, m_negative, decimalSeparator);
    roundToDigits(decimal, keep);
    rounded.negative = m_negative && !decimal.isZero();
    for (int i = 0; i < decimal.point; ++i) {
        const char digit = decimal.at(i);
        if (rounded.integerCount > 0 || digit != '0')
            rounded.integerDigits[static_cast<std::size_t>(rounded.integerCount++)] = digit;
    }
    std::string decimalDigits(static_cast<std::size_t>(decimals), '0');
    for (int k = 0; k < decimals; ++k) decimalDigits[static_cast<std::size_t>(k)] = decimal.at(decimal.point + k);
    rounded.decimalDigits = decimalDigits.data();
    rounded.shownDecimals = shownDecimalsOf(decimalDigits.data(), decimals, mask);
    return writeByMask(out, mask, rounded, decimalSeparator);
}

void MaskedNumber::appendTo(std::string& text, const DigitMask& mask, char decimalSeparator) const {
    constexpr std::size_t kShortText = 64;
    const std::size_t room = maxLength(mask);
    if (room <= kShortText) {
        char shortText[kShortText];
        text.append(shortText, static_cast<std::size_t>(writeTo(shortText, mask, decimalSeparator) - shortText));
        return;
    }
    const std::size_t start = text.size();
    text.resize(start + room);
    char* const first = text.data() + start;
    text.resize(start + static_cast<std::size_t>(writeTo(first, mask, decimalSeparator) - first));
}

std::string FormatByMask(std::string_view mask, double value, char decimalSeparator) {
    return MaskedNumber(value).format(DigitMask(mask), decimalSeparator);
}

}  // namespace cc
