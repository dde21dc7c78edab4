// Action class mask tests. The action classification goes by address until it is translated;
// its class is bits 4-7 of its answer. Both keep the actor and their arguments in a 16-byte
// frame below the pushed pr: +0 actor, +4 action (u16), +8 link code (u16; the membership test
// puts its mode there too), +12 mode (byte).
#include "gen/tavun_part_07/class_masks.h"

#include "gen/records/actor.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kClassify = 0x8c0b6388;

// Saves the arguments and sets up the classification call for the action.
void classify_args(Fn& f) {
    u32* r = f.r;
    f.push(f.c.pr);
    r[15] -= 16;
    f.st32(r[15], r[4]);
    f.st16(r[15] + 4, r[5]);
    f.st16(r[15] + 8, r[6]);
    f.st8(r[15] + 12, r[7]);
    r[6] = r[5] & 0xffff;
    r[5] = f.ld8(r[4] + actor::kScriptByteF7);
    r[4] = f.ld16(r[4] + actor::kCharId) & 0xffff;
}
u32 actor_byte(Fn& f, u32 field) { return f.ld8(f.ld32(f.r[15]) + field) & 0xff; }

}  // namespace

// Membership: mode bit 0 asks flags_281 bit 5; else class 0x00-0x70 is allowed by its
// class_mask_282 bit, 0x80 and up never.
TAVUN_FUNCTION(fn_8c07d8ec) {
    Fn f(ctx, mem, resume_pc, 0x8c07d8ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07d8ec: goto entry;
    case 0x8c07d91c: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = r[6];
    classify_args(f);
    f.call(kClassify, fn_8c0b6388, 0x8c07d91c);
classified:
    r[1] = r[0] & 0xf0;
    if (f.ld8(r[15] + 12) & 1) r[0] = (actor_byte(f, actor::kFlags281) >> 5) & 1;
    else if (r[1] <= 0x70) r[0] = (actor_byte(f, actor::kClassMask282) >> (r[1] >> 4)) & 1;
    else r[0] = 0;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// Refusal: a class 0x00-0x60 whose action_flags_49c bit is set; else mode bit 1 asks flags_281
// bit 5 (clear refuses); else a link code with bits 0x7800 refuses unless the class is allowed.
TAVUN_FUNCTION(fn_8c07da5a) {
    Fn f(ctx, mem, resume_pc, 0x8c07da5a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07da5a: goto entry;
    case 0x8c07da8e: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    classify_args(f);
    f.call(kClassify, fn_8c0b6388, 0x8c07da8e);
classified:
    r[1] = r[0] & 0xf0;
    r[2] = r[1] >> 4;
    if (r[1] <= 0x60 && ((f.ld32(f.ld32(r[15]) + actor::kActionFlags49c) >> r[2]) & 1)) r[0] = 1;
    else if (f.ld8(r[15] + 12) & 2) r[0] = ((actor_byte(f, actor::kFlags281) >> 5) & 1) ^ 1;
    else if ((f.ld16(r[15] + 8) & 0x7800) == 0) r[0] = 0;
    else if (r[1] <= 0x70) r[0] = ((actor_byte(f, actor::kClassMask282) >> r[2]) & 1) ^ 1;
    else r[0] = 1;
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07d8ec, fn_8c07d8ec, 0x8c07da5a),
    TAVUN_ROW(0x8c07da5a, fn_8c07da5a, 0x8c07dd12),
};

}  // namespace orvex::gen
