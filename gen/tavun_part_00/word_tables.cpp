// Word table look-ups: no bounds test; r1 is left holding the table base.
#include "gen/tavun_part_00/word_tables.h"

#include "gen/units.h"

namespace orvex::gen {

TAVUN_FUNCTION(fn_8c016174) {
    Fn f(ctx, mem, resume_pc, 0x8c016174);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016174: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0x8c116514;
    r[0] = f.ld32(r[1] + (r[4] << 2));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01617e) {
    Fn f(ctx, mem, resume_pc, 0x8c01617e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01617e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0x8c1164e8;
    r[0] = f.ld32(r[1] + (r[4] << 2));
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c016174, fn_8c016174, 0x8c01617e),
    TAVUN_ROW(0x8c01617e, fn_8c01617e, 0x8c016188),
};

}  // namespace orvex::gen
