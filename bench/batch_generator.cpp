// Writes a batch of valid Compute lines for corrcompare-cli --batch:
//   batch_generator COUNT > file
// r in (-0.95, 0.95) with three decimals, n from 10 to 1009, the switch on
// for every other line.  The same count always gives the same file.
#include <cstdio>

#include "generator_common.h"

int main(int argc, char** argv) {
    const long count = generatorCount(argc, argv);
    if (count < 0) return 2;
    RepeatableRandom random;
    auto next = [&random](std::uint64_t range) { return random.next(range); };
    for (long i = 0; i < count; ++i) {
        const long r1 = next(1901) - 950;
        const long r2 = next(1901) - 950;
        std::printf("%.3f %ld %.3f %ld %s\n", static_cast<double>(r1) / 1000, 10 + next(1000),
                    static_cast<double>(r2) / 1000, 10 + next(1000), i % 2 == 0 ? "off" : "on");
    }
    return 0;
}
