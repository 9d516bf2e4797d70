#pragma once

// The one way a fuzz target reports a broken rule: the rule, the input and
// what came out go to standard error, then abort() (a crash to libFuzzer, a
// failure to the replay program).

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace fuzz {

inline void printEscaped(const char* label, std::string_view text) {
    std::fprintf(stderr, "  %s: \"", label);
    for (const unsigned char c : text) {
        if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') std::fputc(c, stderr);
        else std::fprintf(stderr, "\\x%02x", c);
    }
    std::fprintf(stderr, "\"\n");
}

[[noreturn]] inline void fail(const char* rule, std::string_view input, std::string_view output = {}) {
    std::fprintf(stderr, "broken rule: %s\n", rule);
    printEscaped("input", input);
    printEscaped("output", output);
    std::abort();
}

inline void require(bool holds, const char* rule, std::string_view input, std::string_view output = {}) {
    if (!holds) fail(rule, input, output);
}

}  // namespace fuzz
