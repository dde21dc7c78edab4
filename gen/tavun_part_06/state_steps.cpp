// The common action-state step carries out a pending facing flip, loads the two box countdowns
// and countdown_502 from the hit kind the actor carried in and from the action before, and clears
// the per-state bits; the short step clears the same action bits and narrows the state flags.
#include "gen/tavun_part_06/state_steps.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kHitState538 = 0x538;       // u32: bits 16-19 the hit kind
constexpr u32 kStateBits494 = 0xfdfff010;  // what survives of action_flags_494
constexpr u32 kKeep490 = 0xfffffc00;
constexpr u32 kKeep48c = 0x80800001;
constexpr u32 kBit23 = 0x800000;
constexpr u32 kClearBit24 = 0xfeffffff;

void words(Fn& f, u32 a, u32 w39a, u32 w39c, u32 w502) {
    f.st16(a + actor::kContactLock39a, w39a);
    f.st16(a + actor::kContactLock39c, w39c);
    f.st16(a + actor::kTimer502, w502);
}

// Bit 24 of action_flags_494 stays only while bit 23 is set.
void bit24(Fn& f, u32 a) {
    const u32 v = f.ld32(a + actor::kActionFlags494);
    if (!(v & kBit23)) f.st32(a + actor::kActionFlags494, v & kClearBit24);
}

}  // namespace

// Pushes pr and r4.
TAVUN_FUNCTION(fn_8c06ef54) {
    Fn f(ctx, mem, resume_pc, 0x8c06ef54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06ef54: goto entry;
    case 0x8c06ef6a: goto flipped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    if (!(f.ld32(r[4] + actor::kStateFlags48c) & 1)) goto flipped;
    r[4] = f.ld32(r[15]);
    f.call(0x8c0a4b3c, fn_8c0a4b3c, 0x8c06ef6a);
flipped:
    r[4] = f.ld32(r[15]);
    if (f.ld32(r[4] + actor::kActionFlags494) & 1) {
        r[1] = (f.ld32(r[4] + kHitState538) >> 16) & 0xf;
        if (r[1] == 5 || r[1] == 8) words(f, r[4], 2, 9, 3);
        else if (r[1] == 0) words(f, r[4], 2, 6, 3);
    }
    r[1] = f.ld16(r[4] + actor::kPreviousActionId);
    if (s32(r[1]) >= 40 && s32(r[1]) <= 54 && (s32(r[1]) - 40) % 4 != 3) {
        if (f.ld32(r[4] + actor::kActionFlags494) & 0x400) words(f, r[4], 0, 6, 3);
    } else if (s32(r[1]) == 77) {
        words(f, r[4], 2, 9, 0);
    }
    f.st32(r[4] + actor::kActionFlags494, f.ld32(r[4] + actor::kActionFlags494) & kStateBits494);
    f.st32(r[4] + actor::kStateFlags490, f.ld32(r[4] + actor::kStateFlags490) & kKeep490);
    bit24(f, r[4]);
    r[0] = actor::kTimer4fe;
    f.st16(r[4] + r[0], 0);
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// A leaf keeping r4 on the stack.
TAVUN_FUNCTION(fn_8c06f114) {
    Fn f(ctx, mem, resume_pc, 0x8c06f114);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06f114: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[4]);
    f.st32(r[4] + actor::kActionFlags494, f.ld32(r[4] + actor::kActionFlags494) & kStateBits494);
    f.st32(r[4] + actor::kStateFlags48c, f.ld32(r[4] + actor::kStateFlags48c) & kKeep48c);
    bit24(f, r[4]);
    r[4] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c06ef54, fn_8c06ef54, 0x8c06f114),
    TAVUN_ROW(0x8c06f114, fn_8c06f114, 0x8c06f170),
};

}  // namespace orvex::gen
