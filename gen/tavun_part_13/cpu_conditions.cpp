// Script condition routines. Each keeps n at +0 and the fighter at +4 of its frame (the opponent
// at +8 where it looks one up), pushing pr first when it calls. A missing opponent returns 0 and
// writes no bit.
#include "gen/tavun_part_13/cpu_conditions.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_09/team_switch.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kNSlot = 0, kActorSlot = 4, kOpponentSlot = 8;
constexpr u32 kSituationBits[4] = {kSituationOwn80000, kSituationOpponent200, kSituationOwn20000,
                                   kSituationOpponentHit};
constexpr u32 kHealthUnit = 28;    // a quarter of full health (112)
constexpr u32 kGaugeUnit = 112;
constexpr s32 kClockMarks[5] = {50, 40, 30, 20, 10};

// n and the fighter into the frame.
void keep_arguments(Fn& f) {
    f.st32(f.r[15] + kNSlot, f.r[4]);
    f.st32(f.r[15] + kActorSlot, f.r[5]);
}
s32 n_of(Fn& f) { return s32(f.ld32(f.r[15] + kNSlot)); }
u32 actor_of(Fn& f) { return f.ld32(f.r[15] + kActorSlot); }
u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }
void set_bit(Fn& f, u32 bit) {
    const u32 a = actor_of(f) + kFlags234;
    f.st16(a, f.ld16(a) | bit);
}
void clear_bit(Fn& f, u32 bit) {
    const u32 a = actor_of(f) + kFlags234;
    f.st16(a, f.ld16(a) & ~bit);
}
// Holds: the bit cleared and r0 = 1; fails: the bit set and r0 = 0.
void answer(Fn& f, u32 bit, bool holds) {
    if (holds) clear_bit(f, bit);
    else set_bit(f, bit);
    f.r[0] = holds ? 1 : 0;
}
// The opponent look-up shared by three members: r4 = the fighter's descriptor.
void ask_opponent(Fn& f) { f.r[4] = f.ld32(f.r[5] + actor::kDescriptor); }

}  // namespace

TAVUN_FUNCTION(fn_8c0e6444) {
    constexpr u32 kOpponentFound = 0x8c0e6460, kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e6444);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6444: goto entry;
    case kOpponentFound: goto opponent_found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    keep_arguments(f);
    ask_opponent(f);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found: {
    f.st32(r[15] + kOpponentSlot, r[0]);
    if (r[0] == 0) goto done;
    const s32 n = n_of(f);
    const u32 flags = f.ld32(actor_of(f) + kFlags);
    if (n >= 0 && n < 4 && (flags & kSituationBits[n]) != 0) {
        answer(f, kConditionSituation, true);
    } else if (n >= 4 && n < 8 && (flags & kSituationBits[n - 4]) != 0) {
        answer(f, kConditionSituation, false);
    } else {
        if (n < 4) set_bit(f, kConditionSituation);
        else clear_bit(f, kConditionSituation);
        r[0] = 0;
    }
}
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e6614) {
    constexpr u32 kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6614);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6614: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    r[15] -= kFrame;
    keep_arguments(f);
    const u32 n = u32(n_of(f));
    const bool first = s32(n) < 5;
    const u32 threshold = first ? (n + 1) * kGaugeUnit : (n - 4) * kGaugeUnit;
    const u32 gauge = player::record(side_of(f, actor_of(f))) + player::kTeamResource + (first ? 0 : 4);
    answer(f, kConditionGauge, s32(f.ld32(gauge)) >= s32(threshold));
    r[15] += kFrame;
    return f.rts();
}
}

TAVUN_FUNCTION(fn_8c0e66a6) {
    constexpr u32 kValueRead = 0x8c0e66c4, kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e66a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e66a6: goto entry;
    case kValueRead: goto value_read;
    default: return f.miss();
    }
entry: {
    f.enter();
    open_frame(f, kFrame);
    keep_arguments(f);
    if (n_of(f) == 0) {
        r[4] = f.ld32(actor_of(f) + actor::kDescriptor);
        f.call(0x8c0a4910, fn_8c0a4910, kValueRead);
        goto value_read;
    }
    const u32 record = player::record(side_of(f, actor_of(f)));
    const u32 point = f.ld8(record + player::kPoint);
    answer(f, kConditionPlayerValue, s32(f.ld16(record + player::kField2e + 2 * point)) < 1);
    goto done;
}
value_read:
    answer(f, kConditionPlayerValue, (r[0] & 0xffff) != 0);
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +8 the power of two v that scales the draw.
TAVUN_FUNCTION(fn_8c0e6764) {
    constexpr u32 kDrawn = 0x8c0e67c0, kFrame = 12, kScaleSlot = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6764);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6764: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry: {
    f.enter();
    open_frame(f, kFrame);
    keep_arguments(f);
    const u32 flags = actor_of(f) + kFlags;
    if ((f.ld32(flags) & kFlagChanceDrawn) != 0) {
        r[0] = (f.ld16(actor_of(f) + kFlags234) & kConditionChance) == 0 ? 1 : 0;
        goto done;
    }
    f.st32(flags, f.ld32(flags) | kFlagChanceDrawn);
    const s32 n = n_of(f);
    const s32 e = n < 4 ? n + 1 : n - 2;
    f.st32(r[15] + kScaleSlot, e >= 0 ? 1u << (u32(e) & 31) : 0);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
}
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 2);
    ctx.fpul = f.ld32(r[15] + kScaleSlot);
    fpu::float_(ctx, 1);
    fpu::fmul(ctx, 2, 1);
    ctx.fr[3] = fpu::from_bits(f.ld32(kChanceScale));
    fpu::fmul(ctx, 3, 1);
    fpu::ftrc(ctx, 1);
    answer(f, kConditionChance, n_of(f) < 4 ? ctx.fpul == 0 : ctx.fpul != 0);
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 the fighter's health.
TAVUN_FUNCTION(fn_8c0e686c) {
    constexpr u32 kOpponentFound = 0x8c0e6888, kOwnRead = 0x8c0e68a4, kOtherRead = 0x8c0e68bc;
    constexpr u32 kFrame = 16, kHealthSlot = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e686c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e686c: goto entry;
    case kOpponentFound: goto opponent_found;
    case kOwnRead: goto own_read;
    case kOtherRead: goto other_read;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    keep_arguments(f);
    ask_opponent(f);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + kOpponentSlot, r[0]);
    if (r[0] == 0) goto done;
    r[4] = f.ld32(actor_of(f) + actor::kDescriptor);
    f.call(0x8c0a3a18, fn_8c0a3a18, kOwnRead);
own_read:
    f.st32(r[15] + kHealthSlot, s32(s16(r[0])));
    r[4] = f.ld32(f.ld32(r[15] + kOpponentSlot) + actor::kDescriptor);
    f.call(0x8c0a3a18, fn_8c0a3a18, kOtherRead);
other_read: {
    const s32 h = s32(f.ld32(r[15] + kHealthSlot));
    const s32 ho = s16(r[0]);
    bool holds;
    switch (n_of(f)) {
    case 0: holds = h <= ho; break;
    case 1: holds = h >= ho; break;
    case 2: holds = h >= s32(3 * kHealthUnit); break;
    case 3: holds = h >= s32(2 * kHealthUnit); break;
    case 4: holds = h >= s32(kHealthUnit); break;
    case 5: holds = h < s32(3 * kHealthUnit); break;
    case 6: holds = h < s32(2 * kHealthUnit); break;
    case 7: holds = h < s32(kHealthUnit); break;
    default: holds = true; break;
    }
    answer(f, kConditionHealth, holds);
}
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e6a24) {
    constexpr u32 kOpponentFound = 0x8c0e6a40, kCounted = 0x8c0e6ae0, kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e6a24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6a24: goto entry;
    case kOpponentFound: goto opponent_found;
    case kCounted: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    keep_arguments(f);
    ask_opponent(f);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found: {
    f.st32(r[15] + kOpponentSlot, r[0]);
    if (r[0] == 0) goto done;
    const s32 n = n_of(f);
    if (n < 2) {
        const u32 actor = n == 0 ? actor_of(f) : f.ld32(r[15] + kOpponentSlot);
        const u32 record = player::record(side_of(f, actor));
        answer(f, kConditionPosition, f.ld8(record + player::kB1) == f.ld8(record + player::kPoint));
        goto done;
    }
    const s32 k = n < 8 ? n - 2 : n - 8;
    if (k > 5) {
        answer(f, kConditionMembers, true);
        goto done;
    }
    r[4] = side_of(f, n < 8 ? actor_of(f) : f.ld32(r[15] + kOpponentSlot));
    f.call(0x8c0a3bbe, fn_8c0a3bbe, kCounted);
}
counted: {
    const s32 n = n_of(f);
    const s32 k = n < 8 ? n - 2 : n - 8;
    const s32 c = s32(r[0]);
    const bool holds = k == 0 ? c >= 3 : k <= 2 ? c >= 2 : k == 3 ? c <= 2 : c <= 1;
    answer(f, kConditionMembers, holds);
}
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e6c42) {
    constexpr u32 kFrame = 8;
    Fn f(ctx, mem, resume_pc, 0x8c0e6c42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6c42: goto entry;
    default: return f.miss();
    }
entry: {
    f.enter();
    const s32 clock = s32(f.ld16(kClockGlobal));
    r[15] -= kFrame;
    keep_arguments(f);
    const s32 n = n_of(f);
    answer(f, kConditionClock, n < 0 || n > 4 || clock <= kClockMarks[n]);
    r[15] += kFrame;
    return f.rts();
}
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e6444, fn_8c0e6444, 0x8c0e6614),
    TAVUN_ROW(0x8c0e6614, fn_8c0e6614, 0x8c0e66a6),
    TAVUN_ROW(0x8c0e66a6, fn_8c0e66a6, 0x8c0e6764),
    TAVUN_ROW(0x8c0e6764, fn_8c0e6764, 0x8c0e686c),
    TAVUN_ROW(0x8c0e686c, fn_8c0e686c, 0x8c0e6a24),
    TAVUN_ROW(0x8c0e6a24, fn_8c0e6a24, 0x8c0e6c42),
    TAVUN_ROW(0x8c0e6c42, fn_8c0e6c42, 0x8c0e6d26),
};

}  // namespace orvex::gen
