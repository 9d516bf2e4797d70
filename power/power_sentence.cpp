#include "power_sentence.h"

#include <cmath>

#include "estimates/apa_format.h"

namespace cc::power {
namespace {

std::string wholeNumber(double n) { return est::apaFixed(n, 0); }

std::string percentOfPower(double power) {
    if (power >= 0.995) return "more than 99%";
    if (power < 0.005) return "less than 1%";
    return est::apaPercent(power);
}

// α as people write it: ".05", ".01", and three decimals only where two
// would change it (".005").
std::string alphaText(double alpha, char decimalSeparator) {
    const bool twoDecimalsSuffice = std::fabs(alpha * 100 - std::round(alpha * 100)) < 1e-9;
    return est::apaBounded(alpha, twoDecimalsSuffice ? 2 : 3, decimalSeparator);
}

}  // namespace

std::string powerSentence(double q, const Design& design, double power, char decimalSeparator) {
    return "With n = " + wholeNumber(design.n1) + " and " + wholeNumber(design.n2) + ", the study had " +
           percentOfPower(power) + " power to detect q = " + est::apaFixed(q, 2, decimalSeparator) +
           " at \u03b1 = " + alphaText(design.alpha, decimalSeparator) + ", " +
           std::string(est::tailLabel(design.alternative)) + ".";
}

}  // namespace cc::power
