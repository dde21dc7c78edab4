// Collision phase 2. Frames (offsets from the lowered sp, pr pushed first):
// - pair loop, 16 bytes: u16 +2 inner remaining, +4 outer remaining, +6 inner index, +8 outer
//   index, +10 last box-loop result, +12 last second-party result, +14 last first-party result.
// - box loop, 12 bytes: u8 +2 second mask, +3 first mask, u16 +4 second box, +6 first box, +8
//   last box pair step result, +10 last record-check result.
// Counters and indices live in the frame and are read again at every loop head and call return.
#include "gen/tavun_part_10/phase2.h"

#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_pair_dispatch.h"
#include "gen/tavun_part_10/contact_parties.h"
#include "gen/tavun_part_10/contact_reversal.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kSideBits = 0xc;
constexpr u32 kPhase2Boxes = 4;

s32 s16_at(Fn& f, u32 a) { return static_cast<s16>(f.ld16(a)); }

// Entry `index` of the candidate table into a party's actor and descriptor words.
void take_candidate(Fn& f, u32 party_base, u32 index) {
    f.st32(party_base + party::kActor, f.ld32(kCandidates + kCandidateSize * index));
    f.st32(party_base + party::kDescriptor, f.ld32(kCandidateDescriptors + kCandidateSize * index));
}

// The AND of a party's box enables.
u32 box_mask(Fn& f, u32 party_base) {
    f.r[1] = f.ld32(party_base + party::kBoxes);
    f.r[2] = f.ld8(f.r[1] + kBlockBoxMask);
    f.r[1] = f.ld32(party_base + party::kBoxes);
    return f.r[2] & f.ld8(f.r[1] + kBlockBoxRefresh);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b26e6) {
    Fn f(ctx, mem, resume_pc, 0x8c0b26e6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b26e6: goto entry;
    case 0x8c0b2724: goto first_completed;
    case 0x8c0b2764: goto second_completed;
    case 0x8c0b2784: goto boxes_tried;
    case 0x8c0b2790: goto inner;
    case 0x8c0b27b0: goto outer;
    case 0x8c0b27e4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 16;
    f.st16(r[15] + 8, 0);
    f.st16(r[15] + 6, 0);
    if (f.ld16(kCandidateCount) == 0) goto reversal;
    f.st16(r[15] + 4, f.ld16(kCandidateCount));
outer:
    if (s16_at(f, r[15] + 4) <= 0) goto emptied;
    r[1] = f.ld16(r[15] + 8) & 0xffff;
    take_candidate(f, kFirstParty, r[1]);
    f.st16(r[15] + 8, r[1] + 1);
    f.call(0x8c0b523c, fn_8c0b523c, 0x8c0b2724);
first_completed:
    f.st16(r[15] + 14, r[0]);
    if ((f.ld16(r[15] + 14) & 0xffff) == 0xffff) goto outer_next;
    f.st16(r[15] + 2, f.ld16(kCandidateCount));
inner:
    if (s16_at(f, r[15] + 2) <= 0) goto inner_done;
    r[1] = f.ld16(r[15] + 6) & 0xffff;
    take_candidate(f, kSecondParty, r[1]);
    f.st16(r[15] + 6, r[1] + 1);
    f.call(0x8c0b530e, fn_8c0b530e, 0x8c0b2764);
second_completed:
    f.st16(r[15] + 12, r[0]);
    if ((f.ld16(r[15] + 12) & 0xffff) == 0xffff) goto inner_next;
    r[1] = f.ld32(kFirstParty + party::kDescriptor) & kSideBits;
    r[2] = f.ld32(kSecondParty + party::kDescriptor) & kSideBits;
    if (r[1] == r[2]) goto inner_next;
    f.call(0x8c0b27f4, fn_8c0b27f4, 0x8c0b2784);
boxes_tried:
    f.st16(r[15] + 10, r[0]);
    if ((f.ld16(r[15] + 10) & 0xffff) == 0xffff) goto inner_done;
inner_next:
    f.st16(r[15] + 2, f.ld16(r[15] + 2) - 1);
    f.loop_head(0x8c0b2790);
    goto inner;
inner_done:
    f.st16(r[15] + 6, 0);
outer_next:
    f.st16(r[15] + 4, f.ld16(r[15] + 4) - 1);
    f.loop_head(0x8c0b27b0);
    goto outer;
emptied:
    f.st16(kCandidateCount, 0);
reversal:
    f.call(0x8c0b5f1c, fn_8c0b5f1c, 0x8c0b27e4);
done:
    r[15] += 16;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b27f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0b27f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b27f4: goto entry;
    case 0x8c0b2854: goto record_checked;
    case 0x8c0b2874: goto pair_stepped;
    case 0x8c0b2890: goto second_box;
    case 0x8c0b28a0: goto first_box;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st8(r[15] + 3, box_mask(f, kFirstParty));
    f.st8(r[15] + 2, box_mask(f, kSecondParty));
    f.st16(r[15] + 6, 0);
first_box:
    r[1] = f.ld16(r[15] + 6) & 0xffff;
    if (r[1] >= kPhase2Boxes) {
        r[0] = 0;
        goto out;
    }
    if ((f.ld8(r[15] + 3) & (1u << r[1])) == 0) goto next_first;
    r[2] = f.ld32(kFirstParty + party::kBoxes);
    if (f.ld16(r[2] + kBlockFlags) & (kFlagContact | kFlagSettled)) {
        r[0] = 0xffffffff;
        goto out;
    }
    f.st16(r[15] + 4, 0);
second_box:
    r[1] = f.ld16(r[15] + 4) & 0xffff;
    if (r[1] >= kPhase2Boxes) goto next_first;
    if ((f.ld8(r[15] + 2) & (1u << r[1])) == 0) goto next_second;
    f.call(0x8c0b5218, fn_8c0b5218, 0x8c0b2854);
record_checked:
    f.st16(r[15] + 10, r[0]);
    if ((f.ld16(r[15] + 10) & 0xffff) == 0xffff) goto next_second;
    r[4] = f.ld16(r[15] + 6);
    r[5] = f.ld16(r[15] + 4);
    f.call(0x8c0b28dc, fn_8c0b28dc, 0x8c0b2874);
pair_stepped:
    f.st16(r[15] + 8, r[0]);
next_second:
    f.st16(r[15] + 4, f.ld16(r[15] + 4) + 1);
    f.loop_head(0x8c0b2890);
    goto second_box;
next_first:
    f.st16(r[15] + 6, f.ld16(r[15] + 6) + 1);
    f.loop_head(0x8c0b28a0);
    goto first_box;
out:
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b26e6, fn_8c0b26e6, 0x8c0b27f4),
    TAVUN_ROW(0x8c0b27f4, fn_8c0b27f4, 0x8c0b28dc),
};

}  // namespace orvex::gen
