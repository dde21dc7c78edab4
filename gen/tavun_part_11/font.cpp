// Font and text colour. The load and the palette set-up push pr under a 4-byte frame holding
// the result they return (+0); the release forwards as a call with pr pushed; the colour setter
// is a single store.
#include "gen/tavun_part_11/font.h"

#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_00/palettes.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_14/loader_buffer.h"
#include "gen/tavun_part_14/set_resolution.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

TAVUN_FUNCTION(fn_8c0c8662) {
    Fn f(ctx, mem, resume_pc, 0x8c0c8662);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c8662: goto entry;
    case 0x8c0c8684: goto filled;
    case 0x8c0c8694: goto loaded;
    case 0x8c0c86a4: goto selected;
    case 0x8c0c86b4: goto bound;
    case 0x8c0c86c4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st32(kFontSet, kFontEntry);
    f.st32(kFontSet + 4, 1);
    r[4] = kFontEntry;
    r[5] = kFontSource;
    r[6] = 0;
    r[7] = kFontControl;
    f.call(0x8c0129c0, fn_8c0129c0, 0x8c0c8684);
filled:
    r[4] = kFontSet;
    f.call(0x8c0f33c6, fn_8c0f33c6, 0x8c0c8694);
loaded:
    f.st32(r[15], r[0]);
    r[4] = kFontSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c0c86a4);
selected:
    f.st32(r[15], f.ld32(r[15]) | r[0]);
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, 0x8c0c86b4);
bound:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0124c2, fn_8c0124c2, 0x8c0c86c4);
done:
    r[0] = f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c86e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0c86e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c86e4: goto entry;
    case 0x8c0c86f4: goto read;
    case 0x8c0c8704: goto formatted;
    case 0x8c0c8714: goto copied;
    case 0x8c0c8724: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    r[4] = kFontPaletteFile;
    r[5] = kFontPaletteDescriptor;
    f.call(0x8c0f2ebc, fn_8c0f2ebc, 0x8c0c86f4);
read:
    f.st32(r[15], r[0]);
    r[4] = f.ld16(kFontPaletteDescriptor + kPaletteFormat) & 0xffff;
    f.call(0x8c012530, fn_8c012530, 0x8c0c8704);
formatted:
    r[4] = 0;
    r[5] = f.ld16(kFontPaletteDescriptor + kPaletteCount);
    r[6] = kFontPalette;
    f.call(0x8c0125a2, fn_8c0125a2, 0x8c0c8714);
copied:
    r[4] = kOpaqueWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0c8724);
done:
    r[0] = f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c8748) {
    Fn f(ctx, mem, resume_pc, 0x8c0c8748);
    switch (f.at()) {
    case 0x8c0c8748: goto entry;
    case 0x8c0c8754: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.r[4] = kFontSet;
    f.call(0x8c012928, fn_8c012928, 0x8c0c8754);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0c8758) {
    Fn f(ctx, mem, resume_pc, 0x8c0c8758);
    switch (f.at()) {
    case 0x8c0c8758: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(kTextColour, f.r[4]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c8662, fn_8c0c8662, 0x8c0c86e4),
    TAVUN_ROW(0x8c0c86e4, fn_8c0c86e4, 0x8c0c8748),
    TAVUN_ROW(0x8c0c8748, fn_8c0c8748, 0x8c0c8758),
    TAVUN_ROW(0x8c0c8758, fn_8c0c8758, 0x8c0c8774),
};

}  // namespace orvex::gen
