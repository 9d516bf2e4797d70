// The comparison statistics against figures stated to six significant digits.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "compare/statistics.h"
#include "stats/exceptions.h"

namespace cc {
namespace {

// Half a unit in the sixth significant digit of the expected value.
void expectSixDigits(Real actual, double expected, const char* what) {
    const double tolerance = 0.5 * std::pow(10.0, std::floor(std::log10(std::fabs(expected))) - 5);
    EXPECT_NEAR(actual.toDouble(), expected, tolerance) << what;
}

struct SampleFigures {
    const char* name;
    double r1, n1, r2, n2;
    double t1;
    std::int32_t df1;
    double p1, t2;
    std::int32_t df2;
    double p2, z1, z2, se, z, p12;
};

void PrintTo(const SampleFigures& f, std::ostream* os) { *os << f.name; }

class ComparisonFigures : public testing::TestWithParam<SampleFigures> {};

TEST_P(ComparisonFigures, MatchTheStatedDigits) {
    const SampleFigures& f = GetParam();
    const Real t1 = RhoZeroT(f.r1, f.n1);
    const Real t2 = RhoZeroT(f.r2, f.n2);
    expectSixDigits(t1, f.t1, "t1");
    expectSixDigits(t2, f.t2, "t2");
    EXPECT_EQ(RhoZeroDf(f.n1), f.df1);
    EXPECT_EQ(RhoZeroDf(f.n2), f.df2);
    expectSixDigits(RhoZeroSig(t1, f.df1), f.p1, "p1");
    expectSixDigits(RhoZeroSig(t2, f.df2), f.p2, "p2");
    expectSixDigits(FisherZ(f.r1), f.z1, "z1");
    expectSixDigits(FisherZ(f.r2), f.z2, "z2");
    // se = (z1 - z2) / z, with the stated z1, z2 and z.
    const Real z = RhoDiffZ(f.r1, f.n1, f.r2, f.n2);
    expectSixDigits((FisherZ(f.r1) - FisherZ(f.r2)) / z, f.se, "se");
    expectSixDigits(z, f.z, "z");
    expectSixDigits(RhoDiffSig(z), f.p12, "p12");
}

INSTANTIATE_TEST_SUITE_P(
    Stated, ComparisonFigures,
    testing::Values(SampleFigures{"first", 0.5, 50, 0.3, 60, 4, 48, 0.000218012, 2.39505, 58, 0.0198682,
                                  0.549306, 0.309520, 0.197029, 1.21701, 0.223600},
                    SampleFigures{"second", 0.25, 40, -0.1, 8, 1.59164, 38, 0.119750, -0.246183, 6, 0.813746,
                                  0.255413, -0.100335, 0.476474, 0.746627, 0.455289}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComparisonStatistics, ExactValues) {
    // q = 48 / 0.75 = 64 exactly.
    EXPECT_EQ(RhoZeroT(0.5, 50).toDouble(), 4.0);
    // r = 0: t = 0, a distribution value of exactly 0.5, a significance of exactly 1.
    EXPECT_EQ(RhoZeroT(0, 30).toDouble(), 0.0);
    EXPECT_EQ(RhoZeroSig(0, 28).toDouble(), 1.0);
    // r1 = r2: z = 0 and p12 = 1 whatever n1 and n2 are.
    EXPECT_EQ(RhoDiffZ(0.4, 20, 0.4, 300).toDouble(), 0.0);
    EXPECT_EQ(RhoDiffSig(0).toDouble(), 1.0);
    EXPECT_EQ(TwoTailedSig(0.5).toDouble(), 1.0);
    EXPECT_NEAR(TwoTailedSig(0.975).toDouble(), 0.05, 1e-15);
    EXPECT_NEAR(TwoTailedSig(0.025).toDouble(), 0.05, 1e-15);
}

TEST(ComparisonStatistics, Symmetries) {
    const Real z = RhoDiffZ(0.5, 50, 0.3, 60);
    const Real swapped = RhoDiffZ(0.3, 60, 0.5, 50);
    EXPECT_EQ(swapped.toDouble(), -z.toDouble());
    EXPECT_NEAR(RhoDiffSig(swapped).toDouble(), RhoDiffSig(z).toDouble(), 0.5e-4);

    EXPECT_EQ(RhoZeroT(-0.3, 60).toDouble(), -RhoZeroT(0.3, 60).toDouble());
    EXPECT_NEAR(RhoZeroSig(RhoZeroT(-0.3, 60), 58).toDouble(), RhoZeroSig(RhoZeroT(0.3, 60), 58).toDouble(),
                0.5e-4);
}

TEST(ComparisonStatistics, DegreesOfFreedomAreCutTowardZero) {
    EXPECT_EQ(RhoZeroDf(12.7), 10);
    EXPECT_EQ(RhoZeroDf(50), 48);
    EXPECT_EQ(RhoZeroDf(2.5), 0);
    EXPECT_EQ(RhoZeroDf(0.5), -1);
    // q is formed with n - 2 = 10.7, not with the cut value.
    EXPECT_NEAR(RhoZeroT(0.6, 12.7).toDouble(), 0.6 * std::sqrt(10.7 / 0.64), 1e-12);
    // A sample size whose n - 2 fits no 32-bit integer.
    EXPECT_THROW(RhoZeroDf(3e9), EInvalidOp);
    EXPECT_THROW(RhoZeroDf(-3e9), EInvalidOp);
}

TEST(ComparisonStatistics, TrapsAtTheFailingOperation) {
    EXPECT_THROW(RhoZeroT(1, 50), EZeroDivide);
    EXPECT_THROW(RhoZeroT(-1, 50), EZeroDivide);
    EXPECT_THROW(RhoZeroT(1, 2), EInvalidOp);
    EXPECT_THROW(RhoDiffZ(0.5, 3, 0.3, 60), EZeroDivide);
    EXPECT_THROW(RhoDiffZ(0.5, 60, 0.3, 3), EZeroDivide);
    // The degrees of freedom of a sample size below 3 are outside the t distribution.
    EXPECT_THROW(RhoZeroSig(RhoZeroT(0.5, 2.5), RhoZeroDf(2.5)), EInvalidOp);
}

}  // namespace
}  // namespace cc
