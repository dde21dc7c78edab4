// Wait for conditions. Each frame the set bits of the mask run from bit 0 up; bits 0-12 pick
// their case through the table of 16-bit offsets in the program image (0x8c0c0220), read at
// every use, so the case bodies are blocks of this function entered through the table jump. A
// finishing case returns 3 at once; otherwise the scan ends with 0x80.
#include "gen/tavun_part_11/effect_conditions.h"

#include "gen/records/a029.h"
#include "gen/records/camera.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_10/object_setup.h"
#include "gen/tavun_part_11/a029_spawners.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kCaseOffsets = 0x8c0c0220;  // i16[13] in the program image
constexpr u32 kCaseBase = 0x8c0c021e;
constexpr u32 kCaseJump = 0x8c0c021a;     // the BRAF
constexpr u32 kLastCase = 12;
constexpr u32 kBitCount = 16;
constexpr u32 kFarTail = 0x8c0c5714;      // offset 0x54f6: r0 + 4, on into 0x8c0c571e
constexpr u32 kHeldInputs = 6;            // InputRecord word bits 0x0006
constexpr u32 kCountdownHold = 0x4000;    // state_flags_270, cleared when the countdown expires
constexpr u32 kPartnerCaught = 0x4;       // state_flags_270, while the partner is in action 87
constexpr u32 kCaughtAction = 87;
constexpr u32 kFinished = 3;

// Frame: [r15] mask, [r15 + 4] bit index, [r15 + 8] A, [r15 + 12] O, then pr.
constexpr u32 kMask = 0;
constexpr u32 kIndex = 4;
constexpr u32 kEffect = 8;
constexpr u32 kOwnerSlot = 12;
constexpr u32 kFrame = 16;

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }

}  // namespace

TAVUN_FUNCTION(fn_8c0c018c) {
    Fn f(ctx, mem, resume_pc, 0x8c0c018c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c018c: goto entry;
    case 0x8c0c01c0: goto opposite_found;
    case 0x8c0c01d0: goto scan_start;
    case 0x8c0c0200: goto scan;
    case 0x8c0c023a: goto case_0;
    case 0x8c0c0240: goto case_0_tested;
    case 0x8c0c025a: goto case_1;
    case 0x8c0c0260: goto case_1_tested;
    case 0x8c0c0296: goto case_2;
    case 0x8c0c02ae: goto case_3;
    case 0x8c0c02e0: goto case_4;
    case 0x8c0c02f8: goto case_5;
    case 0x8c0c0300: goto case_5_found;
    case 0x8c0c0322: goto case_6;
    case 0x8c0c033c: goto case_7;
    case 0x8c0c037c: goto case_8;
    case 0x8c0c03b8: goto case_9;
    case 0x8c0c03be: goto case_9_placed;
    case 0x8c0c03c6: goto case_10;
    case 0x8c0c03cc: goto case_10_placed;
    case 0x8c0c0436: goto case_11;
    case 0x8c0c045a: goto case_12;
    case 0x8c0c0470: goto next;
    case kFarTail: goto far_tail;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kEffect, r[5]);
    r[1] = f.ld8(r[4]) & 0xff;
    r[1] |= (f.ld8(r[4] + 1) & 0xff) << 8;
    f.st32(r[15] + kMask, r[1]);
    r[2] = f.ld32(f.ld32(r[5] + kEffectTask) + task::kUser);
    f.st32(r[15] + kOwnerSlot, f.ld32(r[2] + task::kData));
    if ((f.ld32(r[15] + kMask) & 0x1000) == 0) goto scan_start;
    r[4] = side_of(f, f.ld32(r[15] + kOwnerSlot));
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0c01c0);
opposite_found:
    r[4] = r[0] & 0xff;
    r[5] = kHeldInputs;
    f.call(0x8c07bbe0, fn_8c07bbe0, 0x8c0c01d0);
scan_start:
    f.st32(r[15] + kIndex, 0);
scan:
    r[1] = f.ld32(r[15] + kIndex);
    if (r[1] >= kBitCount) {
        r[0] = kStepStay;
        goto done;
    }
    if ((f.ld32(r[15] + kMask) & (1u << r[1])) == 0 || r[1] > kLastCase) goto next;
    r[0] = f.ld16(kCaseOffsets + 2 * r[1]);
    if (kCaseBase + r[0] == kFarTail) goto far_tail;
    switch (f.table_jump(kCaseJump, kCaseBase + r[0],
                         {0x8c0c023a, 0x8c0c025a, 0x8c0c0296, 0x8c0c02ae, 0x8c0c02e0, 0x8c0c02f8,
                          0x8c0c0322, 0x8c0c033c, 0x8c0c037c, 0x8c0c03b8, 0x8c0c03c6, 0x8c0c0436,
                          0x8c0c045a})) {
    case 0: goto case_0;
    case 1: goto case_1;
    case 2: goto case_2;
    case 3: goto case_3;
    case 4: goto case_4;
    case 5: goto case_5;
    case 6: goto case_6;
    case 7: goto case_7;
    case 8: goto case_8;
    case 9: goto case_9;
    case 10: goto case_10;
    case 11: goto case_11;
    case 12: goto case_12;
    default: return;  // gone on elsewhere through the runtime
    }
case_0:  // the animation flag
    r[4] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c083904, fn_8c083904, 0x8c0c0240);
case_0_tested:
    if ((r[0] & 0xffff) != 0) goto finished;
    goto next;
case_1:  // the animation flag, releasing the side's word +0x18
    r[4] = f.ld32(r[15] + kEffect) + kAnimRecord;
    f.call(0x8c083904, fn_8c083904, 0x8c0c0260);
case_1_tested:
    if (r[0] == 0) goto next;
    f.st32(side_record(side_of(f, f.ld32(r[15] + kOwnerSlot))) + kSideWord18, 0);
    goto finished;
case_2:  // the owner's state bit 4
    if (f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kStateFlags270) & 0x10) goto finished;
    goto next;
case_3:  // own state bit 4 clear and the owner's bit 5 set
    if (f.ld32(f.ld32(r[15] + kEffect) + actor::kStateFlags270) & 0x10) goto next;
    if (f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kStateFlags270) & 0x20) goto finished;
    goto next;
case_4:  // the owner's action flag 0x20
    if (f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kActionFlags498) & kOwnerActionFlag) {
        goto finished;
    }
    goto next;
case_5:  // the side's active fighter, action flag bit 0
    r[4] = side_of(f, f.ld32(r[15] + kOwnerSlot));
    f.call(0x8c0a3866, fn_8c0a3866, 0x8c0c0300);
case_5_found:
    if (f.ld32(r[0] + actor::kActionFlags494) & 1) goto finished;
    goto next;
case_6:  // the owner's byte +0x281 bit 7
    if (f.ld8(f.ld32(r[15] + kOwnerSlot) + actor::kFlags281) & 0x80) goto finished;
    goto next;
case_7:  // the clock ran out, or the owner is out of the fight
    if ((f.ld16(game_state::kRoundClock) & 0xffff) == 0) goto finished;
    if (f.ld8(f.ld32(r[15] + kOwnerSlot) + actor::kStatus4f0) & 0x80) goto finished;
    goto next;
case_8:  // the countdown, while not busy
    r[2] = f.ld32(r[15] + kEffect);
    if (f.ld32(r[2] + actor::kStateFlags270) & kEffectBusyMask) goto next;
    r[1] = f.ld16(r[2] + kCountdown266) - 1;
    f.st16(r[2] + kCountdown266, r[1]);
    if ((r[1] & 0xffff) != 0) goto next;
    f.st32(r[2] + actor::kStateFlags270, f.ld32(r[2] + actor::kStateFlags270) & ~kCountdownHold);
    goto finished;
case_9:  // follow the owner
    r[4] = f.ld32(r[15] + kEffect);
    r[5] = f.ld32(r[15] + kOwnerSlot);
    f.call(0x8c0b1370, fn_8c0b1370, 0x8c0c03be);
case_9_placed:
    goto next;
case_10:  // follow the partner; caught while it is in action 87
    r[4] = f.ld32(r[15] + kEffect);
    r[5] = f.ld32(r[4] + actor::kWord518);
    f.call(0x8c0b1370, fn_8c0b1370, 0x8c0c03cc);
case_10_placed:
    r[2] = f.ld32(r[15] + kEffect);
    r[3] = f.ld32(r[2] + actor::kWord518);
    r[1] = f.ld32(r[2] + actor::kStateFlags270);
    r[1] = (f.ld16(r[3] + actor::kActionId) & 0xffff) == kCaughtAction ? r[1] | kPartnerCaught
                                                                         : r[1] & ~kPartnerCaught;
    f.st32(r[2] + actor::kStateFlags270, r[1]);
    if ((f.ld8(r[3] + actor::kStatus4f0) & 0x80) && (f.ld32(r[15] + kMask) & 0x80)) goto finished;
    goto next;
case_11:  // stick to the screen
    r[2] = f.ld32(r[15] + kEffect);
    f.st16(r[2] + actor::kX, f.ld16(r[2] + kOffsetX) + f.ld16(camera::kCameraX));
    f.st16(r[2] + actor::kY, f.ld16(r[2] + kOffsetY) + f.ld16(camera::kCameraY));
    goto next;
case_12:  // hold the partner side's input bits while its slot is the one fighting
    r[3] = f.ld32(f.ld32(r[15] + kEffect) + actor::kWord518);
    r[1] = f.ld32(r[3] + actor::kDescriptor);
    r[4] = (r[1] >> 2) & 3;
    if (((r[1] >> 4) & 3) != (f.ld8(player::record(r[4]) + player::kOrder) & 0xff)) goto next;
    r[5] = kHeldInputs;
    f.call(0x8c07bba4, fn_8c07bba4, 0x8c0c0470);
next:
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    f.loop_head(0x8c0c0200);
    goto scan;
finished:
    r[0] = kFinished;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
far_tail:
    // Never selected by the guest's own table: the frame is closed and the continuation's
    // result is the operation's.
    r[0] += 4;
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.jump(0x8c0c571e, fn_8c0c571e);
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c018c, fn_8c0c018c, 0x8c0c571a),
};

}  // namespace orvex::gen
