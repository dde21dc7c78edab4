// Tick measurement helpers on the kernel's free-running tick counter.
#include "gen/tavun_part_08/ticks.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace game_state;

namespace {
constexpr u32 kElapsedDivisor = 0x8c0950c8;
constexpr u32 kReadoutFormat = 0x8c11136c;
constexpr u32 kReadoutCell = 0x00010001;
constexpr u32 kDebugText = 0x8c01401c;

// A stamp: the tick count into `word`.
template <u32 Self>
void stamp(Ctx& ctx, Memory& mem, u32 resume_pc, u32 word) {
    constexpr u32 kTicked = Self + 8;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kTicked: goto ticked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c021dfe, timer_get_ticks, kTicked);
ticked:
    f.st32(word, r[0]);
    ctx.pr = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c094fd8) { stamp<0x8c094fd8>(ctx, mem, resume_pc, kMeasureStartTicks); }
TAVUN_FUNCTION(fn_8c094ff4) { stamp<0x8c094ff4>(ctx, mem, resume_pc, kMeasureEndTicks); }

// Readout: the scaled difference end - start drawn from the format string at cell (1, 1).
TAVUN_FUNCTION(fn_8c095010) {
    Fn f(ctx, mem, resume_pc, 0x8c095010);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095010: goto entry;
    case 0x8c095020: goto elapsed;
    case 0x8c095028: goto scaled;
    case 0x8c09503c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kMeasureStartTicks);
    r[5] = f.ld32(kMeasureEndTicks);
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c095020);
elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c095028);
scaled:
    r[15] -= 8;
    f.st32(r[15], kReadoutFormat);
    f.st32(r[15] + 4, r[0]);
    r[4] = kReadoutCell;
    f.call(kDebugText, fn_8c01401c, 0x8c09503c);
drawn:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// Elapsed time: the unsigned scaled count as a float (2^32 added when it reads negative), then
// divided by the divisor in the program image.
TAVUN_FUNCTION(fn_8c095064) {
    Fn f(ctx, mem, resume_pc, 0x8c095064);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095064: goto entry;
    case 0x8c09506e: goto now;
    case 0x8c09507a: goto elapsed;
    case 0x8c095082: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c09506e);
now:
    r[5] = r[0];
    r[4] = f.ld32(kBootTicks);
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c09507a);
elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c095082);
scaled:
    ctx.fpul = r[0];
    fpu::float_(ctx, 0);
    if (s32(r[0]) < 0) {
        ctx.fr[1] = 4294967296.0f;
        fpu::fadd(ctx, 1, 0);
    }
    f.fld(1, kElapsedDivisor);
    fpu::fdiv(ctx, 1, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c094fd8, fn_8c094fd8, 0x8c094ff4),
    TAVUN_ROW(0x8c094ff4, fn_8c094ff4, 0x8c095010),
    TAVUN_ROW(0x8c095010, fn_8c095010, 0x8c095064),
    TAVUN_ROW(0x8c095064, fn_8c095064, 0x8c0950cc),
};

}  // namespace orvex::gen
