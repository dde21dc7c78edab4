// Render-pass set-up. The scheduler reset comes before the lower library builds the render
// contexts and framebuffers; the scheduler's tables are filled from what it built.
#include "gen/tavun_part_01/render_pass_setup.h"

#include "gen/records/display_setup.h"
#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/frame_slots.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_pool_setup.h"
#include "gen/tavun_part_03/render_setup_steps.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;

constexpr u32 kCheck = 0x8c0468cc;
constexpr u32 kWorkArea = 0x8c042700;
constexpr u32 kDisplayControl = 0x8c0440a0;
constexpr u32 kBuildSteps[6] = {0x8c0465e0, 0x8c045c80, 0x8c0466a0, 0x8c045fe0, 0x8c0467a0, 0x8c0467ec};
constexpr u32 kFirstBuildReturn = 0x8c029a80;  // the six steps return 8 bytes apart
constexpr u32 kClipWords = 0x8c046570;

using display_setup::kDisplayValue;
using display_setup::kFbCount;
using display_setup::kFbPointers;
using display_setup::kFlags;
using display_setup::kLargeEntries;
using display_setup::kListBuffers;
using display_setup::kSmallEntries;
constexpr u32 kArea = display_setup::kWorkArea;

constexpr u32 kVideoMemory = 2040, kTextureMode = 2400, kHoldVblanks = 2036, kPassesPerFrame = 72;

u32 gfx(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }
void set_gfx(Fn& f, u32 offset, u32 v) { f.st32(gs::kBase + offset, v); }

}  // namespace

// r14 = S, r13 = the framebuffer slot being filled.
TAVUN_FUNCTION(fn_8c0299a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0299a0);
    u32* r = f.r;
    int step = 0;
    switch (f.at()) {
    case 0x8c0299a0: goto entry;
    case 0x8c0299c0: goto checked;
    case 0x8c029a00: goto laid_out;
    case 0x8c029a10: goto gate_set;
    case 0x8c029a30: goto display_set;
    case 0x8c029a40: goto reset;
    case 0x8c029ab0: goto clip_set;
    case 0x8c029ad0: goto fb_slot;
    case 0x8c029ae0: goto cleared;
    case 0x8c029b30: goto peak_clear;
    case 0x8c029b60: goto addressed;
    default:
        if ((step = step_at(f.at(), kFirstBuildReturn, 6, 8)) < 0) return f.miss();
        step += 1;
        goto build;
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(kCheck, fn_8c0468cc, 0x8c0299c0);
checked:
    set_gfx(f, kTextureMode, (f.ld32(r[14] + kFlags) & 0x100) ? 1 : 0);
    r[4] = gfx(f, kVideoMemory);
    r[5] = f.ld32(r[14] + kSmallEntries);
    r[6] = f.ld32(r[14] + kArea);
    r[7] = f.ld32(r[14] + kLargeEntries);
    f.push(r[6] + 24 * r[5]);
    f.call(kWorkArea, fn_8c042700, 0x8c029a00);
laid_out:
    r[15] += 4;
    r[4] = (f.ld32(r[14] + kFlags) & 0x100000) ? 1 : 0;
    f.call(0x8c041620, fn_8c041620, 0x8c029a10);
gate_set:
    if (f.ld32(r[14] + kFlags) & 2) {
        set_gfx(f, gs::kFixedDisplay, 1);
        r[4] = 1;
        r[5] = f.ld32(r[14] + kDisplayValue);
    } else {
        set_gfx(f, gs::kFixedDisplay, 0);
        r[4] = 0;
        r[5] = 0;
    }
    f.call(kDisplayControl, fn_8c0440a0, 0x8c029a30);
display_set:
    f.call(0x8c027ce0, fn_8c027ce0, 0x8c029a40);
reset:
build:
    for (; step < 6; ++step) {
        r[4] = r[14];
        f.call_reg(kBuildSteps[step], kFirstBuildReturn + 8 * step);
    }
    f.call(kClipWords, fn_8c046570, 0x8c029ab0);
clip_set:
    f.st32(fs::kContextTable, gfx(f, gs::kContexts));
    f.st32(fs::kContextTable + 4, gfx(f, gs::kContexts + 4));
    r[13] = 0;
fb_slot:
    if (r[13] >= f.ld32(r[14] + kFbCount)) goto tables;
    f.st32(fs::kFbTable + 4 * r[13], gfx(f, gs::kFbRecords + 4 * r[13]));
    if ((f.ld32(r[14] + kFlags) & 1) == 0) goto cleared;
    r[1] = f.ld32(f.ld32(r[14] + kFbPointers) + 4 * r[13]);
    r[4] = 0xa5000000 + f.ld32(r[1] + 28);
    r[5] = f.ld32(r[1] + 20);
    f.call(0x8c040694, gfx_mem_zero, 0x8c029ae0);
cleared:
    r[13] += 1;
    f.loop_head(0x8c029ad0);
    goto fb_slot;
tables:
    set_gfx(f, gs::kWatchdogReload, 30);
    set_gfx(f, kHoldVblanks, 0);
    f.st32(fs::slot_count(fs::kListSlots), f.ld32(r[14] + kListBuffers));
    f.st32(fs::slot_count(fs::kContextSlots), 2);
    f.st32(fs::slot_count(fs::kFbSlots), f.ld32(r[14] + kFbCount));
    f.st32(fs::kPassCount, gfx(f, kPassesPerFrame));
    set_gfx(f, gs::kWatchdogExpiries, 0);
    set_gfx(f, gs::kObjectOverflows, 0);
    set_gfx(f, gs::kParamOverflows, 0);
    r[1] = 0;
peak_clear:  // the 40 peak words, 8 passes x 5 list types
    set_gfx(f, 2132 + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 40) {
        f.loop_head(0x8c029b30);
        goto peak_clear;
    }
    if (gfx(f, gs::kFixedDisplay) == 0 && gfx(f, gs::kFieldRendering) == 0) goto addressed;
    r[4] = f.ld32(fs::kFbTable);
    r[5] = f.ld32(fs::kFbTable + 4);
    f.call(0x8c0418f6, gfx_fb_set_sof, 0x8c029b60);
addressed:
    set_gfx(f, gs::kDisplayOnPending, 1);
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c0299a0, fn_8c0299a0, 0x8c029bc0),
};

}  // namespace orvex::gen
