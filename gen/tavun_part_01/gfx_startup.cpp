// Graphics library start-up and display mode. Start-up fixes the order in which the lower
// library's pieces come up; the display-mode set-up leaves the display blanked until the frame
// scheduler shows the first frame.
#include "gen/tavun_part_01/gfx_startup.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/tavun_part_03/display_record.h"
#include "gen/tavun_part_03/frame_buffer_geometry.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_driver_block.h"
#include "gen/tavun_part_03/gfx_fog.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/tavun_part_03/pvr_core_setup.h"
#include "gen/tavun_part_03/ta_transfer_init.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace gs = gfx_pass_state;

constexpr u32 kVariant = 0, kTable1 = 4, kTable2 = 8, kMode = 12, kDither = 16, kDisplayWord = 20;
constexpr u32 kPending = 28, kScaleRequest = 36, kFrameState = 76, kVideoMemory = 2040;
constexpr u32 kQuery = 2404, kQueryAnswer = 2408, kLastAnswer = 2412, kSkipWait = 2416;

constexpr u32 kAnswerHookSetter = 0x8c043758;
constexpr u32 kCoreSetUp = 0x8c045560;
constexpr u32 kFogTableReset = 0x8c045258;
constexpr u32 kIrqModuleAttach = 0x8c042da8;
constexpr u32 kPixelFormatApply = 0x8c0451ec;
constexpr u32 kTimingVariant0[4] = {0x8c0431e0, 0x8c043820, 0x8c043420, 0x8c043820};
constexpr u32 kTimingVariant1[4] = {0x8c042e00, 0x8c0430a0, 0x8c042e00, 0x8c0430a0};

u32 gfx(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }
void set_gfx(Fn& f, u32 offset, u32 v) { f.st32(gs::kBase + offset, v); }

}  // namespace

TAVUN_FUNCTION(fn_8c026fa0) {
    Fn f(ctx, mem, resume_pc, 0x8c026fa0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026fa0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    set_gfx(f, kDither, r[4]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c027000) {
    Fn f(ctx, mem, resume_pc, 0x8c027000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027000: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 4, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c027006) {
    Fn f(ctx, mem, resume_pc, 0x8c027006);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027006: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 4, gfx(f, kLastAnswer));
    return f.rts();
}

// Start-up: the caller's r4 waits in the stack word at r15 for steps 3 and 8.
TAVUN_FUNCTION(fn_8c02700e) {
    Fn f(ctx, mem, resume_pc, 0x8c02700e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02700e: goto entry;
    case 0x8c027040: goto drivers_set;
    case 0x8c027048: goto phases_attached;
    case 0x8c027058: goto phase8_set;
    case 0x8c027068: goto phase11_set;
    case 0x8c027074: goto hook_set;
    case 0x8c027080: goto core_set;
    case 0x8c027088: goto fog_reset;
    case 0x8c0270a4: goto irq_attached;
    case 0x8c0270b4: goto hblank_bound;
    case 0x8c0270c4: goto hazard_bound;
    case 0x8c0270cc: goto pool_set;
    case 0x8c0270d4: goto level_set;
    case 0x8c0270e0: goto contexts_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    set_gfx(f, kVariant, r[4] & 0xffff0000);
    set_gfx(f, kTable1, 0x8c10a050);
    set_gfx(f, kTable2, 0x8c10a0ac);
    set_gfx(f, kVideoMemory, gfx(f, kVariant) == 0x10000 ? 0x1000000 : 0x800000);
    f.call(0x8c045404, fn_8c045404, 0x8c027040);
drivers_set:
    f.call(0x8c042a38, fn_8c042a38, 0x8c027048);
phases_attached:
    r[4] = 8;
    r[5] = 0x8c026ffc;
    r[6] = gs::kBase + gs::kErrorWord;
    f.call(0x8c043c60, fn_8c043c60, 0x8c027058);
phase8_set:
    r[4] = 11;
    r[5] = 0x8c027000;
    r[6] = gs::kBase + kQuery;
    f.call(0x8c043c60, fn_8c043c60, 0x8c027068);
phase11_set:
    r[4] = 0x8c027006;
    f.call(kAnswerHookSetter, fn_8c043758, 0x8c027074);
hook_set:
    r[4] = f.ld32(r[15]);
    f.call(kCoreSetUp, fn_8c045560, 0x8c027080);
core_set:
    f.call(kFogTableReset, fn_8c045258, 0x8c027088);
fog_reset:
    set_gfx(f, gs::kWindowHighRow, 15);
    set_gfx(f, gs::kWindowHighColumn, 40);
    set_gfx(f, gs::kWindowLowRow, 0);
    set_gfx(f, gs::kWindowLowColumn, 0);
    f.call(kIrqModuleAttach, fn_8c042da8, 0x8c0270a4);
irq_attached:
    r[4] = 30;
    r[5] = 0x8c026fe0;
    r[6] = 0;
    f.call(0x8c040da0, fn_8c040da0, 0x8c0270b4);
hblank_bound:
    r[4] = 26;
    r[5] = 0x8c026fee;
    r[6] = 0;
    f.call(0x8c040da0, fn_8c040da0, 0x8c0270c4);
hazard_bound:
    f.call(0x8c0428e0, fn_8c0428e0, 0x8c0270cc);
pool_set:
    f.call(0x8c041700, fn_8c041700, 0x8c0270d4);
level_set:
    r[4] = gs::kBase + gs::kContextTableWord;
    f.call(0x8c045a9e, fn_8c045a9e, 0x8c0270e0);
contexts_set:
    set_gfx(f, gs::kVblankCount, 0);
    set_gfx(f, kSkipWait, 0);
    r[15] += 4;
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

// Display-mode set-up: r14 mode, r13 pixel format, r12 the display word, r11 dither, r10 the
// variant word.
TAVUN_FUNCTION(fn_8c027160) {
    Fn f(ctx, mem, resume_pc, 0x8c027160);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027160: goto entry;
    case 0x8c0271b0: goto queried;
    case 0x8c027200: goto scaled;
    case 0x8c027240: goto synced;
    case 0x8c027250: goto timed;
    case 0x8c027260: goto format_set;
    case 0x8c027270: goto blanked;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = gfx(f, kVariant);
    if (r[1] != 0 && r[1] != 0x10000) {
        r[0] = 1;
        return f.rts();
    }
    for (u32 k = 14; k >= 10; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[10] = r[1];
    r[14] = r[4];
    r[13] = r[5];
    r[11] = r[6];
    r[12] = r[7];
    if (r[10] != 0 || (r[14] & 0x42) != 0x42) goto answered;
    set_gfx(f, kQuery, r[14]);
    r[4] = 11;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c0271b0);
queried:
    set_gfx(f, kLastAnswer, gfx(f, kQueryAnswer));
answered:
    set_gfx(f, kScaleRequest, 1);
    set_gfx(f, kMode, r[14]);
    set_gfx(f, gs::kPixelFormat, r[13]);
    set_gfx(f, kDither, r[11]);
    r[4] = r[14];
    r[5] = r[12];
    r[6] = gs::kBase + kDisplayWord;
    r[7] = gs::kBase + gs::kScaleIndex;
    f.call(0x8c042220, fn_8c042220, 0x8c027200);
scaled:
    r[1] = gfx(f, gs::kScaleIndex);
    set_gfx(f, gs::kFieldRendering,
            s32(r[1]) == 2 || s32(r[1]) == 10 || (s32(r[1]) >= 30 && s32(r[1]) <= 34) ? 1 : 0);
    set_gfx(f, kPending, gfx(f, kPending) | 3);
    if (gfx(f, kSkipWait) != 0) goto synced;
    f.call(0x8c026a60, fn_8c026a60, 0x8c027240);
synced:
    r[4] = r[14];
    f.call_reg((r[10] == 0 ? kTimingVariant0 : kTimingVariant1)[r[14] & 3], 0x8c027250);
timed:
    r[4] = r[13];
    f.call(kPixelFormatApply, fn_8c0451ec, 0x8c027260);
format_set:
    r[4] = 1;
    f.call(0x8c040d20, gfx_display_update, 0x8c027270);
blanked:
    set_gfx(f, gs::kDisplayOnPending, 1);
    r[0] = 0;
    ctx.pr = f.pop();
    for (u32 k = 10; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// Vertical scale switch: r1 = the new index T, r2 = the new request R; the computed index of
// request 1 comes back in a stack word.
TAVUN_FUNCTION(fn_8c0272e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0272e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0272e0: goto entry;
    case 0x8c027330: goto computed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[3] = gfx(f, kMode) & 0x23;
    switch (r[4]) {
    case 0:
        if (gfx(f, gs::kScaleIndex) == 2) goto unchanged;
        r[1] = 0;
        r[2] = 0;
        goto apply;
    case 1:
        r[4] = gfx(f, kMode);
        r[5] = gfx(f, kDisplayWord);
        r[6] = gs::kBase + kDisplayWord;
        r[7] = r[15];
        f.call(0x8c042220, fn_8c042220, 0x8c027330);
        goto computed;
    case 2:
        if (r[3] != 0x20) goto unchanged;
        r[1] = 3;
        r[2] = 2;
        goto apply;
    case 3:
        if (r[3] != 0x21) goto unchanged;
        r[1] = 1;
        r[2] = 3;
        goto apply;
    default: r[0] = 0xeeee; goto out;
    }
computed:
    r[1] = f.ld32(r[15]);
    r[2] = 1;
apply:
    if (r[2] != gfx(f, kScaleRequest)) {
        set_gfx(f, gs::kScaleIndex, r[1]);
        set_gfx(f, kScaleRequest, r[2]);
        set_gfx(f, kPending, gfx(f, kPending) | 2);
    }
unchanged:
    r[0] = 0;
out:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0273a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0273a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0273a0: goto entry;
    case 0x8c0273c0: goto drained;
    case 0x8c0273c8: goto shut;
    default: return f.miss();
    }
entry:
    f.enter();
    if (gfx(f, kFrameState) & 3) {
        r[0] = 0xeeee;
        return f.rts();
    }
    f.push(ctx.pr);
    f.call(0x8c02a200, fn_8c02a200, 0x8c0273c0);
drained:
    f.call(0x8c04543e, fn_8c04543e, 0x8c0273c8);
shut:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c026fa0, fn_8c026fa0, 0x8c026fe0),
    TAVUN_ROW(0x8c027000, fn_8c027000, 0x8c027006),
    TAVUN_ROW(0x8c027006, fn_8c027006, 0x8c02700e),
    TAVUN_ROW(0x8c02700e, fn_8c02700e, 0x8c027160),
    TAVUN_ROW(0x8c027160, fn_8c027160, 0x8c0272e0),
    TAVUN_ROW(0x8c0272e0, fn_8c0272e0, 0x8c0273a0),
    TAVUN_ROW(0x8c0273a0, fn_8c0273a0, 0x8c027400),
};

}  // namespace orvex::gen
