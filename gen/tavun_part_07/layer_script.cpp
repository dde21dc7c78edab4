// A stage object's layer: the selection of a requested layer script, the command timing (one
// command per `duration` frames, loop-backs, the final state) and the command interpreter (part
// words, the part handlers, the five block operations and the event list), and the record
// routines that request, clear and reset the layer.
//
// The interpreter keeps the object in r14, its script pointer in r13, the selector word in r11
// and, across the two calls of a pair, the count-only choice in r12 (the part number in the
// part loop, the event's high halfword in the event loop).
#include "gen/tavun_part_07/layer_script.h"

#include "gen/records/layer_part.h"
#include "gen/records/layer_script.h"
#include "gen/records/layer_script_state.h"
#include "gen/records/stage_globals.h"
#include "gen/records/stage_object.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace layer_script;
namespace ls = layer_script_state;
namespace lp = layer_part;
namespace so = stage_object;

u32 sign12(u32 word) { return (word & 0xfff) | ((word & 0x800) ? 0xf000 : 0); }
u32 layer(Fn& f) { return f.r[14] + so::kLayer; }
u32 part_at(Fn& f, u32 i) { return f.r[14] + so::kParts + lp::kSize * i; }
u32 flags(Fn& f) { return f.ld16(layer(f) + ls::kLayerFlags) & 0xffff; }

// The part words of the command at r13: parts read while the previous first word had bit 15,
// each field stored with its own width; r13 moves past them.
void read_parts(Fn& f) {
    u32* r = f.r;
    r[1] = 1;  // another part follows
    for (u32 i = 0; i < so::kPartCount; ++i) {  // six parts, straight through
        const u32 part = part_at(f, i);
        f.st8(part + lp::kActive, 0);
        if (!r[1]) continue;
        f.st8(part + lp::kActive, 1);
        r[2] = f.ld16(r[13]) & 0xffff;
        r[13] += 2;
        f.st16(part + lp::kCell, r[2] & 0xff);
        r[1] = r[2] >> 15;
        f.st8(part + lp::kPartFlip, (r[2] >> 12) & 3);
        f.st8(part + lp::kHandler, (r[2] >> 8) & 0xf);
        r[2] = f.ld16(r[13]) & 0xffff;
        r[13] += 2;
        f.st8(part + lp::kDrawMode, (r[2] >> 14) & 3);
        f.st16(part + lp::kOffsetX, sign12(r[2]));
        r[2] = f.ld16(r[13]) & 0xffff;
        r[13] += 2;
        f.st16(part + lp::kOffsetY, sign12(r[2]));
    }
}

// A block operation's call: r4 = the script pointer, r5 = its place, r6 = the selector; r0 =
// the routine of `table`[index].
void block_args(Fn& f, u32 table, u32 index, u32 place, u32 selector) {
    u32* r = f.r;
    r[4] = r[13];
    r[5] = place;
    r[6] = selector;
    r[0] = f.ld32(table + 4 * index);
}

// Whether the event step posts, by the object's event mode.
bool posts(Fn& f) {
    const u32 mode = f.ld8(f.r[14] + so::kEventFlags) & kEventsMuted;
    if (mode == 0) return true;
    if (mode == 1) return f.ld32(kFightSetupFlag) != 0;  // unreachable through the mask
    if (mode == 2) return f.ld32(kFightSetupFlag) == 0;  // likewise
    return false;
}

}  // namespace

// cmd_flags, cmd_select and the five counter bytes to 0.
TAVUN_FUNCTION(fn_8c089d68) {
    Fn f(ctx, mem, resume_pc, 0x8c089d68);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089d68: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[4] + ls::kCmdFlags, 0);
    f.st16(r[4] + ls::kCmdSelect, 0);
    f.st8(r[4] + ls::kCmdCount, 0);
    f.st8(r[4] + ls::kLoopCount, 0);
    f.st8(r[4] + ls::kTick, 0);
    f.st8(r[4] + ls::kDuration, 0);
    f.st8(r[4] + kCmdByte20, 0);
    return f.rts();
}

// script, loop_point, layer_flags and script_no to 0, then the command state.
TAVUN_FUNCTION(fn_8c089da8) {
    Fn f(ctx, mem, resume_pc, 0x8c089da8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089da8: goto entry;
    case 0x8c089dc8: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(r[4] + ls::kScript, 0);
    f.st32(r[4] + ls::kLoopPoint, 0);
    f.st16(r[4] + ls::kLayerFlags, 0);
    f.st16(r[4] + ls::kScriptNo, 0);
    f.call(0x8c089d68, fn_8c089d68, 0x8c089dc8);
cleared:
    ctx.pr = f.pop();
    return f.rts();
}

// script_no = r4, the change request bit set; r0 = 0.
TAVUN_FUNCTION(fn_8c089dd4) {
    Fn f(ctx, mem, resume_pc, 0x8c089dd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089dd4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[5] + ls::kScriptNo, r[4]);
    f.st16(r[5] + ls::kLayerFlags, f.ld16(r[5] + ls::kLayerFlags) | kChangeRequested);
    r[0] = 0;
    return f.rts();
}

// A requested script is selected, then the command timing runs; r14 = the object.
TAVUN_FUNCTION(fn_8c089dfa) {
    Fn f(ctx, mem, resume_pc, 0x8c089dfa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089dfa: goto entry;
    case 0x8c089e10: goto timing;
    case 0x8c089e20: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if ((flags(f) & kChangeRequested) == 0) goto timing;
    r[4] = layer(f);
    f.call(0x8c089e30, fn_8c089e30, 0x8c089e10);
timing:
    r[4] = r[14];
    f.call(0x8c089ebe, fn_8c089ebe, 0x8c089e20);
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The script table from the stage description's +26; script_no compared unsigned with
// last_script; script and loop point at the script's first command, bits 7 and 11 cleared.
TAVUN_FUNCTION(fn_8c089e30) {
    Fn f(ctx, mem, resume_pc, 0x8c089e30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089e30: goto entry;
    case 0x8c089eb0: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(stage::kDescription);
    r[1] += f.ld16(r[1] + kScriptTableOffset);
    r[2] = f.ld16(r[1]);
    r[3] = f.ld16(r[4] + ls::kScriptNo);
    if (r[2] < r[3]) {
        r[0] = 0xffffffff;
        goto leave;
    }
    r[0] = r[1] + f.ld16(r[1] + 2 + 2 * r[3]);
    f.st32(r[4] + ls::kScript, r[0]);
    f.st32(r[4] + ls::kLoopPoint, r[0]);
    f.st16(r[4] + ls::kLayerFlags, f.ld16(r[4] + ls::kLayerFlags) & kSelectionKeeps);
    f.call(0x8c089d68, fn_8c089d68, 0x8c089eb0);
reset:
    r[0] = 1;
leave:
    ctx.pr = f.pop();
    return f.rts();
}

// One command when the current one has run its duration (a pending request taken at that
// boundary), then the tick and the last-frame and final bits; r14 = the object.
TAVUN_FUNCTION(fn_8c089ebe) {
    Fn f(ctx, mem, resume_pc, 0x8c089ebe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c089ebe: goto entry;
    case 0x8c089f40: goto ticked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (flags(f) & kHalted) goto leave;
    if ((f.ld8(layer(f) + ls::kTick) & 0xff) < (f.ld8(layer(f) + ls::kDuration) & 0xff)) goto ticked;
    f.st8(layer(f) + ls::kTick, 0);
    if (flags(f) & kChangeRequested) {
        f.st8(layer(f) + ls::kCmdCount, 0);
        if ((f.ld16(layer(f) + ls::kCmdFlags) & 0xffff) >= kLoops)
            f.st8(layer(f) + ls::kLoopCount, f.ld8(layer(f) + ls::kLoopCount) + 1);
        f.st16(layer(f) + ls::kLayerFlags, (flags(f) & ~kChangeRequested) | kRestarted);
    } else {
        f.st8(layer(f) + ls::kCmdCount, f.ld8(layer(f) + ls::kCmdCount) + 1);
        if ((f.ld16(layer(f) + ls::kCmdFlags) & 0xffff) >= kLoops) {
            f.st8(layer(f) + ls::kCmdCount, 0);
            f.st8(layer(f) + ls::kLoopCount, f.ld8(layer(f) + ls::kLoopCount) + 1);
        }
    }
    f.st16(layer(f) + ls::kLayerFlags, flags(f) | kCommandRun);
    r[4] = r[14];
    f.call(0x8c08a000, fn_8c08a000, 0x8c089f40);
ticked:
    f.st8(layer(f) + ls::kTick, f.ld8(layer(f) + ls::kTick) + 1);
    r[1] = f.ld16(layer(f) + ls::kCmdFlags) & 0xffff;
    if (r[1] >= kLoops && (f.ld8(layer(f) + ls::kTick) & 0xff) >= (f.ld8(layer(f) + ls::kDuration) & 0xff)) {
        f.st16(layer(f) + ls::kCmdFlags, r[1] | kLastFrame);
        if ((r[1] | kLastFrame) >= kFinal) f.st16(layer(f) + ls::kLayerFlags, flags(f) | kFinalFlags);
    } else {
        f.st16(layer(f) + ls::kCmdFlags, r[1] & ~kLastFrame);
    }
leave:
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The command at `script`: header, parts, selector, the part handlers of the active parts, the
// single, pair and motion operations, the event list; then the next command or the loop point.
TAVUN_FUNCTION(fn_8c08a000) {
    Fn f(ctx, mem, resume_pc, 0x8c08a000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08a000: goto entry;
    case 0x8c08a100: goto part_op;
    case 0x8c08a130: goto part_done;
    case 0x8c08a170: goto single_done;
    case 0x8c08a1b0: goto pair_first_done;
    case 0x8c08a1d0: goto pair_second_done;
    case 0x8c08a210: goto motion_first_done;
    case 0x8c08a230: goto motion_second_done;
    case 0x8c08a260: goto event;
    case 0x8c08a2a0: goto event_posted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(layer(f) + ls::kScript);
    r[0] = f.ld16(r[13]) & 0xffff;
    r[13] += 2;
    f.st16(layer(f) + ls::kCmdFlags, r[0] & 0xe000);
    if (f.ld16(layer(f) + ls::kCmdFlags) & kLoopPointBit)
        f.st32(layer(f) + ls::kLoopPoint, f.ld32(layer(f) + ls::kScript));
    f.st8(layer(f) + ls::kDuration, r[0] & 0xff);
    read_parts(f);
    r[11] = f.ld16(r[13]) & 0xffff;
    f.st16(layer(f) + ls::kCmdSelect, r[11]);
    r[13] += 2;
    r[12] = 0;
part_op:  // the handler of each active part, by its handler byte
    if (r[12] >= so::kPartCount) goto single;
    if ((f.ld8(part_at(f, r[12]) + lp::kActive) & 0xff) == 0) goto part_next;
    r[6] = (flags(f) & (kPartsCountOnly | kPartsCountOnly2)) ? 0 : 1;
    r[5] = part_at(f, r[12]) + lp::kHandler;
    r[4] = r[13];
    r[0] = f.ld32(kPartOps + 4 * (f.ld8(r[5]) & 0xff));
    f.call_reg(r[0], 0x8c08a130);
part_done:
    r[13] += r[0];
part_next:
    r[12] += 1;
    f.loop_head(0x8c08a100);
    goto part_op;
single:
    block_args(f, kSingleOps, (r[11] >> 12) & 3, r[14] + kSingleBlock, (flags(f) & kBlocksCountOnly) ? 0 : 1);
    f.call_reg(r[0], 0x8c08a170);
single_done:
    r[13] += r[0];
    r[12] = (flags(f) & kBlocksCountOnly) ? 1 : 0;
    block_args(f, kPairOps, (r[11] >> 10) & 3, r[14] + kScaleBlock, r[12] ? 0 : 1);
    f.call_reg(r[0], 0x8c08a1b0);
pair_first_done:
    r[13] += r[0];
    block_args(f, kPairOps, (r[11] >> 8) & 3, r[14] + kScaleBlock, r[12] ? 0 : 2);
    f.call_reg(r[0], 0x8c08a1d0);
pair_second_done:
    r[13] += r[0];
    r[12] = (flags(f) & kBlocksCountOnly) ? 1 : 0;
    block_args(f, kMotionOps, (r[11] >> 4) & 0xf, r[14], r[12] ? 0 : 1);
    f.call_reg(r[0], 0x8c08a210);
motion_first_done:
    r[13] += r[0];
    block_args(f, kMotionOps, r[11] & 0xf, r[14], r[12] ? 0 : 2);
    f.call_reg(r[0], 0x8c08a230);
motion_second_done:
    r[13] += r[0];
    if ((f.ld16(layer(f) + ls::kCmdSelect) & 0x8000) == 0) goto next_command;
event:  // pairs (low, high) while bit 15 of high is set
    r[0] = f.ld16(r[13]) & 0xffff;
    r[13] += 2;
    r[12] = f.ld16(r[13]) & 0xffff;
    r[13] += 2;
    r[4] = r[12] << 16 | r[0];
    if (!posts(f)) goto event_posted;
    r[5] = r[14];
    f.call(0x8c0a2060, fn_8c0a2060, 0x8c08a2a0);
event_posted:
    if (r[12] & 0x8000) {
        f.loop_head(0x8c08a260);
        goto event;
    }
next_command:
    if ((f.ld16(layer(f) + ls::kCmdFlags) & 0xffff) >= kLoops)
        f.st32(layer(f) + ls::kScript, f.ld32(layer(f) + ls::kLoopPoint));
    else
        f.st32(layer(f) + ls::kScript, r[13]);
    r[0] = 0;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c089d68, fn_8c089d68, 0x8c089da8),
    TAVUN_ROW(0x8c089da8, fn_8c089da8, 0x8c089dd4),
    TAVUN_ROW(0x8c089dd4, fn_8c089dd4, 0x8c089dfa),
    TAVUN_ROW(0x8c089dfa, fn_8c089dfa, 0x8c089e30),
    TAVUN_ROW(0x8c089e30, fn_8c089e30, 0x8c089ebe),
    TAVUN_ROW(0x8c089ebe, fn_8c089ebe, 0x8c08a000),
    TAVUN_ROW(0x8c08a000, fn_8c08a000, 0x8c08a546),
};

}  // namespace orvex::gen
