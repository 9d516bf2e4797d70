#include "table_number.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <string>


namespace cc::multi {
namespace {

bool isDigit(char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; }

std::size_t skipDigits(std::string_view text, std::size_t pos) {
    while (pos < text.size() && isDigit(text[pos])) ++pos;
    return pos;
}

}  // namespace

std::optional<double> readTableNumber(std::string_view cell, Delimiter delimiter) {
    const bool commaAllowed = delimiter != Delimiter::Comma;
    std::string plain;  // what from_chars reads: no '+', '.' as the separator
    std::size_t pos = 0;
    if (pos < cell.size() && (cell[pos] == '+' || cell[pos] == '-')) {
        if (cell[pos] == '-') plain += '-';
        ++pos;
    }
    const std::size_t integerEnd = skipDigits(cell, pos);
    bool digits = integerEnd > pos;
    plain.append(cell.substr(pos, integerEnd - pos));
    pos = integerEnd;
    if (pos < cell.size() && (cell[pos] == '.' || (commaAllowed && cell[pos] == ','))) {
        const std::size_t fractionEnd = skipDigits(cell, pos + 1);
        digits = digits || fractionEnd > pos + 1;
        plain += '.';
        plain.append(cell.substr(pos + 1, fractionEnd - pos - 1));
        pos = fractionEnd;
    }
    if (!digits) return std::nullopt;
    if (pos < cell.size() && (cell[pos] == 'e' || cell[pos] == 'E')) {
        std::size_t exponentStart = pos + 1;
        if (exponentStart < cell.size() && (cell[exponentStart] == '+' || cell[exponentStart] == '-')) ++exponentStart;
        const std::size_t exponentEnd = skipDigits(cell, exponentStart);
        if (exponentEnd == exponentStart) return std::nullopt;
        plain += 'e';
        if (cell[pos + 1] == '-') plain += '-';
        plain.append(cell.substr(exponentStart, exponentEnd - exponentStart));
        pos = exponentEnd;
    }
    if (pos != cell.size()) return std::nullopt;

    double value = 0;
    const auto [end, error] = std::from_chars(plain.data(), plain.data() + plain.size(), value);
    if (error != std::errc() || end != plain.data() + plain.size() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace cc::multi
