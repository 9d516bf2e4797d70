// Writes a batch of valid Compute lines for corrcompare-cli --batch:
//   batch_generator COUNT > file
// r in (-0.95, 0.95) with three decimals, n from 10 to 1009, the switch on
// for every other line.  The same count always gives the same file.
#include <cstdint>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s COUNT\n", argv[0]);
        return 2;
    }
    const long count = std::strtol(argv[1], nullptr, 10);
    std::uint64_t seed = 0x9E3779B97F4A7C15ULL;
    auto next = [&seed](std::uint64_t range) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<long>((seed >> 33) % range);
    };
    for (long i = 0; i < count; ++i) {
        const long r1 = next(1901) - 950;
        const long r2 = next(1901) - 950;
        std::printf("%.3f %ld %.3f %ld %s\n", static_cast<double>(r1) / 1000, 10 + next(1000),
                    static_cast<double>(r2) / 1000, 10 + next(1000), i % 2 == 0 ? "off" : "on");
    }
    return 0;
}
