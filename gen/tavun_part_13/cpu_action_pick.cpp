// The computer opponent's random pick from a list of action bytes. On the ground a level
// drawn by weights (shifted by cpu_level_bias, kept within 0-7) picks a stretch of four
// entries; in the air (rising or falling by the sign of the word +0x1c) an index 0-2 picks a
// stretch of two. One rand draw then picks the entry: x = trunc(C * (n * r)) in single
// precision, C from the routine's literal pool.
#include "gen/tavun_part_13/cpu_action_pick.h"

#include "gen/fpu.h"
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_param_readers.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kLevelPick = 0x8c0e58e0;  // r0 = weighted level 0-7 of cpu_level
constexpr u32 kIndexPick = 0x8c0e5988;  // r0 = weighted index 0-2 of cpu_level
constexpr u32 kScale = 0x8c0e5328;      // f32 C
constexpr u32 kGroundEntries = 4, kAirEntries = 2;
constexpr u32 kTopLevel = 7;

// Frame slots (after pr, 20 bytes).
constexpr u32 kSlotFighter = 16, kSlotList = 12, kSlotPick = 8, kSlotBase = 4, kSlotCount = 0;

// An airborne pick in r0: cpu_pick_level written plain, then with `mark`; the stretch of two
// from offset entry `first` + index.
void air_pick(Fn& f, u32 mark, u32 first) {
    u32* r = f.r;
    f.st32(r[15] + kSlotPick, r[0]);
    r[1] = f.ld32(r[15] + kSlotFighter);
    f.st8(r[1] + kPickLevel, r[0]);
    f.st8(r[1] + kPickLevel, f.ld8(r[1] + kPickLevel) | mark);
    f.st32(r[15] + kSlotBase, f.ld8(kPickOffsets + first + f.ld32(r[15] + kSlotPick)) & 0xff);
    f.st32(r[15] + kSlotCount, kAirEntries);
}
}  // namespace

// pr pushed, then 20 bytes: +16 the fighter, +12 the list, +8 the level or index, +4 the
// stretch's start, +0 its length. Leaves FPUL = x, fr1 = float(r), fr2 = C, fr3 = the product.
TAVUN_FUNCTION(fn_8c0e51ec) {
    constexpr u32 kLevelDrawn = 0x8c0e5210, kRisingDrawn = 0x8c0e5250,
                  kFallingDrawn = 0x8c0e5290, kRandDrawn = 0x8c0e52c0;
    Fn f(ctx, mem, resume_pc, 0x8c0e51ec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e51ec: goto entry;
    case kLevelDrawn: goto level_drawn;
    case kRisingDrawn: goto rising_drawn;
    case kFallingDrawn: goto falling_drawn;
    case kRandDrawn: goto rand_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + kSlotFighter, r[4]);
    f.st32(r[15] + kSlotList, r[5]);
    r[1] = f.ld32(r[15] + kSlotFighter);
    if ((f.ld32(r[1] + actor::kStateFlags490) & actor::kStateFlags490Bit13) == 0) {
        f.call(kLevelPick, fn_8c0e58e0, kLevelDrawn);
        goto level_drawn;
    }
    if (s32(f.ld32(r[1] + actor::kVelocityY)) >= 0) {
        f.call(kIndexPick, fn_8c0e5988, kRisingDrawn);
        goto rising_drawn;
    }
    f.call(kIndexPick, fn_8c0e5988, kFallingDrawn);
    goto falling_drawn;
level_drawn:
    r[0] += f.ld8(kLevelBias);
    if (s32(r[0]) < 0) r[0] = 0;
    if (s32(r[0]) > s32(kTopLevel)) r[0] = kTopLevel;
    f.st32(r[15] + kSlotPick, r[0]);
    r[1] = f.ld32(r[15] + kSlotFighter);
    f.st8(r[1] + kPickLevel, r[0]);
    f.st32(r[15] + kSlotBase, f.ld8(kPickOffsets + f.ld32(r[15] + kSlotPick)) & 0xff);
    f.st32(r[15] + kSlotCount, kGroundEntries);
    goto draw;
rising_drawn:
    air_pick(f, kPickRising, kPickRisingBase);
    goto draw;
falling_drawn:
    air_pick(f, kPickFalling, kPickFallingBase);
draw:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kRandDrawn);
rand_drawn:
    ctx.fpul = f.ld32(r[15] + kSlotCount);
    fpu::float_(ctx, 3);
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    fpu::fmul(ctx, 1, 3);
    f.fld(2, kScale);
    fpu::fmul(ctx, 2, 3);
    fpu::ftrc(ctx, 3);
    r[1] = f.ld32(r[15] + kSlotList) + f.ld32(r[15] + kSlotBase) + ctx.fpul;
    r[0] = f.ld8(r[1]);
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e51ec, fn_8c0e51ec, 0x8c0e532c),
};

}  // namespace orvex::gen
