#pragma once

#include <array>
#include <string>

namespace cc::multi {

// One comparison of two independent correlations as a table or a pair of
// matrices gives it: a label, the entries r1, n1, r2, n2 as written, and
// the figures read from them, or why they cannot be read.
struct ComparisonInput {
    std::string label;
    std::array<std::string, 4> texts;   // r1, n1, r2, n2 as written
    std::array<double, 4> values{};     // the same, read; meaningless when error is set
    std::string error;

    bool ok() const { return error.empty(); }
    double r1() const { return values[0]; }
    double n1() const { return values[1]; }
    double r2() const { return values[2]; }
    double n2() const { return values[3]; }
};

// The entries' names, in the order of texts and values.
inline constexpr std::array<const char*, 4> kEntryNames{"r1", "n1", "r2", "n2"};

}  // namespace cc::multi
