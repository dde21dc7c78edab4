// Contact recording. No frame: a probe at the store 0x8c0b4d10 reads its caller's slots, so
// that pc goes to the last store of the received record, made on every call. 94 cycles, 32 more
// when the made record is written, and bit 1 of each party's facing byte. Each use reads its
// party field from collision_globals again; r1 holds the record written, r2 the party field,
// r3 the byte or word copied.
#include "gen/tavun_part_10/contact_recording.h"

#include "gen/records/actor.h"
#include "gen/records/collision.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kReceivedLastStore = 0x8c0b4d10;

// Bit 6 of the box's flags from bit 1 of its party's actor facing; the bit (0 or 1) returned.
u32 mirror(Fn& f, u32 hit_box, u32 party_base) {
    f.r[2] = f.ld32(party_base + party::kActor);
    const u32 facing_bit = (f.ld8(f.r[2] + actor::kFacing) >> 1) & 1;
    f.r[3] = f.ld8(hit_box + box::kFlags);
    f.r[3] = facing_bit ? (f.r[3] | box::kMirrored) : (f.r[3] & ~box::kMirrored);
    f.st8(hit_box + box::kFlags, f.r[3]);
    return facing_bit;
}

// A ContactRecord at r1 of the other party's box and party and this actor's box; `last_pc`
// goes to the own-flags store.
void write_record(Fn& f, u32 other_box, u32 other_party, u32 own_box, u32 last_pc) {
    const u32 rec = f.r[1];
    f.st8(rec + contact::kValid, 1);
    f.st8(rec + contact::kOtherType, f.ld8(other_box + box::kType));
    f.st8(rec + contact::kOtherFlags, f.ld8(other_box + box::kFlags));
    f.st8(rec + contact::kOtherHitParam, f.ld8(other_box + box::kHitParam));
    f.r[2] = f.ld32(other_party + party::kDescriptor);
    f.st32(rec + contact::kOtherDescriptor, f.r[2]);
    f.r[2] = f.ld32(other_party + party::kActor);
    f.st32(rec + contact::kOtherActor, f.r[2]);
    f.st8(rec + contact::kOwnType, f.ld8(own_box + box::kType));
    f.r[3] = f.ld8(own_box + box::kFlags);
    f.st8_at(last_pc, rec + contact::kOwnFlags, f.r[3]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b4c86) {
    Fn f(ctx, mem, resume_pc, 0x8c0b4c86, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b4c86: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(94);
    f.charge(mirror(f, r[4], kFirstParty));
    f.charge(mirror(f, r[5], kSecondParty));
    r[1] = f.ld32(kSecondParty + party::kBoxes) + kBlockReceived;
    write_record(f, r[4], kFirstParty, r[5], kReceivedLastStore);
    r[1] = f.ld32(kFirstParty + party::kBoxes) + kBlockMade;
    if ((f.ld8(r[1] + contact::kValid) & 1) == 0) {
        f.charge(32);
        write_record(f, r[5], kSecondParty, r[4], 0x8c0b4c86);
    }
    r[1] = f.ld32(kFirstParty + party::kBoxes);
    r[0] = f.ld16(r[1] + kBlockFlags) | 1;
    f.st16(r[1] + kBlockFlags, r[0]);
    r[0] = static_cast<u32>(static_cast<s32>(static_cast<s16>(r[0])));
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b4c86, fn_8c0b4c86, 0x8c0b4dc0),
};

}  // namespace orvex::gen
