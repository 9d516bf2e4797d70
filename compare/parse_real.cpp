// ParseReal: the reading of an entry text as a number.  The text is checked
// by hand against the entry grammar, since the standard parsers accept more
// (hexadecimal, "inf", "nan", the process's locale); only the validated
// digits go to a correctly rounding standard conversion.
#include "compare/number_text.h"

#include <cmath>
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

// The nearest extended value to the number, or false when it lies beyond
// the extended range.  Values below that range come out as zero.
bool toExtended(const NumberParts& parts, long double& value) {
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
