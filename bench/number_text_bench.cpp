// The number texts of a Compute: every mask it uses, and the entry texts it reads.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "compare/number_text.h"

namespace {

struct MaskCase {
    const char* mask;
    double value;
};

// The masks of the action with a typical value each.
const std::vector<MaskCase> kMaskCases = {
    {"  0", 5},          {" 00", 123},        {"#.0000", 0.0199}, {"###.00", 1.2165},  {"##.0000", 0.2236},
    {"    0.000", 0.25}, {"   0.000", -0.1},  {"    0", 8},       {"   00", 40},
};

void BM_FormatByMask(benchmark::State& state) {
    const MaskCase& c = kMaskCases[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string("\"") + c.mask + "\"");
    for (auto _ : state) benchmark::DoNotOptimize(cc::FormatByMask(c.mask, c.value).data());
}
BENCHMARK(BM_FormatByMask)->DenseRange(0, static_cast<int>(kMaskCases.size()) - 1);

void BM_FormatByMask_Scientific(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(cc::FormatByMask("###.00", 1.5e19).data());
}
BENCHMARK(BM_FormatByMask_Scientific);

const std::vector<const char*> kEntryTexts = {"0.5", "50", "-0.1", " 0.25 ", "1e-3", "123456.789012345"};

void BM_ParseReal(benchmark::State& state) {
    const char* text = kEntryTexts[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(std::string("\"") + text + "\"");
    for (auto _ : state) benchmark::DoNotOptimize(cc::ParseReal(text));
}
BENCHMARK(BM_ParseReal)->DenseRange(0, static_cast<int>(kEntryTexts.size()) - 1);

}  // namespace
