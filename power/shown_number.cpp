#include "shown_number.h"

#include "estimates/apa_format.h"

namespace cc::power {

std::string shownNumber(double value) { return est::shortestText(value); }

}  // namespace cc::power
