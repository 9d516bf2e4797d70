// FormatByMask with any double (the input's first eight bytes, its bit
// pattern) under every mask the Compute action uses, with "." and with ","
// as the decimal separator: it never crashes, and every text has the shape
// the rules give it and stands for the value rounded to the mask's decimals.
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "compare/number_text.h"
#include "fuzz_check.h"

namespace {

constexpr std::array<std::string_view, 9> kMasks = {"  0",      " 00",       "#.0000", "###.00", "##.0000",
                                                    "    0.000", "   0.000", "    0",  "   00"};

bool allDigits(std::string_view text) {
    for (const char c : text)
        if (c < '0' || c > '9') return false;
    return true;
}

std::string describe(std::string_view mask, double value, char separator) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.17g", value);
    return "mask \"" + std::string(mask) + "\", separator '" + separator + "', value " + buffer;
}

// 1E20, -1.5E19: a digit, at most 14 more after the decimal separator
// without trailing zeros, "E" and a positive decimal exponent; within 15
// digits of the value.
void checkScientific(double value, char separator, std::string_view text, const std::string& input) {
    std::string_view rest = text;
    if (value < 0) {
        fuzz::require(!rest.empty() && rest.front() == '-', "a negative value starts with -", input, text);
        rest.remove_prefix(1);
    }
    const std::size_t e = rest.find('E');
    fuzz::require(e != std::string_view::npos, "scientific form has an E", input, text);
    const std::string_view mantissa = rest.substr(0, e);
    const std::string_view exponent = rest.substr(e + 1);
    fuzz::require(!exponent.empty() && allDigits(exponent), "the exponent is digits without a sign", input, text);
    fuzz::require(!mantissa.empty() && mantissa[0] >= '1' && mantissa[0] <= '9', "one leading digit, not 0", input,
                  text);
    if (mantissa.size() > 1) {
        fuzz::require(mantissa[1] == separator && mantissa.size() > 2 && allDigits(mantissa.substr(2)),
                      "the mantissa is d.ddd", input, text);
        fuzz::require(mantissa.size() - 1 <= 15, "at most 15 significant digits", input, text);
        fuzz::require(mantissa.back() != '0', "no trailing zeros", input, text);
    }
    std::string cNotation = std::string(mantissa) + "e" + std::string(exponent);
    if (cNotation.size() > 1 && cNotation[1] == separator) cNotation[1] = '.';
    const long double read = std::strtold(cNotation.c_str(), nullptr);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    fuzz::require(std::fabs(read - magnitude) <= magnitude * 5.1e-15L, "the text stands for the value", input, text);
}

void checkMasked(std::string_view mask, double value, char separator, std::string_view text,
                 const std::string& input) {
    const std::size_t firstPlaceholder = mask.find_first_of("0#");
    const std::string_view literals = mask.substr(0, firstPlaceholder);
    const std::size_t point = mask.find('.');
    const std::string_view integerMask =
        mask.substr(firstPlaceholder, (point == std::string_view::npos ? mask.size() : point) - firstPlaceholder);
    const std::size_t decimals = point == std::string_view::npos ? 0 : mask.size() - point - 1;
    std::size_t forcedIntegers = 0;
    for (const char c : integerMask) forcedIntegers += c == '0';

    std::string_view rest = text;
    const bool negative = !rest.empty() && rest.front() == '-';
    if (negative) rest.remove_prefix(1);
    fuzz::require(rest.substr(0, literals.size()) == literals, "the mask's leading spaces come first", input, text);
    rest.remove_prefix(std::min(literals.size(), rest.size()));
    std::string_view integerDigits = rest;
    std::string_view decimalDigits;
    if (decimals > 0) {
        const std::size_t separatorAt = rest.find(separator);
        fuzz::require(separatorAt != std::string_view::npos, "the decimal separator is there", input, text);
        integerDigits = rest.substr(0, separatorAt);
        decimalDigits = rest.substr(separatorAt + 1);
        fuzz::require(decimalDigits.size() == decimals, "exactly the mask's decimals", input, text);
    }
    fuzz::require(allDigits(integerDigits) && allDigits(decimalDigits), "digits only", input, text);
    fuzz::require(integerDigits.size() >= forcedIntegers, "every 0 placeholder prints a digit", input, text);
    fuzz::require(integerDigits.size() <= forcedIntegers || integerDigits.front() != '0',
                  "no leading zero beyond the 0 placeholders", input, text);

    const std::string number = "0" + std::string(integerDigits) + "." + std::string(decimalDigits);
    const long double shown = std::strtold(number.c_str(), nullptr);
    const long double magnitude = std::fabs(static_cast<long double>(value));
    // Half a unit of the last decimal, widened by the 18-digit step that comes first.
    const long double halfUnit = 0.5L * std::pow(10.0L, -static_cast<long double>(decimals));
    fuzz::require(std::fabs(shown - magnitude) <= halfUnit * (1 + 1e-12L) + magnitude * 1e-17L,
                  "the text is the value rounded to the mask's decimals", input, text);
    fuzz::require(negative == (std::signbit(value) && shown != 0), "a minus sign exactly for a negative non-zero text",
                  input, text);
}

void check(std::string_view mask, double value, char separator) {
    const std::string text = cc::FormatByMask(mask, value, separator);
    const std::string input = describe(mask, value, separator);
    if (std::isnan(value)) {
        fuzz::require(text == "NAN", "a value that is not a number prints NAN", input, text);
    } else if (std::isinf(value)) {
        fuzz::require(text == (value < 0 ? "-INF" : "INF"), "infinities print INF or -INF", input, text);
    } else if (std::fabs(value) >= 1e18) {
        checkScientific(value, separator, text, input);
    } else {
        checkMasked(mask, value, separator, text, input);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, data, std::min(size, sizeof bits));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    for (const std::string_view mask : kMasks) {
        check(mask, value, '.');
        check(mask, value, ',');
    }
    return 0;
}
