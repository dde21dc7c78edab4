// Pair separation. The push pushes pr under 28 bytes: +24 r4, +20 r5, u16 +18 the distance,
// u16 +16 r7 (never read), +12 the tie flag word, u8 +11 the first facing bit (tie only), i16
// +8 and +6 the limits, i16 +4 and +2 the clamped copies; on a tie the distance slot takes -d
// (the flag word is 1 until then) and the facing picks the direction of -d. The clamp lowers sp
// by 12: +8 r4, +4 r5, u16 +2 r6, u16 +0 r7. Comparisons are signed 16-bit; positions wrap.
#include "gen/tavun_part_10/pair_separation.h"

#include "gen/records/actor.h"
#include "gen/records/game_state.h"
#include "gen/units.h"

namespace orvex::gen {

namespace gs = game_state;

namespace {

s32 s16_at(Fn& f, u32 a) { return static_cast<s16>(f.ld16(a)); }

// The i16 at `slot` clamped to the limits at `low` and `high`, in place.
void clamp_copy(Fn& f, u32 slot, u32 low, u32 high) {
    if (s16_at(f, slot) < s16_at(f, low)) f.st16(slot, f.ld16(low));
    if (s16_at(f, slot) > s16_at(f, high)) f.st16(slot, f.ld16(high));
}

// x of the actor at frame `slot` plus `sign` times the distance at +18.
void move(Fn& f, u32 slot, int sign) {
    f.r[1] = f.ld32(f.r[15] + slot);
    f.r[2] = f.ld16(f.r[15] + 18);
    f.r[3] = f.ld16(f.r[1] + actor::kX);
    f.st16(f.r[1] + actor::kX, sign > 0 ? f.r[3] + f.r[2] : f.r[3] - f.r[2]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b5ce4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5ce4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5ce4: goto entry;
    case 0x8c0b5eb0: goto clamped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 28;
    f.st32(r[15] + 24, r[4]);
    f.st32(r[15] + 20, r[5]);
    f.st16(r[15] + 18, r[6]);
    f.st16(r[15] + 16, r[7]);
    f.st16(r[15] + 8, f.ld16(gs::kViewXMin));
    f.st16(r[15] + 6, f.ld16(gs::kViewXMax));
    f.st16(r[15] + 4, f.ld16(f.ld32(r[15] + 24) + actor::kX));
    clamp_copy(f, r[15] + 4, r[15] + 8, r[15] + 6);
    f.st16(r[15] + 2, f.ld16(f.ld32(r[15] + 20) + actor::kX));
    clamp_copy(f, r[15] + 2, r[15] + 8, r[15] + 6);
    if (s16_at(f, r[15] + 4) == s16_at(f, r[15] + 2)) {
        f.st32(r[15] + 12, 1);
        f.st8(r[15] + 11, f.ld8(f.ld32(r[15] + 24) + actor::kFacing) & 2);
        f.st16(r[15] + 18, 0 - f.ld16(r[15] + 18));
        f.st32(r[15] + 12, 0);
        if (f.ld8(r[15] + 11) != 0) goto first_right;
        goto first_left;
    }
    if (s16_at(f, r[15] + 4) > s16_at(f, r[15] + 2)) goto first_right;
first_left:
    move(f, 24, -1);
    move(f, 20, +1);
    goto clamp;
first_right:
    move(f, 24, +1);
    move(f, 20, -1);
clamp:
    r[4] = f.ld32(r[15] + 24);
    r[5] = f.ld32(r[15] + 20);
    r[6] = f.ld16(r[15] + 8);
    r[7] = f.ld16(r[15] + 6);
    f.call(0x8c0b5ec4, fn_8c0b5ec4, 0x8c0b5eb0);
clamped:
    r[15] += 28;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b5ec4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b5ec4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b5ec4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st16(r[15] + 2, r[6]);
    f.st16(r[15], r[7]);
    clamp_copy(f, f.ld32(r[15] + 8), r[15] + 2, r[15]);
    clamp_copy(f, f.ld32(r[15] + 4), r[15] + 2, r[15]);
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b5ce4, fn_8c0b5ce4, 0x8c0b5ec4),
    TAVUN_ROW(0x8c0b5ec4, fn_8c0b5ec4, 0x8c0b5f1c),
};

}  // namespace orvex::gen
