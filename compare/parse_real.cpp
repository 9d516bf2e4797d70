// ParseReal: the reading of an entry text as a number.  The text is checked
// by hand against the entry grammar, since the standard parsers accept more
// (hexadecimal, "inf", "nan", the process's locale); only the validated
// digits go to a correctly rounding standard conversion.
#include "compare/number_text.h"

#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <locale.h>
#include <string>

#include "stats/exceptions.h"
#include "stats/real.h"

namespace cc {
namespace {

// Exponent digits are taken only while the exponent read so far is below this.
constexpr int kExponentDigitLimit = 500;

[[noreturn]] void throwNotANumber(std::string_view text) {
    throw EConvertError("'" + std::string(text) + "' is not a valid floating point value");
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The parts of a valid number text, as they stood.
struct NumberParts {
    bool negative = false;
    std::string_view integerDigits;
    std::string_view fractionDigits;
    bool exponentNegative = false;
    int exponent = 0;
};

// Checks the text against the grammar of an entry; nothing else is accepted.
bool splitNumber(std::string_view text, char decimalSeparator, NumberParts& parts) {
    std::size_t pos = text.find_first_not_of(' ');
    if (pos == std::string_view::npos) return false;
    const std::size_t end = text.find_last_not_of(' ') + 1;
    const std::string_view body = text.substr(pos, end - pos);

    std::size_t i = 0;
    auto digitsFrom = [&](std::size_t start) {
        while (i < body.size() && isDigit(body[i])) ++i;
        return body.substr(start, i - start);
    };
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) parts.negative = body[i++] == '-';
    parts.integerDigits = digitsFrom(i);
    bool hasSeparator = false;
    if (i < body.size() && body[i] == decimalSeparator) {
        hasSeparator = true;
        ++i;
        parts.fractionDigits = digitsFrom(i);
    }
    if (parts.integerDigits.empty() && parts.fractionDigits.empty() && !hasSeparator) return false;
    if (i < body.size() && (body[i] == 'E' || body[i] == 'e')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) parts.exponentNegative = body[i++] == '-';
        while (i < body.size() && isDigit(body[i])) {
            if (parts.exponent >= kExponentDigitLimit) return false;
            parts.exponent = parts.exponent * 10 + (body[i++] - '0');
        }
    }
    return i == body.size();
}

// 10^k for k = 0 .. 27, each exact in extended precision (5^27 < 2^64).
constexpr int kExactPowers = 28;
constexpr auto kPowersOfTen = [] {
    std::array<long double, kExactPowers> powers{};
    long double power = 1.0L;
    for (long double& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();
// At most this many significant digits fit a 64-bit integer.
constexpr std::size_t kExactDigits = 19;

// The number as digits times a power of ten, where both are exact in
// extended precision: then one multiplication or division rounds as a
// correctly rounding conversion does, and strtold is not needed.  False
// when the number has too many digits or too large an exponent for that.
bool toExtendedDirectly(const NumberParts& parts, long double& value) {
    std::uint64_t significand = 0;
    std::size_t digits = 0;
    int scale = -(parts.exponentNegative ? -parts.exponent : parts.exponent);
    auto take = [&](std::string_view text, bool fraction) {
        for (const char c : text) {
            if (fraction) ++scale;
            if (digits == 0 && c == '0') continue;  // leading zeros
            if (++digits > kExactDigits) return false;
            significand = significand * 10 + static_cast<std::uint64_t>(c - '0');
        }
        return true;
    };
    if (!take(parts.integerDigits, false) || !take(parts.fractionDigits, true)) return false;
    if (scale <= -kExactPowers || scale >= kExactPowers) return false;
    const auto exact = static_cast<long double>(significand);
    value = scale >= 0 ? exact / kPowersOfTen[static_cast<std::size_t>(scale)]
                       : exact * kPowersOfTen[static_cast<std::size_t>(-scale)];
    if (parts.negative) value = -value;
    return true;
}

// The nearest extended value to the number, or false when it lies beyond
// the extended range.  Values below that range come out as zero.
bool toExtended(const NumberParts& parts, long double& value) {
    if (toExtendedDirectly(parts, value)) return true;
    std::string canonical = parts.negative ? "-" : "";
    canonical += parts.integerDigits.empty() ? std::string_view("0") : parts.integerDigits;
    canonical += '.';
    canonical += parts.fractionDigits;
    canonical += parts.exponentNegative ? "e-" : "e";
    canonical += std::to_string(parts.exponent);

    // The "C" locale reads "." as the point whatever the process's locale.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    value = strtold_l(canonical.c_str(), nullptr, cLocale);
    return std::isfinite(value);
}

}  // namespace

double ParseReal(std::string_view text, char decimalSeparator) {
    NumberParts parts;
    long double extended = 0.0L;
    if (!splitNumber(text, decimalSeparator, parts) || !toExtended(parts, extended)) throwNotANumber(text);
    return Real::extended(extended).toDouble();
}

}  // namespace cc
