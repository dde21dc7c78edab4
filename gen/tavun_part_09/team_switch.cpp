// Team availability, partner choice and the command conditions. A team member is available when
// its slot has a fighter context whose actor's flags_4f0 lacks bit 7. The team-switch conditions
// test in their own order, return 255 at the first refusal and otherwise the partner code of
// fn_8c0a3cac(side, choice), with r4 and r5 set for it.
#include "gen/tavun_part_09/team_switch.h"

#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;
namespace gs = game_state;

namespace {

// The refusal tests of the team-switch conditions, in the letters of their table.
enum Test : u8 {
    k49c,        // action_flags_49c & mask
    kLocked,     // fight_flags & 0x10100
    kSolo,       // team size 1
    k490,        // state_flags_490 & 0x2000
    k48c,        // state_flags_48c & 0x76000
    kOut,        // flags_4f0 above 63
    kNot287,     // flags_287 bit 3 clear
    kRequests,   // word_4a0 & 0x1f
};

struct Step {
    Test test;
    u32 mask = 0;  // for k49c
};

// Whether the actor r4 passes `step`.
bool passes(Fn& f, Step step) {
    const u32 a = f.r[4];
    switch (step.test) {
    case k49c: return (f.ld32(a + kActionFlags49c) & step.mask) == 0;
    case kLocked: return (f.ld32(kFightFlags) & kFightFlagsLocked) == 0;
    case kSolo:
        return (f.ld8(player_word(descriptor_side(f.ld32(a + actor::kDescriptor)), gs::kSize)) &
                0xff) != 1;
    case k490: return (f.ld32(a + kStateFlags490) & 0x2000) == 0;
    case k48c: return (f.ld32(a + kStateFlags48c) & 0x76000) == 0;
    case kOut: return (f.ld8(a + kFlags4f0) & 0xff) <= 63;
    case kNot287: return (f.ld8(a + kFlags287) & 0x08) != 0;
    case kRequests: return (f.ld32(a + kWord4a0) & 0x1f) == 0;
    }
    return false;
}

// r0 = 255 at the first refusal (true), else r4 = the side and r5 = the choice's low byte.
bool refuses(Fn& f, std::initializer_list<Step> steps) {
    for (Step s : steps) {
        if (!passes(f, s)) {
            f.r[0] = kNoPartner;
            return true;
        }
    }
    f.r[4] = descriptor_side(f.ld32(f.r[4] + actor::kDescriptor));
    f.r[5] &= 0xff;
    return false;
}

// In fn_8c0a3cac's frame: the partner in the order position at PlayerRecord `order_offset`
// into +13, +8 and +4; whether it is not out.
bool partner_available(Fn& f, u32 order_offset) {
    u32* r = f.r;
    r[3] = f.ld8(r[15] + 15) & 0xff;
    f.st8(r[15] + 13, f.ld8(player_word(r[3], order_offset)));
    r[2] = f.ld8(r[15] + 13) & 0xff;
    f.st32(r[15] + 8, f.ld32(player_word(r[3], gs::kFighterContext) + 4 * r[2]));
    f.st32(r[15] + 4, f.ld32(f.ld32(r[15] + 8) + kTaskData));
    return (f.ld8(f.ld32(r[15] + 4) + kFlags4f0) & 0x80) == 0;
}

}  // namespace

// r1 = the count, r2 = the slot, r3 = the slot's context.
TAVUN_FUNCTION(fn_8c0a3bbe) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3bbe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3bbe: goto entry;
    case 0x8c0a3bd0: goto member;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xff;
    r[1] = 0;
    r[2] = 0;
member:
    if (s32(r[2]) >= s32(f.ld8(player_word(r[4], gs::kSize)) & 0xff)) {
        r[0] = r[1];
        return f.rts();
    }
    r[3] = f.ld32(player_word(r[4], gs::kFighterContext) + 4 * r[2]);
    if (r[3] != 0 && (f.ld8(f.ld32(r[3] + kTaskData) + kFlags4f0) & 0x80) == 0) r[1] += 1;
    r[2] += 1;
    f.loop_head(0x8c0a3bd0);
    goto member;
}

// Pushes pr, then a 16-byte frame: byte +15 the side, byte +14 the choice, +0 the count, byte
// +13 the partner's slot, +8 its fighter context, +4 its actor. The contexts are not tested.
TAVUN_FUNCTION(fn_8c0a3cac) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3cac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3cac: goto entry;
    case 0x8c0a3cc2: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st8(r[15] + 15, r[4]);
    f.st8(r[15] + 14, r[5]);
    r[4] = f.ld8(r[15] + 15);
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c0a3cc2);
counted:
    f.st32(r[15], r[0]);
    if (s32(r[0]) < 2) {
        r[0] = kNoPartner;
        goto done;
    }
    r[1] = f.ld8(r[15] + 14) & 0xff;
    if (r[1] == 1 && partner_available(f, kOrder2)) {
        r[0] = 1;
        goto done;
    }
    r[1] = f.ld8(r[15] + 14) & 0xff;
    r[0] = r[1] <= 1 && partner_available(f, kOrder1) ? 0 : kNoPartner;
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3d98) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3d98);
    switch (f.at()) {
    case 0x8c0a3d98: goto entry;
    case 0x8c0a3e58: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (refuses(f, {{k49c, 0x400000}, {kLocked}, {kSolo}, {k490}, {k48c}})) goto done;
    f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c0a3e58);
returned:
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3e64) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3e64);
    switch (f.at()) {
    case 0x8c0a3e64: goto entry;
    case 0x8c0a3f44: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (refuses(f, {{k49c, 0x1000000}, {k49c, 0x10000000}, {kLocked}, {kSolo}, {k490}, {k48c}}))
        goto done;
    f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c0a3f44);
returned:
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a3f50) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3f50);
    switch (f.at()) {
    case 0x8c0a3f50: goto entry;
    case 0x8c0a4064: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (refuses(f, {{k49c, 0x2000000}, {k49c, 0x20000000}, {kLocked}, {kOut}, {kSolo}, {k490},
                    {k48c}, {kNot287}}))
        goto done;
    f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c0a4064);
returned:
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4070) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4070);
    switch (f.at()) {
    case 0x8c0a4070: goto entry;
    case 0x8c0a414c: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (refuses(f, {{k49c, 0x800000}, {kLocked}, {kSolo}, {k490}, {k48c}, {kRequests}})) goto done;
    f.call(0x8c0a3cac, fn_8c0a3cac, 0x8c0a414c);
returned:
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4158) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4158);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4158: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = (f.ld32(r[4] + kActionFlags498) & 0x2000) != 0 &&
                   (f.ld32(r[4] + kStateFlags490) & 0x2000) != 0 &&
                   s32(f.ld32(r[4] + kWord1c)) < 0 && s32(f.ld16(r[4] + actor::kY)) >= 544
               ? 1
               : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a41a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0a41a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a41a2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = passes(f, {kLocked}) && passes(f, {k490}) && passes(f, {k48c}) &&
                   passes(f, {kRequests})
               ? 1
               : 0;
    return f.rts();
}

// Pushes r14 and pr and keeps the descriptor at +0 of a 4-byte frame; r14 holds the fighter
// context across the opponent look-up. The difference goes through the FPU: fpul, fr0.
TAVUN_FUNCTION(fn_8c0a422e) {
    Fn f(ctx, mem, resume_pc, 0x8c0a422e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a422e: goto entry;
    case 0x8c0a423e: goto fighter;
    case 0x8c0a4248: goto opponent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    f.call(0x8c0a377a, fn_8c0a377a, 0x8c0a423e);
fighter:
    r[14] = r[0];
    r[4] = f.ld32(r[15]);
    f.call(0x8c0a37b8, fn_8c0a37b8, 0x8c0a4248);
opponent:
    r[1] = f.ld16(f.ld32(r[14] + kTaskData) + actor::kX);
    r[2] = f.ld16(f.ld32(r[0] + kTaskData) + actor::kX);
    ctx.fpul = r[1] - r[2];
    fpu::float_(ctx, 0);
    fpu::fabs_(ctx, 0);
    fpu::ftrc(ctx, 0);
    r[0] = ctx.fpul;
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a3bbe, fn_8c0a3bbe, 0x8c0a3cac),
    TAVUN_ROW(0x8c0a3cac, fn_8c0a3cac, 0x8c0a3d98),
    TAVUN_ROW(0x8c0a3d98, fn_8c0a3d98, 0x8c0a3e64),
    TAVUN_ROW(0x8c0a3e64, fn_8c0a3e64, 0x8c0a3f50),
    TAVUN_ROW(0x8c0a3f50, fn_8c0a3f50, 0x8c0a4070),
    TAVUN_ROW(0x8c0a4070, fn_8c0a4070, 0x8c0a4158),
    TAVUN_ROW(0x8c0a4158, fn_8c0a4158, 0x8c0a41a2),
    TAVUN_ROW(0x8c0a41a2, fn_8c0a41a2, 0x8c0a422e),
    TAVUN_ROW(0x8c0a422e, fn_8c0a422e, 0x8c0a42c8),
};

}  // namespace orvex::gen
