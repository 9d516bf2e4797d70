#pragma once

#include <string>

namespace cc::power {

// A number as a message quotes it: the shortest text that reads back as the
// same double ("0.05", "1e-12", "1380"), always with '.'.
std::string shownNumber(double value);

}  // namespace cc::power
