// Action byte look-up. The fighter class group is tested before the projectile one; the
// fighter sub-tables have a variant level (0xffff: variant 0's offset), the projectile ones
// none. r14 keeps the variant, r13 the action and r12 the class across the table look-up.
#include "gen/tavun_part_11/action_bytes.h"

#include "gen/records/char_data.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace char_data;

TAVUN_FUNCTION(fn_8c0bd116) {
    Fn f(ctx, mem, resume_pc, 0x8c0bd116);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bd116: goto entry;
    case 0x8c0bd14a: goto table;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.stack_word(0) & 0xff;  // the part
    if (r[0] > 1) {
        r[0] = 0;
        return f.rts();
    }
    if ((r[4] & kFighterClass) != 0) {
        r[1] = 0;
    } else if ((r[4] & kProjectileClass) != 0) {
        r[1] = 1;
    } else {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[6] & 0xff;
    r[13] = r[7] & 0xffff;
    r[12] = r[1];
    r[4] = r[5] & 0xffff;
    r[5] = 2 * r[0] + r[1];
    f.call(0x8c0bd2ba, fn_8c0bd2ba, 0x8c0bd14a);
table:
    if (r[0] != 0) {
        if (r[12] == 0) {
            r[1] = f.ld16(r[0] + 2 * r[14]) & 0xffff;
            if (r[1] == kParamOffsetNone) r[1] = f.ld16(r[0]) & 0xffff;
            r[0] += r[1];
        }
        r[0] = f.ld8(r[0] + r[13]);
    }
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bd116, fn_8c0bd116, 0x8c0bd284),
};

}  // namespace orvex::gen
