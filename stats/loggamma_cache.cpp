// LogGammaOfHalves: LOGGAMMA at halves of whole numbers, each computed once.
#include <atomic>
#include <cstdint>

#include "stats/special_functions.h"

namespace cc {
namespace {

// x = k / 2 for k = 1 .. kCachedHalves: every t distribution up to 4095
// degrees of freedom, and the normal distribution's shape 1/2.
constexpr int kCachedHalves = 8192;

enum : std::uint8_t { kEmpty, kWriting, kReady };

// One value, published by the first thread that computes it; a thread that
// finds it still being written computes its own, which is the same.
struct Slot {
    std::atomic<std::uint8_t> state{kEmpty};
    long double value = 0.0L;
};

Slot slots[kCachedHalves];

}  // namespace

Real LogGammaOfHalves(Real x) {
    // The test goes through double and int, whose conversions are cheap,
    // where floor and a cast of the extended value change the x87 control
    // word twice each: a value in the range that survives both round trips
    // is a whole number of halves.
    const long double twice = x.raw() * 2;  // exact
    if (!(twice >= 1 && twice <= kCachedHalves)) return LOGGAMMA(x);
    const auto twiceRounded = static_cast<double>(twice);
    const auto halves = static_cast<int>(twiceRounded);
    if (static_cast<long double>(halves) != twice) return LOGGAMMA(x);
    Slot& slot = slots[halves - 1];
    if (slot.state.load(std::memory_order_acquire) == kReady) return Real::extended(slot.value);
    const Real value = LOGGAMMA(x);
    std::uint8_t expected = kEmpty;
    if (slot.state.compare_exchange_strong(expected, kWriting, std::memory_order_acquire)) {
        slot.value = value.raw();
        slot.state.store(kReady, std::memory_order_release);
    }
    return value;
}

}  // namespace cc
