#include "correlation_matrix.h"

#include <array>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "estimates/input_check.h"

namespace cc::dep {
namespace {

// Rounding in the last bits of a matrix that is exactly singular must not
// turn it into an impossible one.
constexpr double kDeterminantTolerance = 1e-12;

constexpr const char* kNotPositiveSemiDefinite =
    " cannot all hold in one sample: together they give a correlation matrix that is not positive "
    "semi-definite (its determinant is ";

std::string listed(const std::vector<std::string>& items) {
    std::string text;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) text += i + 1 == items.size() ? " and " : ", ";
        text += items[i];
    }
    return text;
}

std::string shownDeterminant(double determinant) {
    std::ostringstream out;
    out.precision(4);
    out << determinant;
    return out.str();
}

void requireNonNegative(double determinant, const std::vector<std::string>& correlations) {
    if (!(determinant >= -kDeterminantTolerance))
        throw est::InputError(listed(correlations) + kNotPositiveSemiDefinite + shownDeterminant(determinant) + ")");
}

// Gaussian elimination with partial pivoting; exact enough for the 4 x 4
// matrices here, whose entries are bounded by 1.
double determinant4(std::array<std::array<double, 4>, 4> m) {
    double determinant = 1;
    for (std::size_t col = 0; col < 4; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < 4; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        if (m[pivot][col] == 0) return 0;
        if (pivot != col) {
            std::swap(m[pivot], m[col]);
            determinant = -determinant;
        }
        determinant *= m[col][col];
        for (std::size_t row = col + 1; row < 4; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (std::size_t k = col; k < 4; ++k) m[row][k] -= factor * m[col][k];
        }
    }
    return determinant;
}

}  // namespace

double determinant3(double a, double b, double c) { return 1 + 2 * a * b * c - a * a - b * b - c * c; }

// With every |r| < 1 the 2 x 2 principal minors are positive, so the matrix
// is positive semi-definite exactly when its larger principal minors are
// not negative: the determinant of each triple of variables, then (for four
// variables) the whole determinant. Checking the triples first names the
// smallest set of correlations that cannot go together.
void requirePossibleMatrix(const OverlapInput& in, const OverlapNames& v) {
    const std::string jk = correlationName(v[0], v[1]), jh = correlationName(v[0], v[2]),
                      kh = correlationName(v[1], v[2]);
    est::requireCorrelation(in.rjk, jk);
    est::requireCorrelation(in.rjh, jh);
    est::requireCorrelation(in.rkh, kh);
    requireNonNegative(determinant3(in.rjk, in.rjh, in.rkh), {jk, jh, kh});
}

void requirePossibleMatrix(const NonOverlapInput& in, const NonOverlapNames& v) {
    const std::string jk = correlationName(v[0], v[1]), hm = correlationName(v[2], v[3]),
                      jh = correlationName(v[0], v[2]), jm = correlationName(v[0], v[3]),
                      kh = correlationName(v[1], v[2]), km = correlationName(v[1], v[3]);
    est::requireCorrelation(in.rjk, jk);
    est::requireCorrelation(in.rhm, hm);
    est::requireCorrelation(in.rjh, jh);
    est::requireCorrelation(in.rjm, jm);
    est::requireCorrelation(in.rkh, kh);
    est::requireCorrelation(in.rkm, km);
    requireNonNegative(determinant3(in.rjk, in.rjh, in.rkh), {jk, jh, kh});
    requireNonNegative(determinant3(in.rjk, in.rjm, in.rkm), {jk, jm, km});
    requireNonNegative(determinant3(in.rjh, in.rjm, in.rhm), {jh, jm, hm});
    requireNonNegative(determinant3(in.rkh, in.rkm, in.rhm), {kh, km, hm});
    // Variables in the order j, k, h, m.
    const double determinant = determinant4({{{1, in.rjk, in.rjh, in.rjm},
                                              {in.rjk, 1, in.rkh, in.rkm},
                                              {in.rjh, in.rkh, 1, in.rhm},
                                              {in.rjm, in.rkm, in.rhm, 1}}});
    requireNonNegative(determinant, {jk, hm, jh, jm, kh, km});
}

}  // namespace cc::dep
