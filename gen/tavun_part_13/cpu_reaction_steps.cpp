// Steps of the computer opponent's branch routines: each reads a piece of the fighter's state
// and calls one command routine with (code, fighter). The first two set cpu_word_214 just
// before the attack-button routine so that it enters its command at once.
#include "gen/tavun_part_13/cpu_reaction_steps.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_13/cpu_button_commands.h"
#include "gen/tavun_part_13/cpu_fighter_state.h"
#include "gen/tavun_part_13/cpu_side_reaction.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kAttackButton = 0x8c0e79fc;  // r4 kind, r5 fighter
constexpr u32 kSwitchTest = 0x8c0e60c6;    // r4 fighter, r5 0 or 1: non-zero allows it
constexpr u32 kOpposingSide = 0x8c0e7410;  // r4 mode, r5 fighter
constexpr u32 kModeOneByte = 11;

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }
}  // namespace

// pr pushed, then 8 bytes: +4 the fighter, +0 its side. Reactions 0, 1, 2 press kinds 8, 6, 7.
TAVUN_FUNCTION(fn_8c0e4896) {
    constexpr u32 kPressed = 0x8c0e4910;
    Fn f(ctx, mem, resume_pc, 0x8c0e4896);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4896: goto entry;
    case kPressed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[1] = f.ld32(r[15] + 4);
    f.st32(r[15], side_of(f, r[1]));
    r[2] = f.ld16(r[1] + kReaction);
    switch (s32(r[2])) {
    case 0: r[4] = 8; break;
    case 1: r[4] = 6; break;
    case 2: r[4] = 7; break;
    default: goto done;
    }
    f.st32(r[1] + kWord214, 1);
    r[5] = f.ld32(r[15] + 4);
    f.call(kAttackButton, fn_8c0e79fc, kPressed);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 20 bytes: +16 the fighter, +12 its side, +8 the position found, +4 the loop
// index, +3 a byte 0xff. The member picked at position 1 of the fighting order is switched in
// with test 0 and kind 9, at position 2 with test 1 and kind 10.
TAVUN_FUNCTION(fn_8c0e4920) {
    constexpr u32 kNextPosition = 0x8c0e4960, kTested = 0x8c0e4994, kPressed = 0x8c0e49c0;
    Fn f(ctx, mem, resume_pc, 0x8c0e4920);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4920: goto entry;
    case kNextPosition: goto next_position;
    case kTested: goto tested;
    case kPressed: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 8, 0);
    f.st8(r[15] + 3, 0xff);
    r[1] = f.ld32(r[15] + 16);
    f.st32(r[15] + 12, side_of(f, r[1]));
    f.st32(r[15] + 4, 0);
next_position:
    r[3] = player::record(f.ld32(r[15] + 12));
    r[2] = f.ld32(r[15] + 4);
    if (s32(r[2]) < s32(f.ld8(r[3] + player::kSize) & 0xff)) {
        r[1] = f.ld32(r[15] + 16);
        if (f.ld8(r[3] + player::kOrder + r[2]) != f.ld8(r[1] + kSwitchTarget)) {
            f.st32(r[15] + 4, r[2] + 1);
            f.loop_head(kNextPosition);
            goto next_position;
        }
        f.st32(r[15] + 8, r[2]);
    }
    r[2] = f.ld32(r[15] + 8);
    if (r[2] != 1 && r[2] != 2) goto done;
    r[4] = f.ld32(r[15] + 16);
    r[5] = r[2] - 1;
    f.call(kSwitchTest, fn_8c0e60c6, kTested);
tested:
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[15] + 16);
    f.st32(r[1] + kWord214, 1);
    r[4] = f.ld32(r[15] + 8) == 1 ? 9 : 10;
    r[5] = r[1];
    f.call(kAttackButton, fn_8c0e79fc, kPressed);
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 20 bytes: +16 the fighter, +12 the opponent. Mode 2 while bit 0x80 of
// cpu_flags_23c is set, else 1 for script byte 11, else 0.
TAVUN_FUNCTION(fn_8c0e4a08) {
    constexpr u32 kOpponentFound = 0x8c0e4a24, kReacted = 0x8c0e4a60;
    Fn f(ctx, mem, resume_pc, 0x8c0e4a08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e4a08: goto entry;
    case kOpponentFound: goto opponent_found;
    case kReacted: goto reacted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    r[1] = f.ld32(r[15] + 16);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 12, r[0]);
    if (f.ld32(r[15] + 12) == 0) goto done;
    r[5] = f.ld32(r[15] + 16);
    if ((f.ld32(r[5] + kFlags23c) & kReactionMode2) != 0) {
        r[4] = 2;
    } else {
        r[4] = (f.ld8(r[5] + kScriptByte) & 0xff) == kModeOneByte ? 1 : 0;
    }
    f.call(kOpposingSide, fn_8c0e7410, kReacted);
reacted:
    r[1] = f.ld32(r[15] + 16);
    f.st32(r[1] + kFlags, f.ld32(r[1] + kFlags) & ~kFlagActing);
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e4896, fn_8c0e4896, 0x8c0e4920),
    TAVUN_ROW(0x8c0e4920, fn_8c0e4920, 0x8c0e4a08),
    TAVUN_ROW(0x8c0e4a08, fn_8c0e4a08, 0x8c0e4a8c),
};

}  // namespace orvex::gen
