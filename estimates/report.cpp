#include "report.h"

#include <algorithm>
#include <cmath>

#include "inference/apa_format.h"

namespace cc::est {
namespace {

std::string shortest(double value, char decimalSeparator = '.') { return inf::shortestText(value, decimalSeparator); }

std::string bracketed(const inf::Interval& ci, char sep) {
    return "[" + inf::apaBounded(ci.lower, 2, sep) + ", " + inf::apaBounded(ci.upper, 2, sep) + "]";
}

std::string sampleClause(const SampleEstimate& s, const std::string& level, char sep) {
    return "(r = " + inf::apaBounded(s.r, 2, sep) + ", " + level + " CI " + bracketed(s.ci, sep) +
           ", n = " + shortest(s.n, sep) + ")";
}

std::string verdict(inf::Alternative alternative, bool significant) {
    switch (alternative) {
    case inf::Alternative::Greater: return significant ? "was significantly greater than" : "was not significantly greater than";
    case inf::Alternative::Less: return significant ? "was significantly less than" : "was not significantly less than";
    case inf::Alternative::TwoSided: break;
    }
    return significant ? "differed significantly from" : "did not differ significantly from";
}

std::string rTail(inf::Alternative alternative) {
    switch (alternative) {
    case inf::Alternative::Greater: return "pnorm(z, lower.tail = FALSE)";
    case inf::Alternative::Less: return "pnorm(z)";
    case inf::Alternative::TwoSided: break;
    }
    return "2 * pnorm(-abs(z))";
}

}  // namespace

std::string levelPercent(double level, char decimalSeparator) {
    // Rounded to a millionth of a percent, so 0.95 * 100 reads "95".
    constexpr double kSteps = 1e6;
    const double rounded = std::round(level * 100 * kSteps) / kSteps;
    const bool readsAsBound = (rounded == 0 && level > 0) || (rounded == 100 && level < 1);
    if (!readsAsBound) return shortest(rounded, decimalSeparator) + "%";
    // A level within a millionth of a percent of 0 or 100 keeps all its
    // digits ("99.99999999999999%"), and stays below 100 when level * 100
    // itself rounds to it.
    const double percent = std::min(level * 100, std::nextafter(100.0, 0.0));
    return shortest(percent, decimalSeparator) + "%";
}

std::string independentReport(const IndependentEstimates& e, char sep) {
    const std::string level = levelPercent(e.input.level, sep);
    const bool significant = e.difference.p < 1 - e.input.level;
    return "The correlation in sample 1 " + sampleClause(e.sample1, level, sep) + " " +
           verdict(e.input.alternative, significant) + " that in sample 2 " + sampleClause(e.sample2, level, sep) +
           ", z = " + inf::apaFixed(e.difference.statistic, 2, sep) + ", " + inf::apaP(e.difference.p, sep) + " (" +
           std::string(inf::tailLabel(e.input.alternative)) + "); r1 \u2212 r2 = " + inf::apaBounded(e.diff, 2, sep) + ", " +
           level + " CI " + bracketed(e.diffCi, sep) + "; Cohen's q = " + inf::apaFixed(e.q, 2, sep) + ".";
}

std::string independentRCall(const IndependentEstimates& e) {
    const IndependentInput& in = e.input;
    return "r1 <- " + shortest(in.r1) + "; n1 <- " + shortest(in.n1) + "; r2 <- " + shortest(in.r2) +
           "; n2 <- " + shortest(in.n2) + "; zc <- qnorm(1 - (1 - " + shortest(in.level) + ") / 2)" +
           "; ci1 <- tanh(atanh(r1) + c(-1, 1) * zc / sqrt(n1 - 3))"
           "; ci2 <- tanh(atanh(r2) + c(-1, 1) * zc / sqrt(n2 - 3))"
           "; q <- atanh(r1) - atanh(r2); se <- sqrt(1 / (n1 - 3) + 1 / (n2 - 3)); z <- q / se"
           "; list(r1_ci = ci1, r2_ci = ci2, z = z, p = " + rTail(in.alternative) +
           ", diff = r1 - r2, diff_ci = r1 - r2 + c(-1, 1) * sqrt(c((r1 - ci1[1])^2 + (ci2[2] - r2)^2, "
           "(ci1[2] - r1)^2 + (r2 - ci2[1])^2)), q = q, q_ci = q + c(-1, 1) * zc * se)";
}

}  // namespace cc::est
