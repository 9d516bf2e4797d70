// Inputs no method can take end the comparison with a message naming the
// problem; inputs one method cannot take end that method alone.
#include <gtest/gtest.h>

#include <string>

#include "dependent/nonoverlapping.h"
#include "dependent/overlapping.h"
#include "inference/input_check.h"

namespace cc::dep {
namespace {

template <class Compare>
std::string messageOf(Compare compare) {
    try {
        compare();
    } catch (const inf::InputError& e) {
        return e.what();
    }
    return "(no error)";
}

const std::string kNotPsd =
    " cannot all hold in one sample: together they give a correlation matrix that is not positive semi-definite";

TEST(ImpossibleInputs, MessagesNameTheProblem) {
    struct Row {
        const char* name;
        std::string message;
        std::string expectedStart;
    };
    const Row rows[] = {
        {"r of 1", messageOf([] { compareOverlapping({1.0, .2, .3, 50}, {}); }),
         "r(j,k) must lie strictly between -1 and 1 (it is 1)"},
        {"r below -1 under the user's names",
         messageOf([] { compareOverlapping({.2, .2, -1.5, 50}, {}, {"age", "IQ", "height"}); }),
         "r(IQ,height) must lie strictly between -1 and 1 (it is -1.5)"},
        {"three variables", messageOf([] { compareOverlapping({.9, .9, -.9, 50}, {}); }),
         "r(j,k), r(j,h) and r(k,h)" + kNotPsd + " (its determinant is -2.888)"},
        {"a triple of the four",
         messageOf([] { compareNonOverlapping({.1, .2, .9, .9, .1, .1, 50}, {}); }),
         "r(j,h), r(j,m) and r(h,m)" + kNotPsd},
        {"four variables, every triple possible",
         messageOf([] { compareNonOverlapping({-.34, -.34, -.34, -.34, -.34, -.34, 50}, {}); }),
         "r(j,k), r(h,m), r(j,h), r(j,m), r(k,h) and r(k,m)" + kNotPsd},
        {"level", messageOf([] { compareOverlapping({.3, .4, .5, 100}, {1.0, inf::Alternative::TwoSided}); }),
         "the level must lie strictly between 0 and 1 (it is 1)"},
    };
    for (const Row& row : rows) EXPECT_EQ(row.message.substr(0, row.expectedStart.size()), row.expectedStart) << row.name;
}

// With n = 3 only the large-sample z's of Pearson and Filon and of Olkin
// have what they need; every method on n - 3 says so and keeps its place.
TEST(SmallSamples, EachMethodSaysWhyAndTheOthersStillShow) {
    for (const auto& results : {compareOverlapping({.3, .4, .5, 3}, {}),
                                compareNonOverlapping({.3, .4, .5, .8, .6, .7, 3}, {})}) {
        for (const inf::TestResult& r : results) {
            SCOPED_TRACE(r.key);
            if (r.key == "pearson1898" || r.key == "olkin1967") {
                EXPECT_TRUE(r.ok()) << r.error;
            } else {
                EXPECT_EQ(r.error, "n must be greater than 3 (it is 3)");
                EXPECT_FALSE(r.name.empty());
            }
        }
    }
    const auto tiny = compareOverlapping({.3, .4, .5, 2}, {});
    EXPECT_EQ(tiny.front().error, "n must be greater than 2 (it is 2)");
}

// r_jk^2 + r_jh^2 = 1 with r_kh = 0 is a singular but possible matrix:
// Hotelling's t divides by |R| = 0 and says so, the Fisher-z tests compute.
TEST(SingularMatrix, OnlyTheMethodsThatDivideByItFail) {
    const auto results = compareOverlapping({.6, .8, 0, 50}, {});
    for (const inf::TestResult& r : results) {
        SCOPED_TRACE(r.key);
        if (r.key == "hotelling1940") {
            EXPECT_NE(r.error.find("variance of the difference is not positive"), std::string::npos);
        } else if (r.key == "steiger1980" || r.key == "dunn1969" || r.key == "zou2007") {
            EXPECT_TRUE(r.ok()) << r.error;
        }
    }
}

}  // namespace
}  // namespace cc::dep
