// Texture-memory copies and the default background plane. Reads go through the 64-bit access
// area, writes through the 32-bit one.
#include "gen/tavun_part_04/texture_memory_copies.h"

#include "gen/records/gfx_context.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_ctx_fields.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kRejected = 0xeeee;
constexpr u32 kArea64 = 0xa4000000, kArea32 = 0xa5000000;
constexpr u32 kBlock = 0x8c149148, kBlockBytes = 4, kBlockWords = 8;
constexpr u32 kTextureDmaSwitch = 0x8c15b1b4;

// The default plane's 15 parameter words (untextured, black, depth about 0.00001).
constexpr u32 kDefaultPlane[15] = {0x80800000, 0x20800000, 0,          0x40000000, 0x43820000,
                                   0x3727c5ac, 0xff000000, 0x43160000, 0x40000000, 0x3727c5ac,
                                   0xff000000, 0x440c0000, 0x43820000, 0x3727c5ac, 0xff000000};
constexpr u32 kDefaultPlaneBytes = 60;
constexpr u32 kVertex1Z = kBlockWords + 20;

}  // namespace

TAVUN_FUNCTION(fn_8c053000) {
    Fn f(ctx, mem, resume_pc, 0x8c053000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053000: goto entry;
    case 0x8c05301c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 0) {
        r[0] = kRejected;
        return f.rts();
    }
    f.push(ctx.pr);
    r[5] += kArea64;
    f.call(0x8c040640, gfx_mem_copy, 0x8c05301c);
copied:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c053060) {
    Fn f(ctx, mem, resume_pc, 0x8c053060);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053060: goto entry;
    case 0x8c05307c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 0) {
        r[0] = kRejected;
        return f.rts();
    }
    f.push(ctx.pr);
    r[4] += kArea32;
    f.call(0x8c040640, gfx_mem_copy, 0x8c05307c);
copied:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// r14 = the context; the background address lands in the frame word at r15.
TAVUN_FUNCTION(fn_8c0534c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0534c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0534c0: goto entry;
    case 0x8c053540: goto depth_set;
    case 0x8c05354c: goto address_read;
    case 0x8c05355c: goto uploaded;
    case 0x8c053568: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    for (u32 i = 0; i < 15; ++i) f.st32(kBlock + kBlockWords + 4 * i, kDefaultPlane[i]);
    f.st32(kBlock + kBlockBytes, kDefaultPlaneBytes);
    f.fld(4, kBlock + kVertex1Z);
    f.call(0x8c0537e0, fn_8c0537e0, 0x8c053540);
depth_set:
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c053278, fn_8c053278, 0x8c05354c);
address_read:
    r[4] = f.ld32(r[15]);
    r[5] = kBlock + kBlockWords;
    r[6] = f.ld32(kBlock + kBlockBytes);
    f.call(0x8c053060, fn_8c053060, 0x8c05355c);
uploaded:
    r[4] = r[14];
    r[5] = f.ld32(kBlock + kBlockWords);
    f.call(0x8c053220, fn_8c053220, 0x8c053568);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c053580) {
    Fn f(ctx, mem, resume_pc, 0x8c053580);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c053580: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(kTextureDmaSwitch);
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c053000, fn_8c053000, 0x8c053060),
    TAVUN_ROW(0x8c053060, fn_8c053060, 0x8c0530c0),
    TAVUN_ROW(0x8c0534c0, fn_8c0534c0, 0x8c053580),
    TAVUN_ROW(0x8c053580, fn_8c053580, 0x8c0535c0),
};

}  // namespace orvex::gen
