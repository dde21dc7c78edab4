// Gauge bars: the stock being filled, its filled part in the colour of the level reached and
// the rest in the colour of the last full level (the empty colour, as stored, below level 0).
// A full second gauge flashes on odd frames.
#include "gen/tavun_part_09/gauge_bars.h"

#include "gen/records/fight_display.h"
#include "gen/records/task.h"
#include "gen/tavun_part_09/bar_strips.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace fd = fight_display;
namespace bq = fight_display::bar_quad;
namespace bs = bar_strips;

constexpr u32 kVertices = 8;
constexpr u32 kFlashLevel = 4;

// The bar of gauge `Gauge` (0 power, 1 second) at `Self`. Frame: StripVertex[8] at [r15]
// (128 bytes), after r14, r13 and pr. r14 = side, r13 = the level; r0-r7, fr0-fr3 and fpul
// are scratch.
template <u32 Self, u32 Gauge>
void gauge_bar(Fn& f, u32 scale, u32 colours) {
    constexpr u32 kDivided = Self + 0x24;
    constexpr u32 kRemainder = Self + 0x34;
    constexpr u32 kDrawn = Self + 0xb4;
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kDivided: goto divided;
    case kRemainder: goto remainder;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[15] -= kVertices * fd::kStripVertexSize;
    r[14] = r[4];
    r[1] = f.ld32(fd::gauge(r[14], Gauge));
    r[0] = fd::kStock;
    f.call(0x8c0fc218, libc_sdiv, kDivided);
divided:
    r[13] = r[0];
    if (Gauge == 1 && s32(r[13]) >= 2 && (f.ld32(fd::kFrameCounter) & 1) != 0) r[13] = kFlashLevel;
    r[1] = f.ld32(fd::gauge(r[14], Gauge));
    r[0] = fd::kStock;
    f.call(0x8c0fc374, libc_smod, kRemainder);
remainder:
    r[2] = fd::gauge_bar_quad(r[14], Gauge);
    r[3] = bs::mark(f, r[2], r[0], scale, false);
    for (u32 i = 0; i < kVertices; ++i)
        bs::vertex(f, r[15], r[2], i, i < 2 ? f.ld32(r[2] + bq::kX0) : i < 6 ? r[3] : f.ld32(r[2] + bq::kX2));
    r[3] = bs::alpha(f, r[2]);
    r[0] = f.ld32(colours + 4 * r[13]) | r[3];
    r[1] = f.ld32(colours + 4 * r[13] - 4) | (r[13] != 0 ? r[3] : 0);
    for (u32 i = 0; i < 4; ++i) bs::colour(f, r[15], i, r[0]);
    for (u32 i = 4; i < kVertices; ++i) bs::colour(f, r[15], i, r[1]);
    r[4] = r[15];
    r[5] = kVertices;
    r[6] = 1;
    f.call_reg(fd::kStripDraw, kDrawn);
drawn:
    r[15] += kVertices * fd::kStripVertexSize;
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0a6850) {
    Fn f(ctx, mem, resume_pc, 0x8c0a6850);
    gauge_bar<0x8c0a6850, 0>(f, fd::kPowerBarScale, fd::kPowerColours);
}

TAVUN_FUNCTION(fn_8c0a6a90) {
    Fn f(ctx, mem, resume_pc, 0x8c0a6a90);
    gauge_bar<0x8c0a6a90, 1>(f, fd::kSecondBarScale, fd::kSecondColours);
}

// r14 = side.
TAVUN_FUNCTION(fn_8c0a77c0) {
    constexpr u32 kPowerDrawn = 0x8c0a77d8;
    constexpr u32 kSecondDrawn = 0x8c0a77ec;
    Fn f(ctx, mem, resume_pc, 0x8c0a77c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a77c0: goto entry;
    case kPowerDrawn: goto power_drawn;
    case kSecondDrawn: goto second_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(f.ld32(r[4] + task::kData)) & 1;
    r[4] = r[14];
    f.call(0x8c0a6850, fn_8c0a6850, kPowerDrawn);
power_drawn:
    if ((f.ld32(fd::kFightFlags) & fd::kRoundRunning) != 0) {
        r[4] = r[14];
        f.call(0x8c0a6a90, fn_8c0a6a90, kSecondDrawn);
    }
second_drawn:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a6850, fn_8c0a6850, 0x8c0a6a90),
    TAVUN_ROW(0x8c0a6a90, fn_8c0a6a90, 0x8c0a6cec),
    TAVUN_ROW(0x8c0a77c0, fn_8c0a77c0, 0x8c0a77f8),
};

}  // namespace orvex::gen
