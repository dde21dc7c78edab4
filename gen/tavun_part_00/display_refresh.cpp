// Display refresh and frame interval. The graphics library routines are reached by address.
#include "gen/tavun_part_00/display_refresh.h"

#include "gen/records/ta_header.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/units.h"

namespace orvex::gen {

TAVUN_FUNCTION(fn_8c011590) {
    Fn f(ctx, mem, resume_pc, 0x8c011590);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011590: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = 1;
    f.c.pc = 0x8c011592;  // the jump site
    return f.jump(0x8c026f60, fn_8c026f60);
}

TAVUN_FUNCTION(fn_8c0115ae) {
    Fn f(ctx, mem, resume_pc, 0x8c0115ae);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0115ae: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ta_header::kFrameInterval, r[4]);
    f.c.pc = 0x8c0115b2;  // the jump site
    return f.jump(0x8c02a060, fn_8c02a060);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c011590, fn_8c011590, 0x8c011596),
    TAVUN_ROW(0x8c0115ae, fn_8c0115ae, 0x8c0115b6),
};

}  // namespace orvex::gen
