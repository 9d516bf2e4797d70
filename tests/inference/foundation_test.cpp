#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "inference/alternative.h"
#include "inference/apa_format.h"
#include "inference/input_check.h"
#include "inference/p_value.h"

namespace cc::inf {
namespace {

// Both signs of z in all three directions: the one-sided p follows the sign
// of the statistic, not its size, and the three agree with each other.
TEST(PValue, DirectionsOnBothSignsOfZ) {
    struct Row { double z; double twoSided, greater, less; };
    const Row rows[] = {
        {1.959963984540054, 0.05, 0.025, 0.975},
        {-1.959963984540054, 0.05, 0.975, 0.025},
        {0.0, 1.0, 0.5, 0.5},
        {-4.0, 6.334248366623996e-05, 0.9999683287581669, 3.167124183311998e-05},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.z);
        EXPECT_NEAR(pFromZ(row.z, Alternative::TwoSided), row.twoSided, 1e-15);
        EXPECT_NEAR(pFromZ(row.z, Alternative::Greater), row.greater, 1e-15);
        EXPECT_NEAR(pFromZ(row.z, Alternative::Less), row.less, 1e-15);
    }
}

TEST(PValue, UpperTailKeepsItsDigits) {
    // 1 - cdf would give 0 here.
    EXPECT_NEAR(pFromZ(10, Alternative::Greater) / 7.619853024160527e-24, 1.0, 1e-12);
}

TEST(PValue, StudentT) {
    // t = 2.228139 is the upper 2.5% point of t with 10 df.
    EXPECT_NEAR(pFromT(2.228138851986274, 10, Alternative::TwoSided), 0.05, 1e-12);
    EXPECT_NEAR(pFromT(-2.228138851986274, 10, Alternative::Greater), 0.975, 1e-12);
}

TEST(PValue, CriticalZ) {
    EXPECT_NEAR(twoSidedCriticalZ(0.95), 1.959963984540054, 1e-14);
    EXPECT_NEAR(twoSidedCriticalZ(0.99), 2.575829303548901, 1e-14);
}

TEST(Alternative, KeysRoundTripAndLabelsSayTheTails) {
    for (const Alternative a : {Alternative::TwoSided, Alternative::Greater, Alternative::Less})
        EXPECT_EQ(parseAlternative(alternativeKey(a)), a);
    EXPECT_FALSE(parseAlternative("two.sided").has_value());
    EXPECT_EQ(tailLabel(Alternative::TwoSided), "two-tailed");
    EXPECT_EQ(tailLabel(Alternative::Less), "one-tailed");
}

TEST(ApaFormat, NumberStyle) {
    struct Row { std::string got, expected; };
    const Row rows[] = {
        {apaBounded(0.5, 2), ".50"},
        {apaBounded(-0.1249, 2), "\u2212.12"},
        {apaBounded(-0.004, 2), ".00"},
        {apaBounded(1.0, 2), "1.00"},
        {apaBounded(0.5, 2, ','), ",50"},
        {apaFixed(0.2412, 2), "0.24"},
        {apaFixed(-1.2249, 2, ','), "\u22121,22"},
        {apaP(0.22362, '.'), "p = .224"},
        {apaP(0.0004, ','), "p < ,001"},
        {apaP(0.001, '.'), "p = .001"},
        {apaP(0.9996, '.'), "p > .999"},
        {apaPercent(0.2349), "23%"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected);
}

// A value whose fixed text would run past the digits a double holds turns
// scientific with the same decimals; the text is always whole, never the
// stale bytes of a buffer too small for it.
TEST(ApaFormat, HugeValuesTurnScientific) {
    struct Row { std::string got, expected; };
    const Row rows[] = {
        {apaFixed(1.8076453795441673e149, 2), "1.81e+149"},
        {apaFixed(-1e300, 2, ','), "\u22121,00e+300"},
        {apaFixed(1e130, 0), "1e+130"},
        {apaFixed(9.9e20, 1), "990000000000000000000.0"},
        {apaFixed(1e21, 1), "1.0e+21"},
        {apaFixed(std::numeric_limits<double>::max(), 4), "1.7977e+308"},
        {plainFixed(1.8076453795441673e64, 4), "1.8076e+64"},
        {plainFixed(-0.0, 4), "-0.0000"},
        {plainFixed(-1.25e-7, 4, ','), "-0,0000"},
        {plainFixed(1e200, 4, ','), "1,0000e+200"},
        {apaPercent(1e300), "1e+302%"},
        {shortestText(-2.2250738585072014e-308, ','), "-2,2250738585072014e-308"},
        {apaFixed(0.5, 1000), "0." + std::string(kMostDecimals - 1, '0').insert(0, "5")},
    };
    for (const Row& row : rows) EXPECT_EQ(row.got, row.expected);
}

// A figure strictly between 0 and 1 never reads as either; one that is
// already told apart keeps the decimals asked for.
TEST(ApaFormat, BoundedValuesAreToldApartFromTheirBounds) {
    struct Row { double value; int decimals; std::string expected; };
    const Row rows[] = {
        {0.9999, 2, ".9999"},
        {1e-5, 2, ".00001"},
        {-0.0004, 2, "\u2212.0004"},
        {0.99999999999999989, 3, ".9999999999999999"},
        {1e-320, 4, "1e-320"},
        {4.243514902312528e-301, 3, "4.24e-301"},
        {0.5, 2, ".50"},
        {0.994, 2, ".99"},
        {1.0, 2, "1.00"},
        {0.0, 3, ".000"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(apaBoundedApart(row.value, row.decimals), row.expected) << row.value << " at " << row.decimals;
}

TEST(InputCheck, MessagesNameTheInput) {
    try {
        requireCorrelation(1.0, "r1");
        FAIL();
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "r1 must lie strictly between -1 and 1 (it is 1)");
    }
    EXPECT_THROW(requireSampleSizeAbove(3, 3, "n2"), InputError);
    EXPECT_THROW(requireOpenUnit(1.0, "the level"), InputError);
    // Every interval works from 1 - level; where that rounds to 1 the level is lost.
    try {
        requireLevel(1e-320, "the level");
        FAIL();
    } catch (const InputError& e) {
        EXPECT_STREQ(e.what(), "the level is too small to compute with: 1 - level rounds to 1 (it is 1e-320)");
    }
    EXPECT_THROW(requireLevel(1.0, "the level"), InputError);
    EXPECT_NO_THROW(requireLevel(1e-16, "the level"));
    EXPECT_NO_THROW(requireLevel(0.9999999999999999, "the level"));
    EXPECT_NO_THROW(requireSampleSizeAbove(4, 3, "n2"));
}

}  // namespace
}  // namespace cc::inf
