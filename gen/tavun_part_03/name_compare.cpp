// Bounded, case-insensitive compare: the result never orders the texts, every difference
// gives -1. The first pair is compared before the count is looked at.
#include "gen/tavun_part_03/name_compare.h"

#include "gen/units.h"

namespace orvex::gen {

namespace {
u32 upper(u32 c) { return (s32(c) >= 'a' && s32(c) <= 'z') ? c - 32 : c; }
}  // namespace

// r4 and r5 walk the texts, r6 counts down, r1 and r2 hold the signed bytes.
TAVUN_FUNCTION(libc_strncasecmp) {
    Fn f(ctx, mem, resume_pc, 0x8c03f05c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f05c: goto entry;
    case 0x8c03f062: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    r[1] = f.ld8(r[4]);
    r[2] = f.ld8(r[5]);
    if (r[1] == 0 || r[2] == 0) {
        r[0] = r[1] == r[2] ? 0 : u32(-1);
        return f.rts();
    }
    r[1] = upper(r[1]);
    r[2] = upper(r[2]);
    if (r[1] != r[2]) {
        r[0] = u32(-1);
        return f.rts();
    }
    r[4] += 1;
    r[5] += 1;
    r[6] -= 1;
    if (s32(r[6]) < 1) {
        r[0] = 0;
        return f.rts();
    }
    f.loop_head(0x8c03f062);
    goto loop;
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03f05c, libc_strncasecmp, 0x8c03f0fa),
};

}  // namespace orvex::gen
