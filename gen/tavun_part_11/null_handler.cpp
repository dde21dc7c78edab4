// The null a029 handler: it keeps its arguments in a 12-byte frame, as its code does, and
// answers no effect.
#include "gen/tavun_part_11/null_handler.h"

#include "gen/units.h"

namespace orvex::gen {

// Frame: [r15] r6, [r15 + 4] r5, [r15 + 11] the low byte of r4.
TAVUN_FUNCTION(fn_8c0c0acc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c0acc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c0acc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st8(r[15] + 11, r[4]);
    f.st32(r[15] + 4, r[5]);
    f.st32(r[15], r[6]);
    r[0] = 0;
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c0acc, fn_8c0c0acc, 0x8c0c0ae0),
};

}  // namespace orvex::gen
