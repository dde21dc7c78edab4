// Collision phase 1. The phase pushes pr under 272 bytes: +268 and +264 the outer and inner
// indices of each loop (sides and team slots in the clear and commit loops), +24..+263 the
// PendingContact table (R[s][t] at +24 + 120s + 40t), +20 the other record, +16 actor B (the
// defending fighter when committing), +12 actor A (the box owner's fighter), +8 and +4 the made
// and received images, u8 +3 B's side, +2 B's slot, +1 A's side, +0 A's slot. The arbitration
// lowers sp by 12: +8 r4, +4 r5, +0 r6. Levels compare as unsigned words after sign extension.
#include "gen/tavun_part_10/phase1.h"

#include "gen/records/actor.h"
#include "gen/records/actor_context.h"
#include "gen/records/collision.h"
#include "gen/records/game_state.h"
#include "gen/tavun_part_10/box_overlap.h"
#include "gen/tavun_part_10/phase1_contact.h"
#include "gen/tavun_part_10/collision_steps.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;
namespace gs = game_state;

namespace {

constexpr u32 kSides = 2;
constexpr u32 kSlots = 3;
constexpr u32 kTable = 24;
constexpr u32 kBox4Bit = 0x10;
constexpr u32 kBox5Bit = 0x20;

// R[side][slot] of the frame table.
u32 record(Fn& f, u32 side, u32 slot) { return f.r[15] + kTable + 120 * side + 40 * slot; }

u32 fighter_of(Fn& f, u32 side, u32 slot) {
    const u32 task = f.ld32(fighter_task_word(side, slot));
    return f.ld32(task + actor_context::kTaskData);
}

u32 box_bits(Fn& f, u32 a) {
    return f.ld8(a + actor::kActiveBoxMask) & f.ld8(a + actor::kBoxRefresh39f);
}

// The image at `image` into the ContactRecord at `to`, its actor word replaced by `other`.
void commit_image(Fn& f, u32 image, u32 to, u32 other) {
    for (u32 i = 0; i < 4; ++i) f.st8(to + i, f.ld8(image + i));
    f.st32(to + contact::kOtherDescriptor, f.ld32(image + contact::kOtherDescriptor));
    f.st32(to + contact::kOtherActor, other);
    f.st8(to + contact::kOwnType, f.ld8(image + contact::kOwnType));
    f.st8(to + contact::kOwnFlags, f.ld8(image + contact::kOwnFlags));
}

// Sets up the overlap test of B's box `k` against A's body box.
void overlap_arguments(Fn& f, u32 k) {
    f.r[4] = f.ld32(f.r[15] + 16) + actor::kCollisionBoxes + box::kSize * k;
    f.r[5] = f.ld32(f.r[15] + 12) + actor::kBodyBox;
    f.r[6] = f.ld16(f.ld32(f.r[15] + 12) + actor::kContactLock39c);
}

void contact_arguments(Fn& f, u32 k) {
    f.r[4] = f.ld32(f.r[15] + 16);
    f.r[5] = f.ld32(f.r[15] + 12);
    f.r[6] = record(f, f.ld8(f.r[15] + 1) & 0xff, f.ld8(f.r[15]) & 0xff);
    f.r[7] = k;
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b2050) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2050);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b2050: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15] + 8, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[6]);
    r[1] = f.ld32(r[15] + 8);
    r[2] = f.ld32(r[15] + 4);
    if (f.ld8(r[1] + pending::kSide) != f.ld8(r[2] + pending::kOtherSide) ||
        f.ld8(r[1] + pending::kSlot) != f.ld8(r[2] + pending::kOtherSlot)) {
        f.st8(f.ld32(r[15]) + pending::kTaken, 0);
        r[0] = 0;
    } else if (sign_extended(f.ld8(r[1] + pending::kLevel)) >
               sign_extended(f.ld8(r[2] + pending::kLevel))) {
        f.st8(r[1] + pending::kTaken, 0);
        r[0] = 1;
    } else if (sign_extended(f.ld8(r[1] + pending::kLevel)) <
               sign_extended(f.ld8(r[2] + pending::kLevel))) {
        f.st8(r[2] + pending::kTaken, 0);
        r[0] = 0;
    } else {
        f.st8(r[1] + pending::kTaken, 0);
        f.st8(r[2] + pending::kTaken, 0);
        r[0] = 1;
    }
    r[15] += 12;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b20f2) {
    Fn f(ctx, mem, resume_pc, 0x8c0b20f2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b20f2: goto entry;
    case 0x8c0b2120: goto clear_slot;
    case 0x8c0b2130: goto clear_side;
    case 0x8c0b21a4: goto box4_tested;
    case 0x8c0b21c4: goto box5;
    case 0x8c0b21e4: goto box5_tested;
    case 0x8c0b2204: goto next_owner;
    case 0x8c0b2220: goto owner;
    case 0x8c0b2240: goto defender;
    case 0x8c0b2284: goto arbitrated;
    case 0x8c0b2400: goto commit_slot;
    case 0x8c0b2420: goto commit_side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 272;
    f.st32(r[15] + 268, 0);
clear_side:
    if (f.ld32(r[15] + 268) >= kSides) goto pairs;
    f.st32(r[15] + 264, 0);
clear_slot:
    if (f.ld32(r[15] + 264) >= kSlots) {
        f.st32(r[15] + 268, f.ld32(r[15] + 268) + 1);
        f.loop_head(0x8c0b2130);
        goto clear_side;
    }
    r[1] = record(f, f.ld32(r[15] + 268), f.ld32(r[15] + 264));
    f.st8(r[1] + pending::kTaken, 0);
    f.st8(r[1] + pending::kOtherSide, 0);
    f.st8(r[1] + pending::kOtherSlot, 0);
    f.st32(r[15] + 264, f.ld32(r[15] + 264) + 1);
    f.loop_head(0x8c0b2120);
    goto clear_slot;
pairs:
    f.st32(r[15] + 268, 0);
defender:
    if (static_cast<s32>(f.ld32(r[15] + 268)) >= static_cast<s16>(f.ld16(kCandidateCount)))
        goto commits;
    f.st32(r[15] + 12, f.ld32(kCandidates + kCandidateSize * f.ld32(r[15] + 268)));
    r[1] = f.ld8(f.ld32(r[15] + 12) + actor::kDescriptor);
    f.st8(r[15] + 1, (r[1] >> 2) & 3);
    f.st8(r[15], (r[1] >> 4) & 3);
    fill_party(f, kSecondParty, f.ld32(r[15] + 12));
    f.st32(r[15] + 264, 0);
owner:
    if (static_cast<s32>(f.ld32(r[15] + 264)) >= static_cast<s16>(f.ld16(kCandidateCount))) {
        f.st32(r[15] + 268, f.ld32(r[15] + 268) + 1);
        f.loop_head(0x8c0b2240);
        goto defender;
    }
    f.st32(r[15] + 16, f.ld32(kCandidates + kCandidateSize * f.ld32(r[15] + 264)));
    r[1] = f.ld8(f.ld32(r[15] + 16) + actor::kDescriptor);
    f.st8(r[15] + 3, (r[1] >> 2) & 3);
    if (f.ld8(r[15] + 3) == f.ld8(r[15] + 1)) goto next_owner;
    f.st8(r[15] + 2, (f.ld8(f.ld32(r[15] + 16) + actor::kDescriptor) >> 4) & 3);
    fill_party(f, kFirstParty, f.ld32(r[15] + 16));
    if ((box_bits(f, f.ld32(r[15] + 16)) & kBox4Bit) == 0) goto box5;
    overlap_arguments(f, 4);
    f.call(0x8c0b4dc0, fn_8c0b4dc0, 0x8c0b21a4);
box4_tested:
    if ((r[0] & 0xffff) != 0) goto box5;
    contact_arguments(f, 4);
    f.call(0x8c0b1dac, fn_8c0b1dac, 0x8c0b21c4);
box5:
    if ((box_bits(f, f.ld32(r[15] + 16)) & kBox5Bit) == 0) goto next_owner;
    overlap_arguments(f, 5);
    f.call(0x8c0b4dc0, fn_8c0b4dc0, 0x8c0b21e4);
box5_tested:
    if ((r[0] & 0xffff) != 0) goto next_owner;
    contact_arguments(f, 5);
    f.call(0x8c0b1dac, fn_8c0b1dac, 0x8c0b2204);
next_owner:
    f.st32(r[15] + 264, f.ld32(r[15] + 264) + 1);
    f.loop_head(0x8c0b2220);
    goto owner;
commits:
    f.st32(r[15] + 268, 0);
commit_side:
    if (f.ld32(r[15] + 268) >= kSides) goto done;
    f.st32(r[15] + 264, 0);
commit_slot:
    if (f.ld32(r[15] + 264) >= kSlots) goto next_side;
    r[1] = record(f, f.ld32(r[15] + 268), f.ld32(r[15] + 264));
    if (f.ld8(r[1] + pending::kTaken) == 0) goto next_slot;
    f.st32(r[15] + 20, record(f, f.ld8(r[1] + pending::kOtherSide) & 0xff,
                              f.ld8(r[1] + pending::kOtherSlot) & 0xff));
    r[2] = f.ld32(r[15] + 20);
    if (f.ld8(r[2] + pending::kTaken) == 0) goto commit;
    r[4] = r[1];
    r[5] = r[2];
    r[6] = record(f, f.ld8(r[2] + pending::kOtherSide) & 0xff,
                  f.ld8(r[2] + pending::kOtherSlot) & 0xff);
    f.call(0x8c0b2050, fn_8c0b2050, 0x8c0b2284);
arbitrated:
    if (r[0] != 0) goto next_side;
commit:
    r[1] = record(f, f.ld32(r[15] + 268), f.ld32(r[15] + 264));
    f.st32(r[15] + 16, fighter_of(f, f.ld32(r[15] + 268), f.ld32(r[15] + 264)));
    f.st32(r[15] + 12, fighter_of(f, f.ld8(r[1] + pending::kOtherSide) & 0xff,
                                  f.ld8(r[1] + pending::kOtherSlot) & 0xff));
    f.st32(r[15] + 8, r[1] + pending::kMade);
    f.st32(r[15] + 4, r[1] + pending::kReceived);
    commit_image(f, f.ld32(r[15] + 4), f.ld32(r[15] + 16) + actor::kContactReceived36c,
                 f.ld32(r[15] + 12));
    commit_image(f, f.ld32(r[15] + 8), f.ld32(r[15] + 12) + actor::kContactMade35c,
                 f.ld32(r[15] + 16));
    f.st16(kCandidateCount, 0);
next_slot:
    f.st32(r[15] + 264, f.ld32(r[15] + 264) + 1);
    f.loop_head(0x8c0b2400);
    goto commit_slot;
next_side:
    f.st32(r[15] + 268, f.ld32(r[15] + 268) + 1);
    f.loop_head(0x8c0b2420);
    goto commit_side;
done:
    r[15] += 272;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b2050, fn_8c0b2050, 0x8c0b20f2),
    TAVUN_ROW(0x8c0b20f2, fn_8c0b20f2, 0x8c0b26e6),
};

}  // namespace orvex::gen
