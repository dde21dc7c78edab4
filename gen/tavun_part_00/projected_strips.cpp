// Projected strip drawers. The direct paths write each block backwards in pre-decrementing
// 64-bit pairs (FPSCR.SZ set around them), flush it with pref and move on 32 bytes.
#include "gen/tavun_part_00/projected_strips.h"

#include "gen/fpu.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/tavun_part_00/near_plane_split.h"
#include "gen/tavun_part_00/near_plane_strips.h"
#include "gen/tavun_part_00/strip_blocks.h"
#include "gen/tavun_part_00/vertex_projection.h"
#include "gen/tavun_part_01/ta_header_words.h"
#include "gen/tavun_part_01/ta_headers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kViewBlock = 0x8c13d60c;
constexpr u32 kScratch = 0x8c13d67c;
constexpr u32 kTaWritePos = 0x8c13da38;
constexpr u32 kPointProjection = 0x8c014e74;
constexpr u32 kPointNearWriter = 0x8c014ecc;

// fr4-fr7 = the view values, r6 = the scratch buffer.
void projection_args(Fn& f) {
    for (u32 k = 0; k < 4; ++k) f.c.fr[4 + k] = fpu::from_bits(f.ld32(kViewBlock + 4 * k));
    f.r[6] = f.ld32(kScratch);
}
}  // namespace

// Untextured points: r8 = count; the result of the projection in r0 decides.
TAVUN_FUNCTION(fn_8c0154c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0154c0);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0154c0: goto entry;
    case 0x8c0154e0: goto projected;
    case 0x8c0154f8: goto near_written;
    case 0x8c015504: goto point;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[5];
    projection_args(f);
    f.call(kPointProjection, fn_8c014e74, 0x8c0154e0);
projected:
    if (r[0] & 0x80000000) goto leave;
    r[4] = f.ld32(kScratch);
    r[5] = r[8];
    r[1] = f.ld32(kTaWritePos);
    if (r[0] != 0) {
        r[6] = r[1];
        f.call(kPointNearWriter, fn_8c014ecc, 0x8c0154f8);
    near_written:
        f.st32(kTaWritePos, r[0]);
        goto leave;
    }
    r[1] += 32;
    fr[0] = fpu::from_bits(f.ld32(0x8c01554c));
point:
    fr[4] = fpu::from_bits(f.ld32(r[4]));
    fr[3] = fpu::from_bits(f.ld32(r[4] + 4));
    fr[2] = fpu::from_bits(f.ld32(r[4] + 8));
    r[5] -= 1;
    fr[1] = fpu::from_bits(f.ld32(r[4] + 12));
    r[4] += 16;
    if (r[5] != 0) {
        strip_blocks::store_pairs(f, {4, 2, 0}, 8);
        r[1] += 64;
        f.loop_head(0x8c015504);
        goto point;
    }
    fr[0] = fpu::from_bits(f.ld32(0x8c015550));
    strip_blocks::store_pairs(f, {4, 2, 0}, 8);
    r[1] += 32;
    f.st32(kTaWritePos, r[1]);
leave:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Textured strip: r8 = list choice, r9 = count, r10 = the projection's result.
TAVUN_FUNCTION(fn_8c0156ec) {
    Fn f(ctx, mem, resume_pc, 0x8c0156ec);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0156ec: goto entry;
    case 0x8c015714: goto projected;
    case 0x8c015728: goto folded;
    case 0x8c015730: goto headed;
    case 0x8c015734: goto headed;
    case 0x8c015744: goto vertex;
    case 0x8c015796: goto near_written;
    case 0x8c0157a4: goto committed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 11; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[6];
    r[9] = r[5];
    projection_args(f);
    f.call(0x8c0157d4, fn_8c0157d4, 0x8c015714);
projected:
    if (r[0] & 0x80000000) goto leave;
    r[10] = r[0];
    r[4] = r[8] == 0 ? 0x8000e : 0x210000e;
    f.call(0x8c023f88, fn_8c023f88, 0x8c015728);
folded:
    if (r[8] == 0) {
        f.call(0x8c023a36, fn_8c023a36, 0x8c015730);
    } else {
        f.call(0x8c023a6e, fn_8c023a6e, 0x8c015734);
    }
headed:
    if (r[10] != 0) {
        r[4] = f.ld32(kScratch);
        r[5] = r[9];
        r[6] = r[0];
        f.call(0x8c015844, fn_8c015844, 0x8c015796);
        goto near_written;
    }
    r[1] = r[0] + 32;
    fr[0] = fpu::from_bits(f.ld32(0x8c0157c4));
    r[4] = f.ld32(kScratch);
    r[5] = r[9];
vertex:
    if (strip_blocks::load_record(f)) {
        strip_blocks::store_pairs(f, {6, 4, 2, 0});
        r[1] += 64;
        f.loop_head(0x8c015744);
        goto vertex;
    }
    fr[0] = fpu::from_bits(f.ld32(0x8c0157c8));
    strip_blocks::store_pairs(f, {6, 4, 2, 0});
    r[0] = r[1] + 32;
near_written:
    r[4] = r[0];
    f.call(0x8c023f3e, fn_8c023f3e, 0x8c0157a4);
committed:
leave:
    ctx.pr = f.pop();
    for (int n = 8; n <= 11; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c0154c0, fn_8c0154c0, 0x8c015560),
    TAVUN_ROW(0x8c0156ec, fn_8c0156ec, 0x8c0157d4),
};

}  // namespace orvex::gen
