// Frame-phase registrars and waits. Each registrar ends in a tail jump to the phase-table
// setter; the vertical-blank wait runs phases 7 and 12 in every iteration, and the guest main
// loop's frame routine is registered for phase 12, so the game runs inside this wait.
#include "gen/tavun_part_01/gfx_phase_hooks.h"

#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/tavun_part_03/gfx_interrupts.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace gs = gfx_pass_state;

constexpr u32 kInHandler = 0x8c042580;  // nonzero inside a graphics event handler
constexpr u32 kQueryRecord = gs::kBase + 2404;
constexpr u32 kWaitIterations = 0x100000;

}  // namespace

// A registrar: phase kPhase := (r4, r5), or (r4, kArgument) when the phase has a fixed argument.
template <u32 kSelf, u32 kPhase, u32 kArgument>
void phase_registrar(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = kArgument ? kArgument : r[5];
    r[5] = r[4];
    r[4] = kPhase;
    ctx.pc = kSelf + 0xa;  // the jump site
    return f.jump(0x8c043c60, fn_8c043c60);
}

TAVUN_FUNCTION(fn_8c026da0) { phase_registrar<0x8c026da0, 0, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c026de0) { phase_registrar<0x8c026de0, 5, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c026e20) { phase_registrar<0x8c026e20, 8, gs::kBase + 2396>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c026e60) { phase_registrar<0x8c026e60, 2, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c026ea0) { phase_registrar<0x8c026ea0, 11, kQueryRecord>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c026ee0) { phase_registrar<0x8c026ee0, 12, 0>(ctx, mem, resume_pc); }

// Display position after a vertical blank: r4 and r5 wait on the stack.
TAVUN_FUNCTION(fn_8c026f20) {
    Fn f(ctx, mem, resume_pc, 0x8c026f20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026f20: goto entry;
    case 0x8c026f30: goto waited;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    f.push(r[5]);
    f.push(ctx.pr);
    f.call(0x8c027400, fn_8c027400, 0x8c026f30);
waited:
    ctx.pr = f.pop();
    r[5] = f.pop();
    r[4] = f.pop();
    r[6] = 0;
    ctx.pc = 0x8c026f3e;  // the jump site
    return f.jump(0x8c040740, fn_8c040740);
}

TAVUN_FUNCTION(fn_8c026f60) {
    Fn f(ctx, mem, resume_pc, 0x8c026f60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026f60: goto entry;
    case 0x8c026f6c: goto waited;
    case 0x8c026f74: goto updated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    f.push(ctx.pr);
    f.call(0x8c027400, fn_8c027400, 0x8c026f6c);
waited:
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c040d20, gfx_display_update, 0x8c026f74);
updated:
    ctx.pr = f.pop();
    r[15] += 4;
    return f.rts();
}

// The two event handlers: one phase each, r0 = 1.
template <u32 kSelf, u32 kPhase>
void phase_event_handler(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kDispatched = kSelf + 0x8;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kDispatched: goto dispatched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kPhase;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, kDispatched);
dispatched:
    ctx.pr = f.pop();
    r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(gfx_hblank_in_handler) { phase_event_handler<0x8c026fe0, 2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(gfx_hazard_strip_handler) { phase_event_handler<0x8c026fee, 4>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c026ffc) {
    Fn f(ctx, mem, resume_pc, 0x8c026ffc);
    switch (f.at()) {
    case 0x8c026ffc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

// Vertical-blank wait: r14 = the count at entry, r13 = iterations left.
TAVUN_FUNCTION(fn_8c027400) {
    Fn f(ctx, mem, resume_pc, 0x8c027400);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027400: goto entry;
    case 0x8c027414: goto asked;
    case 0x8c027440: goto iteration;
    case 0x8c027448: goto phase7_done;
    case 0x8c027454: goto phase12_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.call(kInHandler, fn_8c042580, 0x8c027414);
asked:
    if (r[0] != 0) {
        r[0] = 0;
        goto out;
    }
    r[14] = f.ld32(gs::kBase + gs::kVblankCount);
    r[13] = kWaitIterations;
    if (f.ld32(gs::kBase + gs::kVblankCount) != r[14]) goto done;
iteration:
    r[4] = 7;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c027448);
phase7_done:
    r[4] = 12;
    f.call(0x8c043ca0, gfx_frame_phase_dispatch, 0x8c027454);
phase12_done:
    r[13] -= 1;
    if (f.ld32(gs::kBase + gs::kVblankCount) == r[14] && r[13] != 0) {
        f.loop_head(0x8c027440);
        goto iteration;
    }
done:
    r[0] = r[13] != 0 ? 0 : 0xeeee;
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c026da0, fn_8c026da0, 0x8c026de0),
    TAVUN_ROW(0x8c026de0, fn_8c026de0, 0x8c026e20),
    TAVUN_ROW(0x8c026e20, fn_8c026e20, 0x8c026e60),
    TAVUN_ROW(0x8c026e60, fn_8c026e60, 0x8c026ea0),
    TAVUN_ROW(0x8c026ea0, fn_8c026ea0, 0x8c026ee0),
    TAVUN_ROW(0x8c026ee0, fn_8c026ee0, 0x8c026f20),
    TAVUN_ROW(0x8c026f20, fn_8c026f20, 0x8c026f60),
    TAVUN_ROW(0x8c026f60, fn_8c026f60, 0x8c026fa0),
    TAVUN_ROW(0x8c026fe0, gfx_hblank_in_handler, 0x8c026fee),
    TAVUN_ROW(0x8c026fee, gfx_hazard_strip_handler, 0x8c026ffc),
    TAVUN_ROW(0x8c026ffc, fn_8c026ffc, 0x8c027000),
    TAVUN_ROW(0x8c027400, fn_8c027400, 0x8c0274a0),
};

}  // namespace orvex::gen
