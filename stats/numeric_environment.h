#pragma once

namespace cc {

// Puts the process's floating-point settings in place: rounding to nearest
// and, on x87, a 64-bit significand for extended intermediates.  Hardware
// traps stay masked: every trapped condition is detected by Real's checks.
void InitNumericEnvironment();

}  // namespace cc
