// The input-gated candidates. The direction-table candidate indexes its table with the whole
// low byte of the pressed word, as the guest does: an index past the 16 entries reads the word
// there and calls it through the runtime.
#include "gen/tavun_part_06/direction_candidates.h"

#include "gen/records/fighter_control.h"
#include "gen/tavun_part_06/callees.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/link_codes.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;
using namespace fighter_callees;

namespace {

constexpr u32 kPlainTable = 0x8c1296d8;
constexpr u32 kMirroredB = 0x8c129718;
constexpr u32 kMirroredC = 0x8c129758;
constexpr u32 kMirrorStates = 0x380000;
constexpr u32 kHeightBit48c = 0x8;
constexpr u32 kBlocked48c = 0x1f787fe1;
constexpr u32 kForcedAction = 6;

// The gate tests in order, each refusing with -1: +0x48c & 0x1f787fe1 (the full gate only),
// +0x490 & 3, +0x494 & 0x08000400.
void gate(Fn& f, bool state_test) {
    u32* r = f.r;
    r[0] = 0xffffffff;
    if (state_test && (f.ld32(r[4] + kStateFlags48c) & kBlocked48c)) return;
    if (f.ld32(r[4] + actor::kStateFlags490) & 3) return;
    if (f.ld32(r[4] + actor::kActionFlags494) & 0x08000400) return;
    r[0] = 0;
}

}  // namespace

// Pushes pr and r4. Exact cycles, charged at the end: 14 when the gate refuses, 22 without the
// turn flag, else 37, one more for a refusal by the classification and one more for action 37.
TAVUN_FUNCTION(fn_8c078768) {
    Fn f(ctx, mem, resume_pc, 0x8c078768, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078768: goto entry;
    case 0x8c078778: goto gated;
    case 0x8c078788: goto turn_flag_read;
    case 0x8c0787c0: goto classified;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    f.push(r[4]);
    f.call(0x8c07880c, fn_8c07880c, 0x8c078778);
gated:
    if (r[0] & 0x80) {
        r[0] = 0xffffffff;
        f.charge(14);
        goto done;
    }
    r[4] = f.ld32(r[15]);
    f.call(0x8c0a4b16, fn_8c0a4b16, 0x8c078788);
turn_flag_read:
    if ((r[0] & 0xff) == 0) {
        r[0] = 0xffffffff;
        f.charge(22);
        goto done;
    }
    r[4] = f.ld32(r[15]);
    r[5] = (f.ld32(r[4] + kStateFlags48c) & kHeightBit48c) ? 38 : 37;
    r[6] = 0;
    f.call(kClassification, fn_8c0b6440, 0x8c0787c0);
classified:
    r[3] = kNoAction;
    ctx.t = (r[0] & 0xffff) == 0 ? 1 : 0;
    r[1] = f.ld32(r[15]);
    r[2] = f.ld32(r[1] + kStateFlags48c) & kHeightBit48c;
    f.charge(37 + (r[2] ? 0 : 1) + ((r[0] & 0xffff) == 0 ? 1 : 0));
    r[0] = (r[0] & 0xffff) == 0 ? 0xffffffff : r[2] ? 38 : 37;
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07880c) {
    Fn f(ctx, mem, resume_pc, 0x8c07880c);
    switch (f.at()) {
    case 0x8c07880c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    gate(f, true);
    return f.rts();
}

// Frame: pr pushed, then 12 bytes: +8 the actor, +4 pressed and +6 mirror (u16, 0 at entry),
// +0 the chosen action (u16).
TAVUN_FUNCTION(fn_8c078868) {
    Fn f(ctx, mem, resume_pc, 0x8c078868);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c078868: goto entry;
    case 0x8c078884: goto channel_found;
    case 0x8c078890: goto pressed_read;
    case 0x8c0788a0: goto mirror_read;
    case 0x8c0788c0: goto gated;
    case 0x8c078930: goto proposed;
    case 0x8c078970: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st16(r[15] + 4, 0);
    f.st16(r[15] + 6, 0);
    if (f.ld32(r[4] + actor::kActionFlags49c) & kInputBlocked49c) goto inputs_read;
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(kInputChannel, fn_8c07a3e2, 0x8c078884);
channel_found:
    r[4] = r[0];
    f.push(r[0]);  // the channel, kept for the second read; the frame is 4 bytes lower
    r[5] = 1;
    f.call(kInputWord, fn_8c07a47e, 0x8c078890);
pressed_read:
    f.st16(r[15] + 4 + 4, r[0]);
    r[4] = f.pop();
    r[5] = 4;
    f.call(kInputWord, fn_8c07a47e, 0x8c0788a0);
mirror_read:
    f.st16(r[15] + 6, r[0]);
inputs_read:
    r[4] = f.ld32(r[15] + 8);
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) goto refused;
    f.call(0x8c0789ac, fn_8c0789ac, 0x8c0788c0);
gated:
    if ((r[0] & 0xff) == 0xff) goto refused;
    r[4] = f.ld32(r[15] + 8);
    r[1] = f.ld16(r[15] + 4) & 0xff;
    if (!(f.ld32(r[4] + kStateFlags48c) & kMirrorStates)) {
        r[2] = kPlainTable;
    } else {
        r[3] = (f.ld16(r[15] + 6) & 1) ? 0 : 2;
        r[2] = ((r[3] ^ f.ld8(r[4] + kFacing)) & 2) ? kMirroredC : kMirroredB;
    }
    f.call_reg(f.ld32(r[2] + 4 * r[1]), 0x8c078930);
proposed:
    f.st16(r[15], r[0]);
    r[4] = f.ld32(r[15] + 8);
    if ((f.ld32(r[4] + kStateFlags48c) & kHeightBit48c) && !(f.ld16(r[15] + 4) & 2))
        f.st16(r[15], kForcedAction);
    r[5] = f.ld16(r[15]);
    f.call(kActionCheck, fn_8c07f6c0, 0x8c078970);
checked:
    if ((r[0] & 0xffff) == 0) goto refused;
    r[0] = f.ld16(r[15]);
    goto done;
refused:
    r[0] = 0xffffffff;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0789ac) {
    Fn f(ctx, mem, resume_pc, 0x8c0789ac);
    switch (f.at()) {
    case 0x8c0789ac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    gate(f, false);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c078768, fn_8c078768, 0x8c07880c),
    TAVUN_ROW(0x8c07880c, fn_8c07880c, 0x8c078868),
    TAVUN_ROW(0x8c078868, fn_8c078868, 0x8c0789ac),
    TAVUN_ROW(0x8c0789ac, fn_8c0789ac, 0x8c0789ec),
};

}  // namespace orvex::gen
