// The stop loop: a flag word of 1 in its own frame, read again on every pass; only an outside
// agent that clears it lets the routine return. Every pass charges its cycles and polls, so
// devices and unmasked interrupts keep running.
#include "gen/tavun_part_08/stop_loop.h"

#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kLoopHead = 0x8c0950f6;
}

TAVUN_FUNCTION(fn_8c0950ee) {
    Fn f(ctx, mem, resume_pc, 0x8c0950ee);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0950ee: goto entry;
    case kLoopHead: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    r[1] = 1;
    f.st32(r[15], r[1]);
loop:
    r[0] = f.ld32(r[15]);
    if (r[0] != 0) {
        f.loop_head(kLoopHead);
        goto loop;
    }
    r[15] += 4;
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c0950ee, fn_8c0950ee, 0x8c095110),
};

}  // namespace orvex::gen
