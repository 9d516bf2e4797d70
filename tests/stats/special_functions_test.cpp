// Reference figures of the special functions, each to the digits at which
// the published values are stated.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "stats/exceptions.h"
#include "stats/special_functions.h"

namespace cc {
namespace {

struct Figure {
    const char* name;
    std::function<Real()> compute;
    double expected;
    double tolerance;  // half a unit of the last stated digit
};

void PrintTo(const Figure& figure, std::ostream* os) { *os << figure.name; }

class StatedFigures : public testing::TestWithParam<Figure> {};

TEST_P(StatedFigures, MatchToTheStatedDigits) {
    const Figure& figure = GetParam();
    const double actual = figure.compute().toDouble();
    EXPECT_NEAR(actual, figure.expected, figure.tolerance)
        << figure.name << ": got " << std::to_string(actual) << " (" << actual << ")";
}

constexpr double k12 = 0.5e-12;

INSTANTIATE_TEST_SUITE_P(
    LogGamma, StatedFigures,
    testing::Values(
        Figure{"LOGGAMMA_0_5", [] { return LOGGAMMA(0.5); }, 0.572364942913, k12},
        Figure{"LOGGAMMA_1", [] { return LOGGAMMA(1); }, -3.4136e-11, 0.00005e-11},
        Figure{"LOGGAMMA_2", [] { return LOGGAMMA(2); }, -7.8188e-11, 0.00005e-11},
        Figure{"LOGGAMMA_3", [] { return LOGGAMMA(3); }, 0.6931471804, 0.5e-10},
        Figure{"LOGGAMMA_10", [] { return LOGGAMMA(10); }, 12.80182747988, 0.5e-11}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    IncompleteGamma, StatedFigures,
    testing::Values(
        Figure{"ERRORFN_1", [] { return ERRORFN(1); }, 0.842700790039, k12},
        Figure{"GAMMP_1_1_series", [] { return GAMMP(1, 1); }, 0.632120548802, k12},
        Figure{"GAMMP_half_1_5_fraction", [] { return GAMMP(0.5, 1.5); }, 0.916735459603, k12},
        Figure{"NORMALCDF_1_96", [] { return NORMALCDF(1.96, 0, 1); }, 0.975002099949, k12},
        Figure{"NORMALCDF_minus_1_96", [] { return NORMALCDF(-1.96, 0, 1); }, 0.024997900051, k12},
        Figure{"NORMALCDF_1", [] { return NORMALCDF(1, 0, 1); }, 0.841344745684, k12},
        Figure{"NORMALCDF_10_5_2", [] { return NORMALCDF(10, 5, 2); }, 0.993790334070, k12},
        Figure{"NORMALCDF_2_5", [] { return NORMALCDF(2.5, 0, 1); }, 0.993790334070, k12}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    IncompleteBeta, StatedFigures,
    testing::Values(
        Figure{"STUDENTCDF_2_10_direct", [] { return STUDENTCDF(2, 10); }, 0.963305982868, k12},
        Figure{"STUDENTCDF_minus2_10", [] { return STUDENTCDF(-2, 10); }, 0.036694017132, k12},
        Figure{"STUDENTCDF_1_1_reflected", [] { return STUDENTCDF(1, 1); }, 0.749999999731, k12},
        Figure{"STUDENTCDF_minus1_1", [] { return STUDENTCDF(-1, 1); }, 0.250000000269, k12},
        Figure{"STUDENTCDF_2_228_10", [] { return STUDENTCDF(2.228, 10); }, 0.974994114495, k12},
        Figure{"STUDENTCDF_3_28", [] { return STUDENTCDF(3, 28); }, 0.997191300485, k12},
        Figure{"BETAI_2_3_0_4_direct", [] { return BETAI(2, 3, 0.4); }, 0.524800000017, k12},
        Figure{"BETAI_half_half_half_reflected", [] { return BETAI(0.5, 0.5, 0.5); }, 0.500000000537, k12}),
    [](const auto& info) { return std::string(info.param.name); });

// Values that are exact, not merely close.
TEST(ExactValues, ErrorFunctionIsZeroAtZeroAndOdd) {
    EXPECT_EQ(ERRORFN(0.0).toDouble(), 0.0);
    EXPECT_EQ(ERRORFN(-0.0).toDouble(), 0.0);
    EXPECT_EQ(GAMMP(0.5, 0).toDouble(), 0.0);
    for (const double x : {1e-300, 0.3, 1.0, 1.2247, 1.2248, 2.5, 4.0, 7.0, 30.0, 1e20}) {
        EXPECT_EQ(ERRORFN(-x).toDouble(), -ERRORFN(x).toDouble()) << x;
    }
}

TEST(ExactValues, NormalCdfAtTheMeanIsOneHalf) {
    EXPECT_EQ(NORMALCDF(0, 0, 1).toDouble(), 0.5);
    for (const double m : {-1e300, -3.5, 0.0, 2.0, 1e300}) {
        for (const double s : {1e-300, 0.5, 1.0, 1e300}) {
            EXPECT_EQ(NORMALCDF(m, m, s).toDouble(), 0.5) << m << " " << s;
        }
    }
}

TEST(ExactValues, NormalCdfSaturatesInTheTails) {
    for (const double z : {8.3, 8.5, 10.0, 40.0, 1e10}) EXPECT_EQ(NORMALCDF(z, 0, 1).toDouble(), 1.0) << z;
    for (const double z : {-10.0, -12.0, -40.0, -1e10}) EXPECT_EQ(NORMALCDF(z, 0, 1).toDouble(), 0.0) << z;
}

TEST(ExactValues, StudentCdfAtZeroIsOneHalf) {
    for (const std::int32_t df : {1, 2, 10, 48, 1000, 2147483647}) {
        EXPECT_EQ(STUDENTCDF(0, df).toDouble(), 0.5) << df;
    }
    EXPECT_EQ(STUDENTCDF(-0.0, 10).toDouble(), 0.5);
    EXPECT_EQ(STUDENTCDF(1e-9, 10).toDouble(), 0.5);
}

TEST(ExactValues, StudentCdfSaturatesInTheTails) {
    EXPECT_EQ(STUDENTCDF(1000, 10).toDouble(), 1.0);
    EXPECT_EQ(STUDENTCDF(-1000, 10).toDouble(), 0.0);
}

TEST(ExactValues, IncompleteBetaAtTheEndsOfItsRange) {
    for (const double a : {0.5, 1.0, 5.0, 1e6}) {
        for (const double b : {0.5, 2.0, 1e3}) {
            EXPECT_EQ(BETAI(a, b, 0).toDouble(), 0.0) << a << " " << b;
            EXPECT_EQ(BETAI(a, b, 1).toDouble(), 1.0) << a << " " << b;
        }
    }
}

// The continued fractions converge within a few steps for every argument the
// system passes; a wide sweep must never reach NUMERR (which would end the
// test process) and must stay a distribution value.
TEST(Convergence, StudentCdfOverTheWholeDegreesOfFreedomRange) {
    for (const std::int32_t df : {1, 2, 3, 7, 30, 1000, 100000, 10000000, 2147483647}) {
        for (const double t : {-1e6, -50.0, -3.0, -1.0, -0.01, 0.01, 0.7, 2.0, 9.0, 1e3, 1e150}) {
            const double c = STUDENTCDF(t, df).toDouble();
            EXPECT_GE(c, 0.0);
            EXPECT_LE(c, 1.0);
        }
    }
}

TEST(Convergence, NormalCdfIsMonotoneAcrossTheSeriesAndFractionBoundary) {
    double previous = 0.0;
    for (double z = -12.0; z <= 12.0; z += 0.01) {
        const double c = NORMALCDF(z, 0, 1).toDouble();
        EXPECT_GE(c, previous) << z;
        previous = c;
    }
}

// Failures that the routines detect end the process through NUMERR.
using NumErrDeathTest = testing::Test;

// Kept values are the very bits LOGGAMMA gives, whichever thread computed
// them first; other arguments pass straight through.
TEST(LogGammaOfHalves, SameBitsAsLOGGAMMAFromEveryThread) {
    constexpr int kHalves = 10000;  // beyond the kept range too
    auto sameBits = [](cc::Real a, cc::Real b) { return a.raw() == b.raw() && std::signbit(a.raw()) == std::signbit(b.raw()); };
    std::vector<int> mismatches(2, 0);
    std::vector<std::thread> threads;
    for (std::size_t t = 0; t < mismatches.size(); ++t) {
        threads.emplace_back([&, t] {
            for (int k = 1; k <= kHalves; ++k) {
                const cc::Real x = k / 2.0;
                if (!sameBits(cc::LogGammaOfHalves(x), cc::LOGGAMMA(x))) ++mismatches[t];
            }
        });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches, (std::vector<int>{0, 0}));
    for (const double x : {0.5, 0.3, 1.25, 4096.0, 4096.5, 1e9 + 0.5})
        EXPECT_TRUE(sameBits(cc::LogGammaOfHalves(x), cc::LOGGAMMA(x))) << x;
}

TEST(NumErrDeathTest, RoutinesRejectArgumentsOutsideTheirDomain) {
    const auto exitsWithStatusOne = testing::ExitedWithCode(1);
    EXPECT_EXIT(GAMMP(0, 1), exitsWithStatusOne, "^Invalid argument in routine GAMMP\n$");
    EXPECT_EXIT(GAMMP(1, -1), exitsWithStatusOne, "^Invalid argument in routine GAMMP\n$");
    EXPECT_EXIT(GSER(1, -1), exitsWithStatusOne, "^x less than 0 in routine GSER\n$");
    EXPECT_EXIT(BETAI(1, 1, 1.5), exitsWithStatusOne, "^Bad argument in routine BETAI\n$");
    EXPECT_EXIT(BETAI(1, 1, -0.1), exitsWithStatusOne, "^Bad argument in routine BETAI\n$");
    EXPECT_EXIT(STUDENTCDF(1, -2), exitsWithStatusOne, "^Bad argument in routine BETAI\n$");
    EXPECT_EXIT(STUDENTCDF(2, -2), exitsWithStatusOne, "^Bad argument in routine BETAI\n$");
}

TEST(NumErrDeathTest, IterationsThatDoNotConvergeGiveUp) {
    const auto exitsWithStatusOne = testing::ExitedWithCode(1);
    EXPECT_EXIT(GSER(1e6, 0.999e6), exitsWithStatusOne, "^a too large or ITMAX too small in routine GSER\n$");
    EXPECT_EXIT(GCF(1e6, 1e6 + 1), exitsWithStatusOne, "^a too large, ITMAX too small in routine GCF\n$");
    EXPECT_EXIT(BETAI(1e6, 1e6, 0.4999), exitsWithStatusOne,
                "^a or b too big, or ITMAX too small in BETACF\n$");
}

// Arithmetic faults are not the routines' own: they trap.
TEST(Traps, DistributionFunctionsTrapOnBadArithmetic) {
    EXPECT_THROW(STUDENTCDF(0, 0), EInvalidOp);
    EXPECT_THROW(STUDENTCDF(1.5, 0), EInvalidOp);
    EXPECT_THROW(STUDENTCDF(std::nan(""), 10), EInvalidOp);
    EXPECT_THROW(STUDENTCDF(2, -4), EZeroDivide);  // t * t equals -df
    EXPECT_THROW(NORMALCDF(1, 0, 0), EZeroDivide);
    EXPECT_THROW(NORMALCDF(0, 0, 0), EInvalidOp);
    EXPECT_THROW(NORMALCDF(std::nan(""), 0, 1), EInvalidOp);
    EXPECT_THROW(NORMALCDF(INFINITY, 0, 1), EInvalidOp);
    EXPECT_THROW(NORMALCDF(2e154, 0, 1), EOverflow);
}

// With a whole b the fraction terminates, and at x near 1 its denominator
// can vanish on the first step or a later one, though every argument is in
// range: the division traps there too.
TEST(Traps, IncompleteBetaFractionTrapsWhereItsDenominatorVanishes) {
    EXPECT_THROW(BETACF(7.72684702716528e-05, 1, 1), EZeroDivide);
    EXPECT_THROW(BETACF(1e-10, 3, 0.9999999850988388), EZeroDivide);
}

// The series and the fraction of the incomplete gamma function trap at the
// step that fails, the first or a later one.
TEST(Traps, IncompleteGammaStepsTrapWhereTheyFail) {
    EXPECT_THROW(GSER(-3, 2), EZeroDivide);     // c reaches 0 at the third step
    EXPECT_THROW(GSER(10, 2e7), EOverflow);     // the terms outgrow the double range
    EXPECT_THROW(GCF(1, 1e-320), EOverflow);    // 1 / r1 at the first step
    EXPECT_THROW(GCF(8.5, 1e-300), EOverflow);  // and at a later one
}

}  // namespace
}  // namespace cc
