// Texture format words and data sizes. The object routines and the format-word routines keep
// their own results, which differ for several formats. A size index of -1 (a side that is no
// power of two up to 1024) reads the word before a table, as the guest does.
#include "gen/tavun_part_00/texture_formats.h"

#include <initializer_list>

#include "gen/records/gfx_texture_desc.h"
#include "gen/records/texture.h"
#include "gen/tavun_part_01/texture_sizes.h"
#include "gen/units.h"

namespace orvex::gen {

namespace td = gfx_texture_desc;

namespace {

constexpr u32 kOneWord = 4;  // object +4: 1 once described
constexpr u32 kVqCodebook = 0x800;
constexpr u32 kPalette4 = 0x28000000, kPalette8 = 0x30000000;
constexpr u32 kMip = 0x80000000, kVq = 0x40000000, kScan = 0x04000000, kStride = 0x02000000;
constexpr u32 kPaletted = 0x8000;

bool in(u32 d, std::initializer_list<u32> set) {
    for (u32 v : set)
        if (v == d) return true;
    return false;
}
// Table word n (n = -1 reads the word before the table).
u32 table(Fn& f, u32 base, u32 n) { return f.ld32(base + 4 * n); }
// The U/V size code of a side of 8 to 1024 texels, or -1.
int side_code(u32 s) {
    for (int c = 0; c < 8; ++c)
        if (s == 8u << c) return c;
    return -1;
}

// Object r14 from width r5, height r6 and format word r7: every field but the data size, even
// when a value is invalid, which sets r13 = `bad`. r1 holds the size codes, r2 the data format
// and r3 the pixel format afterwards.
void describe(Fn& f, u32 bad) {
    u32* r = f.r;
    r[2] = r[7] & 0xff00;
    r[3] = r[7] & 0xff;
    f.st32(r[14] + td::kFormat, r[7] << 16);
    f.st32(r[14] + td::kFormat, (r[7] << 16) | (in(r[2], {0x1000, 0x1100}) ? 3 : 2));
    f.st32(r[14] + kOneWord, 1);
    if (in(r[2], {0x500, 0x600, 0x1300, 0x1400})) {
        f.st32(r[14] + td::kPixelBits, kPalette4);
    } else if (in(r[2], {0x700, 0x800, 0x1500, 0x1600})) {
        f.st32(r[14] + td::kPixelBits, kPalette8);
    } else if (r[3] <= 4) {
        f.st32(r[14] + td::kPixelBits, r[3] << 27);
    } else {
        r[13] = bad;
    }
    f.st32(r[14] + td::kWidth, r[5]);
    f.st32(r[14] + td::kHeight, r[6]);
    r[1] = 0;  // the size codes
    if (side_code(r[5]) >= 0) r[1] = u32(side_code(r[5])) << 3;
    else r[13] = bad;
    if (side_code(r[6]) >= 0) r[1] |= u32(side_code(r[6]));
    else r[13] = bad;
    if (!in(r[2], {0x900, 0xb00, 0xd00, 0x500, 0x700}) && r[5] != r[6]) r[13] = bad;
    f.st32(r[14] + td::kModeBits, 0);
    {
        const struct {
            u32 bit;
            std::initializer_list<u32> formats;
        } mode_bits[] = {
            {kMip, {0x200, 0x1200, 0x400, 0x1100, 0x600, 0x800, 0x1400, 0x1600}},
            {kScan, {0xb00, 0x900}},
            {kVq, {0x300, 0x400, 0x1000, 0x1100, 0x1300, 0x1500, 0x1400, 0x1600}},
            {kStride, {0xb00}},
            {kPaletted, {0x500, 0x600, 0x700, 0x800, 0x1300, 0x1500, 0x1400, 0x1600}},
        };
        for (const auto& m : mode_bits)
            if (in(r[2], m.formats))
                f.st32(r[14] + td::kModeBits, f.ld32(r[14] + td::kModeBits) | m.bit);
    }
    f.st32(r[14] + td::kModeBits, f.ld32(r[14] + td::kModeBits) | r[1]);
}

}  // namespace

// Description: every field is written even when the result is 4.
TAVUN_FUNCTION(fn_8c011af0) {
    Fn f(ctx, mem, resume_pc, 0x8c011af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011af0: goto entry;
    case 0x8c011da8: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;  // the result
    describe(f, 4);
    r[4] = r[14];
    f.call(0x8c011e4c, fn_8c011e4c, 0x8c011da8);
sized:
    f.st32(r[14] + td::kSize, r[0]);
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Description of the texture object of header r4 from the texture info at r5 (format word,
// width, height): the same table, with the results 1 and -1.
TAVUN_FUNCTION(fn_8c012a1c) {
    Fn f(ctx, mem, resume_pc, 0x8c012a1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c012a1c: goto entry;
    case 0x8c012cf6: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = 1;
    r[14] = f.ld32(f.ld32(texture::kHeaderPoolBase) + texture::kHeaderSize * r[4] + texture::kHeaderRecord) +
            texture::kRecordDescriptor;
    r[1] = r[5];
    r[7] = f.ld32(r[1]);
    r[5] = f.ld16(r[1] + 4) & 0xffff;
    r[6] = f.ld16(r[1] + 6) & 0xffff;
    describe(f, u32(-1));
    r[4] = r[14];
    f.call(0x8c011e4c, fn_8c011e4c, 0x8c012cf6);
sized:
    f.st32(r[14] + td::kSize, r[0]);
    r[0] = r[13];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c011dbe) {
    Fn f(ctx, mem, resume_pc, 0x8c011dbe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011dbe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] >= r[5] ? r[5] : r[4];
    r[0] = u32(-1);
    for (u32 n = 0; n <= 10; ++n)
        if (r[1] == 1u << n) r[0] = n;
    return f.rts();
}

// Dispatcher: kind 3 is small VQ; otherwise the mode word's VQ and paletted bits choose.
TAVUN_FUNCTION(fn_8c011e4c) {
    Fn f(ctx, mem, resume_pc, 0x8c011e4c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011e4c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld16(r[4] + td::kFormat) & 0xffff) == 3) return f.jump(0x8c012366, fn_8c012366);
    r[1] = f.ld32(r[4] + td::kModeBits);
    if (!(r[1] & kVq)) {
        if (!(r[1] & kPaletted)) return f.jump(0x8c01229c, fn_8c01229c);
        return f.jump(0x8c01231c, fn_8c01231c);
    }
    if (!(r[1] & kPaletted)) return f.jump(0x8c0122ce, fn_8c0122ce);
    return f.jump(0x8c0123c4, fn_8c0123c4);
}

namespace {

enum class ObjectSize { plain, vq, paletted, small_vq, vq_paletted };

// The size of the object at r4; r14 keeps it across the size index, whose call returns to
// Self + 0x14.
template <u32 Self, ObjectSize Kind>
void object_size(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x14: goto indexed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (Kind == ObjectSize::small_vq || (f.ld32(r[14] + td::kModeBits) & kMip)) {
        r[4] = f.ld32(r[14] + td::kWidth);
        r[5] = f.ld32(r[14] + td::kHeight);
        f.call(0x8c011dbe, fn_8c011dbe, Self + 0x14);
    } else {
        r[0] = u32(-1);  // no index needed
    }
indexed:
    r[1] = f.ld32(r[14] + td::kWidth);
    r[2] = f.ld32(r[14] + td::kHeight);
    r[3] = r[1] * r[2];  // P
    r[5] = f.ld32(r[14] + td::kModeBits) & kMip;
    if (Kind == ObjectSize::paletted || Kind == ObjectSize::vq_paletted)
        r[6] = f.ld32(r[14] + td::kPixelBits) == kPalette4;
    switch (Kind) {
    case ObjectSize::plain:
        r[0] = r[5] ? table(f, texture::kFormat2Bytes, r[0]) + 4 : 2 * r[3];
        break;
    case ObjectSize::vq:
        if (r[5])
            r[0] = kVqCodebook + ((table(f, texture::kFormat2Bytes, r[0]) + 4) >> 3) + 10;
        else
            r[0] = kVqCodebook + (r[3] >> 2) + (r[1] == 8 && r[2] == 8 ? 16 : 0);
        break;
    case ObjectSize::paletted:
        if (r[5])
            r[0] = ((table(f, texture::kFormat2Bytes, r[0]) + 4) >> 1) + (r[6] ? 40 : 8);
        else
            r[0] = r[6] ? r[3] >> 1 : r[3];
        break;
    case ObjectSize::small_vq:
        if (r[5])
            r[0] = table(f, texture::kCodebookBytesMip, r[0]) + table(f, texture::kIndexBytesMip, r[0]) + 10;
        else
            r[0] = table(f, texture::kCodebookBytes, r[0]) + table(f, texture::kIndexBytes, r[0]);
        break;
    case ObjectSize::vq_paletted:
        if (r[5] && r[6])
            r[0] = kVqCodebook + ((table(f, texture::kFormat2Bytes, r[0]) + 84) >> 5);
        else if (r[5])
            r[0] = kVqCodebook + ((table(f, texture::kFormat2Bytes, r[0]) + 20) >> 4);
        else if (r[6])
            r[0] = kVqCodebook + (r[3] >> 4) + (r[1] == 8 && r[2] == 8 ? 28 : 0) +
                   (r[1] == 16 && r[2] == 16 ? 16 : 0);
        else
            r[0] = kVqCodebook + (r[3] >> 3) + (r[1] == 8 && r[2] == 8 ? 24 : 0);
        break;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

// Size by the format-word table for size index n, P texels and data format d.
u32 format_size(Fn& f, u32 n, u32 p, u32 d) {
    const u32 m = texture::kFormat2Bytes;
    if (in(d, {0x100, 0xd00, 0x900, 0xb00})) return 2 * p;
    switch (d) {
    case 0x200: return table(f, m, n);
    case 0x1200: return table(f, m, n) + 8;
    case 0x300: return p / 4 + kVqCodebook;
    case 0x1000: return table(f, texture::kCodebookBytes, n) + table(f, texture::kIndexBytes, n);
    case 0x400: return ((table(f, m, n) + 4) >> 3) + kVqCodebook;
    case 0x1100: return table(f, texture::kCodebookBytesMip, n) + table(f, texture::kIndexBytesMip, n);
    case 0x500: return p >> 1;
    case 0x600: return (table(f, m, n) + 4) >> 2;
    case 0x700: return p;
    case 0x800: return (table(f, m, n) + 4) >> 1;
    case 0x1300: return p / 16 + kVqCodebook;
    case 0x1400: return ((table(f, m, n) + 84) >> 5) + kVqCodebook;
    case 0x1500: return p / 8 + kVqCodebook;
    case 0x1600: return ((table(f, m, n) + 20) >> 4) + kVqCodebook;
    default: return 0;
    }
}
// Bytes of a buffer of four bytes per texel.
u32 four_byte_size(Fn& f, u32 n, u32 p, u32 d) {
    if (in(d, {0x100, 0xd00, 0x900, 0xb00, 0x300, 0x1000, 0x500, 0x700, 0x1300, 0x1500})) return 4 * p;
    if (in(d, {0x200, 0x1200, 0x400, 0x1100, 0x600, 0x800, 0x1400, 0x1600}))
        return 4 * n + 2 * table(f, texture::kFormat2Bytes, n);
    return 0;
}

// The format-word sizes: width, height and format word in r12-r14 across the size index,
// whose call returns to Self + 0x1c. From a header body: u32 format, u16 width, s16 height.
template <u32 Self, bool FromHeader, u32 (*Size)(Fn&, u32, u32, u32)>
void word_size(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x1c: goto indexed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    if (FromHeader) {
        r[6] = f.ld32(r[4]);
        r[5] = f.ld16(r[4] + 6);
        r[4] = f.ld16(r[4] + 4) & 0xffff;
    }
    r[12] = r[4];
    r[13] = r[5];
    r[14] = r[6];
    f.call(0x8c011dbe, fn_8c011dbe, Self + 0x1c);
indexed:
    r[0] = Size(f, r[0], r[12] * r[13], r[14] & 0xff00);
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c01229c) { object_size<0x8c01229c, ObjectSize::plain>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0122ce) { object_size<0x8c0122ce, ObjectSize::vq>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c01231c) { object_size<0x8c01231c, ObjectSize::paletted>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c012366) { object_size<0x8c012366, ObjectSize::small_vq>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0123c4) {
    object_size<0x8c0123c4, ObjectSize::vq_paletted>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c011ea0) { word_size<0x8c011ea0, false, format_size>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c012038) { word_size<0x8c012038, true, format_size>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0121b8) { word_size<0x8c0121b8, false, four_byte_size>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c011af0, fn_8c011af0, 0x8c011dbe),
    TAVUN_ROW(0x8c011dbe, fn_8c011dbe, 0x8c011e30),
    TAVUN_ROW(0x8c011e4c, fn_8c011e4c, 0x8c011e96),
    TAVUN_ROW(0x8c011ea0, fn_8c011ea0, 0x8c012026),
    TAVUN_ROW(0x8c012038, fn_8c012038, 0x8c0121a6),
    TAVUN_ROW(0x8c0121b8, fn_8c0121b8, 0x8c012270),
    TAVUN_ROW(0x8c01229c, fn_8c01229c, 0x8c0122ce),
    TAVUN_ROW(0x8c0122ce, fn_8c0122ce, 0x8c01231c),
    TAVUN_ROW(0x8c01231c, fn_8c01231c, 0x8c012366),
    TAVUN_ROW(0x8c012366, fn_8c012366, 0x8c0123a4),
    TAVUN_ROW(0x8c0123c4, fn_8c0123c4, 0x8c012452),
    TAVUN_ROW(0x8c012a1c, fn_8c012a1c, 0x8c012d12),
};

}  // namespace orvex::gen
