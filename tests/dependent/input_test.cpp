// Inputs no method can take end the comparison with a message naming the
// problem; inputs one method cannot take end that method alone.
#include <gtest/gtest.h>

#include <string>

#include "dependent/compare_design.h"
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

// compareDesign runs the design it is given: the same results as the
// design's own comparison, under the user's names, with the texts of the
// front ends.
TEST(CompareDesign, EitherDesignUnderItsNames) {
    DesignInputs overlap{Design::Overlapping, {.4, .5, .1, 103}, {}, {"age", "IQ", "height"}};
    const DesignResults o = compareDesign(overlap, {}, ',');
    ASSERT_EQ(o.tests.size(), compareOverlapping(overlap.overlap, {}).size());
    EXPECT_EQ(o.tests[6].key, "steiger1980");
    EXPECT_EQ(o.tests[6].statistic, compareOverlapping(overlap.overlap, {})[6].statistic);
    EXPECT_NE(o.inputsHeading.find("r(age,IQ) = 0,4"), std::string::npos) << o.inputsHeading;
    EXPECT_NE(o.testsTable.find("age,height"), std::string::npos) << o.testsTable;
    EXPECT_EQ(o.rCall.rfind("rjk <- 0.4;", 0), 0u) << o.rCall;

    DesignInputs nonOverlap{Design::NonOverlapping, {}, {.38, .25, .45, .53, .31, .55, 603}, defaultNames(Design::NonOverlapping)};
    const DesignResults n = compareDesign(nonOverlap, {});
    EXPECT_EQ(n.tests.size(), compareNonOverlapping(nonOverlap.nonOverlap, {}).size());
    EXPECT_NE(n.inputsHeading.find("r(h,m) = 0.25"), std::string::npos) << n.inputsHeading;
    EXPECT_NE(n.reportSentence.find("that of h with m (r = .25)"), std::string::npos) << n.reportSentence;
}

// An input no method can take names its field by id, so a front end finds
// the entry without reading the message.
TEST(CompareDesign, ErrorsCarryTheFieldId) {
    struct Row { DesignInputs inputs; TestSettings settings; std::string field; };
    const Row rows[] = {
        {{Design::Overlapping, {1, .5, .1, 103}, {}, defaultNames(Design::Overlapping)}, {}, "r_jk"},
        {{Design::Overlapping, {.4, .5, -1.5, 103}, {}, defaultNames(Design::Overlapping)}, {}, "r_kh"},
        {{Design::NonOverlapping, {}, {.1, .2, .3, 1, .1, .2, 50}, defaultNames(Design::NonOverlapping)}, {}, "r_jm"},
        {{Design::NonOverlapping, {}, {.1, 2, .3, .1, .1, .2, 50}, defaultNames(Design::NonOverlapping)}, {}, "r_hm"},
        {{Design::Overlapping, {.9, .9, -.9, 50}, {}, defaultNames(Design::Overlapping)}, {}, ""},  // the matrix as a whole
        {{Design::Overlapping, {.4, .5, .1, 103}, {}, defaultNames(Design::Overlapping)},
         {1.5, inf::Alternative::TwoSided}, "level"},
    };
    for (const Row& row : rows) {
        try {
            compareDesign(row.inputs, row.settings);
            ADD_FAILURE() << "no error for field '" << row.field << "'";
        } catch (const inf::InputError& e) {
            EXPECT_EQ(e.field(), row.field) << e.what();
        }
    }
}

}  // namespace
}  // namespace cc::dep
