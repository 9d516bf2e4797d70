#include "possible_matrix.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <sstream>
#include <utility>
#include <vector>

#include "inference/input_check.h"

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

[[noreturn]] void throwImpossible(double determinant, const std::vector<std::string>& correlations) {
    throw inf::InputError(listed(correlations) + kNotPositiveSemiDefinite + shownDeterminant(determinant) + ")");
}

void requireNonNegative(double determinant, const std::vector<std::string>& correlations) {
    if (!(determinant >= -kDeterminantTolerance)) throwImpossible(determinant, correlations);
}

using Matrix = std::vector<std::vector<double>>;

// Gaussian elimination with partial pivoting; exact enough for correlation
// matrices, whose entries are bounded by 1.
double determinant(Matrix m) {
    const std::size_t n = m.size();
    double determinant = 1;
    for (std::size_t col = 0; col < n; ++col) {
        std::size_t pivot = col;
        for (std::size_t row = col + 1; row < n; ++row)
            if (std::fabs(m[row][col]) > std::fabs(m[pivot][col])) pivot = row;
        if (m[pivot][col] == 0) return 0;
        if (pivot != col) {
            std::swap(m[pivot], m[col]);
            determinant = -determinant;
        }
        determinant *= m[col][col];
        for (std::size_t row = col + 1; row < n; ++row) {
            const double factor = m[row][col] / m[col][col];
            for (std::size_t k = col; k < n; ++k) m[row][k] -= factor * m[col][k];
        }
    }
    return determinant;
}

// The variables of a set (by index, ascending): their correlations by name,
// pair by pair, and their correlation matrix.
std::vector<std::string> correlationsOf(const std::vector<std::size_t>& set, const std::vector<std::string>& names) {
    std::vector<std::string> correlations;
    for (std::size_t a = 0; a < set.size(); ++a)
        for (std::size_t b = a + 1; b < set.size(); ++b) correlations.push_back(correlationName(names[set[a]], names[set[b]]));
    return correlations;
}

Matrix submatrix(const Matrix& r, const std::vector<std::size_t>& set) {
    Matrix m(set.size(), std::vector<double>(set.size(), 1));
    for (std::size_t a = 0; a < set.size(); ++a)
        for (std::size_t b = 0; b < set.size(); ++b)
            if (a != b) m[a][b] = r[set[a]][set[b]];
    return m;
}

[[noreturn]] void throwImpossibleSet(std::vector<std::size_t> set, const Matrix& r, const std::vector<std::string>& names) {
    std::sort(set.begin(), set.end());
    throwImpossible(determinant(submatrix(r, set)), correlationsOf(set, names));
}

// A Schur complement this close to zero makes a variable an exact linear
// combination of the ones before it (as rounding leaves it).
constexpr double kDependentTolerance = 1e-12;
constexpr double kCrossTolerance = 1e-6;

// Positive semi-definite once every triple is: variables are taken in
// order into a basis by a Cholesky factor grown one row at a time. A
// variable's Schur complement against the basis is its share of variance
// the basis does not explain: below zero, the basis and it cannot go
// together; zero, it adds nothing and is kept aside, and every later
// variable must then agree with it exactly (their cross term in the
// complement zero). O(k^3) in all.
void requireSemiDefinite(const Matrix& r, const std::vector<std::string>& names) {
    const std::size_t k = r.size();
    std::vector<std::size_t> basis;
    std::vector<std::vector<double>> factorRows;  // row of L for each basis variable
    std::vector<std::pair<std::size_t, std::vector<double>>> dependents;  // variable and its solved row
    for (std::size_t v = 0; v < k; ++v) {
        std::vector<double> y(basis.size());
        for (std::size_t a = 0; a < basis.size(); ++a) {
            double sum = r[basis[a]][v];
            for (std::size_t b = 0; b < a; ++b) sum -= factorRows[a][b] * y[b];
            y[a] = sum / factorRows[a][a];
        }
        double complement = 1;
        for (const double value : y) complement -= value * value;
        for (const auto& [d, yd] : dependents) {
            double cross = r[d][v];
            for (std::size_t a = 0; a < yd.size(); ++a) cross -= yd[a] * y[a];
            if (std::fabs(cross) > kCrossTolerance) {
                std::vector<std::size_t> set(basis.begin(), basis.begin() + static_cast<std::ptrdiff_t>(yd.size()));
                set.push_back(d);
                set.push_back(v);
                throwImpossibleSet(set, r, names);
            }
        }
        if (complement < -kDependentTolerance) {
            std::vector<std::size_t> set = basis;
            set.push_back(v);
            throwImpossibleSet(set, r, names);
        }
        if (complement <= kDependentTolerance) {
            dependents.emplace_back(v, std::move(y));
            continue;
        }
        y.push_back(std::sqrt(complement));
        basis.push_back(v);
        factorRows.push_back(std::move(y));
    }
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
    inf::requireCorrelation(in.rjk, jk, "r_jk");
    inf::requireCorrelation(in.rjh, jh, "r_jh");
    inf::requireCorrelation(in.rkh, kh, "r_kh");
    requireNonNegative(determinant3(in.rjk, in.rjh, in.rkh), {jk, jh, kh});
}

void requirePossibleMatrix(const NonOverlapInput& in, const NonOverlapNames& v) {
    const std::string jk = correlationName(v[0], v[1]), hm = correlationName(v[2], v[3]),
                      jh = correlationName(v[0], v[2]), jm = correlationName(v[0], v[3]),
                      kh = correlationName(v[1], v[2]), km = correlationName(v[1], v[3]);
    inf::requireCorrelation(in.rjk, jk, "r_jk");
    inf::requireCorrelation(in.rhm, hm, "r_hm");
    inf::requireCorrelation(in.rjh, jh, "r_jh");
    inf::requireCorrelation(in.rjm, jm, "r_jm");
    inf::requireCorrelation(in.rkh, kh, "r_kh");
    inf::requireCorrelation(in.rkm, km, "r_km");
    requireNonNegative(determinant3(in.rjk, in.rjh, in.rkh), {jk, jh, kh});
    requireNonNegative(determinant3(in.rjk, in.rjm, in.rkm), {jk, jm, km});
    requireNonNegative(determinant3(in.rjh, in.rjm, in.rhm), {jh, jm, hm});
    requireNonNegative(determinant3(in.rkh, in.rkm, in.rhm), {kh, km, hm});
    // Variables in the order j, k, h, m.
    const double whole = determinant({{1, in.rjk, in.rjh, in.rjm},
                                      {in.rjk, 1, in.rkh, in.rkm},
                                      {in.rjh, in.rkh, 1, in.rhm},
                                      {in.rjm, in.rkm, in.rhm, 1}});
    requireNonNegative(whole, {jk, hm, jh, jm, kh, km});
}

void requirePossibleMatrix(const std::vector<std::vector<double>>& r, const std::vector<std::string>& names) {
    const std::size_t k = names.size();
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j) inf::requireCorrelation(r[i][j], correlationName(names[i], names[j]));
    for (std::size_t i = 0; i < k; ++i)
        for (std::size_t j = i + 1; j < k; ++j)
            for (std::size_t l = j + 1; l < k; ++l)
                if (const double triple = determinant3(r[i][j], r[i][l], r[j][l]); !(triple >= -kDeterminantTolerance))
                    throwImpossible(triple, correlationsOf({i, j, l}, names));
    if (k > 3) requireSemiDefinite(r, names);
}

}  // namespace cc::dep
