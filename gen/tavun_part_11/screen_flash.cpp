// The full-screen flash. A side opens a flash with the start operation (its count + 1, the
// stage stopped, the fighters frozen, the first frame drawn) and closes it with the end
// operation; stage and fighters stay still until no side has a flash open.
#include "gen/tavun_part_11/screen_flash.h"

#include "gen/records/a029.h"
#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_07/stage_shake.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kRed = 0xffff0000;
constexpr u32 kWhite = 0xffffffff;
constexpr u32 kBlack = 0xff000000;
constexpr u32 kStopStage = 0;
constexpr u32 kRelease = 1;
constexpr u32 kFreezeBit = 0x100;          // action_flags_498
constexpr u32 kFlashBound = 180;           // frames of the timed wait when it arms itself
constexpr u32 kFighterSides = 2;           // the freeze visits players 0 and 1
constexpr u32 kTeamSlots = 3;

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }

void colour_args(u32* r, u32 colour) { r[4] = r[5] = r[6] = colour; }

}  // namespace

// One flash frame: frame [r15 + 3] the mode byte, then pr; the cycles and pcs are the guest's.
TAVUN_FUNCTION(fn_8c0bf808) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf808, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf808: goto entry;
    case 0x8c0bf82e: goto drawn;
    case 0x8c0bf83e: goto drawn;
    case 0x8c0bf84e: goto drawn;
    case 0x8c0bf85a: goto done;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c0bf808, ctx.pr);
    r[3] = r[15] - 1;
    r[15] -= 4;
    f.st8_at(0x8c0bf810, r[3], r[4]);
    r[0] = f.ld8(r[15] + 3) & 0xff;
    r[3] = 0x8c010978;
    ctx.t = r[0] == 2;
    if (ctx.t) {
        colour_args(r, kRed);
        f.charge(16);
        f.call(0x8c010978, fn_8c010978, 0x8c0bf82e);
    } else {
        ctx.t = r[0] == 1;
        if (ctx.t) {
            colour_args(r, kWhite);
            f.charge(18);
            f.call(0x8c010978, fn_8c010978, 0x8c0bf83e);
        } else {
            colour_args(r, kBlack);
            f.charge(19);
            f.call(0x8c010978, fn_8c010978, 0x8c0bf84e);
        }
    }
drawn:
    r[3] = 0x8c086f54;
    r[4] = kStopStage;
    f.charge(6);
    f.call(0x8c086f54, fn_8c086f54, 0x8c0bf85a);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    f.charge(4);
    return f.rts();
}

// Freeze (bit 8 of action_flags_498 set) or release every fighter of players 0 and 1; r1 the
// player, r2 the team slot.
TAVUN_FUNCTION(fn_8c0bf336) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf336);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf336: goto entry;
    case 0x8c0bf3f0: goto player;
    case 0x8c0bf3f8: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
player:
    r[2] = 0;
slot:
    r[3] = f.ld32(player::record(0) + player::kFighterContext + player::kRecordSize * r[1] + 4 * r[2]);
    if (r[3] != 0) {
        r[3] = f.ld32(r[3] + task::kData);
        r[0] = f.ld32(r[3] + actor::kActionFlags498);
        r[0] = (r[4] & 0xff) == kRelease ? r[0] & ~kFreezeBit : r[0] | kFreezeBit;
        f.st32(r[3] + actor::kActionFlags498, r[0]);
    }
    r[2] += 1;
    if (r[2] < kTeamSlots) {
        f.loop_head(0x8c0bf3f8);
        goto slot;
    }
    r[1] += 1;
    if (r[1] < kFighterSides) {
        f.loop_head(0x8c0bf3f0);
        goto player;
    }
    return f.rts();
}

// Flash start: frame [r15] the effect actor, then pr.
TAVUN_FUNCTION(fn_8c0bf874) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf874);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf874: goto entry;
    case 0x8c0bf8a8: goto drawn;
    case 0x8c0bf8b8: goto white;
    case 0x8c0bf8c8: goto drawn;
    case 0x8c0bf8e0: goto stopped;
    case 0x8c0bf8f0: goto frozen;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    r[7] = f.ld8(r[4]);
    r[1] = side_of(f, r[5]);
    f.st8(side_effect::record(r[1]) + side_effect::kFlashType, r[7]);
    if (r[7] == 2) {
        colour_args(r, kRed);
        f.call(0x8c010978, fn_8c010978, 0x8c0bf8a8);
        goto drawn;
    }
    if (r[7] == 1) {
        colour_args(r, kWhite);
        f.call(0x8c010978, fn_8c010978, 0x8c0bf8b8);
        goto white;
    }
    f.st8(side_effect::record(r[1]) + side_effect::kFlashType, 0);
    colour_args(r, kBlack);
    f.call(0x8c010978, fn_8c010978, 0x8c0bf8c8);
    goto drawn;
white:
    f.st16(f.ld32(r[15]) + kCountdown266, 4);
drawn:
    r[4] = kStopStage;
    f.call(0x8c086f54, fn_8c086f54, 0x8c0bf8e0);
stopped:
    r[4] = 0;
    f.call(0x8c0bf336, fn_8c0bf336, 0x8c0bf8f0);
frozen:
    r[1] = side_effect::kActive + side_of(f, f.ld32(r[15]));
    f.st8(r[1], f.ld8(r[1]) + 1);
    r[0] = 2;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Flash end: frame [r15] the effect actor, then pr; r1 walks the sides in the loops.
TAVUN_FUNCTION(fn_8c0bf650) {
    Fn f(ctx, mem, resume_pc, 0x8c0bf650);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bf650: goto entry;
    case 0x8c0bf6a0: goto mark_drawn;
    case 0x8c0bf6b0: goto count_test;
    case 0x8c0bf6d0: goto covered;
    case 0x8c0bf6e0: goto restarted;
    case 0x8c0bf6f0: goto released;
    case 0x8c0bf700: goto reset_side;
    case 0x8c0bf740: goto any_side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[5]);
    r[7] = f.ld8(r[4]);
    r[1] = side_effect::kActive + side_of(f, r[5]);
    f.st8(r[1], r[7] == 1 ? f.ld8(r[1]) - 1 : 0);
    r[2] = side_effect::record(side_of(f, f.ld32(r[15]))) + side_effect::kFlashType;
    if (f.ld8(r[2]) == 0) goto marked;
    colour_args(r, kBlack);
    f.call(0x8c010978, fn_8c010978, 0x8c0bf6a0);
mark_drawn:
    r[2] = side_effect::record(side_of(f, f.ld32(r[15]))) + side_effect::kFlashType;
    f.st8(r[2], 0);
marked:
    r[1] = 0;
count_test:
    if (s32(f.ld8(side_effect::kActive + r[1])) >= 1) goto levels;
    r[1] += 1;
    if (r[1] < kSideCount) {
        f.loop_head(0x8c0bf6b0);
        goto count_test;
    }
    colour_args(r, kBlack);
    f.call(0x8c010978, fn_8c010978, 0x8c0bf6d0);
covered:
    r[4] = kRelease;
    f.call(0x8c086f54, fn_8c086f54, 0x8c0bf6e0);
restarted:
    r[4] = kRelease;
    f.call(0x8c0bf336, fn_8c0bf336, 0x8c0bf6f0);
released:
    r[1] = 0;
reset_side:
    r[2] = side_effect::record(r[1]);
    f.st8(side_effect::kActive + r[1], 0);
    f.st8(r[2] + side_effect::kState, 0);
    f.st32(r[2] + side_effect::kValue, 0);
    f.st8(r[2] + side_effect::kFlashType, 0);
    r[1] += 1;
    if (r[1] < kSideCount) {
        f.loop_head(0x8c0bf700);
        goto reset_side;
    }
levels:
    f.st8(kGlobalFlags, 0);
    r[1] = 0;
any_side:
    r[0] = f.ld8(kGlobalFlags) | f.ld8(side_effect::record(r[1]) + side_effect::kState);
    f.st8(kGlobalFlags, r[0]);
    if ((r[0] & 0xff) == 0) f.st32(kGlobalLevel, 0);
    r[1] += 1;
    if (r[1] < kSideCount) {
        f.loop_head(0x8c0bf740);
        goto any_side;
    }
    r[0] = 2;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Wait for the side's flashes: mode 1 ends early once the side's count is 0, modes 1 and 2 stay
// while busy; then the timed wait on countdown_266, armed with 180 frames when it is 0.
TAVUN_FUNCTION(fn_8c0bfd52) {
    Fn f(ctx, mem, resume_pc, 0x8c0bfd52);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bfd52: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = f.ld8(r[4]);
    if (r[7] == 1 || r[7] == 2) {
        if (f.ld32(r[5] + actor::kStateFlags270) & kEffectBusyMask) {
            r[0] = kStepStay;
            return f.rts();
        }
        if (r[7] == 1 && f.ld8(side_effect::kActive + side_of(f, r[5])) == 0) {
            r[0] = 2;
            return f.rts();
        }
    }
    r[1] = f.ld16(r[5] + kCountdown266);
    if ((r[1] & 0xffff) == 0) {
        f.st16(r[5] + kCountdown266, kFlashBound);
        r[0] = kStepStay;
        return f.rts();
    }
    r[1] -= 1;
    f.st16(r[5] + kCountdown266, r[1]);
    r[0] = s16(r[1]) >= 1 ? kStepStay : 2;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bf336, fn_8c0bf336, 0x8c0bf420),
    TAVUN_ROW(0x8c0bf650, fn_8c0bf650, 0x8c0bf7e6),
    TAVUN_ROW(0x8c0bf808, fn_8c0bf808, 0x8c0bf862),
    TAVUN_ROW(0x8c0bf874, fn_8c0bf874, 0x8c0bf946),
    TAVUN_ROW(0x8c0bfd52, fn_8c0bfd52, 0x8c0bfe0e),
};

}  // namespace orvex::gen
