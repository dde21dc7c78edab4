// Box pair contact. pr pushed, then 24 bytes: u32 +0 the second actor's received record, u16 +6
// and +8 the second and first types minus 15, u8 +10 and +11 the two types, u16 +12 the rule's
// answer, u16 +14 the overlap answer, u32 +16 r5, u32 +20 r4 (stored at 0x8c0b476c, where a
// probe reads it); +4..+5 unwritten. Box blocks are read from collision_globals at every use.
#include "gen/tavun_part_10/box_pair_contact.h"

#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_overlap.h"
#include "gen/tavun_part_10/contact_parties.h"
#include "gen/tavun_part_10/contact_recording.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

constexpr u32 kBandSize = 13;  // types 15 to 27

// The first actor settles its contact when it asks to (bit 2): bit 1 set.
void settle_first(Fn& f) {
    f.r[1] = f.ld32(kFirstParty + party::kBoxes);
    f.r[2] = f.ld16(f.r[1] + kBlockFlags);
    if (f.r[2] & kFlagSettles) f.st16(f.r[1] + kBlockFlags, f.r[2] | kFlagSettled);
}

void load_boxes(Fn& f) {
    f.r[4] = f.ld32(f.r[15] + 20);
    f.r[5] = f.ld32(f.r[15] + 16);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b4768) {
    Fn f(ctx, mem, resume_pc, 0x8c0b4768);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b4768: goto entry;
    case 0x8c0b47a4: goto overlap_known;
    case 0x8c0b4814: goto rule_known;
    case 0x8c0b4834: goto band_recorded;
    case 0x8c0b48e4: goto other_recorded;
    case 0x8c0b4914: goto centre_stored;
    case 0x8c0b4934: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 24;
    f.st32_at(0x8c0b476c, r[15] + 20, r[4]);
    f.st32(r[15] + 16, r[5]);
    f.st32(r[15], f.ld32(kSecondParty + party::kBoxes) + kBlockReceived);
    r[1] = f.ld32(kSecondParty + party::kBoxes);
    r[6] = f.ld16(r[1] + kBlockLock39a);
    load_boxes(f);
    f.call(0x8c0b4dc0, fn_8c0b4dc0, 0x8c0b47a4);
overlap_known:
    f.st16(r[15] + 14, r[0]);
    if ((f.ld16(r[15] + 14) & 0xffff) == 0xffff) goto done;
    load_boxes(f);
    f.st8(r[15] + 11, f.ld8(r[4] + box::kType));
    f.st16(r[15] + 8, f.ld8(r[15] + 11) & 0xff);
    f.st8(r[15] + 10, f.ld8(r[5] + box::kType));
    f.st16(r[15] + 6, f.ld8(r[15] + 10) & 0xff);
    f.st16(r[15] + 8, f.ld16(r[15] + 8) + 0xfff1);
    f.st16(r[15] + 6, f.ld16(r[15] + 6) + 0xfff1);
    if ((f.ld16(r[15] + 8) & 0xffff) >= kBandSize || (f.ld16(r[15] + 6) & 0xffff) >= kBandSize)
        goto other_path;
    r[2] = f.ld32(kContactReactionTable + 4 * (f.ld16(r[15] + 6) & 0xffff));
    load_boxes(f);
    f.call_reg(r[2], 0x8c0b4814);
rule_known:
    f.st16(r[15] + 12, r[0]);
    if (static_cast<s16>(f.ld16(r[15] + 12)) < 0) goto done;
    load_boxes(f);
    f.call(0x8c0b4c86, fn_8c0b4c86, 0x8c0b4834);
band_recorded:
    if ((f.ld32(kFirstParty + party::kDescriptor) & kRankClasses) == 0) {
        settle_first(f);
        goto done;
    }
    if ((f.ld32(kSecondParty + party::kDescriptor) & kRankClasses) == 0) {
        r[1] = f.ld32(kSecondParty + party::kBoxes);
        if ((f.ld8(r[1] + kBlockReceivedType) & 0xff) < 32) {
            r[0] = 0;
            f.st8(f.ld32(kSecondParty + party::kBoxes) + kBlockReceived, r[0]);
            f.st8(f.ld32(kSecondParty + party::kBoxes) + kBlockReceived + 1, r[0]);
            f.st8(f.ld32(kSecondParty + party::kBoxes) + kBlockReceived + 3, r[0]);
        }
    }
    if ((f.ld16(r[15] + 8) & 0xffff) > kRankedBand) settle_first(f);
    goto done;
other_path:
    load_boxes(f);
    f.call(0x8c0b4c86, fn_8c0b4c86, 0x8c0b48e4);
other_recorded:
    settle_first(f);
    if ((f.ld32(kSecondParty + party::kDescriptor) & kControllerClasses) == 0) goto done;
    f.call(0x8c0b5096, fn_8c0b5096, 0x8c0b4914);
centre_stored:
    r[4] = f.ld32(r[15]);
    f.call(0x8c0b51b8, fn_8c0b51b8, 0x8c0b4934);
done:
    r[0] = 0xffffffff;
    r[15] += 24;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b4768, fn_8c0b4768, 0x8c0b4964),
};

}  // namespace orvex::gen
