#include "power_sentence.h"

#include "inference/number_text.h"

namespace cc::power {
namespace {

std::string wholeNumber(double n) { return inf::numberText(n, inf::Quantity::Count, inf::Voice::Sentence); }

std::string percentOfPower(double power) {
    if (power >= 0.995) return "more than 99%";
    if (power < 0.005) return "less than 1%";
    return inf::wholePercentText(power);
}

}  // namespace

std::string powerSentence(double q, const Design& design, double power, char decimalSeparator) {
    const std::string groups = design.n1 == design.n2 ? wholeNumber(design.n1) + " in each group"
                                                      : wholeNumber(design.n1) + " and " + wholeNumber(design.n2);
    return "With n = " + groups + ", the study had " +
           percentOfPower(power) + " power to detect q = " + inf::numberText(q, inf::Quantity::Statistic, inf::Voice::Sentence, decimalSeparator) +
           " at \u03b1 = " + inf::settingText(design.alpha, decimalSeparator) + ", " +
           std::string(inf::tailLabel(design.alternative)) + ".";
}

}  // namespace cc::power
