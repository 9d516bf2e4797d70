#pragma once

// What the benchmark's input generators share: the row count from the
// command line, and a repeatable pseudo-random sequence (a 64-bit linear
// congruential generator), so the same count always gives the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

// The COUNT argument, or -1 after a usage message.
inline long generatorCount(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return -1;
    }
    return std::strtol(argv[1], nullptr, 10);
}

class RepeatableRandom {
public:
    // A whole number in [0, range).
    long next(std::uint64_t range) {
        m_seed = m_seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((m_seed >> 33) % range);
    }

private:
    std::uint64_t m_seed = 0x9E3779B97F4A7C15ULL;
};
