// The hit bookkeeping reset: the object words 0x530, 0x538 (its kind bits kept) and 0x534, and,
// while bit 7 of action_flags_494 is set, the words that bit guards.
#include "gen/tavun_part_10/hit_bookkeeping_reset.h"

#include "gen/records/actor.h"
#include "gen/units.h"

namespace orvex::gen {

TAVUN_FUNCTION(fn_8c0ac774) {
    Fn f(ctx, mem, resume_pc, 0x8c0ac774);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ac774: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = 0;
    f.st32(r[4] + actor::kObjectFlags530, r[2]);
    r[1] = f.ld32(r[4] + actor::kObjectFlags538) & actor::kKindBits538;
    f.st32(r[4] + actor::kObjectFlags538, r[1]);
    f.st16(r[4] + actor::kBits534, r[2]);
    r[1] = f.ld32(r[4] + actor::kActionFlags494);
    if (!(r[1] & 0x80)) return f.rts();
    f.st16(r[4] + actor::kWord582, r[2]);
    r[1] = f.ld8(r[4] + actor::kStatus4f0) & 0xbf;
    f.st8(r[4] + actor::kStatus4f0, r[1]);
    r[1] = f.ld32(r[4] + actor::kActionFlags494) & 0xfffffeff;
    f.st32(r[4] + actor::kActionFlags494, r[1]);
    r[1] = 240;
    f.st16(r[4] + actor::kWord4ba, r[1]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0ac774, fn_8c0ac774, 0x8c0ac7ec),
};

}  // namespace orvex::gen
