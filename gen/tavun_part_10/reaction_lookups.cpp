// Reaction and follow-up lookups. The reaction table lies in fight data block 0 and holds 60
// columns per hit level; a kind 3, 4 or 6 hit marks the actor, its partner and the opposite side.
#include "gen/tavun_part_10/reaction_lookups.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/variant_tables.h"
#include "gen/tavun_part_10/flag_words.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kHeavyKindMark = 0x10000;       // object_flags_530
constexpr u32 kHeavyKindSideMark = 4;         // PlayerRecord.flags_0c
constexpr u32 kHeavyKindPartnerMark = 0x400000;  // action_flags_494
constexpr u32 kHitLevel = 1;                  // u8 of the hit description
constexpr u32 kContactKind378 = 0x378;        // byte +12 of contact_taken

// HitItem: 6 bytes.
constexpr u32 kItemAttributes = 0;
constexpr u32 kItemFollowup = 2;
constexpr u32 kItemReaction = 4;
constexpr u32 kNoFollowup = 0x80;
constexpr u32 kNoReaction = 0x100;

u32 side_of(Fn& f, u32 actor) { return (f.ld32(actor + actor::kDescriptor) >> 2) & 3; }

}  // namespace

// Reaction table lookup. Frame: r14, r13, r12, pr pushed in that order; r14 = A, r13 = the hit
// description and then the kind, r12 = the index v. The marks run from two sites, each going on
// at its own block.
TAVUN_FUNCTION(fn_8c0ac9fc) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac9fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac9fc: goto entry;
    case 0x8c0aca64: goto marked_3_4;
    case 0x8c0acaa4: goto marked_6;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[1] = f.ld32(r[14] + actor::kObjectFlags530) & ~kHeavyKindMark;
    f.st32(r[14] + actor::kObjectFlags530, r[1]);
    r[2] = f.ld8(r[13] + kHitLevel) & 0xff;
    if (r[2] < 32 || r[2] >= 112) {
        r[0] = 0xffffffff;
        goto done;
    }
    r[12] = (r[2] * 60) & 0xffff;
    r[13] = f.ld8(r[13] + collision::contact::kOwnType) & 0xff;
    if (r[13] >= 7 && r[13] <= 14) {
        if (r[13] == 10 || r[13] == 14) goto kinds_10_14;
        r[13] = r[13] >= 11 ? 5 : 2;
    }
    if (r[13] <= 4) {
        if (r[13] == 3 || r[13] == 4) {
            or_flag_word(f, r[14] + actor::kObjectFlags530, kHeavyKindMark);
            r[4] = f.ld32(r[14] + actor::kDescriptor);
            f.call(0x8c0a3644, fn_8c0a3644, 0x8c0aca64);
        marked_3_4:
            or_flag_word(f, player::record(r[0]) + player::kFlags0c, kHeavyKindSideMark);
            or_flag_word(f, f.ld32(r[14] + actor::kWord518) + actor::kActionFlags494, kHeavyKindPartnerMark);
        }
        r[12] = (r[12] + 15 * (r[13] - 1)) & 0xffff;
        r[2] = f.ld8(r[14] + actor::kStatus4f0);
        if (r[2] & 0x80) {
            r[12] += 5;
        } else if (r[2] & 0x40) {
            r[12] += 4;
        } else {
            r[3] = f.ld32(r[14] + actor::kWord518);
            if (f.ld32(r[3] + actor::kStateFlags490) & 0x1000) r[12] += 2;
            if (f.ld32(r[14] + actor::kStateFlags48c) & 8) r[12] += 1;
        }
        goto lookup;
    }
    if (r[13] == 6) {
        r[12] += 30;
        or_flag_word(f, r[14] + actor::kObjectFlags530, kHeavyKindMark);
        r[4] = f.ld32(r[14] + actor::kDescriptor);
        f.call(0x8c0a3644, fn_8c0a3644, 0x8c0acaa4);
    marked_6:
        or_flag_word(f, player::record(r[0]) + player::kFlags0c, kHeavyKindSideMark);
        or_flag_word(f, f.ld32(r[14] + actor::kWord518) + actor::kActionFlags494, kHeavyKindPartnerMark);
    }
    r[12] += 6;
    goto last_columns;
kinds_10_14:
    r[2] = (f.ld32(r[14] + actor::kObjectFlags538) & actor::kKindBits538) >> 16;
    r[12] += (r[2] == 3 || r[2] == 7) ? 12 : 9;
last_columns:
    r[2] = f.ld8(r[14] + actor::kStatus4f0);
    if (r[2] & 0x80) {
        r[12] += 2;
    } else if (r[2] & 0x40) {
        r[12] += 1;
    }
lookup:
    r[12] &= 0xffff;
    r[1] = f.ld32(hit_record::kFightDataBlocks);
    r[0] = f.ld16(r[1] + 2 * r[12]);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reaction time lookup: r5 = 0 reads the partner in word_518, otherwise the actor itself.
TAVUN_FUNCTION(fn_8c0ac298) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac298);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac298: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[5] == 0 ? f.ld32(r[4] + actor::kWord518) : r[4];
    if (f.ld32(r[1] + actor::kDescriptor) & actor::kFighterDescriptorBit) {
        r[0] = 3;
        return f.rts();
    }
    r[2] = f.ld8(r[1] + actor::kHitRow27f) & 0x0f;
    r[0] = f.ld8(hit_record::kHitTimeTable + 3 * r[2] + r[6]) & 0xff;
    return f.rts();
}

// Follow-up lookup. Frame: r14, r13, r12, r11, pr pushed in that order; r14 = A, r13 = the item
// index and then the item, r12 = the attributes' destination, r11 = the attributes.
TAVUN_FUNCTION(fn_8c0ac53c) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac53c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac53c: goto entry;
    case 0x8c0ac558: goto resolved;
    case 0x8c0ac574: goto flags_read;
    case 0x8c0ac584: goto flags_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    r[12] = r[7];
    r[4] = f.ld16(r[14] + actor::kCharId);
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0ac558);
resolved:
    r[13] = r[0] + 6 * (r[13] & 0xff);
    r[11] = f.ld16(r[13] + kItemAttributes);
    f.st16(r[12], r[11]);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0ac574);
flags_read:
    r[5] = (r[0] | 0x10) & 0xdfdf;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a42f0, fn_8c0a42f0, 0x8c0ac584);
flags_written:
    r[0] = r[11] & kNoFollowup ? 0xffffffff : f.ld16(r[13] + kItemFollowup);
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reaction lookup, with the attacker A. Frame: r14 to r8 then pr pushed in that order; r14 = A,
// r13 = the item index and then the item, r12 = the attributes' destination, r11 = the
// attributes, r10 = the opponent O, r9 = O's contact kind, r8 = the selector.
TAVUN_FUNCTION(fn_8c0ac5e8) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac5e8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac5e8: goto entry;
    case 0x8c0ac604: goto opponent_found;
    case 0x8c0ac618: goto resolved;
    case 0x8c0ac634: goto opponent_read;
    case 0x8c0ac640: goto opponent_set;
    case 0x8c0ac64c: goto own_read;
    case 0x8c0ac658: goto own_cleared;
    case 0x8c0ac668: goto opponent_reread;
    case 0x8c0ac674: goto opponent_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[6];
    r[12] = r[7];
    r[8] = r[5];
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a3836, fn_8c0a3836, 0x8c0ac604);
opponent_found:
    r[10] = r[0];
    r[9] = f.ld8(r[10] + kContactKind378) & 0xff;  // O = 0 reads guest 0x378
    r[4] = f.ld16(r[14] + actor::kCharId);
    r[5] = r[8];
    f.call(0x8c0bc7f0, fn_8c0bc7f0, 0x8c0ac618);
resolved:
    r[13] = r[0] + 6 * (r[13] & 0xff);
    r[11] = f.ld16(r[13] + kItemAttributes);
    f.st16(r[12], r[11]);
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a4324, fn_8c0a4324, 0x8c0ac634);
opponent_read:
    r[5] = r[0] | 0x10;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a4354, fn_8c0a4354, 0x8c0ac640);
opponent_set:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a42c8, fn_8c0a42c8, 0x8c0ac64c);
own_read:
    r[5] = r[0] & 0xfffb;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a42f0, fn_8c0a42f0, 0x8c0ac658);
own_cleared:
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a4324, fn_8c0a4324, 0x8c0ac668);
opponent_reread:
    r[5] = r[0] & 0xffe7;
    r[4] = f.ld32(r[14] + actor::kDescriptor);
    f.call(0x8c0a4354, fn_8c0a4354, 0x8c0ac674);
opponent_cleared:
    if (r[11] & kNoReaction) {
        r[0] = 0xffffffff;
    } else {
        if ((r[8] & 0xff) == 0 && (r[9] == 3 || r[9] == 4 || r[9] == 6)) {
            or_flag_word(f, r[10] + actor::kObjectFlags530, kHeavyKindMark);
            or_flag_word(f, player::record(side_of(f, r[14])) + player::kFlags0c, kHeavyKindSideMark);
            or_flag_word(f, r[14] + actor::kActionFlags494, kHeavyKindPartnerMark);
        }
        r[0] = f.ld16(r[13] + kItemReaction);
    }
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ac298, fn_8c0ac298, 0x8c0ac334),
    TAVUN_ROW(0x8c0ac53c, fn_8c0ac53c, 0x8c0ac5e8),
    TAVUN_ROW(0x8c0ac5e8, fn_8c0ac5e8, 0x8c0ac774),
    TAVUN_ROW(0x8c0ac9fc, fn_8c0ac9fc, 0x8c0acd14),
};

}  // namespace orvex::gen
