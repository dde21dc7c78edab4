// The frame calls of the render framework. GfxState +76 bits 0-1 carry a frame through its
// cycle: 1 at the list set-up, 2 at the frame end, 0 at the pacing.
#include "gen/tavun_part_01/frame_lists.h"

#include "gen/records/display_setup.h"
#include "gen/records/frame_scheduler.h"
#include "gen/records/gfx_descriptor_pool.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_01/frame_nodes.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/tavun_part_02/sq_windows.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/tavun_part_03/gfx_display.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_03/pvr_core_setup.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/tavun_part_03/render_state_apply.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;
namespace gs = gfx_pass_state;

constexpr u32 kTextureSerial = 0x8c0425c0;  // serial of the last texture upload queued
constexpr u32 kSplitFields = 0x8c043d60;    // five 2-bit fields of a list-size word
constexpr u32 kContextRegisters = 0x8c043da0;

// GfxState words.
constexpr u32 kMode = 12, kDither = 16, kDisplayWord = 20, kPending = 28, kSetCount = 48;
constexpr u32 kPassInfoWord0 = 52, kListSlot = 64, kPassIndex = 68, kFrameState = 76;
constexpr u32 kWritePointers = 176, kStartSets = 368, kSavedStarts = 1648, kFirstTypes = 1808;
constexpr u32 kCapacityMode = 2000, kDirectFlag = 2032, kNotShown = 2392;

// ListBuildRecord, ListPassInfo and DisplaySetup words.
constexpr u32 kBuildPointers = 0, kBuildPassInfo = 8, kBuildPassRecord = 24;
constexpr u32 kInfoPassIndex = 16, kInfoPassCount = 20, kInfoFlags = 24;
constexpr u32 kSetupFlags = display_setup::kFlags, kSetupBuild = display_setup::kListBuild;
constexpr u32 kSetupGeometry = display_setup::kGeometryWord, kSetupPassRecords = display_setup::kPassRecordArray;
constexpr u32 kFirstTypeOfPass0 = kSetupPassRecords + display_setup::kFirstListType;
constexpr u32 kPassRecordBytes = display_setup::kPassRecordSize;

constexpr u32 kTaFifo = 0x10000000;

u32 gfx(Fn& f, u32 offset) { return f.ld32(gs::kBase + offset); }
void set_gfx(Fn& f, u32 offset, u32 v) { f.st32(gs::kBase + offset, v); }

}  // namespace

TAVUN_FUNCTION(fn_8c026d50) {
    Fn f(ctx, mem, resume_pc, 0x8c026d50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026d50: goto entry;
    case 0x8c026d5c: goto serial_read;
    case 0x8c026d68: goto asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kTextureSerial, fn_8c0425c0, 0x8c026d5c);
serial_read:
    r[4] = r[0];
    f.call(0x8c0260e0, fn_8c0260e0, 0x8c026d68);
asked:
    r[0] = r[0] == gfx_descriptor_pool::kNotInRing ? 0 : 120;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame status: r1 walks the nodes.
TAVUN_FUNCTION(fn_8c0274a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0274a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0274a0: goto entry;
    case 0x8c0274a4: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = fs::kNodes;
scan:
    if (f.ld32(r[1] + fs::kInUse) != 0 && f.ld32(r[1] + fs::kSequence) == r[4]) {
        switch (f.ld32(r[1] + fs::kState)) {
        case fs::kStateClosed:
        case fs::kStateTransferring: r[0] = 256; break;
        case fs::kStateTransferred: r[0] = 257; break;
        case fs::kStateRendering: r[0] = 102; break;
        case fs::kStateRendered: r[0] = 103; break;
        case fs::kStateFlipArmed: r[0] = 104; break;
        default: r[0] = 105; break;
        }
        return f.rts();
    }
    r[1] += fs::kNodeBytes;
    if (r[1] - fs::kNodes < fs::kNodeBytes * fs::kNodeCount) {
        f.loop_head(0x8c0274a4);
        goto scan;
    }
    r[0] = 105;
    return f.rts();
}

// Frame end: r14 keeps the closed node's sequence.
TAVUN_FUNCTION(fn_8c027540) {
    Fn f(ctx, mem, resume_pc, 0x8c027540);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027540: goto entry;
    case 0x8c0275a0: goto closed;
    case 0x8c0275b0: goto advanced;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((gfx(f, kFrameState) & 3) != 1) {
        r[0] = 0xffffffff;
        return f.rts();
    }
    f.push(r[14]);
    f.push(ctx.pr);
    set_gfx(f, kFrameState, (gfx(f, kFrameState) & ~3u) | 2);
    set_gfx(f, kNotShown, r[4] == 1 ? 1 : 0);
    r[5] = r[4] == 1 ? 0 : 1;
    r[4] = 1;
    r[6] = gfx(f, kDither);
    r[7] = 0;
    f.call(0x8c028c88, fn_8c028c88, 0x8c0275a0);
closed:
    r[14] = r[0];
    r[1] = gfx(f, kListSlot) + 1;
    r[0] = gfx(f, kSetCount);
    f.call(0x8c0fc43c, libc_umod, 0x8c0275b0);
advanced:
    set_gfx(f, kListSlot, r[0]);
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// List start: r14 = B, r13 = the pass index, r12 = the TA restart's result. The stack frame
// holds the two stacked arguments of the field split, the list-size word w and the fields.
TAVUN_FUNCTION(fn_8c0275e0) {
    constexpr u32 kFrame = 32, kWord = 8, kFields = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0275e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0275e0: goto entry;
    case 0x8c027610: goto texture_poll;
    case 0x8c02761c: goto texture_polled;
    case 0x8c027628: goto gate_cleared;
    case 0x8c027660: goto restarted;
    case 0x8c027670: goto sizes_read;
    case 0x8c027680: goto fields_split;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = f.ld32(f.ld32(r[14] + kBuildPassInfo) + kInfoPassIndex);
    f.st32(r[14] + kBuildPointers, gs::kBase + kWritePointers + 20 * r[13]);
    if ((f.ld32(f.ld32(r[14] + kBuildPassInfo) + kInfoFlags) & 4) == 0) goto copy_starts;
texture_poll:
    f.call(0x8c026d50, fn_8c026d50, 0x8c02761c);
texture_polled:
    if (r[0] != 0) {
        f.loop_head(0x8c027610);
        goto texture_poll;
    }
    r[4] = 0;
    f.call(0x8c041620, fn_8c041620, 0x8c027628);
gate_cleared:
copy_starts:
    for (u32 t = 0; t < 5; ++t)
        set_gfx(f, kWritePointers + 20 * r[13] + 4 * t,
                gfx(f, kStartSets + 160 * gfx(f, kListSlot) + 20 * r[13] + 4 * t));
    r[4] = r[14];
    f.call(0x8c02878c, fn_8c02878c, 0x8c027660);
restarted:
    r[12] = r[0];
    r[4] = gfx(f, gs::kContexts);
    r[5] = r[13];
    r[6] = r[15] + kWord;
    f.call(0x8c042680, fn_8c042680, 0x8c027670);
sizes_read:
    // A refused query writes no w: it counts as 0, so that no list is opened.
    r[4] = r[0] == 0 ? f.ld32(r[15] + kWord) : 0;
    r[5] = r[15] + kFields;
    r[6] = r[15] + kFields + 4;
    r[7] = r[15] + kFields + 8;
    f.st32(r[15], r[15] + kFields + 12);
    f.st32(r[15] + 4, r[15] + kFields + 16);
    f.call(kSplitFields, fn_8c043d60, 0x8c027680);
fields_split:
    for (u32 t = 0; t < 5; ++t) {
        if (f.ld32(r[15] + kFields + 4 * t) == 0) continue;
        r[1] = gs::kBase + kWritePointers + 20 * r[13] + 4 * t;
        r[2] = f.ld32(r[1]);
        f.st32(r[2], 0x808c0002 | (t << 24));
        f.st32(r[2] + 4, 0x80000000);
        f.st32(r[2] + 8, 0x20800000);
        f.m.pref(r[2] + 12);
        f.st32(r[1], r[2] + 32);
    }
    r[0] = r[12];
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// Frame list set-up: r14 = S, r13 = B, r12 counts the render contexts of a reconfiguration;
// two stack words receive the block counts of the geometry.
TAVUN_FUNCTION(fn_8c027720) {
    Fn f(ctx, mem, resume_pc, 0x8c027720);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027720: goto entry;
    case 0x8c027770: goto fifo_window;
    case 0x8c027780: goto texture_poll;
    case 0x8c02778c: goto texture_polled;
    case 0x8c0277b0: goto drain;
    case 0x8c0277bc: goto drained;
    case 0x8c0277d0: goto geometry;
    case 0x8c0277dc: goto counts;
    case 0x8c0277e8: goto laid_out;
    case 0x8c0277f4: goto lists_built;
    case 0x8c027800: goto registers_set;
    case 0x8c027820: goto scale;
    case 0x8c02782c: goto scale_flag_set;
    case 0x8c027838: goto scale_set;
    case 0x8c027910: goto opened;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kSetupBuild);
    if ((f.ld32(r[14] + kSetupFlags) & 0x10) == 0) goto open_check;
    if (gfx(f, kCapacityMode) != 0) goto texture_poll;
    for (u32 t = 0; t < 5; ++t) set_gfx(f, kStartSets + 4 * t, gfx(f, kSavedStarts + 4 * t));
    r[1] = f.ld32(r[14] + kFirstTypeOfPass0);
    set_gfx(f, kStartSets + 20 + 4 * r[1], gfx(f, kStartSets + 4 * r[1]));
    r[4] = kTaFifo;
    f.call(0x8c039dc8, fn_8c039dc8, 0x8c027770);
fifo_window:
    set_gfx(f, kStartSets + 4 * f.ld32(r[14] + kFirstTypeOfPass0), r[0]);
texture_poll:
    f.call(0x8c026d50, fn_8c026d50, 0x8c02778c);
texture_polled:
    if (r[0] != 0) {
        f.loop_head(0x8c027780);
        goto texture_poll;
    }
open_check:
    if (gfx(f, kFrameState) & 3) {
        r[0] = 0xeeee;
        goto out;
    }
    set_gfx(f, kFrameState, (gfx(f, kFrameState) & ~3u) | 1);
    if (gfx(f, kPending) == 0) goto pass_zero;
drain:
    f.call(0x8c027c84, fn_8c027c84, 0x8c0277bc);
drained:
    if (r[0] != 0) {
        f.loop_head(0x8c0277b0);
        goto drain;
    }
    if ((gfx(f, kPending) & 1) == 0) goto scale_start;
    r[12] = 0;
geometry:
    r[4] = gfx(f, kMode);
    r[5] = r[15];
    r[6] = r[15] + 4;
    r[7] = gfx(f, kDisplayWord);
    f.call(0x8c042380, fn_8c042380, 0x8c0277dc);
counts:
    r[4] = gfx(f, gs::kContexts + 4 * r[12]);
    r[5] = f.ld32(r[15]);
    r[6] = f.ld32(r[15] + 4);
    r[7] = f.ld32(r[14] + kSetupGeometry);
    f.call(0x8c043f40, fn_8c043f40, 0x8c0277e8);
laid_out:
    r[4] = gfx(f, gs::kContexts + 4 * r[12]);
    f.call(0x8c041460, fn_8c041460, 0x8c0277f4);
lists_built:
    r[4] = gfx(f, gs::kContexts + 4 * r[12]);
    f.call(kContextRegisters, fn_8c043da0, 0x8c027800);
registers_set:
    r[12] += 1;
    if (r[12] < 2) {
        f.loop_head(0x8c0277d0);
        goto geometry;
    }
scale_start:
    if ((gfx(f, kPending) & 2) == 0) goto applied;
    r[12] = 0;
scale:
    r[4] = gfx(f, gs::kContexts + 4 * r[12]);
    r[5] = gfx(f, kDisplayWord);
    f.call(0x8c041680, fn_8c041680, 0x8c02782c);
scale_flag_set:
    r[4] = gfx(f, gs::kContexts + 4 * r[12]);
    r[5] = gfx(f, gs::kScaleIndex);
    f.call(0x8c044160, gfx_ctx_set_low16, 0x8c027838);
scale_set:
    r[12] += 1;
    if (r[12] < 2) {
        f.loop_head(0x8c027820);
        goto scale;
    }
applied:
    set_gfx(f, kPending, 0);
pass_zero:
    set_gfx(f, kPassInfoWord0, 0);
    set_gfx(f, kPassIndex, 0);
    f.st32(r[13] + kBuildPassRecord, r[14] + kSetupPassRecords);
    set_gfx(f, kDirectFlag, 0);
    r[1] = f.ld32(r[13] + kBuildPassInfo) + kInfoFlags;
    if (f.ld32(r[14] + kSetupFlags) & 0x10) {
        set_gfx(f, kDirectFlag, 1);
        if (f.ld32(r[14] + kSetupFlags) & 0x100000) f.st32(r[1], f.ld32(r[1]) | 4);
    } else {
        f.st32(r[1], f.ld32(r[1]) & ~4u);
    }
    set_gfx(f, gs::kVblankStartEnable, (f.ld32(r[14] + kSetupFlags) & 0x20) ? 0 : 1);
    r[4] = r[13];
    r[5] = gfx(f, kDirectFlag);
    f.call(0x8c02857e, fn_8c02857e, 0x8c027910);
opened:
out:
    r[15] += 8;
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c027940) {
    Fn f(ctx, mem, resume_pc, 0x8c027940);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027940: goto entry;
    case 0x8c027950: goto closed;
    case 0x8c02795c: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c027980, fn_8c027980, 0x8c027950);
closed:
    r[4] = r[14];
    f.call(0x8c0275e0, fn_8c0275e0, 0x8c02795c);
started:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pass close and advance: r14 = B, r13 = the close's result, r12 = t, r11 = old, r10 = new.
TAVUN_FUNCTION(fn_8c027980) {
    Fn f(ctx, mem, resume_pc, 0x8c027980);
    u32* r = f.r;
    auto start = [&](u32 p, u32 t) { return gs::kBase + kStartSets + 160 * gfx(f, kListSlot) + 20 * p + 4 * t; };
    auto write_pointer = [&](u32 p, u32 t) { return gfx(f, kWritePointers + 20 * p + 4 * t); };
    auto first_type = [&](u32 p) { return gfx(f, kFirstTypes + 4 * p); };
    switch (f.at()) {
    case 0x8c027980: goto entry;
    case 0x8c027998: goto closed;
    case 0x8c027a00: goto type_step;
    case 0x8c027a60: goto fifo_window;
    case 0x8c027b20: goto gate_set;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 10; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c02894a, fn_8c02894a, 0x8c027998);
closed:
    r[13] = r[0];
    r[1] = f.ld32(r[14] + kBuildPassInfo);
    r[11] = f.ld32(r[1] + kInfoPassIndex);
    f.st32(r[1] + kInfoPassIndex, r[11] + 1);
    r[10] = f.ld32(r[1] + kInfoPassIndex);
    f.st32(r[14] + kBuildPassRecord, f.ld32(r[14] + kBuildPassRecord) + kPassRecordBytes);
    if (gfx(f, kCapacityMode) != 0 || r[10] >= f.ld32(r[1] + kInfoPassCount)) goto gate;
    r[12] = 0;
type_step:
    if (r[12] >= 5) goto gate;
    if (f.ld32(fs::kDirectSubmit) != 1) {
        f.st32(start(r[10], r[12]), write_pointer(r[11], r[12]));
        goto next_type;
    }
    if (first_type(r[10]) == r[12]) {
        if (r[10] < 7)
            f.st32(start(r[10] + 1, r[12]),
                   first_type(r[11]) == r[12] ? f.ld32(start(r[10], r[12])) : write_pointer(r[11], r[12]));
        r[4] = kTaFifo;
        f.call(0x8c039dc8, fn_8c039dc8, 0x8c027a60);
        goto fifo_window;
    }
    if (first_type(r[11]) != r[12]) f.st32(start(r[10], r[12]), write_pointer(r[11], r[12]));
    goto next_type;
fifo_window:
    f.st32(start(r[10], r[12]), r[0]);
next_type:
    r[12] += 1;
    f.loop_head(0x8c027a00);
    goto type_step;
gate:
    if ((f.ld32(f.ld32(r[14] + kBuildPassInfo) + kInfoFlags) & 4) == 0) goto gate_set;
    r[4] = 1;
    f.call(0x8c041620, fn_8c041620, 0x8c027b20);
gate_set:
    r[0] = r[13];
    ctx.pr = f.pop();
    for (u32 k = 10; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

// Frame pacing.
TAVUN_FUNCTION(fn_8c027b60) {
    Fn f(ctx, mem, resume_pc, 0x8c027b60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027b60: goto entry;
    case 0x8c027b88: goto waited;
    case 0x8c027b90: goto probed;
    case 0x8c027b9c: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    set_gfx(f, kFrameState, gfx(f, kFrameState) & ~3u);
    if (r[4] == 0 || (f.ld32(r[4] + kSetupFlags) & 0x20) || gfx(f, kNotShown) != 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(ctx.pr);
    f.call(0x8c027400, fn_8c027400, 0x8c027b88);
waited:
    f.call(0x8c028c14, fn_8c028c14, 0x8c027b90);
probed:
    if (r[0] != 0) goto out;
    f.call(0x8c027400, fn_8c027400, 0x8c027b9c);
out:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Empty-frame-list test: r1 walks the nodes.
TAVUN_FUNCTION(fn_8c027c84) {
    Fn f(ctx, mem, resume_pc, 0x8c027c84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c027c84: goto entry;
    case 0x8c027c98: goto waited;
    case 0x8c027ca8: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(fs::kFieldPairMode) == 0) goto scan_start;
    f.call(0x8c027400, fn_8c027400, 0x8c027c98);
waited:
    f.st32(fs::kFieldPairMode, 0);
scan_start:
    r[1] = fs::kNodes;
scan:
    if (f.ld32(r[1] + fs::kInUse) != 0) {
        r[0] = 0xeeee;
        goto out;
    }
    r[1] += fs::kNodeBytes;
    if (r[1] - fs::kNodes < fs::kNodeBytes * fs::kNodeCount) {
        f.loop_head(0x8c027ca8);
        goto scan;
    }
    r[0] = 0;
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c026d50, fn_8c026d50, 0x8c026da0),
    TAVUN_ROW(0x8c0274a0, fn_8c0274a0, 0x8c027540),
    TAVUN_ROW(0x8c027540, fn_8c027540, 0x8c0275e0),
    TAVUN_ROW(0x8c0275e0, fn_8c0275e0, 0x8c027720),
    TAVUN_ROW(0x8c027720, fn_8c027720, 0x8c027940),
    TAVUN_ROW(0x8c027940, fn_8c027940, 0x8c027980),
    TAVUN_ROW(0x8c027980, fn_8c027980, 0x8c027b60),
    TAVUN_ROW(0x8c027b60, fn_8c027b60, 0x8c027bc0),
    TAVUN_ROW(0x8c027c84, fn_8c027c84, 0x8c027ce0),
};

}  // namespace orvex::gen
