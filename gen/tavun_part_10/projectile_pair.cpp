// The projectile task pair. The creation keeps its values in r8-r14 (pushed with pr): r14 the
// user word, r13 the kind bits, r12 the first-task callback and then the second task, r11 the
// second-task callback and then the slot index, r10 the owner, r9 the side, r8 the first task;
// the stacked offsets are read from above the pushes. Both tasks are asked for even when the
// first could not be made, and whichever exists is deleted again when either is missing.
#include "gen/tavun_part_10/projectile_pair.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_10/object_contact.h"
#include "gen/tavun_part_10/object_setup.h"
#include "gen/tavun_part_10/projectile_slots.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kFirstTaskName = 0x8c111618, kSecondTaskName = 0x8c111620;
constexpr u32 kFirstTaskLists = 0x8c12c0f4, kSecondTaskLists = 0x8c12c104;  // u32[4] by side
constexpr u32 kRecordSize = 1548;
constexpr u32 kNoSlot = 255;
constexpr u32 kSecondEnded = 0x8000;
constexpr u32 kIdentity = 0x3f;
constexpr u32 kTagged = 0x8000;
constexpr u32 kPushed = 8 * 4;  // r8-r14 and pr

constexpr u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }
u32 slot_word(u32 side, u32 i) { return player::record(side) + player::kProjectileSlot + 4 * i; }
u32 partner_word(u32 side, u32 i) { return player::record(side) + player::kPartnerSlot + 4 * i; }
}  // namespace

TAVUN_FUNCTION(fn_8c0b13fc) {
    constexpr u32 kCounted = 0x8c0b1430, kFirstMade = 0x8c0b1458, kSecondMade = 0x8c0b147c,
                  kFirstDeleted = 0x8c0b1494, kSecondDeleted = 0x8c0b14a4, kSearched = 0x8c0b14b8,
                  kSetUp = 0x8c0b1500, kPlaced = 0x8c0b1530;
    Fn f(ctx, mem, resume_pc, 0x8c0b13fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b13fc: goto entry;
    case kCounted: goto counted;
    case kFirstMade: goto first_made;
    case kSecondMade: goto second_made;
    case kFirstDeleted: goto first_deleted;
    case kSecondDeleted: goto failed;
    case kSearched: goto searched;
    case kSetUp: goto set_up;
    case kPlaced: goto placed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[10] = f.ld32(r[15] + kPushed + 8);
    r[9] = 0;
    if (r[10] == 0) goto create;
    r[4] = f.ld32(r[10] + actor::kDescriptor);
    r[9] = side_of(r[4]);
    f.call(0x8c0b114c, fn_8c0b114c, kCounted);
counted:
    if (r[0] == 0) goto done;
create:
    f.push(r[14]);
    r[4] = r[12];
    r[5] = kFirstTaskName;
    r[6] = f.ld32(kFirstTaskLists + 4 * r[9]);
    r[7] = kRecordSize;
    f.call(0x8c079918, fn_8c079918, kFirstMade);
first_made:
    r[15] += 4;
    r[8] = r[0];
    f.push(r[14]);
    r[4] = r[11];
    r[5] = kSecondTaskName;
    r[6] = f.ld32(kSecondTaskLists + 4 * r[9]);
    r[7] = 0;
    f.call(0x8c079918, fn_8c079918, kSecondMade);
second_made:
    r[15] += 4;
    r[12] = r[0];
    if (r[8] != 0 && r[12] != 0) goto made;
    if (r[8] != 0) {
        r[4] = r[8];
        f.call(0x8c079a54, fn_8c079a54, kFirstDeleted);
    }
first_deleted:
    if (r[12] != 0) {
        r[4] = r[12];
        f.call(0x8c079a54, fn_8c079a54, kSecondDeleted);
    }
failed:
    r[0] = 0;
    goto done;
made:
    r[11] = kNoSlot;
    if (r[10] == 0) goto link;
    r[4] = f.ld32(r[10] + actor::kDescriptor);
    f.call(0x8c0b11a6, fn_8c0b11a6, kSearched);
searched:
    r[11] = r[0];
    f.st32(slot_word(r[9], r[11]), r[8]);
    f.st32(partner_word(r[9], r[11]), r[12]);
link:
    f.st32(r[12] + task::kData, f.ld32(r[8] + task::kData));
    r[1] = f.ld32(r[8] + task::kData);
    f.st32(r[1] + actor::kObjectTask, r[12]);
    f.st8(r[1] + actor::kProjectileSlot, r[11]);
    f.st16(r[1] + actor::kPairFlags5e0, 0);
    r[4] = r[12];
    r[5] = r[10];
    r[6] = r[13];
    f.call(0x8c0b0ccc, fn_8c0b0ccc, kSetUp);
set_up:
    r[0] = r[12];
    if (r[10] == 0) goto done;
    r[4] = f.ld32(r[12] + task::kData);
    f.st16(r[4] + actor::kPlacementDx, f.ld32(r[15] + kPushed));
    f.st16(r[4] + actor::kPlacementDy, f.ld32(r[15] + kPushed + 4));
    r[5] = r[10];
    f.call(0x8c0b1370, fn_8c0b1370, kPlaced);
placed:
    r[0] = r[12];
    if (r[14] == 0) goto done;
    r[2] = f.ld32(r[10] + actor::kDescriptor) & kIdentity;
    r[3] = f.ld32(r[14] + task::kData);
    r[3] = f.ld32(r[3] + actor::kDescriptor) & kIdentity;
    if (r[2] != r[3]) {
        r[1] = f.ld32(r[12] + task::kData);
        f.st16(r[1] + actor::kObjectWord5e2, kTagged | r[2]);
    }
done:
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r1 = the record, r2 = its slot index.
TAVUN_FUNCTION(fn_8c0b162c) {
    constexpr u32 kDeleted = 0x8c0b166c;
    Fn f(ctx, mem, resume_pc, 0x8c0b162c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b162c: goto entry;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(r[4] + task::kData);
    if (r[1] == 0) goto done;
    f.st16(r[1] + actor::kPairFlags5e0, f.ld16(r[1] + actor::kPairFlags5e0) | kSecondEnded);
    r[2] = f.ld8(r[1] + actor::kProjectileSlot) & 0xff;
    if (r[2] != kNoSlot) {
        f.st32(partner_word(side_of(f.ld32(r[1] + actor::kDescriptor)), r[2]), 0);
    }
    // Without its data word the deletion leaves the record to the first task.
    f.st32(r[4] + task::kData, 0);
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b15dc) {
    constexpr u32 kDeleted = 0x8c0b1618;
    Fn f(ctx, mem, resume_pc, 0x8c0b15dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b15dc: goto entry;
    case kDeleted: goto deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld32(r[4] + task::kData);
    r[2] = f.ld8(r[1] + actor::kProjectileSlot) & 0xff;
    if (r[2] != kNoSlot) {
        f.st32(slot_word(side_of(f.ld32(r[1] + actor::kDescriptor)), r[2]), 0);
    }
    f.call(0x8c079a54, fn_8c079a54, kDeleted);
deleted:
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the task.
TAVUN_FUNCTION(fn_8c0b0c98) {
    constexpr u32 kStepped = 0x8c0b0cac, kEnded = 0x8c0b0cc0;
    Fn f(ctx, mem, resume_pc, 0x8c0b0c98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b0c98: goto entry;
    case kStepped: goto stepped;
    case kEnded: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + task::kData);
    f.call(0x8c0b08a0, fn_8c0b08a0, kStepped);
stepped:
    r[1] = f.ld32(r[14] + task::kData);
    if ((f.ld16(r[1] + actor::kPairFlags5e0) & kSecondEnded) == 0) goto done;
    r[4] = r[14];
    f.call(0x8c0b15dc, fn_8c0b15dc, kEnded);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b0c98, fn_8c0b0c98, 0x8c0b0ccc),
    TAVUN_ROW(0x8c0b13fc, fn_8c0b13fc, 0x8c0b15dc),
    TAVUN_ROW(0x8c0b15dc, fn_8c0b15dc, 0x8c0b162c),
    TAVUN_ROW(0x8c0b162c, fn_8c0b162c, 0x8c0b16d4),
};

}  // namespace orvex::gen
