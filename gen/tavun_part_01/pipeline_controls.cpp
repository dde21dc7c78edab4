// Status query and pipeline controls. The query masks nothing: a group may mix values from
// before and after an interrupt.
#include "gen/tavun_part_01/pipeline_controls.h"

#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;

constexpr u32 kPvrResetCore = 0x8c043d14;
constexpr u32 kTaReset = 0x8c043d00;
constexpr u32 kCapacities = 1840, kPeaks = 2132, kHoldVblanks = 2036, kContextWords = 2108;

u32 gfx(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }
void set_gfx(Fn& f, u32 offset, u32 v) { f.st32(gs::kBase + offset, v); }

}  // namespace

TAVUN_FUNCTION(fn_8c02a060) {
    Fn f(ctx, mem, resume_pc, 0x8c02a060);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a060: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_gfx(f, gs::kWatchdogReload, 30);
    if (s32(r[4]) > 0) {
        set_gfx(f, kHoldVblanks, r[4] - 1);
    } else {
        set_gfx(f, gs::kWatchdogReload, 1 - r[4]);
        set_gfx(f, kHoldVblanks, 0 - r[4] - 1);
    }
    r[0] = 0;
    return f.rts();
}

// Status query: r14 = the record, r13 = the ring index k, r12 = i.
TAVUN_FUNCTION(fn_8c02a0a0) {
    Fn f(ctx, mem, resume_pc, 0x8c02a0a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a0a0: goto entry;
    case 0x8c02a0d0: goto capacities_copied;
    case 0x8c02a0e0: goto peaks_copied;
    case 0x8c02a100: goto render_time;
    case 0x8c02a110: goto scaled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    if ((f.ld32(r[14]) & 1) == 0) goto times;
    r[4] = r[14] + 104;
    r[5] = gs::kBase + kCapacities;
    r[6] = 160;
    f.call(0x8c040640, gfx_mem_copy, 0x8c02a0d0);
capacities_copied:
    r[4] = r[14] + 264;
    r[5] = gs::kBase + kPeaks;
    r[6] = 160;
    f.call(0x8c040640, gfx_mem_copy, 0x8c02a0e0);
peaks_copied:
times:
    if ((f.ld32(r[14]) & 2) == 0) goto counters;
    r[13] = gfx(f, gs::kRenderTimeIndex) - 1;
    r[12] = 0;
render_time:
    r[13] &= 7;
    r[1] = gfx(f, gs::kRenderTimes + 4 * r[13]) << 7;
    r[0] = 100;
    f.call(0x8c0fc2cc, libc_udiv, 0x8c02a110);
scaled:
    f.st32(r[14] + 4 + 4 * r[12], r[0]);
    r[13] -= 1;
    r[12] += 1;
    if (r[12] < 8) {
        f.loop_head(0x8c02a100);
        goto render_time;
    }
    for (u32 p = 0; p < 8; ++p) f.st32(r[14] + 36 + 4 * p, gfx(f, gs::kPassTimes + 4 * p));
counters:
    if (f.ld32(r[14]) & 4) {
        f.st32(r[14] + 80, gfx(f, gs::kObjectOverflows));
        f.st32(r[14] + 84, gfx(f, gs::kParamOverflows));
        f.st32(r[14] + 68, gfx(f, gs::kWatchdogReload));
        f.st32(r[14] + 72, 0);
        f.st32(r[14] + 76, gfx(f, gs::kWatchdogExpiries));
    }
    if (f.ld32(r[14]) & 0x10) {
        r[1] = gfx(f, kContextWords);
        f.st32(r[14] + 88, gfx(f, kContextWords + 16) - r[1]);
        f.st32(r[14] + 92, ((gfx(f, kContextWords + 20) - r[1]) & 0xfffff) << 2);
        f.st32(r[14] + 100, gfx(f, kContextWords + 8) - r[1]);
        f.st32(r[14] + 96, gfx(f, kContextWords + 12) - r[1]);
    }
    if (f.ld32(r[14]) & 8) {
        f.st32(r[14] + 424, f.ld32(fs::kShownFb));
        f.st32(r[14] + 428, f.ld32(fs::kFlipCountdown));
    }
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02a200) {
    Fn f(ctx, mem, resume_pc, 0x8c02a200);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02a200: goto entry;
    case 0x8c02a208: goto drain;
    case 0x8c02a210: goto asked;
    case 0x8c02a220: goto core_reset;
    case 0x8c02a228: goto ta_reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
drain:
    f.call(0x8c027c84, fn_8c027c84, 0x8c02a210);
asked:
    if (r[0] != 0) {
        f.loop_head(0x8c02a208);
        goto drain;
    }
    f.call(kPvrResetCore, gfx_pvr_reset_core, 0x8c02a220);
core_reset:
    f.call(kTaReset, fn_8c043d00, 0x8c02a228);
ta_reset:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02a060, fn_8c02a060, 0x8c02a0a0),
    TAVUN_ROW(0x8c02a0a0, fn_8c02a0a0, 0x8c02a200),
    TAVUN_ROW(0x8c02a200, fn_8c02a200, 0x8c02a260),
};

}  // namespace orvex::gen
