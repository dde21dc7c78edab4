#include "runtime/fenv.h"

#include <cfenv>
#include <xmmintrin.h>

namespace orvex::fenv {

namespace {
constexpr u32 kMxcsrFlushToZero = 1u << 15;
constexpr u32 kMxcsrDenormalsAreZero = 1u << 6;
}  // namespace

void apply(Mode mode) {
    std::fesetround((mode & 0xFF) ? FE_TOWARDZERO : FE_TONEAREST);
    u32 csr = _mm_getcsr() & ~(kMxcsrFlushToZero | kMxcsrDenormalsAreZero);
    if (mode & kFlushDenormals) csr |= kMxcsrFlushToZero | kMxcsrDenormalsAreZero;
    _mm_setcsr(csr);
}

Mode current() {
    Mode mode = 0;
    if (std::fegetround() == FE_TOWARDZERO) mode |= kRoundToZero;
    if (_mm_getcsr() & kMxcsrFlushToZero) mode |= kFlushDenormals;
    return mode;
}

void reset_host() { apply(kRoundToNearest); }

}  // namespace orvex::fenv
