#pragma once

#include <cstdint>

#include "stats/real.h"

namespace cc {

// The tests behind one Compute.  Pure functions; they check none of their
// arguments and rely on the numeric environment for every failure.
Real TwoTailedSig(Real v);
Real RhoZeroT(Real r, Real n);
std::int32_t RhoZeroDf(Real n);
Real RhoZeroSig(Real t, std::int32_t df);
Real FisherZ(Real r);
Real RhoDiffZ(Real r1, Real n1, Real r2, Real n2);
Real RhoDiffSig(Real z);

}  // namespace cc
