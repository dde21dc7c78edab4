// Helpers for a unit with a display, over the peripheral library's unit records and Maple
// commands.
#include "gen/tavun_part_04/unit_display.h"

#include "gen/records/unit_helpers.h"
#include "gen/tavun_part_02/function_data.h"
#include "gen/tavun_part_02/periph_commands.h"
#include "gen/tavun_part_02/periph_ports.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace uh = unit_helpers;
constexpr u32 kPortRecord = 0x8c03b544;
constexpr u32 kDisplayDefinition = 0x8c03bb64;
constexpr u32 kBlockWrite = 0x8c03b77c;
constexpr u32 kDisplayTest = 0x8c0588c8;
constexpr u32 kPack = 0x8c05893c;

// The block write of a whole image to the display function of unit r4 from `image`: its
// stacked arguments (location 0, the data, 48 words) in a 12-byte frame the caller has made.
void image_write_arguments(Fn& f, u32 image) {
    u32* r = f.r;
    r[5] = uh::kDisplayFunction;
    r[6] = 0;
    r[7] = 0;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, image);
    f.st32(r[15] + 8, uh::kImageWords);
}
}  // namespace

// Display test. Register r14 the port record; the 8-byte definition buffer at [sp].
TAVUN_FUNCTION(fn_8c0588c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0588c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0588c8: goto entry;
    case 0x8c0588d6: goto have_record;
    case 0x8c0588e2: goto have_definition;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    f.call(kPortRecord, fn_8c03b544, 0x8c0588d6);
have_record:
    r[14] = r[0];
    r[4] = r[15];
    r[5] = r[14];
    f.call(kDisplayDefinition, fn_8c03bb64, 0x8c0588e2);
have_definition:
    r[1] = r[0];
    r[0] = 0;
    if (s32(r[1]) < 0) goto epilogue;
    if (f.ld32(r[14] + uh::kFunctionBits) != uh::kDisplayBits) goto epilogue;
    if ((f.ld16(r[15]) & 0xffff) != 1) goto epilogue;
    if ((f.ld16(r[15] + 2) & 0xffff) != uh::kImageBytes) goto epilogue;
    if ((f.ld16(r[15] + 4) & 0xffff) != 1) goto epilogue;
    if (f.ld8(r[15] + 6) != 0) goto epilogue;
    if (f.ld8(r[15] + 7) != 0) goto epilogue;
    r[0] = 1;
epilogue:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Send image. Registers: r14 the unit, r13 the image.
TAVUN_FUNCTION(fn_8c05887e) {
    Fn f(ctx, mem, resume_pc, 0x8c05887e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05887e: goto entry;
    case 0x8c05888e: goto tested;
    case 0x8c0588b0: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    f.call(kDisplayTest, fn_8c0588c8, 0x8c05888e);
tested:
    if (r[0] == 0) {
        r[0] = 0xfffffffe;
        goto epilogue;
    }
    r[4] = r[14];
    image_write_arguments(f, r[13]);
    f.call(kBlockWrite, fn_8c03b77c, 0x8c0588b0);
written:
    r[0] = s32(r[0]) < 0 ? 0xffffffff : 0;
epilogue:
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Draw and send: the picture packed into the unit's display buffer, then the buffer sent.
// Registers: r14 the unit, r13 the picture, then the buffer, r12 the orientation.
TAVUN_FUNCTION(fn_8c058818) {
    Fn f(ctx, mem, resume_pc, 0x8c058818);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058818: goto entry;
    case 0x8c05882c: goto tested;
    case 0x8c05884a: goto packed;
    case 0x8c058862: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(kDisplayTest, fn_8c0588c8, 0x8c05882c);
tested:
    if (r[0] == 0) {
        r[0] = 0xfffffffe;
        goto epilogue;
    }
    r[4] = uh::kDisplayBuffers + uh::kImageBytes * (f.ld8(uh::kDisplaySlots + r[14]) & 0xff);
    r[5] = r[13];
    r[6] = r[12];
    r[13] = r[4];
    f.call(kPack, fn_8c05893c, 0x8c05884a);
packed:
    r[4] = r[14];
    image_write_arguments(f, r[13]);
    f.call(kBlockWrite, fn_8c03b77c, 0x8c058862);
written:
    r[0] = s32(r[0]) < 0 ? 0xffffffff : 0;
epilogue:
    r[15] += 12;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Pack: orientation 1, 2, 3 to their packers, anything else upright.
TAVUN_FUNCTION(fn_8c05893c) {
    Fn f(ctx, mem, resume_pc, 0x8c05893c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05893c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] == 1) return f.jump(0x8c05a25a, fn_8c05a25a);
    if (r[6] == 2) return f.jump(0x8c05a228, fn_8c05a228);
    if (r[6] == 3) return f.jump(0x8c05a286, fn_8c05a286);
    return f.jump(0x8c05a2b2, fn_8c05a2b2);
}

namespace {
// A packer: r4 image (kept), r5 the picture read in order. Registers: r6 rows left, r3 bytes
// left in the row, r7 pixels left in the byte, r0 the image byte, r1 the byte built, r2 a
// pixel. The upright packer counts its 192 bytes as one row.
template <u32 Self, bool Mirrored, bool Flipped>
void pack(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kUpright = !Mirrored && !Flipped;
    constexpr u32 kRows = kUpright ? 1 : 32;
    constexpr u32 kRowBytes = kUpright ? uh::kImageBytes : 6;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x06: goto row;
    case Self + 0x0c: goto image_byte;
    case Self + 0x12: goto pixel;
    default: return f.miss();
    }
entry:
    f.enter();
    r[6] = kRows;
row:
    r[0] = kRows - r[6];
    if (Flipped) r[0] = 31 - r[0];
    r[0] = r[4] + 6 * r[0] + (Mirrored ? 5 : 0);
    r[3] = kRowBytes;
image_byte:
    r[1] = 0;
    r[7] = 8;
pixel:
    r[2] = f.ld8(r[5]);
    r[5] += 1;
    if (Mirrored) {
        r[1] = (r[1] >> 1) | ((r[2] & 8) != 0 ? 0x80 : 0);
    } else {
        r[1] = (r[1] << 1) | ((r[2] & 8) != 0 ? 1 : 0);
    }
    r[7] -= 1;
    if (r[7] != 0) {
        f.loop_head(Self + 0x12);
        goto pixel;
    }
    f.st8(r[0], r[1]);
    r[0] += Mirrored ? 0xffffffff : 1;
    r[3] -= 1;
    if (r[3] != 0) {
        f.loop_head(Self + 0x0c);
        goto image_byte;
    }
    r[6] -= 1;
    if (r[6] != 0) {
        f.loop_head(Self + 0x06);
        goto row;
    }
    return f.rts();
}

// A look-up: the result byte at Bytes + (unit's record +18) + 4 x (other unit's record +18, or
// +19 for units 2, 8, 14, 20), the other unit from Units. Registers: r14 the unit, r13 the
// extra index, r12 the other unit's record.
template <u32 Self, u32 Units, u32 Bytes>
void lookup(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x2c: goto other_record;
    case Self + 0x36: goto own_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[14] == 2 || r[14] == 8 || r[14] == 14 || r[14] == 20 ? 1 : 0;
    r[4] = f.ld8(Units + r[14]) & 0xff;
    f.call(kPortRecord, fn_8c03b544, Self + 0x2c);
other_record:
    r[12] = r[0];
    r[4] = r[14];
    f.call(kPortRecord, fn_8c03b544, Self + 0x36);
own_record:
    r[1] = f.ld8(r[0] + uh::kLookupByte) & 0xff;
    r[2] = f.ld8(r[12] + uh::kLookupByte + r[13]) & 0xff;
    r[0] = f.ld8(Bytes + r[1] + 4 * r[2]) & 0xff;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c05a228) { pack<0x8c05a228, false, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05a25a) { pack<0x8c05a25a, true, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05a286) { pack<0x8c05a286, true, true>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05a2b2) { pack<0x8c05a2b2, false, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c05a1bc) {
    lookup<0x8c05a1bc, uh::kFirstLookupUnits, uh::kFirstLookupBytes>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c05a6ec) {
    lookup<0x8c05a6ec, uh::kSecondLookupUnits, uh::kSecondLookupBytes>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058818, fn_8c058818, 0x8c05887e),
    TAVUN_ROW(0x8c05887e, fn_8c05887e, 0x8c0588c8),
    TAVUN_ROW(0x8c0588c8, fn_8c0588c8, 0x8c05893c),
    TAVUN_ROW(0x8c05893c, fn_8c05893c, 0x8c058978),
    TAVUN_ROW(0x8c05a1bc, fn_8c05a1bc, 0x8c05a228),
    TAVUN_ROW(0x8c05a228, fn_8c05a228, 0x8c05a25a),
    TAVUN_ROW(0x8c05a25a, fn_8c05a25a, 0x8c05a286),
    TAVUN_ROW(0x8c05a286, fn_8c05a286, 0x8c05a2b2),
    TAVUN_ROW(0x8c05a2b2, fn_8c05a2b2, 0x8c05a2d8),
    TAVUN_ROW(0x8c05a6ec, fn_8c05a6ec, 0x8c05a754),
};

}  // namespace orvex::gen
