// ParseReal on any text, with "." and with "," as the decimal separator:
// it never crashes, it accepts exactly the texts the entry grammar allows
// (checked here by a separate reading of the rules), an accepted text gives
// the double nearest to its extended value, a value beyond the double range
// is an overflow, and a refused text is named in the message as it stood.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "compare/number_text.h"
#include "fuzz_check.h"
#include "stats/exceptions.h"

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The grammar of an entry, read from the rules: spaces around, an optional
// sign, digits, an optional separator with digits (at least one digit or the
// separator before any exponent), an optional exponent whose digits are taken
// only while it is below 500.  Gives the number in C notation for strtold.
bool readByTheRules(std::string_view text, char separator, std::string& cNotation) {
    std::size_t first = 0;
    std::size_t last = text.size();
    while (first < last && text[first] == ' ') ++first;
    while (last > first && text[last - 1] == ' ') --last;
    std::string mantissa;
    bool sawDigitOrSeparator = false;
    std::size_t i = first;
    if (i < last && (text[i] == '+' || text[i] == '-')) mantissa += text[i++];
    mantissa += '0';  // "." and "-." read as 0
    for (; i < last && isDigit(text[i]); ++i, sawDigitOrSeparator = true) mantissa += text[i];
    if (i < last && text[i] == separator) {
        sawDigitOrSeparator = true;
        mantissa += '.';
        for (++i; i < last && isDigit(text[i]); ++i) mantissa += text[i];
    }
    if (!sawDigitOrSeparator) return false;
    long exponent = 0;
    bool negativeExponent = false;
    if (i < last && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < last && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
        for (; i < last && isDigit(text[i]); ++i) {
            if (exponent >= 500) return false;
            exponent = exponent * 10 + (text[i] - '0');
        }
    }
    if (i != last) return false;
    cNotation = mantissa + "e" + (negativeExponent ? "-" : "") + std::to_string(exponent);
    return true;
}

void checkWithSeparator(std::string_view text, char separator) {
    std::string cNotation;
    const bool valid = readByTheRules(text, separator, cNotation);
    const long double extended = valid ? std::strtold(cNotation.c_str(), nullptr) : 0.0L;
    const bool inExtendedRange = valid && std::isfinite(extended);
    const auto nearest = static_cast<double>(extended);
    const std::string refusal = "'" + std::string(text) + "' is not a valid floating point value";

    double value = 0;
    try {
        value = cc::ParseReal(text, separator);
    } catch (const cc::EConvertError& e) {
        fuzz::require(!inExtendedRange, "a text the rules accept was refused", text, e.message());
        fuzz::require(e.message() == refusal, "the refusal names the text as it stood", text, e.message());
        return;
    } catch (const cc::EOverflow& e) {
        fuzz::require(inExtendedRange && std::isinf(nearest), "overflow only beyond the double range", text,
                      e.message());
        return;
    }
    fuzz::require(inExtendedRange, "a text the rules refuse was accepted", text, std::to_string(value));
    fuzz::require(!std::isinf(nearest), "a value beyond the double range must overflow", text,
                  std::to_string(value));
    fuzz::require(value == nearest && std::signbit(value) == std::signbit(nearest),
                  "the value is the double nearest to the extended one", text, std::to_string(value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    checkWithSeparator(text, '.');
    checkWithSeparator(text, ',');
    return 0;
}
