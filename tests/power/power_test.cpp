#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "inference/input_check.h"
#include "power/detectable_difference.h"
#include "power/fisher_z_power.h"
#include "power/power_curve.h"
#include "power/power_sentence.h"
#include "power/sample_size.h"

namespace cc::power {
namespace {

constexpr Alternative kTwo = Alternative::TwoSided;
constexpr Alternative kGreater = Alternative::Greater;
constexpr Alternative kLess = Alternative::Less;

// Half a unit in the last digit a source prints.
double halfUnit(int decimals) { return 0.5 * std::pow(10.0, -decimals); }

// Published power of given designs, to the digits each source prints. The
// first row is the worked example of the established power program's manual
// for two independent Pearson r's (Cohen, 1988, p. 131): test A with
// ρ1 = .75, n1 = 51 against test B with ρ2 = .88, n2 = 260.
TEST(FisherZPower, PublishedExamples) {
    struct Row { const char* source; double rho1, rho2, n1, n2, alpha; Alternative alternative; double power; int decimals; };
    const Row rows[] = {
        {"power program manual, two independent r's", 0.75, 0.88, 51, 260, 0.05, kTwo, 0.726352, 6},
        {"pwrss tests, the same example", 0.75, 0.88, 51, 260, 0.05, kTwo, 0.72635173, 8},
        {"pwrss tests, 84 per group", 0.75, 0.88, 84, 84, 0.05, kTwo, 0.7269215, 7},
        {"pwrss tests, .20 vs .30", 0.20, 0.30, 1380, 1380, 0.05, kTwo, 0.800121451, 9},
        {"pwrss tests, one-sided", 0.30, 0.20, 1088, 1088, 0.05, kGreater, 0.80021537, 8},
        {"pwrss tests, n1 = 2 n2", 0.30, 0.20, 2070, 1035, 0.05, kTwo, 0.800026336, 9},
        {"pwrss tests, one-sided, n2 = 2 n1", 0.20, 0.30, 816, 1632, 0.05, kLess, 0.8001082, 7},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        EXPECT_NEAR(powerForCorrelations(row.rho1, row.rho2, {row.n1, row.n2, row.alpha, row.alternative}), row.power,
                    halfUnit(row.decimals));
    }
    EXPECT_NEAR(cohensQ(0.75, 0.88), -0.4028126, halfUnit(7));
    EXPECT_NEAR(cohensQ(0.20, 0.30), -0.10678705, halfUnit(8));
}

// Sample sizes per group with the power they reach; `ratio` is n2/n1.
TEST(SampleSize, PublishedExamples) {
    struct Row { const char* source; double rho1, rho2, target; Alternative alternative; double ratio;
                 long long n1, n2; double power; int decimals; };
    const Row rows[] = {
        {"pwrss tests, manual example with equal groups", 0.75, 0.88, 0.72635173, kTwo, 1, 84, 84, 0.7269215, 7},
        {"pwrss tests, .20 vs .30", 0.20, 0.30, 0.80, kTwo, 1, 1380, 1380, 0.800121451, 9},
        {"pwrss tests, one-sided", 0.30, 0.20, 0.80, kGreater, 1, 1088, 1088, 0.80021537, 8},
        {"pwrss tests, n1 = 2 n2", 0.30, 0.20, 0.80, kTwo, 0.5, 2070, 1035, 0.800026336, 9},
        {"pwrss tests, one-sided, n2 = 2 n1", 0.20, 0.30, 0.80, kLess, 2, 816, 1632, 0.8001082, 7},
        // cower counts the near tail only (see TwoSidedCountsBothTails): the
        // same group sizes, a power that differs by the far tail.
        {"cower README, a priori", 0.40, 0.30, 0.80, kTwo, 1, 1209, 1209, 0, -1},
        {"cower README, .50 vs .40 one-sided", 0.50, 0.40, 0.80, kGreater, 1, 787, 787, 0, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const SampleSize found = sampleSizeForCorrelations(row.rho1, row.rho2, row.target, 0.05, row.alternative, row.ratio);
        EXPECT_EQ(found.n1, row.n1);
        EXPECT_EQ(found.n2, row.n2);
        if (row.decimals >= 0) {
            EXPECT_NEAR(found.power, row.power, halfUnit(row.decimals));
        }
        // The smallest: one person fewer in group 1 falls short.
        const long long fewer = found.n1 - 1;
        EXPECT_LT(powerForCorrelations(row.rho1, row.rho2, {double(fewer), double(secondGroupSize(fewer, row.ratio)), 0.05,
                                                            row.alternative}),
                  row.target);
    }
}

// The other correlation that the design detects with the target power,
// published as the correlation a sensitivity analysis finds. The source
// prints nine decimals, but its two solutions for the same q (upward and
// downward) differ in the ninth: eight are its precision.
TEST(DetectableDifference, PublishedExamples) {
    struct Row { const char* source; double rho1, n; Alternative alternative; double q; double rho2; bool above; };
    const Row rows[] = {
        {"pwrss tests, .20 upward", 0.20, 1380, kTwo, 0.106770514, 0.299984952, true},
        {"pwrss tests, .30 downward", 0.30, 1380, kTwo, 0.106770513, 0.200015876, false},
        {"pwrss tests, one-sided downward", 0.30, 1088, kGreater, 0.106754012, 0.200031716, false},
        {"pwrss tests, one-sided upward", 0.20, 1088, kLess, 0.106754011, 0.299969934, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.source);
        const DetectableDifference found = detectableDifference(row.rho1, {row.n, row.n, 0.05, row.alternative}, 0.80);
        EXPECT_NEAR(found.q, row.q, halfUnit(8));
        const auto& side = row.above ? found.rho2Upper : found.rho2Lower;
        ASSERT_TRUE(side.has_value());
        EXPECT_NEAR(*side, row.rho2, halfUnit(8));
        EXPECT_EQ(found.rho2Lower.has_value(), row.alternative != kLess);
        EXPECT_EQ(found.rho2Upper.has_value(), row.alternative != kGreater);
    }
}

// The detectable q reaches the target exactly, on both sides alike.
TEST(DetectableDifference, ReachesTheTargetOnBothSides) {
    const Design design{50, 60, 0.05, kTwo};
    const DetectableDifference found = detectableDifference(0.5, design, 0.9);
    EXPECT_NEAR(powerForQ(found.q, design), 0.9, 1e-12);
    EXPECT_NEAR(powerForCorrelations(0.5, *found.rho2Lower, design), 0.9, 1e-9);
    EXPECT_NEAR(powerForCorrelations(0.5, *found.rho2Upper, design), 0.9, 1e-9);
}

// Power grows with the group size and with |q|; the two-sided power is even
// in q, and at q = 0 every test has power α.
TEST(FisherZPower, GrowsWithGroupSizeAndDifference) {
    for (const Alternative alternative : {kTwo, kGreater}) {
        double previous = 0;
        for (const double n : {4.0, 5.0, 10.0, 50.0, 200.0, 1000.0, 1e5}) {
            const double power = powerForQ(0.2, {n, n, 0.05, alternative});
            EXPECT_GT(power, previous) << "n = " << n;
            previous = power;
        }
        previous = 0;
        for (const double q : {0.01, 0.05, 0.1, 0.3, 0.6, 1.0}) {
            const double power = powerForQ(q, {40, 30, 0.05, alternative});
            EXPECT_GT(power, previous) << "q = " << q;
            previous = power;
        }
    }
    EXPECT_DOUBLE_EQ(powerForQ(-0.3, {40, 30, 0.05, kTwo}), powerForQ(0.3, {40, 30, 0.05, kTwo}));
    EXPECT_NEAR(powerForQ(0, {40, 30, 0.05, kTwo}), 0.05, 1e-15);
    EXPECT_NEAR(powerForQ(0, {40, 30, 0.01, kLess}), 0.01, 1e-15);
    // Against the direction of a one-sided test, power falls below α.
    EXPECT_LT(powerForQ(-0.3, {40, 30, 0.05, kGreater}), 0.05);
}

// Both rejection tails count, as in the manual's example above. The cower
// package counts only the tail on the side of the difference: its printed
// power for ρ1 = .40, n1 = 450 against ρ2 = .30, n2 = 350 is our near tail
// (a one-sided test at α/2) to its seven digits, and ours is larger by the
// far tail, which is visible at this small δ.
TEST(FisherZPower, TwoSidedCountsBothTails) {
    const double q = cohensQ(0.40, 0.30);
    const double nearTail = powerForQ(q, {450, 350, 0.025, kGreater});
    const double farTail = powerForQ(q, {450, 350, 0.025, kLess});
    EXPECT_NEAR(nearTail, 0.3576306, halfUnit(7));
    EXPECT_NEAR(powerForQ(q, {450, 350, 0.05, kTwo}), nearTail + farTail, 1e-15);
    EXPECT_GT(farTail, 1e-4);
}

TEST(SampleSize, SecondGroupRoundsUpButKeepsWholeProducts) {
    EXPECT_EQ(secondGroupSize(30, 0.1), 3);
    EXPECT_EQ(secondGroupSize(2069, 0.5), 1035);
    EXPECT_EQ(secondGroupSize(100, 1.0 / 3), 34);
    EXPECT_EQ(secondGroupSize(300, 1.0 / 3), 100);
}

TEST(SampleSize, SmallestGroupsWhenAnyDesignReachesTheTarget) {
    // A huge difference: the smallest valid groups already suffice.
    const SampleSize found = sampleSizeForQ(5, 0.8, 0.05, kTwo, 0.5);
    EXPECT_EQ(found.n1, 7);  // n2 = ⌈3.5⌉ = 4, the first partner group above 3
    EXPECT_EQ(found.n2, 4);
}

// Every search ends, with the reason when no group size reaches the target.
TEST(PowerMessages, NameTheInputAndTheReason) {
    struct Row { const char* name; std::function<void()> call; std::string message; };
    const Row rows[] = {
        {"rho at 1", [] { powerForCorrelations(1.0, 0.3, {50, 50, 0.05, kTwo}); },
         "rho1 must lie strictly between -1 and 1 (it is 1)"},
        {"n of 3", [] { powerForQ(0.2, {50, 3, 0.05, kTwo}); }, "n2 must be greater than 3 (it is 3)"},
        {"alpha of 1", [] { powerForQ(0.2, {50, 50, 1, kTwo}); }, "alpha must lie strictly between 0 and 1 (it is 1)"},
        {"power of 1", [] { sampleSizeForQ(0.2, 1, 0.05, kTwo); },
         "the target power must lie strictly between 0 and 1 (it is 1)"},
        {"power below alpha", [] { detectableDifference(0.3, {50, 50, 0.05, kTwo}, 0.04); },
         "the target power (0.04) must be greater than alpha (0.05), the power of the test when there is no difference"},
        {"equal rhos", [] { sampleSizeForCorrelations(0.3, 0.3, 0.8, 0.05, kTwo); },
         "rho1 and rho2 are equal (q = 0): there is no difference to detect, and no sample size reaches the target power"},
        {"against the direction", [] { sampleSizeForCorrelations(0.2, 0.3, 0.8, 0.05, kGreater); },
         "the assumed difference lies against the direction of the test (rho1 > rho2): its power falls as the groups "
         "grow, and no sample size reaches the target power"},
        {"difference too small", [] { sampleSizeForQ(1e-6, 0.8, 0.05, kTwo); },
         "no group size up to 1000000000 reaches the target power: the difference is too small to detect"},
        {"ratio too small", [] { sampleSizeForQ(0.2, 0.8, 0.05, kTwo, 1e-12); },
         "the ratio n2/n1 must lie between 4e-09 and 2.5e+08, or one group would be below 4 or above 1000000000 "
         "(it is 1e-12)"},
        {"ratio too large", [] { sampleSizeForQ(0.2, 0.8, 0.05, kTwo, 1e300); },
         "the ratio n2/n1 must lie between 4e-09 and 2.5e+08, or one group would be below 4 or above 1000000000 "
         "(it is 1e+300)"},
        {"ratio zero", [] { sampleSizeForQ(0.2, 0.8, 0.05, kTwo, 0); }, "the ratio n2/n1 must be a positive number (it is 0)"},
        {"q not finite", [] { powerForQ(NAN, {50, 50, 0.05, kTwo}); }, "q must be a finite number"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        try {
            row.call();
            ADD_FAILURE() << "no error";
        } catch (const inf::InputError& e) {
            EXPECT_EQ(e.what(), row.message);
        }
    }
}

TEST(PowerCurve, EvenlySpacedWholeGroupsFromTheSameFunction) {
    const auto curve = powerCurve(0.24, 0.05, kTwo, 1.2, 10, 100, 10);
    ASSERT_EQ(curve.size(), 10u);
    EXPECT_EQ(curve.front().n1, 10);
    EXPECT_EQ(curve[1].n1, 20);
    EXPECT_EQ(curve.back().n1, 100);
    EXPECT_EQ(curve.back().n2, 120);
    for (const CurvePoint& point : curve)
        EXPECT_DOUBLE_EQ(point.power, powerForQ(0.24, {double(point.n1), double(point.n2), 0.05, kTwo}));
    // More points than group sizes: each n1 once.
    EXPECT_EQ(powerCurve(0.24, 0.05, kTwo, 1, 4, 8, 50).size(), 5u);
}

TEST(PowerSentence, ReportStyle) {
    const Design design{50, 60, 0.05, kTwo};
    const double q = cohensQ(0.5, 0.3);
    const double power = powerForQ(q, design);
    EXPECT_EQ(powerSentence(q, design, power),
              "With n = 50 and 60, the study had 23% power to detect q = 0.24 at \u03b1 = .05, two-tailed.");
    EXPECT_EQ(powerSentence(-q, {50, 60, 0.005, kLess}, 0.9999, ','),
              "With n = 50 and 60, the study had more than 99% power to detect q = \u22120,24 at \u03b1 = ,005, one-tailed.");
    EXPECT_EQ(powerSentence(q, {84, 84, 0.05, kTwo}, 0.5), "With n = 84 in each group, the study had 50% power to "
                                                          "detect q = 0.24 at \u03b1 = .05, two-tailed.");
    EXPECT_EQ(powerSentence(q, design, 0.001), "With n = 50 and 60, the study had less than 1% power to detect q = 0.24 "
                                               "at \u03b1 = .05, two-tailed.");
    // An α that four decimals would show as .0000 keeps the digits that tell it from 0.
    EXPECT_EQ(powerSentence(q, {50, 60, 1e-320, kTwo}, 0), "With n = 50 and 60, the study had less than 1% power to "
                                                          "detect q = 0.24 at \u03b1 = 1e-320, two-tailed.");
    EXPECT_EQ(powerSentence(q, {50, 60, 0.00001, kTwo}, 0.5, ','),
              "With n = 50 and 60, the study had 50% power to detect q = 0,24 at \u03b1 = ,00001, two-tailed.");
    EXPECT_EQ(powerSentence(q, {50, 60, 0.99999, kTwo}, 0.999999),
              "With n = 50 and 60, the study had more than 99% power to detect q = 0.24 at \u03b1 = .99999, two-tailed.");
}

}  // namespace
}  // namespace cc::power
