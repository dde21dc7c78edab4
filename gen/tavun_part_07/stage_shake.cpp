// stage_flags requests and the screen shake. Every flag change is its own 16-bit
// read-modify-write of the word.
#include "gen/tavun_part_07/stage_shake.h"

#include "gen/fpu.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_quad.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

inline constexpr u32 kFlagBackgroundRequest = 0x0001;
inline constexpr u32 kFlagShakeStarted = 0x0010;

void flags_and(Fn& f, u32 mask) { f.st16(kFlags, f.ld16(kFlags) & mask); }
void flags_or(Fn& f, u32 bits) { f.st16(kFlags, f.ld16(kFlags) | bits); }

}  // namespace

// r4 is kept in a 4-byte frame and read back from it; r0 = the new word.
TAVUN_FUNCTION(fn_8c086f54) {
    Fn f(ctx, mem, resume_pc, 0x8c086f54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086f54: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st32(r[15], r[4]);
    if (f.ld32(r[15]) == 1) flags_and(f, ~kFlagStageHidden & 0xffff);
    else if (f.ld32(r[15]) == 0) flags_or(f, kFlagStageHidden);
    flags_or(f, kFlagBackgroundRequest);
    r[0] = f.ld16(kFlags) & 0xffff;
    r[15] += 4;
    return f.rts();
}

// Strengths 0 to 2: period 1, amplitudes 0 and 4 × (s + 1), duration 20, level s + 1. Any other
// strength keeps the five fields of the last shake.
TAVUN_FUNCTION(fn_8c086fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c086fe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c086fe0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    flags_or(f, kFlagShakeRunning | kFlagShakeStarted);
    if (r[4] <= 2) {
        f.st8(kShakePeriod, 1);
        f.st16(kShakeAmplitudeX, 0);
        f.st16(kShakeAmplitudeY, 4 * (r[4] + 1));
        f.st8(kShakeDuration, 20);
        f.st8(kShakeLevel, r[4] + 1);
    }
    f.st8(kShakePhase, 0);
    f.st8(kShakeElapsed, 0);
    return f.rts();
}

// At a reversal the vertical offset is a + |a| with the view low (its top at or below
// stage_height - 512), else a - |a|: the stage only ever moves away from the view's edge. fr1
// and fr2 scratch.
TAVUN_FUNCTION(fn_8c08709e) {
    Fn f(ctx, mem, resume_pc, 0x8c08709e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08709e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld16(kFlags) & kFlagShakeRunning) == 0) {
        f.st16(kShakeOffsetX, 0);
        f.st16(kShakeOffsetY, 0);
        f.st8(kShakeLevel, 0);
        goto started_done;
    }
    if (f.ld8(kShakePhase) >= f.ld8(kShakePeriod)) {  // signed bytes compared unsigned
        f.st8(kShakePhase, 0);
        f.st16(kShakeAmplitudeX, 0u - f.ld16(kShakeAmplitudeX));
        f.st16(kShakeAmplitudeY, 0u - f.ld16(kShakeAmplitudeY));
        f.st16(kShakeOffsetX, f.ld16(kShakeAmplitudeX));
        ctx.fpul = f.ld16(kShakeAmplitudeY);
        fpu::float_(ctx, 1);
        ctx.fr[2] = ctx.fr[1];
        fpu::fabs_(ctx, 2);
        r[1] = f.ld16(stage_quad::kViewTop);
        if (s32(r[1]) >= s32((f.ld16(kHeight) & 0xffff) - 512)) fpu::fadd(ctx, 2, 1);
        else fpu::fsub(ctx, 2, 1);
        fpu::ftrc(ctx, 1);
        f.st16(kShakeOffsetY, ctx.fpul);
    }
    f.st8(kShakePhase, f.ld8(kShakePhase) + 1);
    f.st8(kShakeElapsed, f.ld8(kShakeElapsed) + 1);
    if (f.ld8(kShakeElapsed) >= f.ld8(kShakeDuration)) {
        flags_and(f, ~kFlagShakeRunning & 0xffff);
        f.st8(kShakeLevel, 0);
    }
started_done:
    flags_and(f, ~kFlagShakeStarted & 0xffff);
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c086f54, fn_8c086f54, 0x8c086f9c),
    TAVUN_ROW(0x8c086fe0, fn_8c086fe0, 0x8c08709e),
    TAVUN_ROW(0x8c08709e, fn_8c08709e, 0x8c0871d4),
};

}  // namespace orvex::gen
