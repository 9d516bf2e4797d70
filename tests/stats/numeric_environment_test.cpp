// The trapped conditions, the math-error records and NUMERR.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "stats/exceptions.h"
#include "stats/math_functions.h"
#include "stats/numeric_environment.h"
#include "stats/numerr.h"
#include "stats/real.h"

namespace cc {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
const double kNaN = std::nan("");

template <typename E, typename F>
void expectTrap(F&& computation, const char* message) {
    try {
        computation();
        ADD_FAILURE() << "no trap; expected \"" << message << "\"";
    } catch (const E& e) {
        EXPECT_EQ(e.message(), message);
    }
}

TEST(Traps, EachConditionRaisesItsExceptionWithItsMessage) {
    const Real one = 1, zero = 0, inf = kInf;
    expectTrap<EZeroDivide>([&] { return one / zero; }, "Floating point division by zero");
    expectTrap<EZeroDivide>([&] { return -one / -zero; }, "Floating point division by zero");
    expectTrap<EInvalidOp>([&] { return zero / zero; }, "Invalid floating point operation");
    expectTrap<EInvalidOp>([&] { return inf - inf; }, "Invalid floating point operation");
    expectTrap<EInvalidOp>([&] { return inf + -inf; }, "Invalid floating point operation");
    expectTrap<EInvalidOp>([&] { return zero * inf; }, "Invalid floating point operation");
    expectTrap<EInvalidOp>([&] { return inf / inf; }, "Invalid floating point operation");
    expectTrap<EOverflow>([&] { return Real::extended(1e400L).hold(); }, "Floating point overflow");
    expectTrap<EOverflow>([&] { return (Real(1e300) * 1e300).toDouble(); }, "Floating point overflow");
    expectTrap<EOverflow>([&] { return Real::extended(1e4900L) * 1e100; }, "Floating point overflow");
}

TEST(Traps, EveryComparisonWithNaNIsAnInvalidOperation) {
    const Real nan = kNaN, one = 1;
    expectTrap<EInvalidOp>([&] { return nan < one; }, kInvalidOpMessage);
    expectTrap<EInvalidOp>([&] { return one <= nan; }, kInvalidOpMessage);
    expectTrap<EInvalidOp>([&] { return nan > one; }, kInvalidOpMessage);
    expectTrap<EInvalidOp>([&] { return nan >= nan; }, kInvalidOpMessage);
    expectTrap<EInvalidOp>([&] { return nan == one; }, kInvalidOpMessage);
    expectTrap<EInvalidOp>([&] { return nan != one; }, kInvalidOpMessage);
}

TEST(Traps, ConversionToAnIntegerRejectsValuesWithoutOne) {
    EXPECT_EQ(Real(12.7 - 2).truncToInt32(), 10);
    EXPECT_EQ(Real(-2.9).truncToInt32(), -2);
    EXPECT_EQ(Real(2147483647.9).truncToInt32(), 2147483647);
    for (const double bad : {kNaN, kInf, -kInf, 1e19, -1e19}) {
        EXPECT_THROW(Real(bad).truncToInt64(), EInvalidOp) << bad;
    }
    EXPECT_THROW(Real(2147483648.0).truncToInt32(), EInvalidOp);
}

TEST(Traps, QuietConditionsPassWithoutReport) {
    EXPECT_EQ(Real::extended(1e-400L).toDouble(), 0.0);
    EXPECT_EQ((Real(1e-300) * 1e-300).toDouble(), 0.0);
    EXPECT_GT((Real(1e-300) * 1e-10).toDouble(), 0.0);  // a denormal
    const Real nan = kNaN;
    EXPECT_TRUE(std::isnan((nan + 1).raw()));
    EXPECT_TRUE(std::isnan((nan * 0).raw()));
    EXPECT_TRUE(std::isnan((nan / 0).raw()));
    EXPECT_TRUE(std::isinf((Real(kInf) / 0).raw()));
    // Intermediates within the extended range do not overflow.
    EXPECT_EQ(((Real(1e300) * 1e300) / 1e300).toDouble(), 1e300);
}

TEST(Traps, RepeatedComputationTrapsTheSameWayAfterAConversion) {
    for (int round = 0; round < 3; ++round) {
        EXPECT_THROW(Real(1) / 0, EZeroDivide);
        EXPECT_EQ(Real(7.9).truncToInt32(), 7);
        EXPECT_THROW(Real(0) / 0, EInvalidOp);
    }
}

class MathErrors : public testing::Test {
protected:
    void SetUp() override {
        InitNumericEnvironment();
        setMathErrorReporter([this](const MathError& e) { m_reported.push_back(mathErrorText(e)); });
    }
    void TearDown() override { resetMathErrorReporter(); }
    std::vector<std::string> m_reported;
};

TEST_F(MathErrors, OutsideTheDomainReportAndFallBack) {
    EXPECT_TRUE(std::isnan(Sqrt(-1).raw()));
    EXPECT_TRUE(std::isnan(Ln(-2).raw()));
    EXPECT_EQ(Ln(0).raw(), -kInf);
    EXPECT_EQ(Ln(-0.0).raw(), -kInf);
    EXPECT_EQ(Ln(kInf).raw(), kInf);
    EXPECT_EQ(Exp(1000).raw(), kInf);
    EXPECT_EQ(Exp(709.7822265625).raw(), kInf);
    EXPECT_EQ(m_reported, (std::vector<std::string>{"sqrt: DOMAIN error", "log: DOMAIN error", "log: SING error",
                                                    "log: SING error", "log: OVERFLOW error", "exp: OVERFLOW error",
                                                    "exp: OVERFLOW error"}));
}

TEST_F(MathErrors, QuietCasesGiveTheirValueWithoutReport) {
    EXPECT_TRUE(std::signbit(Sqrt(-0.0).raw()));
    EXPECT_EQ(Sqrt(-0.0).raw(), 0.0L);
    EXPECT_EQ(Sqrt(4).raw(), 2.0L);
    EXPECT_EQ(Exp(-1000).raw(), 0.0L);
    EXPECT_EQ(Exp(-708.39599609375).raw(), 0.0L);
    EXPECT_GT(Exp(-708.3959960937).raw(), 0.0L);
    EXPECT_LT(Exp(709.7822265624).toDouble(), std::numeric_limits<double>::max());
    EXPECT_TRUE(std::isnan(Exp(kNaN).raw()));
    EXPECT_TRUE(std::isnan(Ln(kNaN).raw()));
    EXPECT_TRUE(m_reported.empty());
}

TEST_F(MathErrors, TheFallbackLaterTrapsAtItsFirstComparison) {
    const Real root = Sqrt(-1);
    EXPECT_THROW((void)(root < 0), EInvalidOp);
    EXPECT_EQ(m_reported, std::vector<std::string>{"sqrt: DOMAIN error"});
}

TEST_F(MathErrors, TheRecordCarriesArgumentAndFallback) {
    MathError seen{MathErrorKind::Underflow, "", 0, 0};
    setMathErrorReporter([&](const MathError& e) { seen = e; });
    Ln(-3.5);
    EXPECT_EQ(seen.kind, MathErrorKind::Domain);
    EXPECT_STREQ(seen.name, "log");
    EXPECT_EQ(seen.argument, -3.5);
    EXPECT_TRUE(std::isnan(seen.fallback));
}

TEST(MathErrorsDeathTest, DefaultReporterWritesTheBoxTextAndGoesOn) {
    EXPECT_EXIT(
        {
            const bool isNaN = std::isnan(Sqrt(-1).raw());
            std::exit(isNaN ? 7 : 0);
        },
        testing::ExitedWithCode(7), "^sqrt: DOMAIN error\n$");
}

TEST(NumErrDeathTest, ShowsTheMessageThenExitsWithStatusOne) {
    EXPECT_EXIT(NUMERR("Invalid argument in routine GAMMP"), testing::ExitedWithCode(1),
                "^Invalid argument in routine GAMMP\n$");
}

TEST(NumErrDeathTest, UsesTheInstalledBoxAndTheNormalProcessExit) {
    EXPECT_EXIT(
        {
            setNumErrBox([](const std::string& m) { std::fprintf(stderr, "[%s] %s", kNumErrCaption, m.c_str()); });
            std::atexit([] { std::fputs(" <exit handlers ran>", stderr); });
            NUMERR("Bad argument in routine BETAI");
        },
        testing::ExitedWithCode(1), "^\\[Error\\] Bad argument in routine BETAI <exit handlers ran>$");
}

TEST(NumErrDeathTest, ABoxThatFailsStillEndsTheProcess) {
    EXPECT_EXIT(
        {
            setNumErrBox([](const std::string&) { throw std::runtime_error("no display"); });
            NUMERR("x less than 0 in routine GSER");
        },
        testing::ExitedWithCode(1), "");
}

}  // namespace
}  // namespace cc
