// Texture control words. Dimensions outside 8..1024 come back unchanged as their "code".
#include "gen/tavun_part_01/texture_words.h"

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture;
namespace desc = gfx_texture_desc;

namespace {
bool is_16_colour(u32 code) { return code == 5 || code == 6 || code == 19 || code == 20; }
bool is_256_colour(u32 code) { return code == 7 || code == 8 || code == 21 || code == 22; }
}  // namespace

TAVUN_FUNCTION(fn_8c024360) {
    Fn f(ctx, mem, resume_pc, 0x8c024360);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024360: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = r[4];
    for (u32 code = 0; code < 8; ++code) {
        if (r[4] == (8u << code)) {
            r[0] = code;
            break;
        }
    }
    return f.rts();
}

// r14 = header, r13 = descriptor, r12 = the U code while V is computed.
TAVUN_FUNCTION(fn_8c0243b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0243b6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0243b6: goto entry;
    case 0x8c0243d2: goto u_code;
    case 0x8c0243de: goto v_code;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kHeaderRecord) + kRecordDescriptor;
    r[4] = f.ld32(r[13] + desc::kWidth);
    f.call(0x8c024360, fn_8c024360, 0x8c0243d2);
u_code:
    r[12] = r[0];
    r[4] = f.ld32(r[13] + desc::kHeight);
    f.call(0x8c024360, fn_8c024360, 0x8c0243de);
v_code:
    f.st32(r[14] + kHeaderSizeBits, (r[12] << 3) | r[0]);
    r[1] = (f.ld32(r[13] + desc::kVramOffset) >> 3) |
           ((f.ld32(r[13] + desc::kModeBits) | f.ld32(r[13] + desc::kPixelBits)) & 0xff800000);
    r[2] = f.ld32(r[13] + desc::kFormat) >> 24;
    r[3] = f.ld32(r[14] + kHeaderPalette);
    if (is_16_colour(r[2])) {
        r[1] = (r[1] & 0xf81fffff) | ((r[3] & 0x3f) << 21);
    } else if (is_256_colour(r[2])) {
        r[1] = (r[1] & 0xf81fffff) | ((r[3] & 0x30) << 21);
    }
    f.st32(r[14] + kHeaderTcw, r[1]);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c024502) {
    Fn f(ctx, mem, resume_pc, 0x8c024502);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c024502: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = (r[4] >> 8) & 0xff;
    r[0] = (is_16_colour(r[1]) || is_256_colour(r[1])) ? 1 : 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c024360, fn_8c024360, 0x8c0243b6),
    TAVUN_ROW(0x8c0243b6, fn_8c0243b6, 0x8c024474),
    TAVUN_ROW(0x8c024502, fn_8c024502, 0x8c02456c),
};

}  // namespace orvex::gen
