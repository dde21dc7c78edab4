// The two task routines of TaskList 36 that work through the hit record table once per frame:
// the hit record step (hiding, placing and following between the actors a record names, then
// the reported actor's action category, then the fighters' facing step) and the settle step
// (pushes between the actors of the leading records, the records kept for the next frame, the
// attached actors, the screen flash).

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/side_effect.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_07/motion_helpers.h"
#include "gen/tavun_part_09/hit_record_steps.h"
#include "gen/tavun_part_09/hit_records.h"
#include "gen/tavun_part_10/fighter_contact.h"
#include "gen/tavun_part_10/flag_rmw.h"
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"
#include "gen/tavun_part_10/response_levels.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace hr = hit_record;

// Callees with no translation yet: reached by address.
constexpr u32 kFacingStep = 0x8c0ae41e;  // r4 fighter actor
constexpr u32 kActionClass = 0x8c0b851e;  // r4 actor: r0 the class of its action

constexpr u32 kHiddenY = 0x2a0;
constexpr u32 kReleaseAction = 0x142;
constexpr u32 kFollowBars = 0x92400;  // state_flags_270 bits that bar following without kForce

// The record's bit word, read afresh for every test (the record may have been cleared).
u32 record_bits(Fn& f) {
    f.r[0] = f.ld16(f.r[13] + hr::kBits) & 0xffff;
    return f.r[0];
}

void hide(Fn& f, u32 x) {
    f.r[1] = kHiddenY;
    f.st16(x + actor::kAnchorY, f.r[1]);
    f.st16(x + actor::kY, f.r[1]);
}

// Puts actor x on the point (r1, r2): the anchor, the position, the latched and the start copies.
void place_at(Fn& f, u32 x) {
    u32* r = f.r;
    f.st16(x + actor::kAnchorX, r[1]);
    f.st16(x + actor::kAnchorY, r[2]);
    f.st16(x + actor::kX, r[1]);
    f.st16(x + actor::kY, r[2]);
    f.st16(x + actor::kLatchedX, r[1]);
    f.st16(x + actor::kLatchedY, r[2]);
    f.st16(x + actor::kStartX, r[1]);
    f.st16(x + actor::kStartY, r[2]);
}

// Actor x on anchor y, moved by x's own offsets (+0x28, +0x2c).
void place_with_offset(Fn& f, u32 x, u32 y) {
    f.r[1] = f.ld16(y + actor::kX) + f.ld32(x + actor::kStepX);
    f.r[2] = f.ld16(y + actor::kY) + f.ld32(x + actor::kStepY);
    place_at(f, x);
}

void place_on(Fn& f, u32 x, u32 y) {
    f.r[1] = f.ld16(y + actor::kX);
    f.r[2] = f.ld16(y + actor::kY);
    place_at(f, x);
}

// The byte at `to` gains bits 2-3 of the byte at `from`.
void merge_bits_2_3(Fn& f, u32 to, u32 from) { rmw::or8(f, to, f.ld8(from) & 0x0c); }

// The action category of the reported actor b from its flag words and its 4-bit kind.
void set_category(Fn& f, u32 b) {
    u32* r = f.r;
    if ((f.ld32(b + actor::kObjectFlags530) & 0xc0) != 0) {
        r[1] = 0;
        f.st32(b + actor::kVelocityX, r[1]);
        f.st32(b + actor::kAccelX, r[1]);
    }
    r[2] = f.ld32(b + actor::kActionFlags494);
    if (r[2] & 0x100) {
        f.st8(b + actor::kActionCategory, 0x0a);
        return;
    }
    if (r[2] & 0x20) {
        f.st8(b + actor::kActionCategory, 0x1a);
        return;
    }
    r[1] = (f.ld32(b + actor::kObjectFlags538) >> 16) & 0xf;
    static constexpr u8 kCategory[16] = {0xa0, 0xa1, 0xa2, 0xa3, 0xa4, 0xa5, 0xa6, 0xa7,
                                         0xa1, 0xa9, 0xa9, 0xa9, 0xa9, 0xa9, 0xa9, 0xa9};
    f.st8(b + actor::kActionCategory, kCategory[r[1]]);
    if (r[1] == 2 || r[1] == 3) r[2] = 0x08;
    else if (r[1] == 6 || r[1] == 7) r[2] = 0x10;
    else return;
    rmw::or32(f, b + actor::kActionFlags494, r[2]);
}

// The first stores of a release of b: its pending and action words take 0x142, and its
// bits_534 lose bits 2-3 when it already runs that action.
void release_words(Fn& f, u32 b) {
    f.r[1] = kReleaseAction;
    f.st16(b + actor::kSignalF2, f.r[1]);
    f.st16(b + actor::kActionWord50c, f.r[1]);
    if ((f.ld16(b + actor::kActionId) & 0xffff) != kReleaseAction) return;
    rmw::and16(f, b + actor::kBits534, 0xfff3);
}

}  // namespace

// Hit record step. Frame: r14, r13, r12, r11, r10 and pr pushed in that order. In the walk r14
// is the record index, r13 the record, r12 the anchor A, r11 the reported actor B and r10 the
// linked actor C; in the fighter pass r14 is the side and r13 the team slot.
TAVUN_FUNCTION(fn_8c0ab180) {
    Fn f(ctx, mem, resume_pc, 0x8c0ab180);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ab180: goto entry;
    case 0x8c0ab1a0: goto walk;
    case 0x8c0ab3a4: goto b_release_cleared;
    case 0x8c0ab3b4: goto c_follows_b;
    case 0x8c0ab4a4: goto c_release_cleared;
    case 0x8c0ab4b4: goto tail;
    case 0x8c0ab4e4: goto motion_tested;
    case 0x8c0ab800: goto slot_loop;
    case 0x8c0ab810: goto side_loop;
    case 0x8c0ab834: goto facing_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[14] = 0;
walk:
    if (r[14] >= (f.ld8(hr::kCount) & 0xffu)) goto fighters;
    r[13] = hr::record(r[14]);
    r[12] = f.ld32(r[13] + hr::kActor518);
    r[11] = f.ld32(r[13] + hr::kActor);
    r[10] = f.ld32(r[13] + hr::kActor51c);
    if ((record_bits(f) & hr::kHideC) && r[10] != 0) hide(f, r[10]);
    if ((record_bits(f) & hr::kHideB) && r[11] != 0) hide(f, r[11]);
    if (record_bits(f) & hr::kCategoryOnly) goto tail;
    if ((record_bits(f) & hr::kFirstPlacement) &&
        ((record_bits(f) & hr::kBFollowsC) || (record_bits(f) & hr::kForce)) && r[11] != 0 &&
        r[12] != 0) {
        place_with_offset(f, r[11], r[12]);
        r[0] = record_bits(f) & 0xffef;
        f.st16(r[13] + hr::kBits, r[0]);
    }
    if ((record_bits(f) & hr::kSecondPlacement) && !(record_bits(f) & hr::kCFollowsB) && r[11] != 0 &&
        r[12] != 0) {
        place_with_offset(f, r[11], r[12]);
        merge_bits_2_3(f, r[12] + actor::kMotionModeX, r[11] + actor::kMotionModeX);
        r[0] = record_bits(f) & 0xffdf;
        f.st16(r[13] + hr::kBits, r[0]);
    }
    // B follows C.
    if (!(record_bits(f) & hr::kBFollowsC) || r[11] == 0 || r[10] == 0) goto c_follows_b;
    if ((f.ld32(r[11] + actor::kStateFlags270) & kFollowBars) != 0 && !(record_bits(f) & hr::kForce))
        goto c_follows_b;
    if (f.ld32(r[10] + actor::kActionFlags494) & 1) {
        release_words(f, r[11]);
        f.call(0x8c0aad5a, fn_8c0aad5a, 0x8c0ab3a4);
        goto b_release_cleared;
    }
    place_on(f, r[11], r[10]);
    rmw::and32(f, r[11] + actor::kStateFlags270, 0xfff6dbff);
    goto c_follows_b;
b_release_cleared:
    r[4] = r[11];
    f.call(0x8c0ac774, fn_8c0ac774, 0x8c0ab3b4);
c_follows_b:
    if (!(record_bits(f) & hr::kCFollowsB) || r[11] == 0 || r[10] == 0) goto tail;
    if ((f.ld32(r[10] + actor::kStateFlags270) & kFollowBars) != 0 && !(record_bits(f) & hr::kForce))
        goto tail;
    if (f.ld32(r[10] + actor::kActionFlags494) & 1) {
        release_words(f, r[11]);
        f.call(0x8c0aad5a, fn_8c0aad5a, 0x8c0ab4a4);
        goto c_release_cleared;
    }
    place_on(f, r[10], r[11]);
    merge_bits_2_3(f, r[10] + actor::kMotionModeX, r[11] + actor::kMotionModeX);
    merge_bits_2_3(f, r[10] + actor::kMotionModeY, r[11] + actor::kMotionModeY);
    r[4] = r[11] + actor::kAnimationState;
    f.call(0x8c08392a, fn_8c08392a, 0x8c0ab4e4);
motion_tested:
    if ((r[0] & 0xffff) != 0) {
        r[1] = f.ld32(r[11] + actor::kAnchorOffsetX);
        f.st32(r[10] + actor::kAnchorOffsetX, r[1]);
        r[1] = 0 - f.ld32(r[11] + actor::kAnchorOffsetY);
        f.st32(r[10] + actor::kAnchorOffsetY, r[1]);
        r[1] = 0;
        f.st32(r[11] + actor::kAnchorOffsetX, r[1]);
        f.st32(r[11] + actor::kAnchorOffsetY, r[1]);
    }
    goto tail;
c_release_cleared:
    r[4] = r[11];
    f.call(0x8c0ac774, fn_8c0ac774, 0x8c0ab4b4);
tail:
    if (r[11] != 0) set_category(f, r[11]);
    r[14] += 1;
    f.loop_head(0x8c0ab1a0);
    goto walk;
fighters:
    r[14] = 0;
side_loop:
    r[13] = 0;
slot_loop:
    r[1] = f.ld32(player::record(r[14]) + player::kFighterContext + 4 * r[13]);
    if (r[1] == 0) goto facing_done;
    r[4] = f.ld32(r[1] + task::kData);
    f.call(kFacingStep, fn_8c0ae41e, 0x8c0ab834);
facing_done:
    r[13] += 1;
    if (r[13] < player::kSlotCount) {
        f.loop_head(0x8c0ab800);
        goto slot_loop;
    }
    r[14] += 1;
    if (r[14] < player::kRecordCount) {
        f.loop_head(0x8c0ab810);
        goto side_loop;
    }
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {

// x of actor `a` moved by `by` (16 bits), and its four copies set to the new x.
void push_x_with_copies(Fn& f, u32 a, u32 by) {
    f.r[1] = f.ld16(a + actor::kX) + by;
    f.st16(a + actor::kX, f.r[1]);
    f.st16(a + actor::kMovedX, f.r[1]);
    f.st16(a + actor::kAnchorX, f.r[1]);
    f.st16(a + actor::kLatchedX, f.r[1]);
    f.st16(a + actor::kStartX, f.r[1]);
}

constexpr u32 kFlashColours[3] = {0xff000000, 0xffffffff, 0xffff0000};

}  // namespace

// Settle step. Frame: r14 to r8 and pr pushed in that order. r14 is the record index i, r13 the
// previous anchor prevA, r12 the kept count, r11 the anchor A and r10 the actor B of record i,
// r9 the record; r7 the record j a kept record moves to. Then r14 counts the attached actors,
// and r14 the sides of the flash test, r8 flash_on and r9 the colour type. The table is cut
// down as the algorithm states: a kept record moves over the first earlier record whose
// bit word is not 0 (not over the first free one), so a table with records 0 and 2 kept ends
// with record 2 in place 0 and a count of 1.
TAVUN_FUNCTION(fn_8c0ab8cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0ab8cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ab8cc: goto entry;
    case 0x8c0ab8f0: goto pass;
    case 0x8c0aba40: goto class_known;
    case 0x8c0abb00: goto search_kept;
    case 0x8c0abc00: goto attached;
    case 0x8c0abd00: goto flash_test;
    case 0x8c0abd80: goto flashed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(r[9]);
    f.push(r[8]);
    f.push(ctx.pr);
    r[13] = 0;
    r[12] = 0;
    r[8] = 0;
    r[9] = u32(-2);
    r[14] = 0;
pass:
    if (r[14] >= (f.ld8(hr::kCount) & 0xffu)) goto attached_start;
    r[9] = hr::record(r[14]);
    r[11] = f.ld32(r[9] + hr::kActor518);
    r[10] = f.ld32(r[9] + hr::kActor);
    r[1] = f.ld32(r[9] + hr::kDescriptor518);
    if (r[11] == 0 || r[10] == 0 || (r[1] & actor::kTeamFighterClasses) == 0 || r[11] == r[13])
        goto attached_start;
    r[13] = r[11];
    if (r[1] & 0x0c00) goto keep_or_drop;
    r[2] = (f.ld32(r[10] + actor::kObjectFlags538) >> 16) & 0xf;
    if (r[2] == 4) {
        // The magnitude push: the actor with the smaller push moves by the difference.
        r[1] = f.ld32(r[11] + actor::kPushbackX);
        r[2] = f.ld32(r[10] + actor::kPushbackX);
        const float a = float(s32(s32(r[1]) < 0 ? 0 - r[1] : r[1]));
        const float b = float(s32(s32(r[2]) < 0 ? 0 - r[2] : r[2]));
        if (b > a) push_x_with_copies(f, r[11], r[2] - r[1]);
        else if (a > b) push_x_with_copies(f, r[10], r[1] - r[2]);
        r[1] = 0;
        f.st32(r[11] + actor::kPushbackX, r[1]);
        f.st32(r[10] + actor::kPushbackX, r[1]);
        goto keep_or_drop;
    }
    if (f.ld32(r[11] + actor::kStateFlags490) & actor::kStateFlags490Bit13) goto keep_or_drop;
    if (r[2] == 0) goto plain_push;
    r[4] = r[10];
    f.call(kActionClass, fn_8c0b851e, 0x8c0aba40);
class_known:
    if (r[0] != 2) goto keep_or_drop;
plain_push:
    r[1] = f.ld16(r[11] + actor::kX) + f.ld32(r[10] + actor::kPushbackX);
    f.st16(r[11] + actor::kX, r[1]);
    r[1] = 0;
    f.st32(r[10] + actor::kPushbackX, r[1]);
keep_or_drop:
    r[9] = hr::record(r[14]);
    if ((f.ld16(r[9] + hr::kBits) & (hr::kKeepOneFrame | hr::kCategoryOnly)) == 0) {
        r[1] = 0;
        f.st16(r[9] + hr::kBits, r[1]);
        goto next_record;
    }
    r[7] = 0;
search_kept:
    if (r[7] >= r[14]) goto kept_in_place;
    if ((f.ld16(hr::record(r[7]) + hr::kBits) & 0xffff) != 0) goto move_kept;
    r[7] += 1;
    f.loop_head(0x8c0abb00);
    goto search_kept;
move_kept:
    r[3] = hr::record(r[7]);
    for (u32 off = hr::kActor518; off < hr::kBits; off += 4) {
        r[1] = f.ld32(r[9] + off);
        f.st32(r[3] + off, r[1]);
    }
    r[1] = f.ld16(r[9] + hr::kBits);
    f.st16(r[3] + hr::kBits, r[1]);
    r[1] = 0;
    f.st16(r[9] + hr::kBits, r[1]);
    goto counted;
kept_in_place:
    r[7] = r[14];
counted:
    r[12] = r[7] + 1;
    r[3] = hr::record(r[7]);
    if (f.ld16(r[3] + hr::kBits) & hr::kKeepOneFrame) {
        r[1] = f.ld16(r[3] + hr::kBits) & 0xdfff;
        f.st16(r[3] + hr::kBits, r[1]);
        r[1] = f.ld16(r[3] + hr::kBits) & 0xffbf;
        f.st16(r[3] + hr::kBits, r[1]);
    }
next_record:
    r[14] += 1;
    f.loop_head(0x8c0ab8f0);
    goto pass;
attached_start:
    r[14] = 0;
attached:
    if (r[14] >= (f.ld8(hr::kAttachedCount) & 0xffu)) goto flash_start;
    r[3] = f.ld32(hr::kAttachedList + 4 * r[14]);
    r[1] = f.ld32(r[3] + actor::kObjectTask);
    r[1] = f.ld32(r[1] + task::kUser);
    r[1] = f.ld32(r[1] + task::kData);
    if (f.ld8(r[1] + actor::kFacing) & 2)
        r[2] = f.ld16(r[1] + actor::kX) + f.ld16(r[3] + actor::kPlacementDx);
    else
        r[2] = f.ld16(r[1] + actor::kX) - f.ld16(r[3] + actor::kPlacementDx);
    f.st16(r[3] + actor::kX, r[2]);
    r[2] = f.ld16(r[1] + actor::kY) - f.ld16(r[3] + actor::kPlacementDy);
    f.st16(r[3] + actor::kY, r[2]);
    r[14] += 1;
    f.loop_head(0x8c0abc00);
    goto attached;
flash_start:
    r[14] = 0;
flash_test:
    if (s32(f.ld8(side_effect::kActive + r[14])) > 0) {
        r[8] = 1;
        r[9] = f.ld8(side_effect::record(r[14]) + side_effect::kFlashType);
        goto flash_draw;
    }
    r[14] += 1;
    if (r[14] < player::kRecordCount) {
        f.loop_head(0x8c0abd00);
        goto flash_test;
    }
flash_draw:
    if (r[8] != 1 || r[9] > 2) goto flashed;
    r[4] = kFlashColours[r[9]];
    r[5] = r[4];
    r[6] = r[4];
    f.call(0x8c010978, fn_8c010978, 0x8c0abd80);
flashed:
    r[1] = 0;
    f.st8(hr::kAttachedCount, r[1]);
    f.st8(hr::kCount, r[12]);
    ctx.pr = f.pop();
    r[8] = f.pop();
    r[9] = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0ab180, fn_8c0ab180, 0x8c0ab8cc),
    TAVUN_ROW(0x8c0ab8cc, fn_8c0ab8cc, 0x8c0abdd4),
};

}  // namespace orvex::gen
