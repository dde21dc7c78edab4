// Step tests. A finished step is left with cpu_word_214 set so that the next action routine
// begins afresh, except for an event latched earlier in cpu_flags.
#include "gen/tavun_part_13/cpu_step_tests.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kSideInReach = 0x8c0b8096;  // r4 fighter, r5 side: a fighter of the side in reach
constexpr u32 kSmod = 0x8c0fc374;
constexpr u32 kOpponentActs = 0x80;       // action_flags_498 bit
constexpr u32 kAirborne = 0x2000;

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }
// The fighter, at +16 of fn_8c0e8670's frame.
u32 fighter(Fn& f) { return f.ld32(f.r[15] + 16); }
void begin_next(Fn& f, u32 actor) { f.st32(actor + kWord214, 1); }
void set_flag(Fn& f, u32 actor, u32 bit) { f.st32(actor + kFlags, f.ld32(actor + kFlags) | bit); }

}  // namespace

TAVUN_FUNCTION(fn_8c0e84de) {
    Fn f(ctx, mem, resume_pc, 0x8c0e84de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e84de: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15] + 0, r[5]);
    r[15] += 8;
    return f.rts();
}

// Frame: +24 class, +16 the fighter A, +20 offset, +12 A's side, +8 offset % 5, +4 the opponent
// B, +0 B's side.
TAVUN_FUNCTION(fn_8c0e8670) {
    constexpr u32 kRemainder = 0x8c0e86a0, kOpponentFound = 0x8c0e86b8,
                  kReachLatched = 0x8c0e8700, kReachEnds = 0x8c0e8740, kFrame = 28;
    Fn f(ctx, mem, resume_pc, 0x8c0e8670);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e8670: goto entry;
    case kRemainder: goto remainder;
    case kOpponentFound: goto opponent_found;
    case kReachLatched: goto reach_latched;
    case kReachEnds: goto reach_ends;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 24, r[4]);
    f.st32(r[15] + 20, r[5]);
    f.st32(r[15] + 16, r[6]);
    f.st32(r[15] + 12, side_of(f, r[6]));
    r[1] = f.ld32(r[15] + 20);
    r[0] = 5;
    f.call(kSmod, libc_smod, kRemainder);
remainder:
    f.st32(r[15] + 8, r[0]);
    r[4] = f.ld32(f.ld32(r[15] + 16) + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 4, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 0, side_of(f, r[0]));
    switch (f.ld32(r[15] + 8)) {
    case 1:
        if ((f.ld32(fighter(f) + kFlags) & kFlagReachLatch) != 0) goto finished_quietly;
        r[4] = fighter(f);
        r[5] = f.ld32(r[15] + 0);
        f.call(kSideInReach, fn_8c0b8096, kReachLatched);
        goto reach_latched;
    case 2:
        r[4] = fighter(f);
        r[5] = f.ld32(r[15] + 0);
        f.call(kSideInReach, fn_8c0b8096, kReachEnds);
        goto reach_ends;
    case 3:
        if ((f.ld32(fighter(f) + kFlags) & kFlagActionLatch) != 0) goto finished_quietly;
        if ((f.ld32(f.ld32(r[15] + 4) + actor::kActionFlags498) & kOpponentActs) == 0) goto countdown;
        begin_next(f, fighter(f));
        set_flag(f, fighter(f), kFlagActionLatch);
        goto finished_quietly;
    case 4:
        if ((f.ld32(f.ld32(r[15] + 4) + actor::kActionFlags498) & kOpponentActs) == 0) goto countdown;
        f.st32(fighter(f) + kScript, 0);
        begin_next(f, fighter(f));
        goto finished_quietly;
    default: goto countdown;
    }
reach_latched:
    if (r[0] == 0) goto countdown;
    begin_next(f, fighter(f));
    set_flag(f, fighter(f), kFlagReachLatch);
    goto finished_quietly;
reach_ends:
    if (r[0] == 0) goto countdown;
    f.st32(fighter(f) + kScript, 0);
    begin_next(f, fighter(f));
    goto finished_quietly;
countdown:
    r[1] = fighter(f);
    if (f.ld16(r[1] + kCountdown) != 0) {
        r[0] = 0;
        goto done;
    }
    begin_next(f, r[1]);
finished_quietly:
    r[0] = 1;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 class, +8 offset, +4 the fighter.
TAVUN_FUNCTION(fn_8c0e880a) {
    constexpr u32 kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e880a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e880a: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    r[15] -= kFrame;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 4, r[6]);
    const u32 a = f.ld32(r[15] + 4);
    if ((f.ld32(a + kFlags) & kFlagReachLatch) != 0 || (f.ld32(a + kFlags) & kFlagActionLatch) != 0 ||
        f.ld16(a + kCountdown) == 0) {
        begin_next(f, a);
        r[0] = 2;
    } else {
        r[0] = 0;
    }
    r[15] += kFrame;
    return f.rts();
}
}

// Frame: +12 class, +8 offset, +4 the fighter, +0 offset % 3.
TAVUN_FUNCTION(fn_8c0e886c) {
    constexpr u32 kRemainder = 0x8c0e8898, kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e886c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e886c: goto entry;
    case kRemainder: goto remainder;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    f.st32(r[15] + 4, r[6]);
    r[1] = f.ld32(r[15] + 8);
    r[0] = 3;
    f.call(kSmod, libc_smod, kRemainder);
remainder: {
    f.st32(r[15] + 0, r[0]);
    const u32 a = f.ld32(r[15] + 4);
    const u32 state = a + actor::kStateFlags48c;
    if (f.ld32(r[15] + 0) == 2 && ((f.ld32(state) & 0x80000) != 0 || (f.ld32(state) & 0x100000) != 0 ||
                                   (f.ld32(state) & 0x200000) != 0))
        goto finished;
    if (f.ld16(a + kCountdown) == 0) {
        begin_next(f, a);
        const u32 repeats = f.ld8(a + kRepeat) & 0xff;
        if (repeats > kRepeatLimit) goto finished;
        f.st8(a + kRepeat, repeats + 1);
    }
    if ((f.ld32(a + actor::kStateFlags490) & kAirborne) != 0) goto finished;
    r[0] = 0;
    goto done;
}
finished:
    r[1] = f.ld32(r[15] + 4);
    begin_next(f, r[1]);
    f.st8(r[1] + kRepeat, 0);
    r[0] = 1;
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e84de, fn_8c0e84de, 0x8c0e84ea),
    TAVUN_ROW(0x8c0e8670, fn_8c0e8670, 0x8c0e880a),
    TAVUN_ROW(0x8c0e880a, fn_8c0e880a, 0x8c0e886c),
    TAVUN_ROW(0x8c0e886c, fn_8c0e886c, 0x8c0e8950),
};

}  // namespace orvex::gen
