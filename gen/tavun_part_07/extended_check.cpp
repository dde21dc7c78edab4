// The extended command check: the command's sequence matched against the channel's change log
// once per clear of the command marks; later checks answer from the marks (2 matched, 0 not).
// An absent block or an index outside the count leaves the marks alone.
//
// A 12-byte frame below the pushed pr: +8 channel, +4 index, +0 the command block. The rows at
// 0x8c07e4ae (the mark test) and 0x8c07e4c8 (the match) enter the same body at their blocks as
// fresh calls, on that frame, and return as the check does.
#include "gen/tavun_part_07/extended_check.h"

#include "gen/records/command.h"
#include "gen/tavun_part_06/command_marks.h"
#include "gen/tavun_part_07/sequence_matcher.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kChannel = 8, kIndex = 4, kBlock = 0;

// The body of the three rows; `self` is the row entered.
void extended_check(Ctx& ctx, Memory& mem, u32 resume_pc, u32 self) {
    Fn f(ctx, mem, resume_pc, self);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07e470: goto entry;
    case 0x8c07e482: goto block_found;
    case 0x8c07e4ae: goto mark_test;
    case 0x8c07e4b8: goto marked;
    case 0x8c07e4c8: goto match;
    case 0x8c07e4e4: goto matched;
    case 0x8c07e4f8: goto recorded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15] + kChannel, r[4]);
    f.st32(r[15] + kIndex, r[5]);
    f.call(0x8c0bc664, fn_8c0bc664, 0x8c07e482);
block_found:
    f.st32(r[15] + kBlock, r[0]);
    if (r[0] == 0) goto refuse;
    if (!(s32(f.ld32(r[15] + kIndex)) < s32(f.ld16(r[0] + command::kBlockEntryCount) & 0xffff))) goto refuse;
mark_test:
    r[4] = f.ld32(r[15] + kIndex);
    f.call(0x8c07cc08, fn_8c07cc08, 0x8c07e4b8);
marked:
    if (r[0] & 1) {
        r[0] &= 2;
        goto done;
    }
match:
    r[1] = f.ld32(r[15] + kBlock);
    r[5] = r[1] + (f.ld16(r[1] + command::kBlockOffsets + 2 * f.ld32(r[15] + kIndex)) & 0xfffe);
    r[4] = f.ld32(r[15] + kChannel);
    r[6] = 0;
    r[7] = 0;
    f.call(0x8c07e536, fn_8c07e536, 0x8c07e4e4);
matched:
    if (r[0] == 0) goto done;
    r[4] = f.ld32(r[15] + kIndex);
    f.call(0x8c07cc50, fn_8c07cc50, 0x8c07e4f8);
recorded:
    r[0] = 1;
    goto done;
refuse:
    r[0] = 0;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c07e470) { extended_check(ctx, mem, resume_pc, 0x8c07e470); }
TAVUN_FUNCTION(fn_8c07e4ae) { extended_check(ctx, mem, resume_pc, 0x8c07e4ae); }
TAVUN_FUNCTION(fn_8c07e4c8) { extended_check(ctx, mem, resume_pc, 0x8c07e4c8); }

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c07e470, fn_8c07e470, 0x8c07e4ae),
    TAVUN_ROW(0x8c07e4ae, fn_8c07e4ae, 0x8c07e4c8),
    TAVUN_ROW(0x8c07e4c8, fn_8c07e4c8, 0x8c07e536),
};

}  // namespace orvex::gen
