// The per-frame fighter control: every flag change is its own read-modify-write of the guest
// word, in the order the step makes them, since routines that run later in the frame set the
// same bits again. r0 holds the offset of the word a step works on (as the guest's indexed
// moves need it), r1 the word.
#include "gen/tavun_part_06/frame_control.h"

#include "gen/records/fighter_control.h"
#include "gen/records/fighter_gauges.h"
#include "gen/tavun_part_06/fighter_gauges.h"
#include "gen/tavun_part_06/input_resets.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_09/script_passes.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace fighter_control;

namespace {

constexpr u32 kMaskedFlagStep = 0x8c09eb60;  // r4 the u16 triple: set mask, then clear mask

// The word at r4 + r0 read, changed and stored back: AND `keep`, then OR `add`.
void update32(Fn& f, u32 offset, u32 keep, u32 add = 0) {
    u32* r = f.r;
    r[0] = offset;
    r[1] = (f.ld32(r[4] + r[0]) & keep) | add;
    f.st32(r[4] + r[0], r[1]);
}

// A countdown at r4 + offset: a positive count drops by one, and a count at or below zero
// afterwards is stored as 0. Pushes r4.
void count_down(Fn& f, u32 offset) {
    u32* r = f.r;
    f.enter();
    f.push(r[4]);
    r[0] = offset;
    r[1] = f.ld16(r[4] + r[0]);
    if (s32(r[1]) > 0) f.st16(r[4] + r[0], r[1] - 1);
    if (s32(f.ld16(r[4] + r[0])) <= 0) f.st16(r[4] + r[0], 0);
    r[4] = f.pop();
}

}  // namespace

// Pushes pr and r4; r4 is reloaded from its slot before each call that takes the fighter, and
// left as the previous call left it for the clear of the command marks, which takes none.
TAVUN_FUNCTION(fn_8c076870) {
    Fn f(ctx, mem, resume_pc, 0x8c076870);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c076870: goto entry;
    case 0x8c07693a: goto stun_done;
    case 0x8c076940: goto first_countdown_done;
    case 0x8c076946: goto countdowns_done;
    case 0x8c0769a8: goto turn_checked;
    case 0x8c0769b4: goto masks_applied;
    case 0x8c0769ba: goto marks_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    update32(f, actor::kActionFlags498, ~kActionChangedLast498);
    if (f.ld32(r[4] + actor::kActionFlags498) & kActionChanged498)
        update32(f, actor::kActionFlags498, ~0u, kActionChangedLast498);
    update32(f, actor::kActionFlags498, ~kOneFrameTop498);
    update32(f, actor::kActionFlags498, ~kActionChanged498);
    update32(f, actor::kActionFlags498, ~kVariantStored498);
    update32(f, actor::kActionFlags498, ~kAnimationChanged498);
    update32(f, actor::kActionFlags49c, ~kOneFrame49c);
    r[0] = kPalette292;
    r[1] = f.ld16(r[4] + r[0]);
    f.st16(r[4] + kPaletteSeen294, r[1]);
    update32(f, actor::kActionFlags494, ~kOneFrame494);
    f.call(0x8c0773f8, fn_8c0773f8, 0x8c07693a);
stun_done:
    r[4] = f.ld32(r[15]);
    f.call(0x8c076eac, fn_8c076eac, 0x8c076940);
first_countdown_done:
    r[4] = f.ld32(r[15]);
    f.call(0x8c076ede, fn_8c076ede, 0x8c076946);
countdowns_done:
    r[4] = f.ld32(r[15]);
    update32(f, actor::kActionFlags49c, ~0u, kInputOff49c);
    if ((f.ld32(fighter_gauges::kFightFlags) & fighter_gauges::kFrozen) == 0 &&
        (f.ld32(fighter_gauges::kFightFlags) & kFightInput) != 0)
        update32(f, actor::kActionFlags49c, ~kInputOff49c);
    update32(f, actor::kActionFlags49c, ~kIdentitySwitch);
    if (f.ld32(r[4] + actor::kActionFlags498) & kIdentitySwitch)
        update32(f, actor::kActionFlags49c, ~0u, kIdentitySwitch);
    f.call(0x8c0a4a78, fn_8c0a4a78, 0x8c0769a8);
turn_checked:
    r[4] = f.ld32(r[15]) + kMaskedFlags484;
    f.call(kMaskedFlagStep, fn_8c09eb60, 0x8c0769b4);
masks_applied:
    f.call(0x8c07cbd8, fn_8c07cbd8, 0x8c0769ba);
marks_cleared:
    r[4] = f.ld32(r[15]);
    r[0] = kCountdown502;
    if ((f.ld32(r[4] + actor::kStateFlags270) & kFrozen270) == 0)
        f.st16(r[4] + r[0], f.ld16(r[4] + r[0]) - 1);
    if (s32(f.ld16(r[4] + r[0])) <= 0) f.st16(r[4] + r[0], 0);
    r[4] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c076eac) {
    Fn f(ctx, mem, resume_pc, 0x8c076eac);
    switch (f.at()) {
    case 0x8c076eac: goto entry;
    default: return f.miss();
    }
entry:
    count_down(f, kCountdown4fe);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c076ede) {
    Fn f(ctx, mem, resume_pc, 0x8c076ede);
    switch (f.at()) {
    case 0x8c076ede: goto entry;
    default: return f.miss();
    }
entry:
    count_down(f, kCountdown500);
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c076870, fn_8c076870, 0x8c076eac),
    TAVUN_ROW(0x8c076eac, fn_8c076eac, 0x8c076ede),
    TAVUN_ROW(0x8c076ede, fn_8c076ede, 0x8c076f10),
};

}  // namespace orvex::gen
