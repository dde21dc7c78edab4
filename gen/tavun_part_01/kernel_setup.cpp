// Kernel start-up and shutdown steps. Routines of modules not translated yet (cartridge I/O)
// are reached through the call runtime.
#include "gen/tavun_part_01/kernel_setup.h"

#include "gen/records/kernel.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/kernel_threads.h"
#include "gen/tavun_part_01/render_params.h"
#include "gen/tavun_part_02/kernel_boot.h"
#include "gen/tavun_part_02/kernel_exceptions.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace kernel;

namespace {
constexpr u32 kCartTablesReset = 0x8c03ceda;
constexpr u32 kCartSelect = 0x8c03cf9e;
constexpr u32 kCartName = 0x8c03d18a;
constexpr u32 kCartShutdown = 0x8c03cf2a;
}  // namespace

// r14 = the stack top; the save word is the lowest word of the frame.
TAVUN_FUNCTION(fn_8c021d10) {
    Fn f(ctx, mem, resume_pc, 0x8c021d10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021d10: goto entry;
    case 0x8c021d24: goto masked;
    case 0x8c021d28: goto registers_done;
    case 0x8c021d4c: goto exceptions_done;
    case 0x8c021d50: goto set_up;
    case 0x8c021d58: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c021d24);
masked:
    f.call(0x8c03a8f4, fn_8c03a8f4, 0x8c021d28);
registers_done:
    f.st32(kExceptionStackTopWord, r[14]);
    if (r[14] != 0) {
        r[4] = kExceptionStackMode;
        r[5] = r[14];
    } else {
        r[4] = f.ld32(kAltExceptionMode);
        r[5] = 0;
    }
    f.call(0x8c039780, fn_8c039780, 0x8c021d4c);
exceptions_done:
    f.call(0x8c03a820, fn_8c03a820, 0x8c021d50);
set_up:
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c021d58);
unmasked:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c021d90) {
    Fn f(ctx, mem, resume_pc, 0x8c021d90);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c021d90: goto entry;
    case 0x8c021da0: goto masked;
    case 0x8c021da4: goto shut_down;
    case 0x8c021dac: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[4] = r[15];
    f.call(0x8c0223e8, fn_8c0223e8, 0x8c021da0);
masked:
    f.call(0x8c03a8b8, fn_8c03a8b8, 0x8c021da4);
shut_down:
    r[4] = r[15];
    f.call(0x8c022400, fn_8c022400, 0x8c021dac);
unmasked:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the colour; it goes to the border routine as its first stacked argument.
TAVUN_FUNCTION(fn_8c022738) {
    Fn f(ctx, mem, resume_pc, 0x8c022738);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022738: goto entry;
    case 0x8c022744: goto waited;
    case 0x8c022756: goto coloured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c026a60, fn_8c026a60, 0x8c022744);
waited:
    r[15] -= 4;
    f.st32(r[15], r[14]);
    r[4] = r[14];
    f.call(0x8c02b6e0, fn_8c02b6e0, 0x8c022756);
coloured:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c022768) {
    Fn f(ctx, mem, resume_pc, 0x8c022768);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c022768: goto entry;
    case 0x8c02277c: goto coloured;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(r[15], r[4]);
    f.call(0x8c02b6e0, fn_8c02b6e0, 0x8c02277c);
coloured:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02278c) {
    Fn f(ctx, mem, resume_pc, 0x8c02278c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02278c: goto entry;
    case 0x8c022794: goto tables_reset;
    case 0x8c02279c: goto selected;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kCartTablesReset, fn_8c03ceda, 0x8c022794);
tables_reset:
    r[4] = kCartridgeName;
    r[5] = kCartridgeHandler;
    r[6] = 0;
    f.call(kCartSelect, fn_8c03cf9e, 0x8c02279c);
selected:
    ctx.pr = f.pop();
    r[4] = kCartridgeName;
    return f.jump(kCartName, fn_8c03d18a);
}

TAVUN_FUNCTION(fn_8c0227a6) {
    Fn f(ctx, mem, resume_pc, 0x8c0227a6);
    switch (f.at()) {
    case 0x8c0227a6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.jump(kCartShutdown, fn_8c03cf2a);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c021d10, fn_8c021d10, 0x8c021d90),
    TAVUN_ROW(0x8c021d90, fn_8c021d90, 0x8c021dd0),
    TAVUN_ROW(0x8c022738, fn_8c022738, 0x8c022768),
    TAVUN_ROW(0x8c022768, fn_8c022768, 0x8c02278c),
    TAVUN_ROW(0x8c02278c, fn_8c02278c, 0x8c0227a6),
    TAVUN_ROW(0x8c0227a6, fn_8c0227a6, 0x8c0227c4),
};

}  // namespace orvex::gen
