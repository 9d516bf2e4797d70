// One Compute through a view that only keeps the texts, as a window would,
// with the switch off (short lines) and on (the six Rho = 0 columns).
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "compare/compute.h"
#include "stats/numeric_environment.h"

namespace {

class HeadlessView final : public cc::ComputeView {
public:
    HeadlessView(std::array<std::string, 4> entries, bool rhoZero) : m_entries(std::move(entries)), m_rhoZero(rhoZero) {}

    std::string EntryText(cc::EntryField entry) override { return m_entries[static_cast<std::size_t>(entry)]; }
    bool RhoZeroChecked() override { return m_rhoZero; }
    void SetOutput(cc::OutputField field, const std::string& text) override {
        m_outputs[static_cast<std::size_t>(field)] = text;
    }
    void ReturnToEntry() override {}
    void AddLogLine(const std::string& line) override { m_lastLine = line; }
    void SetStatusText(const std::string& text) override { m_status = text; }
    void ShowResults() override {}

    const std::string& lastLine() const { return m_lastLine; }

private:
    std::array<std::string, 4> m_entries;  // Edit1..Edit4: r1, n1, r2, n2
    bool m_rhoZero = false;
    std::array<std::string, 4> m_outputs;
    std::string m_lastLine;
    std::string m_status;
};

void runComputes(benchmark::State& benchState, std::array<std::string, 4> entries, bool rhoZero) {
    cc::InitNumericEnvironment();
    HeadlessView view(std::move(entries), rhoZero);
    cc::ComputeState state;
    for (auto _ : benchState) {
        cc::RunCompute(state, view);
        benchmark::DoNotOptimize(view.lastLine().data());
    }
    benchState.SetItemsProcessed(benchState.iterations());
}

// The first two Computes of the worked example, and one with large samples.
void BM_RunCompute_SwitchOff(benchmark::State& state) { runComputes(state, {"0.5", "50", "0.3", "60"}, false); }
void BM_RunCompute_SwitchOn(benchmark::State& state) { runComputes(state, {"0.25", "40", "-0.1", "8"}, true); }
void BM_RunCompute_SwitchOn_LargeN(benchmark::State& state) {
    runComputes(state, {"0.62", "2500", "0.1", "1200"}, true);
}

BENCHMARK(BM_RunCompute_SwitchOff);
BENCHMARK(BM_RunCompute_SwitchOn);
BENCHMARK(BM_RunCompute_SwitchOn_LargeN);

}  // namespace
