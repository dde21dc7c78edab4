// Facing and turns. The facing is the byte at ActorRecord +0x8c (bit 1: facing larger x); the
// pending-turn flag is bit 0 of action_flags_498; a reversal also clears bit 0 of
// state_flags_48c and leaves the pending flag set.
#include "gen/tavun_part_09/facing.h"

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;

// Pushes pr, then a 16-byte frame: +12 the actor, +8 and +0 the opponent, +4 the actor. The
// opponent is not tested: without one its x is read at guest address 0. r0 is left as 0x498
// for equal x, the new flag word when the flag was set, else the facing byte zero-extended.
TAVUN_FUNCTION(fn_8c0a4a78) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4a78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4a78: goto entry;
    case 0x8c0a4a8a: goto opponent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0a4a8a);
opponent:
    f.st32(r[15] + 8, r[0]);
    f.st32(r[15] + 4, f.ld32(r[15] + 12));
    f.st32(r[15] + 0, f.ld32(r[15] + 8));
    r[1] = f.ld32(r[15] + 4);
    r[0] = kActionFlags498;
    f.st32(r[1] + r[0], f.ld32(r[1] + r[0]) & ~1u);
    r[2] = f.ld16(r[1] + actor::kX);
    r[3] = f.ld16(f.ld32(r[15] + 0) + actor::kX);
    if (r[2] != r[3]) {
        r[0] = f.ld8(r[1] + actor::kFacing) & 0xff;
        const bool behind = (r[0] & 2) != 0 ? s32(r[2]) > s32(r[3]) : s32(r[3]) > s32(r[2]);
        if (behind) {
            r[0] = f.ld32(r[1] + kActionFlags498) | 1;
            f.st32(r[1] + kActionFlags498, r[0]);
        }
    }
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4b16) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4b16);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4b16: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + kActionFlags498) & 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4b3c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4b3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4b3c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + actor::kFacing, f.ld8(r[4] + actor::kFacing) ^ 2);
    f.st32(r[4] + kStateFlags48c, f.ld32(r[4] + kStateFlags48c) & ~1u);
    return f.rts();
}

// r14 keeps the actor, r13 the flag byte, across the calls.
TAVUN_FUNCTION(fn_8c0a4b6c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4b6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4b6c: goto entry;
    case 0x8c0a4b7c: goto flag;
    case 0x8c0a4b86: goto reversed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0a4b16, fn_8c0a4b16, 0x8c0a4b7c);
flag:
    r[13] = u32(s8(r[0]));
    if (r[13] != 0) {
        r[4] = r[14];
        f.call(0x8c0a4b3c, fn_8c0a4b3c, 0x8c0a4b86);
    }
reversed:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The bounds are cut to 16 bits before the signed compares; the left edge is tested first.
TAVUN_FUNCTION(fn_8c0a4fbc) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4fbc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4fbc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s16(f.ld16(kViewLeftX) + 32));
    r[2] = u32(s16(f.ld16(kViewRightX) - 32));
    r[3] = f.ld16(r[4] + actor::kX);
    if (s32(r[3]) <= s32(r[1]))
        r[0] = u32(-1);
    else if (s32(r[3]) >= s32(r[2]))
        r[0] = u32(-2);
    else
        r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a4a78, fn_8c0a4a78, 0x8c0a4b16),
    TAVUN_ROW(0x8c0a4b16, fn_8c0a4b16, 0x8c0a4b3c),
    TAVUN_ROW(0x8c0a4b3c, fn_8c0a4b3c, 0x8c0a4b6c),
    TAVUN_ROW(0x8c0a4b6c, fn_8c0a4b6c, 0x8c0a4b98),
    TAVUN_ROW(0x8c0a4fbc, fn_8c0a4fbc, 0x8c0a500c),
};

}  // namespace orvex::gen
