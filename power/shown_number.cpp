#include "shown_number.h"

#include "inference/apa_format.h"

namespace cc::power {

std::string shownNumber(double value) { return inf::shortestText(value); }

}  // namespace cc::power
