#include <gtest/gtest.h>

#include <string>

#include "inference/alternative.h"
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
