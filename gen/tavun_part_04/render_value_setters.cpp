// One-register render value setters: the value in r5, then the register write.
#include "gen/tavun_part_04/render_value_setters.h"

#include <bit>

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

// The shared shape: r5 = value, r4 = register, the write, r0 = 0.
template <u32 Self>
void set_register(Ctx& ctx, Memory& mem, u32 resume_pc, u32 reg, u32 (*value)(Ctx&)) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = value(ctx);
    r[4] = reg;
    f.call(0x8c040700, gfx_pvr_write_reg, Self + 0x10);
written:
    r[0] = 0;
    ctx.pr = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c053840) {
    set_register<0x8c053840>(ctx, mem, resume_pc, 0x74, [](Ctx& c) { return c.r[4] << 8 | (c.r[5] & 0xff); });
}
TAVUN_FUNCTION(fn_8c053880) {
    set_register<0x8c053880>(ctx, mem, resume_pc, 0x78,
                             [](Ctx& c) { return std::bit_cast<u32>(c.fr[4]) & 0x7fffffff; });
}
TAVUN_FUNCTION(fn_8c0539a0) {
    set_register<0x8c0539a0>(ctx, mem, resume_pc, 0x11c, [](Ctx& c) { return c.r[4] & 0xff; });
}
TAVUN_FUNCTION(fn_8c0539e0) {
    set_register<0x8c0539e0>(ctx, mem, resume_pc, 0xe4, [](Ctx& c) { return (c.r[4] & 0x3e0) >> 5; });
}
TAVUN_FUNCTION(fn_8c053bc0) {
    set_register<0x8c053bc0>(ctx, mem, resume_pc, 0xbc, [](Ctx& c) { return c.r[4]; });
}
TAVUN_FUNCTION(fn_8c053bd8) {
    set_register<0x8c053bd8>(ctx, mem, resume_pc, 0xc0, [](Ctx& c) { return c.r[4]; });
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c053840, fn_8c053840, 0x8c053880), TAVUN_ROW(0x8c053880, fn_8c053880, 0x8c0538c0),
    TAVUN_ROW(0x8c0539a0, fn_8c0539a0, 0x8c0539e0), TAVUN_ROW(0x8c0539e0, fn_8c0539e0, 0x8c053a20),
    TAVUN_ROW(0x8c053bc0, fn_8c053bc0, 0x8c053bd8), TAVUN_ROW(0x8c053bd8, fn_8c053bd8, 0x8c053c20),
};

}  // namespace orvex::gen
