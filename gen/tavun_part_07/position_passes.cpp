// Position passes, once per frame as task handlers (r4 = the task, not read). Fighters are found
// through the fighter context words of the four players' three team slots; r2 walks the twelve
// slots, or the ObjectTable entries for the anchor pass.
#include "gen/tavun_part_07/position_passes.h"

#include "gen/records/actor.h"
#include "gen/records/animation.h"
#include "gen/records/objects.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/team_flag_bytes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kTeamBytes = 0x8c0db550;
constexpr u32 kFighterContexts = 0x8c27cc0c;  // + 0x1f8 x player + 4 x slot
constexpr u32 kPlayerStride = 0x1f8;
constexpr u32 kSlots = 12;
constexpr u32 kViewLimitLeft = 0x8c27ca84, kViewLimitRight = 0x8c27ca86;
constexpr u32 kStageFloorY = 0x8c21799a;
constexpr u32 kLeftLimitDescriptor = 0x8c217988, kRightLimitDescriptor = 0x8c21798c;
constexpr u32 kAnchored = 0x04;
constexpr u32 kNoSideLimits = 0x20, kNoFloor = 0x10;  // facing byte
constexpr u32 kHighNow = 0x2000, kHighBefore = 0x1000;
constexpr s32 kHeightLine = 672;

// r4 = the actor of fighter slot r2, or 0 for an empty slot.
void fighter_of_slot(Fn& f) {
    u32* r = f.r;
    r[4] = f.ld32(kFighterContexts + kPlayerStride * (r[2] / 3) + 4 * (r[2] % 3));
    if (r[4] != 0) r[4] = f.ld32(r[4] + task::kData);
}

// The anchored coordinate: anchor ± 2 x the offset's low 16 bits, by `forward`.
u32 anchored(Fn& f, u32 anchor, u32 offset, bool forward) {
    const s32 twice = 2 * s32(s16(f.ld32(offset)));
    return u32(s32(f.ld16(anchor)) + (forward ? twice : -twice));
}
}  // namespace

TAVUN_FUNCTION(fn_8c0845aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0845aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0845aa: goto entry;
    case 0x8c0845b6: goto next_object;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
next_object:
    if (r[2] >= f.ld32(objects::kObjectCount)) return f.rts();
    r[4] = f.ld32(objects::kObjects + 4 * r[2]);
    if ((f.ld32(r[4] + actor::kStateFlags270) & animation::kMotionHold) == 0) {
        r[1] = f.ld8(r[4] + actor::kFacing);
        if (f.ld8(r[4] + actor::kMotionModeX) & kAnchored)
            f.st16(r[4] + actor::kX, anchored(f, r[4] + actor::kAnchorX, r[4] + actor::kAnchorOffsetX, r[1] & 2));
        if (f.ld8(r[4] + actor::kMotionModeY) & kAnchored)
            f.st16(r[4] + actor::kY, anchored(f, r[4] + actor::kAnchorY, r[4] + actor::kAnchorOffsetY, r[1] & 1));
    }
    f.st16(r[4] + actor::kMovedX, f.ld16(r[4] + actor::kX));
    f.st16(r[4] + actor::kMovedY, f.ld16(r[4] + actor::kY));
    r[2] += 1;
    f.loop_head(0x8c0845b6);
    goto next_object;
}

// r3 = the team bytes, r5 = first_left, r6 = first_right, r7 = seen.
TAVUN_FUNCTION(fn_8c08469c) {
    Fn f(ctx, mem, resume_pc, 0x8c08469c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08469c: goto entry;
    case 0x8c0846b4: goto have_team_bytes;
    case 0x8c0846c0: goto next_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kTeamBytes, fn_8c0db550, 0x8c0846b4);
have_team_bytes:
    r[3] = r[0] & 0xff;
    r[5] = 0;
    r[6] = 0;
    r[7] = 0;
    r[2] = 0;
next_slot:
    if (r[2] >= kSlots) goto records;
    fighter_of_slot(f);
    if (r[4] == 0) goto slot_done;
    r[1] = f.ld8(r[4] + actor::kFacing);
    if ((r[3] & 0x8) == 0 && (r[1] & kNoSideLimits) == 0) {
        const s32 x = s32(f.ld16(r[4] + actor::kX));
        const s32 left = s32(f.ld16(kViewLimitLeft)), right = s32(f.ld16(kViewLimitRight));
        const u32 d = f.ld32(r[4] + actor::kDescriptor);
        if (x <= left) {
            f.st32(r[4] + actor::kPushbackX, u32(left - x));
            f.st16(r[4] + actor::kX, u32(left));
            r[7] |= 1;
            if (f.ld32(kLeftLimitDescriptor) == 0) f.st32(kLeftLimitDescriptor, d);
            if (r[5] == 0) r[5] = d;
        } else if (x >= right) {
            f.st32(r[4] + actor::kPushbackX, u32(right - x));
            f.st16(r[4] + actor::kX, u32(right));
            r[7] |= 2;
            if (f.ld32(kRightLimitDescriptor) == 0) f.st32(kRightLimitDescriptor, d);
            if (r[6] == 0) r[6] = d;
        } else {
            if (f.ld32(kLeftLimitDescriptor) == d) f.st32(kLeftLimitDescriptor, r[5]);
            if (f.ld32(kRightLimitDescriptor) == d) f.st32(kRightLimitDescriptor, r[6]);
        }
    }
    if ((r[1] & kNoFloor) == 0 &&
        (f.ld32(r[4] + actor::kVelocityY) != 0 || f.ld32(r[4] + actor::kAccelY) != 0)) {
        const s32 y = s32(f.ld16(r[4] + actor::kY)), floor = s32(f.ld16(kStageFloorY));
        if (y >= floor) {
            f.st32(r[4] + actor::kPushbackY, u32(floor - y));
            f.st16(r[4] + actor::kY, u32(floor));
        }
    }
slot_done:
    r[2] += 1;
    f.loop_head(0x8c0846c0);
    goto next_slot;
records:
    if ((r[7] & 1) == 0) f.st32(kLeftLimitDescriptor, 0);
    if ((r[7] & 2) == 0) f.st32(kRightLimitDescriptor, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0848a2) {
    Fn f(ctx, mem, resume_pc, 0x8c0848a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0848a2: goto entry;
    case 0x8c0848ae: goto next_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
next_slot:
    if (r[2] >= kSlots) return f.rts();
    fighter_of_slot(f);
    if (r[4] != 0) {
        r[1] = f.ld32(r[4] + actor::kStateFlags490);
        r[1] = (r[1] & kHighNow) != 0 ? r[1] | kHighBefore : r[1] & ~kHighBefore;
        r[1] = s32(f.ld16(r[4] + actor::kY)) < kHeightLine ? r[1] | kHighNow : r[1] & ~kHighNow;
        f.st32(r[4] + actor::kStateFlags490, r[1]);
    }
    r[2] += 1;
    f.loop_head(0x8c0848ae);
    goto next_slot;
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c0845aa, fn_8c0845aa, 0x8c08469c),
    TAVUN_ROW(0x8c08469c, fn_8c08469c, 0x8c0848a2),
    TAVUN_ROW(0x8c0848a2, fn_8c0848a2, 0x8c0849a0),
};

}  // namespace orvex::gen
