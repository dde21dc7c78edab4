// Side accessors and the yes-or-no team-switch conditions. A condition tests in order and
// returns 0 at the first failure; the available-member count runs translated.
#include "gen/tavun_part_09/side_accessors.h"

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;
namespace gs = game_state;

namespace {

// Steps 1-4 of a condition with `refusal` the action_flags_49c bit: r14 = the side; false when
// one of them refuses.
bool may_ask_count(Fn& f, u32 refusal) {
    u32* r = f.r;
    r[14] = descriptor_side(f.ld32(r[4] + actor::kDescriptor));
    if ((f.ld32(r[4] + kActionFlags49c) & refusal) != 0) return false;
    if ((f.ld32(kFightFlags) & kFightFlagsLocked) != 0) return false;
    if ((f.ld8(player_word(r[14], gs::kSize)) & 0xff) == 1) return false;
    r[4] = r[14];
    return true;
}

// Steps 5-7 after the count in r0.
void decide(Fn& f) {
    u32* r = f.r;
    r[0] = s32(r[0]) >= 2 && s32(f.ld16(player_word(r[14], kTimer2c))) <= 0 ? 1 : 0;
}

}  // namespace

// r14 keeps the side across the count.
TAVUN_FUNCTION(fn_8c0a479c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a479c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a479c: goto entry;
    case 0x8c0a47f0: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (!may_ask_count(f, 0x100000)) {
        r[0] = 0;
        goto done;
    }
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c0a47f0);
counted:
    decide(f);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4850) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4850);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4850: goto entry;
    case 0x8c0a48a4: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if (!may_ask_count(f, 0x200000)) {
        r[0] = 0;
        goto done;
    }
    f.call(0x8c0a3bbe, fn_8c0a3bbe, 0x8c0a48a4);
counted:
    decide(f);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4910) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4910);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4910: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = s32(f.ld16(player_word(descriptor_side(r[4]), kTimer2c))) <= 0 ? 1 : 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a49ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0a49ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a49ec: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = player_word(r[4] & 0xff, kCount14);
    f.st16(r[1], f.ld16(r[1]) + 1);
    r[0] = f.ld16(r[1]) & 0xffff;
    if (r[0] >= 99) f.st16(r[1], 99);
    return f.rts();
}

// Read signed, as the guest's byte load does; a native stand-in that zero-extends the byte must
// follow this (ids of 0x80 and above come back negative).
TAVUN_FUNCTION(fn_8c0a4a38) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4a38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4a38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(team_slot(descriptor_side(r[4]), descriptor_slot(r[4])) + kSlotCharId);
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a479c, fn_8c0a479c, 0x8c0a4850),
    TAVUN_ROW(0x8c0a4850, fn_8c0a4850, 0x8c0a4910),
    TAVUN_ROW(0x8c0a4910, fn_8c0a4910, 0x8c0a49ec),
    TAVUN_ROW(0x8c0a49ec, fn_8c0a49ec, 0x8c0a4a38),
    TAVUN_ROW(0x8c0a4a38, fn_8c0a4a38, 0x8c0a4a78),
};

}  // namespace orvex::gen
