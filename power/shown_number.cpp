#include "shown_number.h"

#include <charconv>

namespace cc::power {

std::string shownNumber(double value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

}  // namespace cc::power
