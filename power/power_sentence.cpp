#include "power_sentence.h"

#include <cmath>

#include "inference/apa_format.h"

namespace cc::power {
namespace {

std::string wholeNumber(double n) { return inf::apaFixed(n, 0); }

std::string percentOfPower(double power) {
    if (power >= 0.995) return "more than 99%";
    if (power < 0.005) return "less than 1%";
    return inf::apaPercent(power);
}

}  // namespace

std::string apaBoundedAsGiven(double value, char decimalSeparator) {
    constexpr int kFewest = 2, kMost = 4;
    int decimals = kFewest;
    for (double scale = 100; decimals < kMost; ++decimals, scale *= 10)
        if (std::fabs(value * scale - std::round(value * scale)) < 1e-9 * scale) break;
    return inf::apaBoundedApart(value, decimals, decimalSeparator);
}

std::string powerSentence(double q, const Design& design, double power, char decimalSeparator) {
    const std::string groups = design.n1 == design.n2 ? wholeNumber(design.n1) + " in each group"
                                                      : wholeNumber(design.n1) + " and " + wholeNumber(design.n2);
    return "With n = " + groups + ", the study had " +
           percentOfPower(power) + " power to detect q = " + inf::apaFixed(q, 2, decimalSeparator) +
           " at \u03b1 = " + apaBoundedAsGiven(design.alpha, decimalSeparator) + ", " +
           std::string(inf::tailLabel(design.alternative)) + ".";
}

}  // namespace cc::power
