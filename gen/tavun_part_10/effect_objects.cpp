// Effect allocation and deletion. The allocation keeps its arguments in a 28-byte frame below the
// pushed pr (F = sp on entry - 32): +24 user word, +20 kind bits, +16 callback, u16 +14 x offset,
// +8 the task, +4 its record, byte +3 the side; the stacked y offset and owner lie at F+32 and
// F+36. The deletion keeps r4 at +4 and the task's data word at +0 of an 8-byte frame.
#include "gen/tavun_part_10/effect_objects.h"

#include "gen/records/actor.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_10/object_setup.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kEffectTaskName = 0x8c111628;
constexpr u32 kEffectLists = 45;  // + the owner's side
constexpr u32 kRecordSize = 1548;
constexpr u32 kFrame = 28;
constexpr u32 kUser = 24, kKinds = 20, kCallback = 16, kOffsetX = 14, kTask = 8, kRecord = 4,
              kSide = 3, kOffsetY = 32, kOwner = 36;
}  // namespace

TAVUN_FUNCTION(fn_8c0b16d4) {
    constexpr u32 kCreated = 0x8c0b1718, kSetUp = 0x8c0b1742, kPlaced = 0x8c0b1764;
    Fn f(ctx, mem, resume_pc, 0x8c0b16d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b16d4: goto entry;
    case kCreated: goto created;
    case kSetUp: goto set_up;
    case kPlaced: goto placed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0b16d4, ctx.pr);
    r[15] -= kFrame;
    f.st32_at(0x8c0b16d8, r[15] + kUser, r[4]);
    f.st32_at(0x8c0b16da, r[15] + kKinds, r[5]);
    f.st32_at(0x8c0b16dc, r[15] + kCallback, r[6]);
    f.st16_at(0x8c0b16e2, r[15] + kOffsetX, r[7]);
    r[1] = f.ld32(r[15] + kOwner);
    if (r[1] != 0) {
        f.st8_at(0x8c0b16f4, r[15] + kSide, (f.ld32(r[1] + actor::kDescriptor) >> 2) & 3);
    } else {
        f.st8_at(0x8c0b16fe, r[15] + kSide, 0);
    }
    f.push_at(0x8c0b1702, f.ld32(r[15] + kUser));
    r[4] = f.ld32(r[15] + 4 + kCallback);
    r[5] = kEffectTaskName;
    r[6] = kEffectLists + (f.ld8(r[15] + 4 + kSide) & 0xff);
    r[7] = kRecordSize;
    f.call(0x8c079918, fn_8c079918, kCreated);
created:
    r[15] += 4;
    f.st32_at(0x8c0b171a, r[15] + kTask, r[0]);
    if (f.ld32(r[15] + kTask) == 0) {
        r[0] = 0;
        goto done;
    }
    r[1] = f.ld32(r[15] + kTask);
    f.st32_at(0x8c0b172e, r[15] + kRecord, f.ld32(r[1] + task::kData));
    r[2] = f.ld32(r[15] + kRecord);
    f.st32_at(0x8c0b1736, r[2] + actor::kObjectTask, f.ld32(r[15] + kTask));
    r[4] = f.ld32(r[15] + kTask);
    r[5] = f.ld32(r[15] + kOwner);
    r[6] = f.ld32(r[15] + kKinds);
    f.call(0x8c0b0ccc, fn_8c0b0ccc, kSetUp);
set_up:
    if (f.ld32(r[15] + kOwner) == 0) goto result;
    r[2] = f.ld32(r[15] + kRecord);
    f.st16_at(0x8c0b1750, r[2] + actor::kPlacementDx, f.ld16(r[15] + kOffsetX));
    f.st16_at(0x8c0b175a, r[2] + actor::kPlacementDy, f.ld32(r[15] + kOffsetY));
    r[4] = f.ld32(r[15] + kRecord);
    r[5] = f.ld32(r[15] + kOwner);
    f.call(0x8c0b1370, fn_8c0b1370, kPlaced);
placed:
result:
    r[0] = f.ld32(r[15] + kTask);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b1788) {
    constexpr u32 kDeleted = 0x8c0b17a0;
    Fn f(ctx, mem, resume_pc, 0x8c0b1788);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b1788: goto entry;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.st32(r[15], f.ld32(r[4] + task::kData));
    r[4] = f.ld32(r[15] + 4);
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b16d4, fn_8c0b16d4, 0x8c0b1788),
    TAVUN_ROW(0x8c0b1788, fn_8c0b1788, 0x8c0b17b0),
};

}  // namespace orvex::gen
