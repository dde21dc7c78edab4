// Button set comparison and the hold-time test.
#include "gen/tavun_part_06/button_conditions.h"

#include "gen/records/input.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/units.h"

namespace orvex::gen {

// The four arguments are kept as halfwords in an 8-byte frame (+0 tested, +2 required, +4
// allowed, +6 all) and reloaded: allowed zero-extended, the others sign-extended, so a tested
// set with bit 15 always lies outside the allowed set.
TAVUN_FUNCTION(fn_8c07bf58) {
    Fn f(ctx, mem, resume_pc, 0x8c07bf58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07bf58: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st16(r[15], r[4]);
    f.st16(r[15] + 2, r[5]);
    f.st16(r[15] + 4, r[6]);
    f.st16(r[15] + 6, r[7]);
    r[1] = f.ld16(r[15]);
    r[2] = f.ld16(r[15] + 2);
    if (r[1] == 0) {
        r[0] = r[2] == 0 ? 1 : 0;
    } else if (r[1] & ~(f.ld16(r[15] + 4) & 0xffff)) {
        r[0] = 0;
    } else if (f.ld16(r[15] + 6) == 0) {
        r[0] = (r[1] & r[2]) != 0 ? 1 : 0;
    } else {
        r[0] = (r[1] & r[2]) == r[2] ? 1 : 0;
    }
    r[15] += 8;
    return f.rts();
}

// Hold-time test: the buttons whose hold counter reaches the threshold (both sign-extended,
// compared unsigned), any or all of the mask. Frame: pr pushed, then +0 channel, +4 mask (u16),
// +6 threshold (u16), +8 all (byte), +10 the held set (u16).
TAVUN_FUNCTION(fn_8c07bfec) {
    Fn f(ctx, mem, resume_pc, 0x8c07bfec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c07bfec: goto entry;
    case 0x8c07c00c: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 12;
    f.st32(r[15], r[4]);
    f.st16(r[15] + 4, r[5]);
    f.st16(r[15] + 6, r[6]);
    f.st8(r[15] + 8, r[7]);
    f.call(0x8c07a1d0, fn_8c07a1d0, 0x8c07c00c);
hooked:
    r[1] = input::live_record(f.ld32(r[15]));
    f.st16(r[15] + 10, 0);
    for (u32 i = 0; i < input::kHoldCounters; ++i) {  // six counters, unrolled
        if (f.ld16(r[1] + input::kHoldFrames + 2 * i) >= f.ld16(r[15] + 6))
            f.st16(r[15] + 10, f.ld16(r[15] + 10) | (0x100u << i));
    }
    r[2] = f.ld16(r[15] + 4);
    r[3] = f.ld16(r[15] + 10) & r[2];
    if (f.ld8(r[15] + 8) & 0xff) r[0] = r[3] == r[2] ? 1 : 0;
    else r[0] = r[3] != 0 ? 1 : 0;
    r[15] += 12;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_06) = {
    TAVUN_ROW(0x8c07bf58, fn_8c07bf58, 0x8c07bfec),
    TAVUN_ROW(0x8c07bfec, fn_8c07bfec, 0x8c07c100),
};

}  // namespace orvex::gen
