#include "p_adjust.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <string>

#include "inference/input_check.h"

namespace cc::multi {
namespace {

struct MethodNames {
    AdjustMethod method;
    std::string_view key;
    std::string_view name;
};

constexpr std::array<MethodNames, 5> kMethods{{
    {AdjustMethod::None, "none", "None"},
    {AdjustMethod::Bonferroni, "bonferroni", "Bonferroni"},
    {AdjustMethod::Holm, "holm", "Holm"},
    {AdjustMethod::Hochberg, "hochberg", "Hochberg"},
    {AdjustMethod::BenjaminiHochberg, "bh", "Benjamini\u2013Hochberg"},
}};

const MethodNames& namesOf(AdjustMethod method) {
    return *std::find_if(kMethods.begin(), kMethods.end(), [method](const MethodNames& m) { return m.method == method; });
}

void requirePValues(const std::vector<double>& p) {
    for (const double value : p)
        if (!std::isnan(value) && !(value >= 0 && value <= 1))
            throw inf::InputError("a p to adjust must lie between 0 and 1 (it is " + std::to_string(value) + ")");
}

// The step-down (Holm) and step-up (Hochberg, Benjamini–Hochberg) methods
// walk the sorted p's with a running maximum or minimum, so that the
// adjusted p's keep the order of the raw ones. The factors are formed as
// R forms them, (n - i + 1) * p and (n / i) * p, so the doubles agree.
void stepDown(std::vector<double>& sorted, double n) {
    double running = 0;
    for (std::size_t i = 0; i < sorted.size(); ++i) {
        running = std::max(running, (n - static_cast<double>(i)) * sorted[i]);
        sorted[i] = std::min(1.0, running);
    }
}

void stepUp(std::vector<double>& sorted, double n, bool falseDiscoveryRate) {
    double running = INFINITY;
    for (std::size_t k = sorted.size(); k-- > 0;) {
        const double rank = static_cast<double>(k + 1);  // 1 for the smallest p
        const double factor = falseDiscoveryRate ? n / rank : n + 1 - rank;
        running = std::min(running, factor * sorted[k]);
        sorted[k] = std::min(1.0, running);
    }
}

}  // namespace

std::string_view adjustMethodKey(AdjustMethod method) { return namesOf(method).key; }
std::string_view adjustMethodName(AdjustMethod method) { return namesOf(method).name; }

std::optional<AdjustMethod> parseAdjustMethod(std::string_view key) {
    for (const MethodNames& m : kMethods)
        if (m.key == key) return m.method;
    return std::nullopt;
}

std::vector<double> adjustP(std::vector<double> p, AdjustMethod method) {
    requirePValues(p);
    std::vector<std::size_t> present;
    for (std::size_t i = 0; i < p.size(); ++i)
        if (!std::isnan(p[i])) present.push_back(i);
    const double n = static_cast<double>(present.size());
    if (present.size() <= 1 || method == AdjustMethod::None) return p;

    // Sorted by p, ties in input order; the tied adjusted p's come out equal
    // either way.
    std::stable_sort(present.begin(), present.end(), [&p](std::size_t a, std::size_t b) { return p[a] < p[b]; });
    std::vector<double> sorted(present.size());
    std::transform(present.begin(), present.end(), sorted.begin(), [&p](std::size_t i) { return p[i]; });

    switch (method) {
    case AdjustMethod::Bonferroni:
        for (double& value : sorted) value = std::min(1.0, n * value);
        break;
    case AdjustMethod::Holm: stepDown(sorted, n); break;
    case AdjustMethod::Hochberg: stepUp(sorted, n, false); break;
    case AdjustMethod::BenjaminiHochberg: stepUp(sorted, n, true); break;
    case AdjustMethod::None: break;
    }
    for (std::size_t k = 0; k < present.size(); ++k) p[present[k]] = sorted[k];
    return p;
}

}  // namespace cc::multi
