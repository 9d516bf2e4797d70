#include <gtest/gtest.h>

#include "dependent/nonoverlapping.h"
#include "dependent/overlapping.h"
#include "dependent/report.h"
#include "dependent/text_table.h"

namespace cc::dep {
namespace {

using inf::Alternative;

TEST(ReportSentence, StyleDirectionAndSeparator) {
    const OverlapInput caseA{.4, .5, .1, 103};  // Steiger (1980), case A
    const auto names = defaultOverlapNames();
    const TestSettings twoSided{0.95, Alternative::TwoSided};
    EXPECT_EQ(reportSentence(caseA, names, twoSided, compareOverlapping(caseA, twoSided)),
              "In one sample (n = 103), the correlation of j with k (r = .40) did not differ significantly from that of "
              "j with h (r = .50), Steiger's (1980) z = \u22120.89, p = .374 (two-tailed); r(j,k) \u2212 r(j,h) = "
              "\u2212.10, 95% CI [\u2212.32, .12] (Zou, 2007).");

    const NonOverlapInput rrr{.38, .25, .45, .53, .31, .55, 603};  // Raghunathan et al. (1996)
    const TestSettings greater{0.90, Alternative::Greater};
    const std::string sentence =
        reportSentence(rrr, {"a", "b", "c", "d"}, greater, compareNonOverlapping(rrr, greater), ',');
    EXPECT_NE(sentence.find("the correlation of a with b (r = ,38) was significantly greater than that of c with d (r = ,25)"),
              std::string::npos)
        << sentence;
    EXPECT_NE(sentence.find("p = ,002 (one-tailed); r(a,b) \u2212 r(c,d) = ,13, 90% CI"), std::string::npos) << sentence;
}

TEST(ReportSentence, SaysWhyWhenTheRecommendedTestFails) {
    const OverlapInput tiny{.3, .4, .5, 3};
    EXPECT_EQ(reportSentence(tiny, defaultOverlapNames(), {}, compareOverlapping(tiny, {})),
              "No report: Steiger's (1980) z could not be computed (n must be greater than 3 (it is 3)).");
}

// A sample so large that z runs to 10^64 and beyond: every figure of the
// sentence and the table is whole, the statistics in scientific notation.
TEST(ReportSentence, HugeSamplesKeepEveryFigure) {
    const auto names = defaultOverlapNames();
    const TestSettings settings{0.95, Alternative::TwoSided};
    const OverlapInput huge{.5, .3, .2, 1e130};
    const auto results = compareOverlapping(huge, settings);
    const std::string sentence = reportSentence(huge, names, settings, results);
    EXPECT_NE(sentence.find("Steiger's (1980) z = 1.81e+64, p < .001 (two-tailed); r(j,k) \u2212 r(j,h) = .20, 95% CI"),
              std::string::npos)
        << sentence;
    EXPECT_TRUE(sentence.ends_with("(Zou, 2007).")) << sentence;

    const OverlapInput huger{.5, .3, .2, 1e300};
    const std::string table = resultsTable(compareOverlapping(huger, settings), settings, "j,k", "j,h");
    EXPECT_NE(table.find("Steiger (1980) z                          1.8076e+149         < .0001\n"), std::string::npos)
        << table;
    EXPECT_NE(inputsHeading(huger, names, ',').find("n = 1e+300"), std::string::npos);
}

TEST(RCall, CarriesTheInputsAndTheDirection) {
    const std::string call = rCall(OverlapInput{.4, .5, .1, 103}, {0.9, Alternative::Less});
    EXPECT_EQ(call.substr(0, call.find('\n')), "rjk <- 0.4; rjh <- 0.5; rkh <- 0.1; n <- 103");
    EXPECT_NE(call.find("p <- pnorm(z)\n"), std::string::npos);
    EXPECT_NE(call.find("qnorm(1 - (1 - 0.9) / 2)"), std::string::npos);
}

}  // namespace
}  // namespace cc::dep
