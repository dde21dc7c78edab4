// Projected strip with a separate begin. Unlike the begin of the strip interface, only a flag
// of exactly 1 selects the translucent list.
#include "gen/tavun_part_00/split_strips.h"

#include "gen/fpu.h"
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
constexpr u32 kTranslucentType = 0x210000e;
}  // namespace

TAVUN_FUNCTION(fn_8c016080) {
    Fn f(ctx, mem, resume_pc, 0x8c016080);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c016080: goto entry;
    case 0x8c016096: goto folded;
    case 0x8c01609e: goto written;
    case 0x8c0160a2: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = r[4] == 1 ? kTranslucentType : 0x8000e;
    f.call(0x8c023f88, fn_8c023f88, 0x8c016096);
folded:
    if (r[4] == kTranslucentType) {
        f.call(0x8c023a6e, fn_8c023a6e, 0x8c01609e);
    } else {
        f.call(0x8c023a36, fn_8c023a36, 0x8c0160a2);
    }
written:
    ctx.pr = f.pop();
    f.st32(kTaWritePos, r[0]);
    return f.rts();
}

// Vertices: r9 = count.
TAVUN_FUNCTION(fn_8c0160c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0160c8);
    u32* r = f.r;
    float* fr = ctx.fr;
    switch (f.at()) {
    case 0x8c0160c8: goto entry;
    case 0x8c0160e8: goto projected;
    case 0x8c0160fe: goto vertex;
    case 0x8c01613a: goto near_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[9]);
    f.push(ctx.pr);
    r[9] = r[5];
    for (u32 k = 0; k < 4; ++k) fr[4 + k] = fpu::from_bits(f.ld32(kViewBlock + 4 * k));
    r[6] = f.ld32(kScratch);
    f.call(0x8c0157d4, fn_8c0157d4, 0x8c0160e8);
projected:
    if (s32(r[0]) < 0) goto leave;
    if (r[0] != 0) {
        r[4] = f.ld32(kScratch);
        r[5] = r[9];
        r[6] = f.ld32(kTaWritePos);
        f.call(0x8c015844, fn_8c015844, 0x8c01613a);
    near_written:
        f.st32(kTaWritePos, r[0]);
        goto leave;
    }
    r[4] = f.ld32(kScratch);
    r[5] = r[9];
    r[1] = f.ld32(kTaWritePos) + 32;
    fr[0] = fpu::from_bits(f.ld32(0x8c016150));
vertex:
    if (strip_blocks::load_record(f)) {
        strip_blocks::store_pairs(f, {6, 4, 2, 0});
        r[1] += 64;
        f.loop_head(0x8c0160fe);
        goto vertex;
    }
    fr[0] = fpu::from_bits(f.ld32(0x8c016154));
    strip_blocks::store_pairs(f, {6, 4, 2, 0});
    f.st32(kTaWritePos, r[1] + 32);
leave:
    ctx.pr = f.pop();
    r[9] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c016080, fn_8c016080, 0x8c0160c8),
    TAVUN_ROW(0x8c0160c8, fn_8c0160c8, 0x8c016174),
};

}  // namespace orvex::gen
