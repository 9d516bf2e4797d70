// Each special function with the arguments a Compute passes to it: the t
// distribution at df = n - 2 (through BETAI(df/2, 1/2, df/(df+t^2)) and
// LOGGAMMA of df/2, 1/2 and their sum), the normal distribution at z
// (through ERRORFN and GAMMP(1/2, z^2/2)).
#include <benchmark/benchmark.h>

#include "stats/numeric_environment.h"
#include "stats/special_functions.h"

namespace {

// Worked example, sample 1: r = 0.5, n = 50 gives df = 48, t = 4.0;
// the z of its first Compute is 1.2165.
constexpr int kDf = 48;
constexpr double kT = 4.0;
constexpr double kZ = 1.2165;
const double kBetaX = kDf / (kDf + kT * kT);

template <typename F>
void run(benchmark::State& state, F f) {
    cc::InitNumericEnvironment();
    for (auto _ : state) benchmark::DoNotOptimize(f().raw());
}

void BM_LOGGAMMA(benchmark::State& s) { run(s, [] { return cc::LOGGAMMA(kDf / 2.0 + 0.5); }); }
void BM_GAMMP_series(benchmark::State& s) { run(s, [] { return cc::GAMMP(0.5, kZ * kZ / 2); }); }
void BM_GAMMP_fraction(benchmark::State& s) { run(s, [] { return cc::GAMMP(0.5, 4.5); }); }
void BM_ERRORFN(benchmark::State& s) { run(s, [] { return cc::ERRORFN(kZ / 1.4142135623730951); }); }
void BM_NORMALCDF(benchmark::State& s) { run(s, [] { return cc::NORMALCDF(kZ, 0, 1); }); }
void BM_BETAI(benchmark::State& s) { run(s, [] { return cc::BETAI(kDf / 2.0, 0.5, kBetaX); }); }
void BM_STUDENTCDF(benchmark::State& s) { run(s, [] { return cc::STUDENTCDF(kT, kDf); }); }
// A large sample: df = 2498 takes the longest continued fraction of a Compute.
void BM_STUDENTCDF_LargeDf(benchmark::State& s) { run(s, [] { return cc::STUDENTCDF(39.6, 2498); }); }

BENCHMARK(BM_LOGGAMMA);
BENCHMARK(BM_GAMMP_series);
BENCHMARK(BM_GAMMP_fraction);
BENCHMARK(BM_ERRORFN);
BENCHMARK(BM_NORMALCDF);
BENCHMARK(BM_BETAI);
BENCHMARK(BM_STUDENTCDF);
BENCHMARK(BM_STUDENTCDF_LargeDf);

}  // namespace
