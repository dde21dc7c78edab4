// Clip setter. Each list in use gets a clip parameter carrying the mode of the previous call,
// as the library's writer receives the mode word before it is updated.
#include "gen/tavun_part_00/clip_setter.h"

#include "gen/fpu.h"
#include "gen/records/display_setup.h"
#include "gen/records/render_context.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/clip_edges.h"
#include "gen/tavun_part_01/clip_preamble.h"
#include "gen/units.h"

namespace orvex::gen {

namespace th = ta_header;

namespace {
constexpr u32 kClipMode = 0x8c1164b8;         // the mode of the last call
constexpr u32 kClipListWriter = 0x8c029bc0;   // graphics library
constexpr u32 kRectScale = 0x8c01096c;        // program image
constexpr u32 kRectOffset = 0x8c010970;       // program image
constexpr u32 kFrame = 20;
}  // namespace

// r14 list type, r13 pass entry, r12 remainder list, r11 mode, r10 caller rectangle; the
// truncated rectangle at [r15].
TAVUN_FUNCTION(fn_8c010758) {
    Fn f(ctx, mem, resume_pc, 0x8c010758);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010758: goto entry;
    case 0x8c0107e0: goto list;
    case 0x8c0107fc: goto next_list;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int k = 14; k >= 9; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[11] = r[4];
    r[10] = r[5];
    r[12] = f.ld32(display_setup::pass_record(f.ld32(display_setup::kPassTableIndex)) + display_setup::kRemainderList);
    r[1] = f.ld32(render_context::kCurrent);
    r[2] = f.ld32(r[1] + render_context::kPcw) & 0xff70ffff;
    if (r[11] == 0) r[2] |= 0x00800000;
    else if (r[11] == 2) r[2] |= 0x00820000;
    else if (r[11] == 3) r[2] |= 0x00830000;
    f.st32(r[1] + render_context::kPcw, r[2]);
    for (u32 k = 0; k < 4; ++k)
        f.st32(r[15] + 4 * k, fpu::ftrc_value(double(fpu::from_bits(f.ld32(r[10] + 4 * k)))));
    r[13] = f.ld32(display_setup::kPassTableEntry);
    r[14] = 0;
list:
    if (f.ld32(r[13] + 4 * r[14]) != 0 || r[14] == r[12]) {
        r[4] = th::kWritePositionPtr;
        r[5] = f.ld32(kClipMode);
        r[6] = r[14];
        r[7] = r[15];
        f.call(kClipListWriter, fn_8c029bc0, 0x8c0107fc);
    }
next_list:
    r[14] += 1;
    if (r[14] < 5) {
        f.loop_head(0x8c0107e0);
        goto list;
    }
    if (r[11] == 2) {
        ctx.fr[1] = fpu::from_bits(f.ld32(kRectScale));
        ctx.fr[2] = fpu::from_bits(f.ld32(kRectOffset));
        for (u32 k = 0; k < 4; ++k) ctx.fr[4 + k] = fpu::from_bits(f.ld32(r[10] + 4 * k));
        ctx.fr[4] *= ctx.fr[1];
        ctx.fr[5] *= ctx.fr[1];
        ctx.fr[6] = std::fmaf(ctx.fr[1], ctx.fr[6], ctx.fr[2]);
        ctx.fr[7] = std::fmaf(ctx.fr[1], ctx.fr[7], ctx.fr[2]);
    } else {
        ctx.fr[4] = 0.0f;
        ctx.fr[5] = 0.0f;
        ctx.fr[6] = fpu::from_bits(f.ld32(th::kViewBlock + th::kViewWidth)) - 1.0f;
        ctx.fr[7] = fpu::from_bits(f.ld32(th::kViewBlock + th::kViewHeight)) - 1.0f;
    }
    for (u32 k = 0; k < 4; ++k) f.st32(th::kClipRect + 4 * k, fpu::bits(ctx.fr[4 + k]));
    store_clip_edges(f);
    f.st32(kClipMode, r[11]);
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int k = 9; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c010758, fn_8c010758, 0x8c01090c),
};

}  // namespace orvex::gen
