// The projectile slot table. A slot counts as used while its first-task word is not 0; the
// partner word plays no part in counting or searching. Both walks go through the eight words in
// index order with r1 the word address and r2 the index.
//
// The hand-over reaches the projectile's record only through the partner word of its slot. Two
// cases the guest does not guard are kept sound here: an index outside 0-7 (a projectile without
// a slot) touches no slot word and changes nothing, and a partner word of 0 (the second task has
// ended) still moves or clears the slot words but writes nothing through it.
#include "gen/tavun_part_10/projectile_slots.h"

#include "gen/records/actor.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
constexpr u32 kSlots = 8;
constexpr u32 kNoSlot = 255;
constexpr u32 kIdentity = 0x3f;  // descriptor bits 0-5: side and team slot

constexpr u32 side_of(u32 descriptor) { return (descriptor >> 2) & 3; }
u32 slot_word(u32 side, u32 i) { return player::record(side) + player::kProjectileSlot + 4 * i; }
u32 partner_word(u32 side, u32 i) { return player::record(side) + player::kPartnerSlot + 4 * i; }
}  // namespace

// r0 counts the zero words.
TAVUN_FUNCTION(fn_8c0b114c) {
    constexpr u32 kLoop = 0x8c0b115c;
    Fn f(ctx, mem, resume_pc, 0x8c0b114c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b114c: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    r[1] = slot_word(side_of(r[4]), 0);
    r[2] = 0;
loop:
    if (f.ld32(r[1]) == 0) r[0] += 1;
    r[1] += 4;
    r[2] += 1;
    if (r[2] < kSlots) {
        f.loop_head(kLoop);
        goto loop;
    }
    return f.rts();
}

// r0 = the first index whose word is 0, or -1.
TAVUN_FUNCTION(fn_8c0b11a6) {
    constexpr u32 kLoop = 0x8c0b11b4;
    Fn f(ctx, mem, resume_pc, 0x8c0b11a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b11a6: goto entry;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = slot_word(side_of(r[4]), 0);
    r[2] = 0;
loop:
    if (f.ld32(r[1]) == 0) {
        r[0] = r[2];
        return f.rts();
    }
    r[1] += 4;
    r[2] += 1;
    if (r[2] < kSlots) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = 0xffffffff;
    return f.rts();
}

// r14 = the old side, r13 = the slot index, r12 = the new descriptor; r0 the new slot after the
// search.
TAVUN_FUNCTION(fn_8c0b11fe) {
    constexpr u32 kSearched = 0x8c0b121a;
    Fn f(ctx, mem, resume_pc, 0x8c0b11fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b11fe: goto entry;
    case kSearched: goto searched;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = side_of(r[4]);
    r[13] = r[5] & 0xffff;
    r[12] = r[6];
    r[4] = r[12];
    f.call(0x8c0b11a6, fn_8c0b11a6, kSearched);
searched:
    if (r[13] >= kSlots) goto done;
    if (r[0] == 0xffffffff) {
        // No room on the new side: the projectile leaves the old side's table and has no slot.
        r[1] = f.ld32(partner_word(r[14], r[13]));
        if (r[1] != 0) {
            r[1] = f.ld32(r[1] + task::kData);
            f.st8(r[1] + actor::kProjectileSlot, kNoSlot);
        }
        f.st32(slot_word(r[14], r[13]), 0);
        f.st32(partner_word(r[14], r[13]), 0);
        goto done;
    }
    r[2] = side_of(r[12]);
    f.st32(slot_word(r[2], r[0]), f.ld32(slot_word(r[14], r[13])));
    f.st32(slot_word(r[14], r[13]), 0);
    f.st32(partner_word(r[2], r[0]), f.ld32(partner_word(r[14], r[13])));
    f.st32(partner_word(r[14], r[13]), 0);
    r[1] = f.ld32(partner_word(r[2], r[0]));
    if (r[1] == 0) goto done;
    r[1] = f.ld32(r[1] + task::kData);
    f.st8(r[1] + actor::kProjectileSlot, r[0]);
    r[3] = f.ld32(r[1] + actor::kDescriptor);
    f.st32(r[1] + actor::kDescriptor, (r[3] & ~kIdentity) | (r[12] & kIdentity));
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b114c, fn_8c0b114c, 0x8c0b11a6),
    TAVUN_ROW(0x8c0b11a6, fn_8c0b11a6, 0x8c0b11fe),
    TAVUN_ROW(0x8c0b11fe, fn_8c0b11fe, 0x8c0b1370),
};

}  // namespace orvex::gen
