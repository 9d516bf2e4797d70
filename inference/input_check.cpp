#include "input_check.h"

#include <cmath>

#include "number_text.h"

namespace cc::inf {
namespace {

// A value quoted in a message as the user typed it.
std::string shown(double value) { return numberText(value, Quantity::Count, Voice::Data); }

}  // namespace

std::string notANumberMessage(std::string_view field, std::string_view text) {
    return std::string(field) + ": '" + std::string(text) + "' is not a number";
}

void requireCorrelation(double r, std::string_view name, std::string_view field) {
    if (!std::isfinite(r) || std::fabs(r) >= 1)
        throw InputError(std::string(name) + " must lie strictly between -1 and 1 (it is " + shown(r) + ")",
                         std::string(field));
}

void requireSampleSizeAbove(double n, double exclusiveMinimum, std::string_view name, std::string_view field) {
    if (!std::isfinite(n) || n <= exclusiveMinimum)
        throw InputError(std::string(name) + " must be greater than " + shown(exclusiveMinimum) + " (it is " + shown(n) + ")",
                         std::string(field));
}

void requireOpenUnit(double value, std::string_view name, std::string_view field) {
    if (!std::isfinite(value) || value <= 0 || value >= 1)
        throw InputError(std::string(name) + " must lie strictly between 0 and 1 (it is " + shown(value) + ")",
                         std::string(field));
}

void requireLevel(double level, std::string_view name, std::string_view field) {
    requireOpenUnit(level, name, field);
    if (1 - level == 1)
        throw InputError(std::string(name) + " is too small to compute with: 1 - level rounds to 1 (it is " +
                         shown(level) + ")",
                         std::string(field));
}

}  // namespace cc::inf
