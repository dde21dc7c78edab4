// The computer opponent's vertical reach windows: a range item's reach_low L and reach_high H
// (doubled) bound a y measured from the stage's floor line, or from the fighter's own y. Both
// bytes 0 means no restriction.
#include "gen/tavun_part_13/cpu_reach_window.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_13/cpu_range.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {
constexpr u32 kStageFloorY = 0x8c21799a;  // i16: the stage's floor line
constexpr u32 kRelativeFrom = 6;          // situation indices with both fighters' bit 13

// r1 = L, r2 = H of the item at `item`.
void reach_bytes(Fn& f, u32 item) {
    f.r[1] = 2 * (f.ld8(item + kReachLow) & 0xff);
    f.r[2] = 2 * (f.ld8(item + kReachHigh) & 0xff);
}
// r0 = 1 when t lies in [ref - H, ref + L] (relative) or [F - H, F - L] (floor), with r3 the
// reference; L and H in r1 and r2.
void window(Fn& f, u32 t, bool relative, u32 fighter) {
    u32* r = f.r;
    if (relative) {
        r[3] = f.ld16(fighter + actor::kY);
        r[0] = (s32(t) > s32(r[3] + r[1])) ? 0 : (s32(t) >= s32(r[3] - r[2]) ? 1 : 0);
    } else {
        r[3] = f.ld16(kStageFloorY);
        r[0] = (s32(t) > s32(r[3] - r[1])) ? 0 : (s32(t) >= s32(r[3] - r[2]) ? 1 : 0);
    }
}
// Item n of the opponent's row of the range table at r0.
u32 range_item(Fn& f, u32 opponent, u32 n) {
    return range_row(f, opponent) + kRangeItemBytes * n;
}
}  // namespace

// pr pushed, then 20 bytes: +16 the fighter, +12 the opponent, +8 the situation index, +4 the
// item, +0 the opponent's height above the floor (not read back). Relative to the fighter's y
// when both fighters have state bit 13 (index 6 or 7).
TAVUN_FUNCTION(fn_8c0e5658) {
    constexpr u32 kOpponentFound = 0x8c0e5670, kSituationFound = 0x8c0e5688,
                  kTableFound = 0x8c0e56b0;
    Fn f(ctx, mem, resume_pc, 0x8c0e5658);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5658: goto entry;
    case kOpponentFound: goto opponent_found;
    case kSituationFound: goto situation_found;
    case kTableFound: goto table_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 12, r[0]);
    if (f.ld32(r[15] + 12) == 0) goto done;
    r[4] = f.ld32(r[15] + 16);
    f.call(0x8c0e55ca, fn_8c0e55ca, kSituationFound);
situation_found:
    f.st32(r[15] + 8, r[0]);
    look_up_cpu_data(f, 16, kRangeTable, kTableFound);
table_found:
    if (r[0] == 0) goto done;
    f.st32(r[15] + 4, range_item(f, f.ld32(r[15] + 12), f.ld32(r[15] + 8)));
    reach_bytes(f, f.ld32(r[15] + 4));
    if (r[1] == 0 && r[2] == 0) {
        r[0] = 1;
        goto done;
    }
    r[3] = f.ld32(r[15] + 12);
    f.st32(r[15], f.ld16(kStageFloorY) - f.ld16(r[3] + actor::kY));
    window(f, f.ld16(r[3] + actor::kY), s32(f.ld32(r[15] + 8)) >= s32(kRelativeFrom),
           f.ld32(r[15] + 16));
done:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// pr pushed, then 16 bytes: +12 the fighter, +8 the record, +4 the opponent, +0 the item
// number (9 with the fighter's state bit 13, measured from its own y; else 8, from the floor).
TAVUN_FUNCTION(fn_8c0e5798) {
    constexpr u32 kOpponentFound = 0x8c0e57b0, kTableFound = 0x8c0e57e0;
    Fn f(ctx, mem, resume_pc, 0x8c0e5798);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5798: goto entry;
    case kOpponentFound: goto opponent_found;
    case kTableFound: goto table_found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    r[4] = f.ld32(r[4] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, kOpponentFound);
opponent_found:
    f.st32(r[15] + 4, r[0]);
    if (f.ld32(r[15] + 4) == 0) goto done;
    r[1] = f.ld32(r[15] + 12);
    f.st32(r[15], (f.ld32(r[1] + actor::kStateFlags490) & actor::kStateFlags490Bit13) != 0
                      ? kItemAirborne
                      : kItemGrounded);
    look_up_cpu_data(f, 12, kRangeTable, kTableFound);
table_found:
    if (r[0] == 0) goto done;
    reach_bytes(f, range_item(f, f.ld32(r[15] + 4), f.ld32(r[15])));
    if (r[1] == 0 && r[2] == 0) {
        r[0] = 1;
        goto done;
    }
    window(f, f.ld16(f.ld32(r[15] + 8) + actor::kY), f.ld32(r[15]) == kItemAirborne,
           f.ld32(r[15] + 12));
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e5658, fn_8c0e5658, 0x8c0e5798),
    TAVUN_ROW(0x8c0e5798, fn_8c0e5798, 0x8c0e58e0),
};

}  // namespace orvex::gen
