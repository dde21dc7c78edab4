// The computer opponent's range to its opponent, in the terms of the character's range table
// (sub-table 0 of its computer-opponent data): a band 0-4 by the first of an item's four limits
// that holds the distance, or a corner class 5-6. Distances go through the FPU as the guest's
// do (float, fabs, ftrc), leaving FPUL = d and fr3 = |d|.
#include "gen/tavun_part_13/cpu_range.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/reach_searches.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_fighter_state.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kSideInReach = 0x8c0b8096;     // r4 actor, r5 side: non-zero when one reaches it
constexpr u32 kCornerRelation = 0x8c0e6194;  // r4 fighter, r5 opponent, r6/r7 corner distances

// |b - a| of two i16 x positions, through the FPU; r0 = the distance.
void distance(Fn& f, u32 a, u32 b) {
    f.c.fpul = f.ld16(b + actor::kX) - f.ld16(a + actor::kX);
    fpu::float_(f.c, 3);
    fpu::fabs_(f.c, 3);
    fpu::ftrc(f.c, 3);
    f.r[0] = f.c.fpul;
}
// One pass of the band search over r1 = limit pointer, r2 = index, r3 = distance: true with
// r0 = the band once found, else moves on to the next limit.
bool band_pass(Fn& f) {
    u32* r = f.r;
    if (s32(r[2]) >= s32(kBandLimits)) {
        r[0] = r[2];
        return true;
    }
    r[0] = (f.ld8(r[1]) & 0xff) * 2;
    if (s32(r[0]) >= s32(r[3])) {
        r[0] = r[2];
        return true;
    }
    r[1] += 1;
    r[2] += 1;
    return false;
}
void look_up_opponent(Fn& f, u32 ret) {
    f.r[4] = f.ld32(f.r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, ret);
}
}  // namespace

void cpu::look_up_cpu_data(Fn& f, u32 fighter_slot, u32 k, u32 ret) {
    u32* r = f.r;
    r[1] = f.ld32(r[15] + fighter_slot);
    r[4] = f.ld32(r[1] + actor::kDescriptor);
    r[5] = f.ld16(r[1] + actor::kCharId) & 0xffff;
    r[6] = f.ld8(r[1] + actor::kScriptByteF7) & 0xff;
    r[7] = k;
    f.call(0x8c0bcd48, fn_8c0bcd48, ret);
}

u32 cpu::range_row(Fn& f, u32 opponent) {
    return f.r[0] + kRangeRowBytes * (f.ld16(opponent + actor::kCharId) & 0xffff);
}

// pr pushed, then 16 bytes: +12 the fighter, +8 the opponent, +4 its side, +0 the index.
// Bit 2: the fighter's state bit 13; bit 1: the opponent's; bit 0: one of the opponent's side
// reaches the fighter.
TAVUN_FUNCTION(fn_8c0e55ca) {
    constexpr u32 kOpponentFound = 0x8c0e55e0, kReachTested = 0x8c0e5630;
    Fn f(ctx, mem, resume_pc, 0x8c0e55ca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e55ca: goto entry;
    case kOpponentFound: goto opponent_found;
    case kReachTested: goto reach_tested;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    look_up_opponent(f, kOpponentFound);
opponent_found:
    f.st32(r[15] + 8, r[0]);
    if (f.ld32(r[15] + 8) == 0) goto done;
    r[1] = f.ld32(r[15] + 8);
    f.st32(r[15] + 4, (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3);
    f.st32(r[15], 0);
    r[2] = f.ld32(r[15] + 12);
    if ((f.ld32(r[2] + actor::kStateFlags490) & actor::kStateFlags490Bit13) != 0)
        f.st32(r[15], f.ld32(r[15]) + 4);
    if ((f.ld32(r[1] + actor::kStateFlags490) & actor::kStateFlags490Bit13) != 0)
        f.st32(r[15], f.ld32(r[15]) + 2);
    r[4] = r[2];
    r[5] = f.ld32(r[15] + 4);
    f.call(kSideInReach, fn_8c0b8096, kReachTested);
reach_tested:
    if (r[0] != 0) f.st32(r[15], f.ld32(r[15]) + 1);
    r[0] = f.ld32(r[15]);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 20 bytes: +16 the fighter, +12 the record, +8 the opponent, +4 the distance,
// +0 the item (9 with the fighter's state bit 13, else 8). Search: r1 limit, r2 index, r3 d.
TAVUN_FUNCTION(fn_8c0e54bc) {
    constexpr u32 kOpponentFound = 0x8c0e54d4, kTableFound = 0x8c0e5520, kNextLimit = 0x8c0e5570;
    Fn f(ctx, mem, resume_pc, 0x8c0e54bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e54bc: goto entry;
    case kOpponentFound: goto opponent_found;
    case kTableFound: goto table_found;
    case kNextLimit: goto next_limit;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st32(r[15] + 12, r[5]);
    look_up_opponent(f, kOpponentFound);
opponent_found:
    f.st32(r[15] + 8, r[0]);
    if (f.ld32(r[15] + 8) == 0) goto done;
    distance(f, f.ld32(r[15] + 16), f.ld32(r[15] + 12));
    f.st32(r[15] + 4, r[0]);
    r[1] = f.ld32(r[15] + 16);
    f.st32(r[15], (f.ld32(r[1] + actor::kStateFlags490) & actor::kStateFlags490Bit13) != 0
                      ? kItemAirborne
                      : kItemGrounded);
    look_up_cpu_data(f, 16, kRangeTable, kTableFound);
table_found:
    if (r[0] == 0) goto done;
    r[1] = range_row(f, f.ld32(r[15] + 8)) + kRangeItemBytes * f.ld32(r[15]);
    r[2] = 0;
    r[3] = f.ld32(r[15] + 4);
next_limit:
    if (!band_pass(f)) {
        f.loop_head(kNextLimit);
        goto next_limit;
    }
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 32 bytes: +28 the fighter, +24 the opponent, +20 the range row, +16 and +12
// the two corner distances, +8 the corner relation, +4 the distance, +0 the situation index.
// Search: r1 limit, r2 index, r3 distance.
TAVUN_FUNCTION(fn_8c0e532c) {
    constexpr u32 kOpponentFound = 0x8c0e5344, kTableFound = 0x8c0e5370,
                  kCornerFound = 0x8c0e53a0, kSituationFound = 0x8c0e53e0,
                  kTableAgain = 0x8c0e5410, kNextLimit = 0x8c0e5440;
    Fn f(ctx, mem, resume_pc, 0x8c0e532c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e532c: goto entry;
    case kOpponentFound: goto opponent_found;
    case kTableFound: goto table_found;
    case kCornerFound: goto corner_found;
    case kSituationFound: goto situation_found;
    case kTableAgain: goto table_again;
    case kNextLimit: goto next_limit;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    f.st32(r[15] + 28, r[4]);
    look_up_opponent(f, kOpponentFound);
opponent_found:
    f.st32(r[15] + 24, r[0]);
    if (f.ld32(r[15] + 24) == 0) goto done;
    look_up_cpu_data(f, 28, kRangeTable, kTableFound);
table_found:
    if (r[0] == 0) goto done;
    f.st32(r[15] + 20, range_row(f, f.ld32(r[15] + 24)));
    f.st32(r[15] + 16, 2 * (f.ld8(f.ld32(r[15] + 20) + kCornerFirst) & 0xff));
    f.st32(r[15] + 12, 2 * (f.ld8(f.ld32(r[15] + 20) + kCornerSecond) & 0xff));
    r[4] = f.ld32(r[15] + 28);
    r[5] = f.ld32(r[15] + 24);
    r[6] = f.ld32(r[15] + 16);
    r[7] = f.ld32(r[15] + 12);
    f.call(kCornerRelation, fn_8c0e6194, kCornerFound);
corner_found:
    f.st32(r[15] + 8, r[0]);
    if (f.ld32(r[15] + 8) != 0) {
        r[0] = f.ld32(r[15] + 8) + kCornerClassBase;
        goto store_class;
    }
    distance(f, f.ld32(r[15] + 28), f.ld32(r[15] + 24));
    f.st32(r[15] + 4, r[0]);
    r[4] = f.ld32(r[15] + 28);
    f.call(0x8c0e55ca, fn_8c0e55ca, kSituationFound);
situation_found:
    f.st32(r[15], r[0]);
    look_up_cpu_data(f, 28, kRangeTable, kTableAgain);
table_again:
    if (r[0] == 0) goto done;
    r[1] = range_row(f, f.ld32(r[15] + 24)) + kRangeItemBytes * f.ld32(r[15]);
    r[2] = 0;
    r[3] = f.ld32(r[15] + 4);
next_limit:
    if (!band_pass(f)) {
        f.loop_head(kNextLimit);
        goto next_limit;
    }
store_class:
    r[1] = f.ld32(r[15] + 28);
    f.st8(r[1] + kRangeClass, r[0]);
done:
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e532c, fn_8c0e532c, 0x8c0e54bc),
    TAVUN_ROW(0x8c0e54bc, fn_8c0e54bc, 0x8c0e55ca),
    TAVUN_ROW(0x8c0e55ca, fn_8c0e55ca, 0x8c0e5658),
};

}  // namespace orvex::gen
