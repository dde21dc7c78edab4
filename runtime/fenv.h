#pragma once

#include "runtime/memory.h"

// The host floating-point mode of the calling thread (rounding and denormal handling).
namespace orvex::fenv {

using Mode = u32;
constexpr Mode kRoundToNearest = 0;
constexpr Mode kRoundToZero = 1u << 0;     // clear: round to nearest
constexpr Mode kFlushDenormals = 1u << 8;  // flush results to zero, treat denormal inputs as zero

void apply(Mode mode);
Mode current();
void reset_host();  // round to nearest, denormals kept

}  // namespace orvex::fenv
