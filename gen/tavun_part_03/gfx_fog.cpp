// Fog state. Each pending bit is cleared before its register is written, and the flags word is
// read afresh before each test. The table upload has no guest address of its own: it is a
// block of the flush, its loop counter (the byte offset) in r14.
#include "gen/tavun_part_03/gfx_fog.h"

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_04/fog_table_descriptor.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kImage = 0x8c148c40, kImageBytes = 0x210, kTableBytes = 0x200;
constexpr u32 kPending = 0x8c148e40;
constexpr u32 kVertexColour = 0x8c148e44, kTableColour = 0x8c148e48, kDensity = 0x8c148e4c;
constexpr u32 kFogTable = 0x200, kFogColRam = 0xb0, kFogColVert = 0xb4, kFogDensity = 0xb8;
constexpr u32 kTableBit = 4, kVertexBit = 8, kColourBit = 1, kDensityBit = 2;
}  // namespace

TAVUN_FUNCTION(fn_8c045220) {
    Fn f(ctx, mem, resume_pc, 0x8c045220);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045220: goto entry;
    case 0x8c04522c: goto next;
    case 0x8c045240: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTableBytes - 4;
next:
    f.st32(kImage + r[14], 0);
    r[4] = kFogTable + r[14];
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c045240);
written:
    if (r[14] != 0) {
        r[14] -= 4;
        f.loop_head(0x8c04522c);
        goto next;
    }
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c045258) {
    Fn f(ctx, mem, resume_pc, 0x8c045258);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045258: goto entry;
    case 0x8c04526c: goto cleared;
    case 0x8c045274: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = kImage;
    r[5] = 0;
    r[6] = kImageBytes;
    f.call(0x8c0fc8a0, libc_memset, 0x8c04526c);
cleared:
    f.call(0x8c045220, fn_8c045220, 0x8c045274);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(gfx_fog_flush) {
    Fn f(ctx, mem, resume_pc, 0x8c0452e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0452e0: goto entry;
    case 0x8c0452f0: goto table_entry;
    case 0x8c045300: goto table_written;
    case 0x8c045320: goto table_colour;
    case 0x8c045330: goto density;
    case 0x8c04533c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    if ((f.ld32(kPending) & kTableBit) == 0) goto vertex_colour;
    // gfx_fog_table_upload: its own test of the bit, then the 128 words in ascending order.
    r[1] = f.ld32(kPending);
    if ((r[1] & kTableBit) == 0) goto vertex_colour;
    f.st32(kPending, r[1] & ~kTableBit);
    r[14] = 0;
table_entry:
    r[4] = kFogTable + r[14];
    r[5] = f.ld32(kImage + r[14]);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c045300);
table_written:
    r[14] += 4;
    if (r[14] < kTableBytes) {
        f.loop_head(0x8c0452f0);
        goto table_entry;
    }
vertex_colour:
    r[1] = f.ld32(kPending);
    if ((r[1] & kVertexBit) != 0) {
        f.st32(kPending, r[1] & ~kVertexBit);
        r[4] = kFogColVert;
        r[5] = f.ld32(kVertexColour);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c045320);
    }
table_colour:
    r[1] = f.ld32(kPending);
    if ((r[1] & kColourBit) != 0) {
        f.st32(kPending, r[1] & ~kColourBit);
        r[4] = kFogColRam;
        r[5] = f.ld32(kTableColour);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c045330);
    }
density:
    r[1] = f.ld32(kPending);
    if ((r[1] & kDensityBit) != 0) {
        f.st32(kPending, r[1] & ~kDensityBit);
        r[4] = kFogDensity;
        r[5] = f.ld32(kDensity);
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c04533c);
    }
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c045342) {
    Fn f(ctx, mem, resume_pc, 0x8c045342);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c045342: goto entry;
    case 0x8c045356: goto filled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = 0;
    r[6] = kImage;
    r[7] = kTableBytes;
    f.call(0x8c0538c0, fn_8c0538c0, 0x8c045356);
filled:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c045220, fn_8c045220, 0x8c045258),
    TAVUN_ROW(0x8c045258, fn_8c045258, 0x8c0452e0),
    TAVUN_ROW(0x8c0452e0, gfx_fog_flush, 0x8c045342),
    TAVUN_ROW(0x8c045342, fn_8c045342, 0x8c0453f2),
};

}  // namespace orvex::gen
