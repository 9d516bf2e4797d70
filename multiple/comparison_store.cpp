#include "comparison_store.h"

#include <algorithm>
#include <cmath>

#include "estimates/independent.h"

namespace cc::multi {

void ComparisonStore::reserve(std::size_t rows) {
    m_failed.reserve(rows);
    m_labelEnds.reserve(rows);
}

void ComparisonStore::append(const ComparisonResult& result) {
    const std::size_t row = size();
    Figures figures;
    figures.values = result.input.values;
    figures.z = result.test.statistic;
    figures.p = result.test.p;
    figures.pAdjusted = result.pAdjusted;
    figures.diff = result.diff;
    figures.lower = result.diffCi.lower;
    figures.upper = result.diffCi.upper;
    figures.q = result.q;
    m_figures.push_back(figures);
    m_failed.push_back(!result.ok());
    m_labels += result.input.label;
    m_labelEnds.push_back(m_labels.size());
    if (!result.ok()) m_failures.push_back({row, result.input.texts, result.input.error, result.error});
}

const ComparisonStore::Failure* ComparisonStore::failure(std::size_t row) const {
    if (ok(row)) return nullptr;
    const auto found = std::lower_bound(m_failures.begin(), m_failures.end(), row,
                                        [](const Failure& f, std::size_t r) { return f.row < r; });
    return &*found;
}

bool ComparisonStore::inputOk(std::size_t row) const {
    const Failure* failed = failure(row);
    return failed == nullptr || failed->inputError.empty();
}

ComparisonInput ComparisonStore::input(std::size_t row) const {
    ComparisonInput input;
    const std::uint64_t begin = row == 0 ? 0 : m_labelEnds[row - 1];
    input.label = m_labels.substr(begin, m_labelEnds[row] - begin);
    input.values = m_figures[row].values;
    if (const Failure* failed = failure(row)) {
        input.texts = failed->texts;
        input.error = failed->inputError;
    }
    return input;
}

ComparisonResult ComparisonStore::result(std::size_t row) const {
    ComparisonResult result;
    result.input = input(row);
    const Figures& f = m_figures[row];
    if (const Failure* failed = failure(row)) {
        result.error = failed->error;
        return result;
    }
    result.test.key = est::kDifferenceTestKey;
    result.test.name = est::kDifferenceTestName;
    result.test.statistic = f.z;
    result.test.p = f.p;
    result.pAdjusted = f.pAdjusted;
    result.diff = f.diff;
    result.diffCi = {f.lower, f.upper};
    result.q = f.q;
    return result;
}

ResultCounts ComparisonStore::counts(double level) const {
    ResultCounts counts;
    counts.rows = size();
    for (std::size_t row = 0; row < size(); ++row) {
        counts.computed += ok(row) ? 1 : 0;
        counts.significant += significant(row, level) ? 1 : 0;
    }
    return counts;
}

ComparisonStore ComparisonStore::recomputed(const ComparisonSettings& settings) const {
    ComparisonStore again;
    again.reserve(size());
    for (std::size_t row = 0; row < size(); ++row) again.append(computeComparison(input(row), settings));
    again.adjust(settings.adjust);
    return again;
}

// As adjustComparisons does it: a failed row takes no part and keeps 0.
void ComparisonStore::adjust(AdjustMethod method) {
    std::vector<double> p(size());
    for (std::size_t row = 0; row < size(); ++row) p[row] = ok(row) ? m_figures[row].p : NAN;
    const std::vector<double> adjusted = adjustP(std::move(p), method);
    for (std::size_t row = 0; row < size(); ++row) m_figures[row].pAdjusted = ok(row) ? adjusted[row] : 0;
}

}  // namespace cc::multi
