#include "input_check.h"

#include <cmath>
#include <sstream>

namespace cc::est {
namespace {

std::string shown(double value) {
    std::ostringstream out;
    out.precision(17);
    out << value;
    return out.str();
}

}  // namespace

void requireCorrelation(double r, std::string_view name) {
    if (!std::isfinite(r) || std::fabs(r) >= 1)
        throw InputError(std::string(name) + " must lie strictly between -1 and 1 (it is " + shown(r) + ")");
}

void requireSampleSizeAbove(double n, double exclusiveMinimum, std::string_view name) {
    if (!std::isfinite(n) || n <= exclusiveMinimum)
        throw InputError(std::string(name) + " must be greater than " + shown(exclusiveMinimum) + " (it is " + shown(n) + ")");
}

void requireOpenUnit(double value, std::string_view name) {
    if (!std::isfinite(value) || value <= 0 || value >= 1)
        throw InputError(std::string(name) + " must lie strictly between 0 and 1 (it is " + shown(value) + ")");
}

}  // namespace cc::est
