#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "inference/input_check.h"
#include "multiple/p_adjust.h"

namespace cc::multi {
namespace {

constexpr AdjustMethod kMethods[] = {AdjustMethod::Bonferroni, AdjustMethod::Holm, AdjustMethod::Hochberg,
                                     AdjustMethod::BenjaminiHochberg};

struct AdjustedRow {
    double p;
    double bonferroni, holm, hochberg, bh;

    double expected(AdjustMethod method) const {
        switch (method) {
        case AdjustMethod::Bonferroni: return bonferroni;
        case AdjustMethod::Holm: return holm;
        case AdjustMethod::Hochberg: return hochberg;
        case AdjustMethod::BenjaminiHochberg: return bh;
        case AdjustMethod::None: break;
        }
        return p;
    }
};

std::vector<double> pOf(const std::vector<AdjustedRow>& rows) {
    std::vector<double> p;
    for (const AdjustedRow& row : rows) p.push_back(row.p);
    return p;
}

// The 15 p's of Benjamini and Hochberg's (1995) example; the adjusted p's
// follow by definition (Bonferroni n·p; Holm the running maximum of
// (n − i + 1)·p(i) upwards; Hochberg the running minimum of (n − i + 1)·p(i)
// and Benjamini–Hochberg of (n / i)·p(i) downwards; all capped at 1), formed
// in the same order of operations as R's p.adjust. At q = .05 the procedure
// rejects the four smallest, as the paper does.
const std::vector<AdjustedRow> kBenjaminiHochberg1995 = {
    {0.0001, 0.0015, 0.0015, 0.0015, 0.0015},
    {0.0004, 0.006, 0.0056, 0.0056, 0.003},
    {0.0019, 0.0285, 0.0247, 0.0247, 0.0095},
    {0.0095, 0.1425, 0.114, 0.114, 0.035625},
    {0.0201, 0.3015, 0.2211, 0.2211, 0.0603},
    {0.0278, 0.417, 0.278, 0.2682, 15.0 / 7 * 0.0298},
    {0.0298, 0.447, 0.278, 0.2682, 15.0 / 7 * 0.0298},
    {0.0344, 0.516, 0.278, 0.2752, 0.0645},
    {0.0459, 0.6885, 0.3213, 0.3213, 0.0765},
    {0.3240, 1, 1, 1, 0.486},
    {0.4262, 1, 1, 1, 15.0 / 11 * 0.4262},
    {0.5719, 1, 1, 1, 15.0 / 12 * 0.5719},
    {0.6528, 1, 1, 1, 15.0 / 13 * 0.6528},
    {0.7590, 1, 1, 1, 15.0 / 14 * 0.7590},
    {1.000, 1, 1, 1, 1},
};

TEST(AdjustP, BenjaminiHochberg1995Example) {
    const std::vector<double> p = pOf(kBenjaminiHochberg1995);
    for (const AdjustMethod method : kMethods) {
        SCOPED_TRACE(adjustMethodKey(method));
        const std::vector<double> adjusted = adjustP(p, method);
        ASSERT_EQ(adjusted.size(), p.size());
        for (std::size_t i = 0; i < p.size(); ++i)
            EXPECT_DOUBLE_EQ(adjusted[i], kBenjaminiHochberg1995[i].expected(method)) << "p = " << p[i];
    }
    const std::vector<double> bh = adjustP(p, AdjustMethod::BenjaminiHochberg);
    EXPECT_EQ(std::count_if(bh.begin(), bh.end(), [](double q) { return q <= 0.05; }), 4);
}

// The 50 unsorted p's of the Rosetta Code task "P-value correction", with
// the adjusted p's R's p.adjust prints there (7 significant digits).
const std::vector<AdjustedRow> kRosettaCode = {
        {4.533744e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 6.126681e-01},
        {7.296024e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 8.521710e-01},
        {9.936026e-02, 1.000000e+00, 1.000000e+00, 9.991834e-01, 1.987205e-01},
        {9.079658e-02, 1.000000e+00, 1.000000e+00, 9.991834e-01, 1.891595e-01},
        {1.801962e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 3.217789e-01},
        {8.752257e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 9.301450e-01},
        {2.922222e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 4.870370e-01},
        {9.115421e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 9.301450e-01},
        {4.355806e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 6.049731e-01},
        {5.324867e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 6.826753e-01},
        {4.926798e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 6.482629e-01},
        {5.802978e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 7.253722e-01},
        {3.485442e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 5.280973e-01},
        {7.883130e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 8.769926e-01},
        {2.729308e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 4.705703e-01},
        {8.502518e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 9.241867e-01},
        {4.268138e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 6.049731e-01},
        {6.442008e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 7.856107e-01},
        {3.030266e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 4.887526e-01},
        {5.001555e-02, 1.000000e+00, 1.000000e+00, 9.991834e-01, 1.136717e-01},
        {3.194810e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 4.991891e-01},
        {7.892933e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 8.769926e-01},
        {9.991834e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 9.991834e-01},
        {1.745691e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 3.217789e-01},
        {9.037516e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 9.301450e-01},
        {1.198578e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 2.304958e-01},
        {3.966083e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 5.832475e-01},
        {1.403837e-02, 7.019185e-01, 4.632662e-01, 4.632662e-01, 3.899547e-02},
        {7.328671e-01, 1.000000e+00, 1.000000e+00, 9.991834e-01, 8.521710e-01},
        {6.793476e-02, 1.000000e+00, 1.000000e+00, 9.991834e-01, 1.476843e-01},
        {4.040730e-03, 2.020365e-01, 1.575885e-01, 1.575885e-01, 1.683638e-02},
        {3.033349e-04, 1.516674e-02, 1.395341e-02, 1.383967e-02, 2.562902e-03},
        {1.125147e-02, 5.625735e-01, 3.938014e-01, 3.938014e-01, 3.516084e-02},
        {2.375072e-02, 1.000000e+00, 7.600230e-01, 7.600230e-01, 6.250189e-02},
        {5.818542e-04, 2.909271e-02, 2.501973e-02, 2.501973e-02, 3.636589e-03},
        {3.075482e-04, 1.537741e-02, 1.395341e-02, 1.383967e-02, 2.562902e-03},
        {8.251272e-03, 4.125636e-01, 3.052971e-01, 3.052971e-01, 2.946883e-02},
        {1.356534e-03, 6.782670e-02, 5.426136e-02, 5.426136e-02, 6.166064e-03},
        {1.360696e-02, 6.803480e-01, 4.626366e-01, 4.626366e-01, 3.899547e-02},
        {3.764588e-04, 1.882294e-02, 1.656419e-02, 1.656419e-02, 2.688991e-03},
        {1.801145e-05, 9.005725e-04, 8.825610e-04, 8.825610e-04, 4.502862e-04},
        {2.504456e-07, 1.252228e-05, 1.252228e-05, 1.252228e-05, 1.252228e-05},
        {3.310253e-02, 1.000000e+00, 9.930759e-01, 9.930759e-01, 7.881555e-02},
        {9.427839e-03, 4.713920e-01, 3.394022e-01, 3.394022e-01, 3.142613e-02},
        {8.791153e-04, 4.395577e-02, 3.692284e-02, 3.692284e-02, 4.846527e-03},
        {2.177831e-04, 1.088915e-02, 1.023581e-02, 1.023581e-02, 2.562902e-03},
        {9.693054e-04, 4.846527e-02, 3.974152e-02, 3.974152e-02, 4.846527e-03},
        {6.610250e-05, 3.305125e-03, 3.172920e-03, 3.172920e-03, 1.101708e-03},
        {2.900813e-02, 1.000000e+00, 8.992520e-01, 8.992520e-01, 7.252032e-02},
        {5.735490e-03, 2.867745e-01, 2.179486e-01, 2.179486e-01, 2.205958e-02},
};

TEST(AdjustP, AsRPrintsThemForUnsortedPs) {
    const std::vector<double> p = pOf(kRosettaCode);
    for (const AdjustMethod method : kMethods) {
        SCOPED_TRACE(adjustMethodKey(method));
        const std::vector<double> adjusted = adjustP(p, method);
        for (std::size_t i = 0; i < p.size(); ++i) {
            const double expected = kRosettaCode[i].expected(method);
            EXPECT_NEAR(adjusted[i], expected, 5e-7 * expected) << "p = " << p[i];
        }
    }
}

// A missing p (NaN) stays missing and does not count among the tests, as in
// p.adjust(c(0.01, NA, 0.02, 0.04)).
TEST(AdjustP, MissingPsAreLeftOutOfN) {
    const std::vector<double> p = {0.01, NAN, 0.02, 0.04};
    const std::vector<double> bonferroni = adjustP(p, AdjustMethod::Bonferroni);
    EXPECT_DOUBLE_EQ(bonferroni[0], 0.03);
    EXPECT_TRUE(std::isnan(bonferroni[1]));
    EXPECT_DOUBLE_EQ(bonferroni[2], 0.06);
    EXPECT_DOUBLE_EQ(bonferroni[3], 0.12);
    const std::vector<double> bh = adjustP(p, AdjustMethod::BenjaminiHochberg);
    EXPECT_DOUBLE_EQ(bh[0], 0.03);
    EXPECT_DOUBLE_EQ(bh[2], 0.03);
    EXPECT_DOUBLE_EQ(bh[3], 0.04);
}

TEST(AdjustP, TiesNoneAndSinglePs) {
    for (const AdjustMethod method : kMethods) {
        SCOPED_TRACE(adjustMethodKey(method));
        const std::vector<double> tied = adjustP({0.02, 0.01, 0.02, 0.02}, method);
        EXPECT_EQ(tied[0], tied[2]);
        EXPECT_EQ(tied[0], tied[3]);
        EXPECT_EQ(adjustP({0.3}, method), std::vector<double>{0.3});
        EXPECT_TRUE(adjustP({}, method).empty());
    }
    EXPECT_EQ(adjustP({0.5, 0.01}, AdjustMethod::None), (std::vector<double>{0.5, 0.01}));
}

TEST(AdjustP, RejectsWhatIsNoP) {
    for (const double bad : {-0.1, 1.5, double(INFINITY)}) {
        try {
            adjustP({0.1, bad}, AdjustMethod::Holm);
            ADD_FAILURE() << bad << " was taken as a p";
        } catch (const inf::InputError& e) {
            EXPECT_NE(std::string(e.what()).find("must lie between 0 and 1"), std::string::npos) << e.what();
        }
    }
}

TEST(AdjustMethod, KeysRoundTrip) {
    for (const AdjustMethod method : {AdjustMethod::None, AdjustMethod::Bonferroni, AdjustMethod::Holm,
                                      AdjustMethod::Hochberg, AdjustMethod::BenjaminiHochberg})
        EXPECT_EQ(parseAdjustMethod(adjustMethodKey(method)), method);
    EXPECT_EQ(parseAdjustMethod("bh"), AdjustMethod::BenjaminiHochberg);
    EXPECT_FALSE(parseAdjustMethod("BH").has_value());
    EXPECT_FALSE(parseAdjustMethod("hommel").has_value());
}

}  // namespace
}  // namespace cc::multi
