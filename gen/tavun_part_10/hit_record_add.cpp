// Adding to the hit record table. An entry is identified by its actor and the actor's two
// partners; adding an existing triple updates its bit word, else a new entry is appended while
// fewer than 32 are in use. The add also cleans the actor's word_518: a partner that stands for
// a fighter (descriptor bit 20) is replaced by that fighter, and a partner that is no registered
// actor of its side is forgotten there (the new entry still names it).
#include "gen/tavun_part_10/hit_record_add.h"

#include "gen/records/actor.h"
#include "gen/records/hit_record.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

// Side-membership check: r0 = 0 when the actor is the data record of a task in its side's
// fighter, parent or partner arrays (searched in that order), else 1 (also for 0). r1 walks the
// array, r2 counts down, r3 holds the task; zero words are skipped.
TAVUN_FUNCTION(fn_8c0abdd4) {
    Fn f(ctx, mem, resume_pc, 0x8c0abdd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0abdd4: goto entry;
    case 0x8c0abdf0: goto fighters;
    case 0x8c0abe20: goto parents;
    case 0x8c0abe50: goto partners;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) goto none;
    r[1] = player::record((f.ld8(r[4] + actor::kDescriptor) >> 2) & 3) + player::kFighterContext;
    r[2] = 3;
fighters:
    r[3] = f.ld32(r[1]);
    if (r[3] != 0 && f.ld32(r[3] + task::kData) == r[4]) goto found;
    r[1] += 4;
    r[2] -= 1;
    if (r[2] != 0) {
        f.loop_head(0x8c0abdf0);
        goto fighters;
    }
    r[1] = player::record((f.ld8(r[4] + actor::kDescriptor) >> 2) & 3) + player::kParentContext;
    r[2] = 6;
parents:
    r[3] = f.ld32(r[1]);
    if (r[3] != 0 && f.ld32(r[3] + task::kData) == r[4]) goto found;
    r[1] += 4;
    r[2] -= 1;
    if (r[2] != 0) {
        f.loop_head(0x8c0abe20);
        goto parents;
    }
    r[1] = player::record((f.ld8(r[4] + actor::kDescriptor) >> 2) & 3) + player::kPartnerSlot;
    r[2] = 8;
partners:
    r[3] = f.ld32(r[1]);
    if (r[3] != 0 && f.ld32(r[3] + task::kData) == r[4]) goto found;
    r[1] += 4;
    r[2] -= 1;
    if (r[2] != 0) {
        f.loop_head(0x8c0abe50);
        goto partners;
    }
none:
    r[0] = 1;
    return f.rts();
found:
    r[0] = 0;
    return f.rts();
}

// Record table add. Frame: r14, r13, r12 and pr pushed in that order; r14 = the actor A,
// r13 = its partner p from word_518, r12 = the bit word. After the calls r6 = the partner q from
// word_51c, r7 the entry index searched, r3 the entry, r1 the count.
TAVUN_FUNCTION(fn_8c0abf18) {
    Fn f(ctx, mem, resume_pc, 0x8c0abf18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0abf18: goto entry;
    case 0x8c0abf44: goto fighter_found;
    case 0x8c0abf54: goto membership_checked;
    case 0x8c0abf70: goto search;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[12] = r[5];
    r[1] = f.ld8(hit_record::kCount) & 0xff;
    if (r[1] >= hit_record::kCapacity) goto done;
    r[13] = f.ld32(r[14] + actor::kWord518);
    if (r[13] == 0) goto partners_read;
    r[1] = f.ld32(r[13] + actor::kDescriptor);
    if (!(r[1] & actor::kFighterDescriptorBit)) goto check_membership;
    r[4] = r[1];
    f.call(0x8c0a3806, fn_8c0a3806, 0x8c0abf44);
fighter_found:
    r[13] = r[0];
    f.st32(r[14] + actor::kWord518, r[13]);
check_membership:
    r[4] = r[13];
    f.call(0x8c0abdd4, fn_8c0abdd4, 0x8c0abf54);
membership_checked:
    if (r[0] != 0) {
        r[1] = 0;
        f.st32(r[14] + actor::kWord518, r[1]);
    }
partners_read:
    r[6] = f.ld32(r[14] + actor::kWord51c);
    r[7] = 0;
search:
    r[1] = f.ld8(hit_record::kCount) & 0xff;
    if (r[7] >= r[1]) goto append;
    r[3] = hit_record::record(r[7]);
    if (f.ld32(r[3] + hit_record::kActor) == r[14] && f.ld32(r[3] + hit_record::kActor518) == r[13] &&
        f.ld32(r[3] + hit_record::kActor51c) == r[6])
        goto matched;
    r[7] += 1;
    f.loop_head(0x8c0abf70);
    goto search;
matched:
    if (r[12] & hit_record::kBitsReplace) {
        f.st16(r[3] + hit_record::kBits, r[12]);
    } else {
        r[2] = f.ld16(r[3] + hit_record::kBits) | r[12];
        f.st16(r[3] + hit_record::kBits, r[2]);
    }
    goto done;
append:
    r[3] = hit_record::record(r[1]);
    f.st32(r[3] + hit_record::kActor518, r[13]);
    f.st32(r[3] + hit_record::kActor, r[14]);
    f.st32(r[3] + hit_record::kActor51c, r[6]);
    if (r[13] != 0) {
        r[2] = f.ld32(r[13] + actor::kDescriptor);
        f.st32(r[3] + hit_record::kDescriptor518, r[2]);
    }
    if (r[6] != 0) {
        r[2] = f.ld32(r[6] + actor::kDescriptor);
        f.st32(r[3] + hit_record::kDescriptor51c, r[2]);
    }
    f.st16(r[3] + hit_record::kBits, r[12]);
    f.st8(hit_record::kCount, r[1] + 1);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0abdd4, fn_8c0abdd4, 0x8c0abf18),
    TAVUN_ROW(0x8c0abf18, fn_8c0abf18, 0x8c0ac13c),
};

}  // namespace orvex::gen
