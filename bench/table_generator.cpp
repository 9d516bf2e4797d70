// Writes a table of comparisons for corrcompare-cli --table and the
// "Many comparisons" window:
//   table_generator COUNT > file.csv
// A header, then rows "row N,r1,n1,r2,n2" with r in (-0.95, 0.95) to three
// decimals and n from 10 to 1009; every 997th row cannot be read and every
// 1009th cannot be computed (n1 = 2), as in a real file with a few faults.
// The same count always gives the same file (about 33 bytes a row).
#include <cstdio>

#include "generator_common.h"

int main(int argc, char** argv) {
    const long count = generatorCount(argc, argv);
    if (count < 0) return 2;
    RepeatableRandom random;
    auto next = [&random](std::uint64_t range) { return random.next(range); };
    std::printf("label,r1,n1,r2,n2\n");
    for (long i = 1; i <= count; ++i) {
        const double r1 = static_cast<double>(next(1901) - 950) / 1000;
        const double r2 = static_cast<double>(next(1901) - 950) / 1000;
        const long n1 = i % 1009 == 0 ? 2 : 10 + next(1000);
        if (i % 997 == 0) std::printf("row %ld,x,%ld,%.3f,%ld\n", i, n1, r2, 10 + next(1000));
        else std::printf("row %ld,%.3f,%ld,%.3f,%ld\n", i, r1, n1, r2, 10 + next(1000));
    }
    return 0;
}
