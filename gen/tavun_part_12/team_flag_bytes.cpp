// Team flag bytes. The setter costs 4 cycles on every path (callers count it in their totals);
// a team index above 3 stores nothing, so no byte past the four is touched.
#include "gen/tavun_part_12/team_flag_bytes.h"

#include "gen/records/scene_flow.h"
#include "gen/units.h"

namespace orvex::gen {

using scene_flow::kTeamFlagBytes;

TAVUN_FUNCTION(fn_8c0db530) {
    Fn f(ctx, mem, resume_pc, 0x8c0db530);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db530: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] <= 3) f.st8(kTeamFlagBytes + r[4], r[5]);
    else f.charge(1);
    return f.rts();
}

// Reads +1, +0, +2, +3.
TAVUN_FUNCTION(fn_8c0db550) {
    Fn f(ctx, mem, resume_pc, 0x8c0db550);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0db550: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kTeamFlagBytes;
    r[0] = f.ld8(r[1] + 1);
    r[0] |= f.ld8(r[1] + 0);
    r[0] |= f.ld8(r[1] + 2);
    r[0] |= f.ld8(r[1] + 3);
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0db530, fn_8c0db530, 0x8c0db550),
    TAVUN_ROW(0x8c0db550, fn_8c0db550, 0x8c0db580),
};

}  // namespace orvex::gen
