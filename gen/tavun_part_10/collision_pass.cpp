// The collision pass task handler: pr pushed, then r4 (the TaskRecord, not used); the slot is
// dropped on return, r4 keeps what phase 3 left.
#include "gen/tavun_part_10/collision_pass.h"

#include "gen/records/collision.h"
#include "gen/tavun_part_10/body_push.h"
#include "gen/tavun_part_10/phase1.h"
#include "gen/tavun_part_10/phase2.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace collision;

TAVUN_FUNCTION(fn_8c0b1c78) {
    Fn f(ctx, mem, resume_pc, 0x8c0b1c78);
    switch (f.at()) {
    case 0x8c0b1c78: goto entry;
    case 0x8c0b1c84: goto phase_2;
    case 0x8c0b1c8a: goto phase_3;
    case 0x8c0b1c90: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(f.r[4]);
    f.call(kPhase1, fn_8c0b20f2, 0x8c0b1c84);
phase_2:
    f.call(kPhase2, fn_8c0b26e6, 0x8c0b1c8a);
phase_3:
    f.call(kPhase3, fn_8c0b5434, 0x8c0b1c90);
done:
    f.r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b1c78, fn_8c0b1c78, 0x8c0b1c98),
};

}  // namespace orvex::gen
