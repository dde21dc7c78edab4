// The box pair step and its dispatches. Frames (pr pushed first in all three): the step 20 bytes
// (+1 second type, +2 first kind, +3 first type, +4 second box, +8 first box, u16 +14 last
// dispatch result, u16 +16 second index, u16 +18 first index; +0 and +10..+13 unwritten); each
// dispatch 8 bytes (+7 r4, +6 r5, +5 r6; u16 +2 the first handler's result, or the second kind
// with u16 +0 the second handler's result). Arguments are re-read from the frame as
// sign-extended bytes; types and kinds index their tables as unsigned bytes.
#include "gen/tavun_part_10/box_pair_dispatch.h"

#include "gen/records/collision.h"
#include "gen/tavun_part_10/box_pair_contact.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

namespace {

// Stores the low bytes of r4, r5, r6 at +7, +6, +5 of an 8-byte frame under a pushed pr.
void dispatch_frame(Fn& f) {
    f.push(f.c.pr);
    f.r[15] -= 8;
    f.st8(f.r[15] + 7, f.r[4]);
    f.st8(f.r[15] + 6, f.r[5]);
    f.st8(f.r[15] + 5, f.r[6]);
}

void reload_arguments(Fn& f) {
    f.r[4] = f.ld8(f.r[15] + 7);
    f.r[5] = f.ld8(f.r[15] + 6);
    f.r[6] = f.ld8(f.r[15] + 5);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0b28dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0b28dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b28dc: goto entry;
    case 0x8c0b2934: goto first_answered;
    case 0x8c0b2964: goto second_answered;
    case 0x8c0b2984: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 20;
    f.st16(r[15] + 18, r[4]);
    f.st16(r[15] + 16, r[5]);
    r[1] = f.ld32(kFirstParty + party::kBoxes) + box::kSize * f.ld16(r[15] + 18);
    f.st32(r[15] + 8, r[1]);
    f.st8(r[15] + 3, f.ld8(r[1] + box::kType));
    r[2] = f.ld32(kSecondParty + party::kBoxes) + box::kSize * f.ld16(r[15] + 16);
    f.st32(r[15] + 4, r[2]);
    f.st8(r[15] + 1, f.ld8(r[2] + box::kType));
    f.st8(r[15] + 2, f.ld8(kBoxKindTable + (f.ld8(r[15] + 3) & 0xff)));
    r[4] = f.ld8(r[15] + 2);
    r[5] = f.ld8(r[15] + 3);
    r[6] = f.ld8(f.ld32(r[15] + 8) + box::kHitParam);
    f.call(0x8c0b299c, fn_8c0b299c, 0x8c0b2934);
first_answered:
    f.st16(r[15] + 14, r[0]);
    if ((f.ld16(r[15] + 14) & 0xffff) == 0xffff) goto done;
    r[4] = f.ld8(r[15] + 2);
    r[5] = f.ld8(r[15] + 3);
    r[6] = f.ld8(r[15] + 1);
    f.call(0x8c0b2af8, fn_8c0b2af8, 0x8c0b2964);
second_answered:
    f.st16(r[15] + 14, r[0]);
    if ((f.ld16(r[15] + 14) & 0xffff) == 0xffff) goto done;
    r[4] = f.ld32(r[15] + 8);
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c0b4768, fn_8c0b4768, 0x8c0b2984);
done:
    r[0] = 0xffffffff;
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b299c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b299c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b299c: goto entry;
    case 0x8c0b29d4: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    dispatch_frame(f);
    r[2] = f.ld32(kBoxReactionsFirst + 4 * (f.ld8(r[15] + 7) & 0xff));
    reload_arguments(f);
    f.call_reg(r[2], 0x8c0b29d4);
answered:
    f.st16(r[15] + 2, r[0]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0b2af8) {
    Fn f(ctx, mem, resume_pc, 0x8c0b2af8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b2af8: goto entry;
    case 0x8c0b2b34: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    dispatch_frame(f);
    f.st16(r[15] + 2, f.ld8(kBoxKindTable + (f.ld8(r[15] + 5) & 0xff)) & 0xff);
    r[2] = f.ld32(kBoxReactionsSecond + 4 * (f.ld16(r[15] + 2) & 0xffff));
    reload_arguments(f);
    f.call_reg(r[2], 0x8c0b2b34);
answered:
    f.st16(r[15], r[0]);
    r[0] = f.ld16(r[15]);
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b28dc, fn_8c0b28dc, 0x8c0b299c),
    TAVUN_ROW(0x8c0b299c, fn_8c0b299c, 0x8c0b29e8),
    TAVUN_ROW(0x8c0b2af8, fn_8c0b2af8, 0x8c0b2b50),
};

}  // namespace orvex::gen
