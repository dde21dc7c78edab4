// Input flag, health, clock and position conditions. A missing opponent is not tested for
// (none: its descriptor is read near 0, as the game does, giving side 0 and slot 0). Every
// comparison goes through the compare routine with w1 and the operator code w2; 0xA073 and
// 0xA074 compare 0 for a selector above 2.
#include "gen/tavun_part_09/script_game_conditions.h"

#include "gen/ops.h"
#include "gen/records/actor_script.h"
#include "gen/records/game_state.h"
#include "gen/records/objects.h"
#include "gen/script_handler.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_08/script_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor;
using namespace script;

namespace {

constexpr u32 kInputFlag = 0x0010;

// r4 = the side of the descriptor in r3.
void side_of(Fn& f) { f.r[4] = (f.r[3] >> 2) & 3; }

// r4 = the side of the saved actor.
void own_side(Fn& f) {
    load_actor(f);
    f.r[3] = f.ld32(f.r[2] + kDescriptor);
    side_of(f);
}

// r4 = the saved actor's descriptor, for the opponent look-up.
void own_descriptor(Fn& f) {
    load_actor(f);
    f.r[4] = f.ld32(f.r[2] + kDescriptor);
}

// The compare routine's arguments: r4 = the value in r0, r5 = w1 sign-extended (or
// zero-extended), r6 = the operator code w2.
void compare_arguments(Fn& f, bool signed_comparand) {
    u32* r = f.r;
    r[4] = r[0];
    operand_at(f, 1);
    r[5] = signed_comparand ? r[1] : r[1] & 0xffff;
    operand_at(f, 2);
    r[6] = r[1] & 0xffff;
}

// r0 = TeamSlot.health of `slot` (in r1) of the side in r4, sign-extended.
void slot_health(Fn& f) {
    u32* r = f.r;
    r[0] = f.ld16(game_state::player_record(r[4]) + game_state::kTeamSlots +
                  game_state::kTeamSlotSize * r[1] + game_state::kSlotHealth);
}

// r0 = the fighting-order health of the side in r4 by the selector w3: order positions 1 and 2
// summed (0), position 1 (1), position 2 (2), else 0.
void order_health(Fn& f) {
    u32* r = f.r;
    const u32 order = game_state::player_record(r[4]) + game_state::kOrder;
    operand_at(f, 3);
    r[7] = r[1] & 0xffff;
    r[2] = 0;
    if (r[7] == 0 || r[7] == 1) {
        r[1] = f.ld8(order + 1) & 0xff;
        slot_health(f);
        r[2] = r[0];
    }
    if (r[7] == 0 || r[7] == 2) {
        r[1] = f.ld8(order + 2) & 0xff;
        slot_health(f);
        r[2] += r[0];
    }
    r[0] = r[2];
}

// r0 = ry - y and r1 = x - rx of the saved actor, each narrowed; the limits by w1.
void limit_offsets(Fn& f) {
    u32* r = f.r;
    operand_at(f, 1);
    r[3] = r[1] == 0 ? objects::kViewLimits : objects::kStageLimits;
    load_actor(f);
    r[0] = ops::exts_w(f.ld16(r[3] + objects::kBottom) - f.ld16(r[2] + kY));
    r[1] = ops::exts_w(f.ld16(r[2] + kX) - f.ld16(r[3] + objects::kLeft));
}

// r5 = operand k doubled and narrowed.
void doubled_threshold(Fn& f, u32 k) {
    operand_at(f, k);
    f.r[5] = ops::exts_w(f.r[1] << 1);
}

}  // namespace

namespace {

// 0xA06D and 0xA06E: the input flag bit of the own side set or cleared by `change`.
template <u32 Self>
void change_input_flag(Fn& f, u32 change_at, GuestFn change) {
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    open_frame(f);
    own_side(f);
    f.r[5] = kInputFlag;
    f.call(change_at, change, Self + 0x20);
done:
    f.r[0] = 0;
    close_frame(f);
    f.c.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c09c0d4) {
    Fn f(ctx, mem, resume_pc, 0x8c09c0d4);
    change_input_flag<0x8c09c0d4>(f, 0x8c07bba4, fn_8c07bba4);
}

TAVUN_FUNCTION(fn_8c09c10c) {
    Fn f(ctx, mem, resume_pc, 0x8c09c10c);
    change_input_flag<0x8c09c10c>(f, 0x8c07bbe0, fn_8c07bbe0);
}

TAVUN_FUNCTION(fn_8c09c144) {
    Fn f(ctx, mem, resume_pc, 0x8c09c144);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c144: goto entry;
    case 0x8c09c15c: goto tested;
    case 0x8c09c17c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    load_actor(f);
    r[4] = r[2];
    f.call(0x8c0a4b16, fn_8c0a4b16, 0x8c09c15c);
tested:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c17c);
done:
    r[0] = 1;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09c190) {
    Fn f(ctx, mem, resume_pc, 0x8c09c190);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c190: goto entry;
    case 0x8c09c1a8: goto opponent;
    case 0x8c09c21c: goto compared;
    case 0x8c09c23c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_descriptor(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09c1a8);
opponent:
    r[3] = f.ld32(r[0] + kDescriptor);
    side_of(f);
    r[1] = (r[3] >> 4) & 3;
    slot_health(f);
    compare_arguments(f, true);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c21c);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c23c);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09c254) {
    Fn f(ctx, mem, resume_pc, 0x8c09c254);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c254: goto entry;
    case 0x8c09c270: goto totalled;
    case 0x8c09c2c4: goto compared;
    case 0x8c09c2e4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_side(f);
    f.call(0x8c0a3a60, fn_8c0a3a60, 0x8c09c270);
totalled:
    r[0] = ops::exts_w(r[0]);
    compare_arguments(f, true);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c2c4);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c2e4);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09c2f8) {
    Fn f(ctx, mem, resume_pc, 0x8c09c2f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c2f8: goto entry;
    case 0x8c09c310: goto opponent;
    case 0x8c09c328: goto totalled;
    case 0x8c09c378: goto compared;
    case 0x8c09c398: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_descriptor(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09c310);
opponent:
    r[3] = f.ld32(r[0] + kDescriptor);
    side_of(f);
    f.call(0x8c0a3a60, fn_8c0a3a60, 0x8c09c328);
totalled:
    r[0] = ops::exts_w(r[0]);
    compare_arguments(f, true);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c378);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c398);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09c3ac) {
    Fn f(ctx, mem, resume_pc, 0x8c09c3ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c3ac: goto entry;
    case 0x8c09c4e8: goto compared;
    case 0x8c09c508: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_side(f);
    order_health(f);
    compare_arguments(f, true);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c4e8);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c508);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c09c524) {
    Fn f(ctx, mem, resume_pc, 0x8c09c524);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c524: goto entry;
    case 0x8c09c53c: goto opponent;
    case 0x8c09c680: goto compared;
    case 0x8c09c6a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    open_frame(f);
    own_descriptor(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c09c53c);
opponent:
    r[3] = f.ld32(r[0] + kDescriptor);
    side_of(f);
    order_health(f);
    compare_arguments(f, true);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c680);
compared:
    if (r[0] == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c6a0);
done:
    r[0] = 4;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// Cycles 73 for an operator code above 6; otherwise by code k, 88 + 2k when the comparison
// holds (96 for code 6) and 65 + 2k when it fails, with the compare routine (3) and the signal
// setter (4) charging their own (see gen/README.md, Cycle splits).
TAVUN_FUNCTION(fn_8c09c6b8) {
    Fn f(ctx, mem, resume_pc, 0x8c09c6b8, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c6b8: goto entry;
    case 0x8c09c6e8: goto compared;
    case 0x8c09c708: goto done;
    default: return f.miss();
    }
entry:
    f.push(ctx.pr);
    open_frame(f);
    r[0] = f.ld16(game_state::kRoundClock);
    compare_arguments(f, false);
    f.charge(60);
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c6e8);
compared:
    operand_at(f, 2);
    r[1] &= 0xffff;
    if (r[1] > 6) {
        f.charge(10);
        goto done;
    }
    if (r[0] == 0) {
        f.charge(2 + 2 * r[1]);
        goto done;
    }
    f.charge(r[1] == 6 ? 29 : 21 + 2 * r[1]);
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c708);
done:
    r[0] = 3;
    close_frame(f);
    ctx.pr = f.pop();
    return f.rts();
}

// The first comparison's result waits in 4 bytes above the handler's arguments while the
// second is made; both are made every time.
TAVUN_FUNCTION(fn_8c09c734) {
    constexpr u32 kFirst = kHandlerFrameSize;
    Fn f(ctx, mem, resume_pc, 0x8c09c734);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c09c734: goto entry;
    case 0x8c09c7c0: goto x_compared;
    case 0x8c09c800: goto y_compared;
    case 0x8c09c824: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    open_frame(f);
    limit_offsets(f);
    r[4] = r[1];
    doubled_threshold(f, 3);
    operand_at(f, 2);
    r[6] = r[1] & 0xffff;
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c7c0);
x_compared:
    f.st32(r[15] + kFirst, r[0]);
    limit_offsets(f);
    r[4] = r[0];
    doubled_threshold(f, 5);
    operand_at(f, 4);
    r[6] = r[1] & 0xffff;
    f.call(0x8c097d7c, fn_8c097d7c, 0x8c09c800);
y_compared:
    if (r[0] == 0 || f.ld32(r[15] + kFirst) == 0) goto done;
    signal_arguments(f);
    f.call(0x8c097d08, fn_8c097d08, 0x8c09c824);
done:
    r[0] = 6;
    close_frame(f);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c09c0d4, fn_8c09c0d4, 0x8c09c10c),
    TAVUN_ROW(0x8c09c10c, fn_8c09c10c, 0x8c09c144),
    TAVUN_ROW(0x8c09c144, fn_8c09c144, 0x8c09c190),
    TAVUN_ROW(0x8c09c190, fn_8c09c190, 0x8c09c254),
    TAVUN_ROW(0x8c09c254, fn_8c09c254, 0x8c09c2f8),
    TAVUN_ROW(0x8c09c2f8, fn_8c09c2f8, 0x8c09c3ac),
    TAVUN_ROW(0x8c09c3ac, fn_8c09c3ac, 0x8c09c524),
    TAVUN_ROW(0x8c09c524, fn_8c09c524, 0x8c09c6b8),
    TAVUN_ROW(0x8c09c6b8, fn_8c09c6b8, 0x8c09c734),
    TAVUN_ROW(0x8c09c734, fn_8c09c734, 0x8c09c844),
};

}  // namespace orvex::gen
