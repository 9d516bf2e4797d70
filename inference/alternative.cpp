#include "alternative.h"

namespace cc::inf {

std::string_view alternativeKey(Alternative alternative) {
    switch (alternative) {
    case Alternative::Greater: return "greater";
    case Alternative::Less: return "less";
    case Alternative::TwoSided: break;
    }
    return "two-sided";
}

std::optional<Alternative> parseAlternative(std::string_view key) {
    for (const Alternative a : {Alternative::TwoSided, Alternative::Greater, Alternative::Less})
        if (key == alternativeKey(a)) return a;
    return std::nullopt;
}

std::string_view tailLabel(Alternative alternative) {
    return alternative == Alternative::TwoSided ? "two-tailed" : "one-tailed";
}

}  // namespace cc::inf
