// Command situation checks. The checks that need the opponent look it up first and use it
// without a test for 0, as the guest does. Frame of the checks that call: pr pushed, then +0
// actor, +4 CommandEntry, +8 the opponent, +12 the distance or height (s16) being compared.
#include "gen/tavun_part_07/situation_checks.h"

#include <cstdlib>

#include "gen/records/actor.h"
#include "gen/records/command.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/facing.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kActor = 0;
constexpr u32 kEntry = 4;
constexpr u32 kOpponent = 8;
constexpr u32 kCompared = 12;
constexpr u32 kFrameSize = 16;
constexpr s32 kFloorY = 672;  // heights are measured up from here

// Opens the frame and sets up the opponent look-up for the actor's descriptor.
void open_frame(Fn& f) {
    u32* r = f.r;
    f.push(f.c.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kActor, r[4]);
    f.st32(r[15] + kEntry, r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
}
void close_frame(Fn& f) {
    f.r[15] += kFrameSize;
    f.c.pr = f.pop();
}
u32 entry_byte(Fn& f, u32 field) { return f.ld8(f.ld32(f.r[15] + kEntry) + field) & 0xff; }
u32 entry_half(Fn& f, u32 field) { return f.ld16(f.ld32(f.r[15] + kEntry) + field); }
u32 opponent_word(Fn& f, u32 field) { return f.ld32(f.ld32(f.r[15] + kOpponent) + field); }

}  // namespace

// Script bits: an excluded bit present (all of them with flags bit 7) refuses; then a required
// bit must be present (all of them with flags bit 9).
TAVUN_FUNCTION(fn_8c07eb0a) {
    Fn f(ctx, mem, resume_pc, 0x8c07eb0a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07eb0a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(r[4] + actor::kScriptBit3e9) & 0xff;
    r[2] = f.ld8(r[5] + command::kExcludedScriptBits) & 0xff;
    r[3] = f.ld16(r[5] + command::kFlags) & 0xffff;
    r[0] = 0;
    if (r[2] != 0) {
        if ((r[3] & 0x0080) ? (r[1] & r[2]) == r[2] : (r[1] & r[2]) != 0) return f.rts();
    }
    r[2] = f.ld8(r[5] + command::kRequiredScriptBits) & 0xff;
    if (r[2] == 0) r[0] = 1;
    else if (r[3] & 0x0200) r[0] = (r[1] & r[2]) == r[2] ? 1 : 0;
    else r[0] = (r[1] & r[2]) != 0 ? 1 : 0;
    return f.rts();
}

// State bits and screen edge, tested in the order of flags bits 6, 5, 4, 3, then bit 2 gives
// the opponent's action_flags_494 bit 9.
TAVUN_FUNCTION(fn_8c07ebe2) {
    Fn f(ctx, mem, resume_pc, 0x8c07ebe2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ebe2: goto entry;
    case 0x8c07ebfa: goto opponent_found;
    case 0x8c07ec2a: goto edge_found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c07ebfa);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    r[0] = 0;
    if ((entry_half(f, command::kFlags) & 0x0040) &&
        !(f.ld32(f.ld32(r[15] + kActor) + actor::kStateFlags490) & 0x2))
        goto done;
    if (!(entry_half(f, command::kFlags) & 0x0020)) goto edge_tested;
    r[4] = f.ld32(r[15] + kActor);
    f.call(0x8c0a4fbc, fn_8c0a4fbc, 0x8c07ec2a);
edge_found:
    if ((r[0] & 0xffff) == 0) {
        r[0] = 0;
        goto done;
    }
edge_tested:
    r[0] = 0;
    if ((entry_half(f, command::kFlags) & 0x0010) && !(opponent_word(f, actor::kActionFlags494) & 0x10))
        goto done;
    if ((entry_half(f, command::kFlags) & 0x0008) && !(opponent_word(f, actor::kActionFlags494) & 0x08))
        goto done;
    if (entry_half(f, command::kFlags) & 0x0004)
        r[0] = (opponent_word(f, actor::kActionFlags494) & 0x200) ? 1 : 0;
    else
        r[0] = 1;
done:
    close_frame(f);
    return f.rts();
}

// Opponent state: mode 0 wants state_flags_490 bit 13 clear, mode 1 set, mode 2 anything.
TAVUN_FUNCTION(fn_8c07ecb6) {
    Fn f(ctx, mem, resume_pc, 0x8c07ecb6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ecb6: goto entry;
    case 0x8c07ecce: goto opponent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c07ecce);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    r[1] = entry_byte(f, command::kOpponentStateMode);
    if (r[1] == 2) r[0] = 1;
    else if (r[1] > 2) r[0] = 0;
    else r[0] = ((opponent_word(f, actor::kStateFlags490) >> 13) & 1) == r[1] ? 1 : 0;
    close_frame(f);
    return f.rts();
}

// Distance and vertical positions; r3 gathers the pass bits (1 distance, 2 own height, 4 the
// opponent's). The distance goes through the guest's float absolute value; for 16-bit
// positions the integer one is the same.
TAVUN_FUNCTION(fn_8c07ed36) {
    Fn f(ctx, mem, resume_pc, 0x8c07ed36);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ed36: goto entry;
    case 0x8c07ed4e: goto opponent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c07ed4e);
opponent_found:
    f.st32(r[15] + kOpponent, r[0]);
    r[3] = 0;
    r[2] = entry_half(f, command::kDistanceLimit);
    if (r[2] == 0) {
        r[3] |= 1;
    } else {
        r[1] = static_cast<s16>(f.ld16(f.ld32(r[15] + kOpponent) + actor::kX)) -
               static_cast<s16>(f.ld16(f.ld32(r[15] + kActor) + actor::kX));
        f.st16(r[15] + kCompared, static_cast<u32>(std::abs(static_cast<s32>(r[1]))));
        r[1] = f.ld16(r[15] + kCompared);
        r[2] = entry_half(f, command::kDistanceLimit);
        if ((entry_byte(f, command::kCompareModes) & 0x08)
                ? static_cast<s32>(r[1]) >= static_cast<s32>(r[2])
                : static_cast<s32>(r[1]) <= static_cast<s32>(r[2]))
            r[3] |= 1;
    }
    r[2] = entry_half(f, command::kOwnHeightLimit);
    if (r[2] == 0) {
        r[3] |= 2;
    } else {
        f.st16(r[15] + kCompared, kFloorY - r[2]);
        r[2] = f.ld16(r[15] + kCompared);
        r[1] = f.ld16(f.ld32(r[15] + kActor) + actor::kY);
        if ((entry_byte(f, command::kCompareModes) & 0x01)
                ? static_cast<s32>(r[1]) <= static_cast<s32>(r[2])
                : static_cast<s32>(r[1]) >= static_cast<s32>(r[2]))
            r[3] |= 2;
    }
    r[2] = entry_half(f, command::kOpponentHeightLimit);
    if (r[2] == 0) {
        r[3] |= 4;
    } else {
        r[2] = kFloorY - r[2];
        r[1] = f.ld16(f.ld32(r[15] + kOpponent) + actor::kY);
        if ((entry_byte(f, command::kCompareModes) & 0x04)
                ? static_cast<s32>(r[1]) <= static_cast<s32>(r[2])
                : static_cast<s32>(r[1]) >= static_cast<s32>(r[2]))
            r[3] |= 4;
    }
    r[0] = r[3] == 7 ? 1 : 0;
    close_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c07ee80) {
    Fn f(ctx, mem, resume_pc, 0x8c07ee80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07ee80: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 1;
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07eb0a, fn_8c07eb0a, 0x8c07ebe2),
    TAVUN_ROW(0x8c07ebe2, fn_8c07ebe2, 0x8c07ecb6),
    TAVUN_ROW(0x8c07ecb6, fn_8c07ecb6, 0x8c07ed36),
    TAVUN_ROW(0x8c07ed36, fn_8c07ed36, 0x8c07ee80),
    TAVUN_ROW(0x8c07ee80, fn_8c07ee80, 0x8c07ee94),
};

}  // namespace orvex::gen
