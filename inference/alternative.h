#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace cc::inf {

// The direction of a test: two-sided, or one-sided with the first quantity
// greater (or less) than the second under the alternative hypothesis.
enum class Alternative { TwoSided, Greater, Less };

// "two-sided", "greater", "less": the names the command line and JSON use.
std::string_view alternativeKey(Alternative alternative);
std::optional<Alternative> parseAlternative(std::string_view key);

// "two-tailed" or "one-tailed", as report sentences and labels say it.
std::string_view tailLabel(Alternative alternative);

}  // namespace cc::inf
