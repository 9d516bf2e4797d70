#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace cc::multi {

// Corrections for multiple testing. Bonferroni (1936), Holm (1979) and
// Hochberg (1988) control the family-wise error rate, Benjamini and
// Hochberg (1995) the false discovery rate.
enum class AdjustMethod { None, Bonferroni, Holm, Hochberg, BenjaminiHochberg };

// "none", "bonferroni", "holm", "hochberg", "bh": the names the command line
// and the saved tables use.
std::string_view adjustMethodKey(AdjustMethod method);
std::optional<AdjustMethod> parseAdjustMethod(std::string_view key);

// For people: "None", "Bonferroni", "Holm", "Hochberg", "Benjamini–Hochberg".
std::string_view adjustMethodName(AdjustMethod method);

// The adjusted p of every p, in input order, as R's p.adjust gives them
// with its default n: a NaN stands for a missing p, stays NaN and does not
// count among the n tests. A p that is neither NaN nor in [0, 1] is an
// input error (cc::inf::InputError).
std::vector<double> adjustP(std::vector<double> p, AdjustMethod method);

}  // namespace cc::multi
