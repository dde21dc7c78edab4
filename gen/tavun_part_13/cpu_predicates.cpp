// The decision predicates of the computer opponent. Each pushes r14 and pr (r13 first where it
// keeps the input channel), keeps the fighter in r14 and answers in r0: 1 when its condition
// held, else 0. Every chance test and weighted pick draws one rand() value when the tuning block
// exists, and the order of the draws is behaviour.
#include "gen/tavun_part_13/cpu_predicates.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/computer_commands.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/tavun_part_13/cpu_side_reaction.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kChanceTest = 0x8c0e5b58;    // r4 chance number: 1 when it passes
constexpr u32 kWeightedPick = 0x8c0e5be0;  // r4 entry, r5 row size: the picked index
constexpr u32 kRefreshRange = 0x8c0e532c;  // r4 fighter: refreshes cpu::kRangeClass
constexpr u32 kDecide = 0x8c0e7410;        // r4 mode, r5 fighter
constexpr u32 kFeedCommand = 0x8c08104c;   // r4 channel, r5 command, r6 buttons, r7 hold
constexpr u32 kAnswerAction = 0x8c08148c;  // r4 fighter
constexpr u32 kSideThreatens = 0x8c0b8096; // r4 fighter, r5 side
constexpr u32 kRandomCommandScale = 0x8c0e4040;  // f32 in the routine's code
constexpr u32 kSwitchScale = 0x8c0e4238;         // f32 in the routine's code
constexpr u32 kDecideMode = 2;
constexpr u32 kCommandButtons = 0x300;

void open_frame(Fn& f) {
    f.push(f.r[14]);
    f.push(f.c.pr);
    f.r[14] = f.r[4];
}

void close_frame(Fn& f) {
    f.c.pr = f.pop();
    f.r[14] = f.pop();
}

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }

// fpul = trunc(f32(r0) * the constant at `scale`), in the guest's precision mode.
void scale_draw(Fn& f, u32 scale) {
    f.c.fpul = f.r[0];
    fpu::float_(f.c, 2);
    f.fld(1, scale);
    fpu::fmul(f.c, 1, 2);
    fpu::ftrc(f.c, 2);
}

}  // namespace

// Clears the target, refreshes the distance class and runs the decision routine; nothing
// without an opponent.
TAVUN_FUNCTION(fn_8c0e3c12) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3c12);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3c12: goto entry;
    case 0x8c0e3c26: goto opponent;
    case 0x8c0e3c3e: goto ranged;
    case 0x8c0e3c4a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e3c26);
opponent:
    if (r[0] == 0) goto done;
    f.st8(kOpponentKind, 0);
    f.st32(kOpponent, 0);
    r[4] = r[14];
    f.call(kRefreshRange, fn_8c0e532c, 0x8c0e3c3e);
ranged:
    r[4] = kDecideMode;
    r[5] = r[14];
    f.call(kDecide, fn_8c0e7410, 0x8c0e3c4a);
done:
    close_frame(f);
    return f.rts();
}

// As fn_8c0e3c12, the decision only while kFlag44 is set: a frame with bit 0 of flags_494 sets
// the latch, bit 9 holds the count at 0, and the 16th later frame without either clears it.
TAVUN_FUNCTION(fn_8c0e3c86) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3c86);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3c86: goto entry;
    case 0x8c0e3c9a: goto opponent;
    case 0x8c0e3cb2: goto ranged;
    case 0x8c0e3d2a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e3c9a);
opponent:
    if (r[0] == 0) goto done;
    f.st8(kOpponentKind, 0);
    f.st32(kOpponent, 0);
    r[4] = r[14];
    f.call(kRefreshRange, fn_8c0e532c, 0x8c0e3cb2);
ranged:
    r[1] = f.ld32(r[14] + actor::kActionFlags494);
    if (r[1] & 1) {
        f.st8(kCount48, 0);
        f.st32(kFlag44, 1);
    }
    if (!(r[1] & 0x201)) f.st8(kCount48, f.ld8(kCount48) + 1);
    if (r[1] & 0x200) f.st8(kCount48, 0);
    if ((f.ld8(kCount48) & 0xff) > 15) f.st32(kFlag44, 0);
    if (f.ld32(kFlag44) == 0) goto done;
    r[4] = kDecideMode;
    r[5] = r[14];
    f.call(kDecide, fn_8c0e7410, 0x8c0e3d2a);
done:
    close_frame(f);
    return f.rts();
}

// The two refusable chances; `Self` is the row, `chance` its chance number.
template <u32 Self, u32 chance>
void refusable_chance(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto opponent;
    case Self + 0x2c: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, Self + 0x10);
opponent:
    if (r[0] == 0) goto done;
    r[0] = 0;
    if (f.ld32(r[14] + kFlags23c) & kRefuse) goto done;
    r[4] = chance;
    f.call(kChanceTest, fn_8c0e5b58, Self + 0x2c);
drawn:
    r[0] = r[0] != 0;
done:
    close_frame(f);
    f.rts();
}

TAVUN_FUNCTION(fn_8c0e3d84) { refusable_chance<0x8c0e3d84, 1>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e3e00) { refusable_chance<0x8c0e3e00, 2>(ctx, mem, resume_pc); }

// Chance 3; when it passes kReaction = the weighted pick of entry 1 (3 a row) and r0 = 1.
TAVUN_FUNCTION(fn_8c0e3e7a) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3e7a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3e7a: goto entry;
    case 0x8c0e3e8a: goto drawn;
    case 0x8c0e3ea0: goto picked;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = 3;
    f.call(kChanceTest, fn_8c0e5b58, 0x8c0e3e8a);
drawn:
    if (r[0] == 0) goto done;
    r[4] = 1;
    r[5] = 3;
    f.call(kWeightedPick, fn_8c0e5be0, 0x8c0e3ea0);
picked:
    f.st16(r[14] + kReaction, r[0]);
    r[0] = 1;
done:
    close_frame(f);
    return f.rts();
}

// With the opponent side threatening the fighter (and no refusal): the pick of entry 2 sets
// kThreatAnswer for 1 and clears it for 0 and 2; r0 = 1 for 0 and 1, 0 for 2.
TAVUN_FUNCTION(fn_8c0e3ef2) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3ef2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3ef2: goto entry;
    case 0x8c0e3f02: goto opponent;
    case 0x8c0e3f2a: goto threatened;
    case 0x8c0e3f40: goto picked;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e3f02);
opponent:
    if (r[0] == 0) goto done;
    r[5] = side_of(f, r[0]);
    r[0] = 0;
    if (f.ld32(r[14] + kFlags23c) & kRefuse) goto done;
    r[4] = r[14];
    f.call(kSideThreatens, fn_8c0b8096, 0x8c0e3f2a);
threatened:
    if (r[0] == 0) goto done;
    r[4] = 2;
    r[5] = 3;
    f.call(kWeightedPick, fn_8c0e5be0, 0x8c0e3f40);
picked:
    r[1] = f.ld32(r[14] + kFlags23c);
    if (r[0] == 1) {
        f.st32(r[14] + kFlags23c, r[1] | kThreatAnswer);
        r[0] = 1;
    } else {
        f.st32(r[14] + kFlags23c, r[1] & ~kThreatAnswer);
        r[0] = r[0] == 0;
    }
done:
    close_frame(f);
    return f.rts();
}

// Pushes r13, r14 and pr; r13 keeps the input channel, asked for before the chance test. A
// passed chance draws once more: command 2 + trunc(rand() x random_command_scale), no buttons,
// held 1 frame.
TAVUN_FUNCTION(fn_8c0e3fd0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e3fd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e3fd0: goto entry;
    case 0x8c0e3fe2: goto channel;
    case 0x8c0e3fee: goto drawn;
    case 0x8c0e3ff8: goto random;
    case 0x8c0e4020: goto fed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, 0x8c0e3fe2);
channel:
    r[13] = r[0];
    r[4] = 0;
    f.call(kChanceTest, fn_8c0e5b58, 0x8c0e3fee);
drawn:
    if (r[0] == 0) goto done;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0e3ff8);
random:
    scale_draw(f, kRandomCommandScale);
    r[5] = ctx.fpul + 2;
    r[4] = r[13];
    r[6] = 0;
    r[7] = 1;
    f.call(kFeedCommand, fn_8c08104c, 0x8c0e4020);
fed:
    r[0] = 1;
done:
    close_frame(f);
    r[13] = f.pop();
    return f.rts();
}

// With an opponent, chance 6; when it passes the fighter answers the opponent's action.
TAVUN_FUNCTION(fn_8c0e4048) {
    Fn f(ctx, mem, resume_pc, 0x8c0e4048);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4048: goto entry;
    case 0x8c0e4058: goto opponent;
    case 0x8c0e4066: goto drawn;
    case 0x8c0e4074: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0e4058);
opponent:
    if (r[0] == 0) goto done;
    r[4] = 6;
    f.call(kChanceTest, fn_8c0e5b58, 0x8c0e4066);
drawn:
    if (r[0] == 0) goto done;
    r[4] = r[14];
    f.call(kAnswerAction, fn_8c08148c, 0x8c0e4074);
answered:
    r[0] = 1;
done:
    close_frame(f);
    return f.rts();
}

// fn_8c0e40e8, and only when it did not act fn_8c0e4164.
TAVUN_FUNCTION(fn_8c0e40a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0e40a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e40a8: goto entry;
    case 0x8c0e40b6: goto first;
    case 0x8c0e40c4: goto second;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0e40e8, fn_8c0e40e8, 0x8c0e40b6);
first:
    r[0] = r[0] != 0;
    if (r[0] != 0) goto done;
    r[4] = r[14];
    f.call(0x8c0e4164, fn_8c0e4164, 0x8c0e40c4);
second:
    r[0] = r[0] != 0;
done:
    close_frame(f);
    return f.rts();
}

// A command with buttons 0x300 held 1 frame when the chance passes: the opponent check, then
// the channel (r13), then the chance test.
template <u32 Self, u32 chance, u32 command>
void chance_command(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x12: goto opponent;
    case Self + 0x20: goto channel;
    case Self + 0x2c: goto drawn;
    case Self + 0x40: goto fed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[13]);
    open_frame(f);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, Self + 0x12);
opponent:
    if (r[0] == 0) goto done;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c07a3e2, fn_8c07a3e2, Self + 0x20);
channel:
    r[13] = r[0];
    r[4] = chance;
    f.call(kChanceTest, fn_8c0e5b58, Self + 0x2c);
drawn:
    if (r[0] == 0) goto done;
    r[4] = r[13];
    r[5] = command;
    r[6] = kCommandButtons;
    r[7] = 1;
    f.call(kFeedCommand, fn_8c08104c, Self + 0x40);
fed:
    r[0] = 1;
done:
    close_frame(f);
    r[13] = f.pop();
    f.rts();
}

TAVUN_FUNCTION(fn_8c0e40e8) { chance_command<0x8c0e40e8, 4, 4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e4164) { chance_command<0x8c0e4164, 5, 8>(ctx, mem, resume_pc); }

// One draw; when trunc(rand() x switch_scale) is 0, kSwitchTarget = the team slot with the most
// health (signed, the earlier in fighting order on a tie; the point slot's position when none
// is above 0) and kSwitchPending is set. r5 the PlayerRecord, r1 the position, r2 the best
// health, r3 the chosen position. r0 is left as the last value moved.
TAVUN_FUNCTION(fn_8c0e41e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0e41e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e41e0: goto entry;
    case 0x8c0e41ec: goto drawn;
    case 0x8c0e4208: goto member;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0e41ec);
drawn:
    scale_draw(f, kSwitchScale);
    if (ctx.fpul != 0) goto done;
    r[6] = side_of(f, r[14]);
    r[5] = player::record(r[6]);
    r[2] = 0;
    r[3] = f.ld8(r[5] + player::kPoint) & 0xff;
    r[1] = 0;
member:
    if (r[1] < (f.ld8(r[5] + player::kSize) & 0xff)) {
        r[7] = f.ld8(r[5] + player::kOrder + r[1]) & 0xff;
        r[0] = f.ld16(r[5] + player::kTeam + player::kSlotSize * r[7] + player::kSlotHealth);
        if (s32(r[0]) > s32(r[2])) {
            r[2] = r[0];
            r[3] = r[1];
        }
        r[1] += 1;
        f.loop_head(0x8c0e4208);
        goto member;
    }
    r[0] = f.ld8(r[5] + player::kOrder + r[3]);
    f.st8(r[14] + kSwitchTarget, r[0]);
    f.st32(r[14] + kFlags23c, f.ld32(r[14] + kFlags23c) | kSwitchPending);
done:
    close_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e3c12, fn_8c0e3c12, 0x8c0e3c86),
    TAVUN_ROW(0x8c0e3c86, fn_8c0e3c86, 0x8c0e3d84),
    TAVUN_ROW(0x8c0e3d84, fn_8c0e3d84, 0x8c0e3e00),
    TAVUN_ROW(0x8c0e3e00, fn_8c0e3e00, 0x8c0e3e7a),
    TAVUN_ROW(0x8c0e3e7a, fn_8c0e3e7a, 0x8c0e3ef2),
    TAVUN_ROW(0x8c0e3ef2, fn_8c0e3ef2, 0x8c0e3fd0),
    TAVUN_ROW(0x8c0e3fd0, fn_8c0e3fd0, 0x8c0e4048),
    TAVUN_ROW(0x8c0e4048, fn_8c0e4048, 0x8c0e40a8),
    TAVUN_ROW(0x8c0e40a8, fn_8c0e40a8, 0x8c0e40e8),
    TAVUN_ROW(0x8c0e40e8, fn_8c0e40e8, 0x8c0e4164),
    TAVUN_ROW(0x8c0e4164, fn_8c0e4164, 0x8c0e41e0),
    TAVUN_ROW(0x8c0e41e0, fn_8c0e41e0, 0x8c0e42d4),
};

}  // namespace orvex::gen
