// Glyph sets: the releases of the font, the pixel buffers and everything the text renderer
// holds; the digit drawer; the text filter toggle.
#include "gen/records/glyph.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_release.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kReleaseTextures = 0x8c012928;  // r4 = texture set
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kBindEntry = 0x8c01307c;
constexpr u32 kFilterSetter = 0x8c010516;
constexpr u32 kInputField2 = 0x8c07a52a;      // r4 record, r5 field of the second input array
constexpr u32 kDigitDepth = 0x8c0f0cbc;
constexpr u32 kSetCount = 1 + kSets18Count + 1 + kSets92Count;

// The descriptor of set k in the order digit, 18-slot sets, the 184-slot set, 92-slot sets.
u32 buffer_order(u32 k) {
    if (k == 0) return kDigitSet;
    if (k <= kSets18Count) return kSets18 + kSets18Stride * (k - 1);
    if (k == kSets18Count + 1) return kSet184;
    return kSets92 + kSets92Stride * (k - kSets18Count - 2);
}
// The same sets in the order digit, the 184-slot set, 18-slot sets, 92-slot sets.
u32 texture_order(u32 k) {
    if (k == 0) return kDigitSet;
    if (k == 1) return kSet184;
    if (k <= kSets18Count + 1) return kSets18 + kSets18Stride * (k - 2);
    return kSets92 + kSets92Stride * (k - kSets18Count - 2);
}
}  // namespace

// Font release: the font block and a block left in the draw helpers' file word.
TAVUN_FUNCTION(fn_8c0efcc4) {
    Fn f(ctx, mem, resume_pc, 0x8c0efcc4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0efcc4: goto entry;
    case 0x8c0efcd4: goto font_released;
    case 0x8c0efce8: goto file_released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = f.ld32(kFontData);
    if (r[4] == 0) goto file;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0efcd4);
font_released:
    f.st32(kFontData, 0);
file:
    r[4] = f.ld32(kDrawFileBlock);
    if (r[4] == 0) goto out;
    f.call(0x8c021a08, fn_8c021a08, 0x8c0efce8);
file_released:
    f.st32(kDrawFileBlock, 0);
out:
    ctx.pr = f.pop();
    return f.rts();
}

// Glyph buffer release of every set; r8 counts the sets.
TAVUN_FUNCTION(fn_8c0efcf8) {
    Fn f(ctx, mem, resume_pc, 0x8c0efcf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0efcf8: goto entry;
    case 0x8c0efd08: goto set;
    case 0x8c0efd20: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
set:
    r[4] = f.ld32(buffer_order(r[8]) + kPixels);
    if (r[4] != 0) {
        f.call(0x8c021a08, fn_8c021a08, 0x8c0efd20);
    released:
        f.st32(buffer_order(r[8]) + kPixels, 0);
    }
    r[8] += 1;
    if (r[8] < kSetCount) {
        f.loop_head(0x8c0efd08);
        goto set;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Text release: every set's resident textures, slot table and count; then the font and the
// pixel buffers. r8 counts the sets.
TAVUN_FUNCTION(fn_8c0f0184) {
    Fn f(ctx, mem, resume_pc, 0x8c0f0184);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f0184: goto entry;
    case 0x8c0f0194: goto set;
    case 0x8c0f01b0: goto released;
    case 0x8c0f0200: goto font_released;
    case 0x8c0f0208: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
set:
    if (f.ld32(texture_order(r[8]) + kSlotTable) != 0) {
        r[4] = texture_order(r[8]);
        f.call(kReleaseTextures, fn_8c012928, 0x8c0f01b0);
    released:
        f.st32(texture_order(r[8]) + kSlotTable, 0);
        f.st32(texture_order(r[8]) + kSlotCount, 0);
    }
    r[8] += 1;
    if (r[8] < kSetCount) {
        f.loop_head(0x8c0f0194);
        goto set;
    }
    f.call(0x8c0efcc4, fn_8c0efcc4, 0x8c0f0200);
font_released:
    f.call(0x8c0efcf8, fn_8c0efcf8, 0x8c0f0208);
out:
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Digit draw: the digit set selected, its cursor moved to slot d, slot d bound and drawn as a
// glyph quad. r8 = digit, r9 = alpha, r10 = colour, r11 = offset colour, r12 = corner row,
// r13 counts; x and y kept in the frame (+8, +12), the quad's stack words at +0 and +4.
TAVUN_FUNCTION(fn_8c0f0bd0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f0bd0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f0bd0: goto entry;
    case 0x8c0f0c20: goto selected;
    case 0x8c0f0c2c: goto bound0;
    case 0x8c0f0c40: goto advance;
    case 0x8c0f0c60: goto bound;
    case 0x8c0f0ca0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    for (int n = 13; n >= 8; --n) f.push(r[n]);
    r[15] -= 16;
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    r[12] = f.ld32(r[15] + 16 + 28);
    f.fst(4, r[15] + 8);
    f.fst(5, r[15] + 12);
    f.st32(kDigitSet + kCursor, f.ld32(kDigitSet + kPixels));
    r[4] = kDigitSet;
    f.call(kSelectSet, fn_8c01306a, 0x8c0f0c20);
selected:
    r[4] = 0;
    f.call(kBindEntry, fn_8c01307c, 0x8c0f0c2c);
bound0:
    r[13] = 0;
advance:
    if (s8(r[13]) <= 9 && s8(r[13]) != s8(r[8])) {
        r[1] = (f.ld16(kTextureWidth) & 0xffff) * f.ld32(kTextureHeight) * 2;
        f.st32(kDigitSet + kCursor, f.ld32(kDigitSet + kCursor) + r[1]);
        r[13] += 1;
        f.loop_head(0x8c0f0c40);
        goto advance;
    }
    r[4] = r[8] & 0xff;
    f.call(kBindEntry, fn_8c01307c, 0x8c0f0c60);
bound:
    r[4] = r[9];
    r[5] = 1;
    r[6] = f.ld8(kTextSize) & 0xff;
    r[7] = r[10];
    f.st32(r[15] + 0, r[11]);
    f.st32(r[15] + 4, r[12] & 0xff);
    f.fld(4, r[15] + 8);
    f.fld(5, r[15] + 12);
    f.fld(6, kDigitDepth);
    f.call(0x8c0f08a4, fn_8c0f08a4, 0x8c0f0ca0);
drawn:
    r[15] += 16;
    for (int n = 8; n <= 13; ++n) r[n] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Filter toggle: a press of bit 8 in input word 2 of the second input array's record 0 flips
// text_filter_flag; every call then sets the text filter (bilinear when the flag is set).
TAVUN_FUNCTION(fn_8c0efae0) {
    Fn f(ctx, mem, resume_pc, 0x8c0efae0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0efae0: goto entry;
    case 0x8c0efaf0: goto read;
    case 0x8c0efb20: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    r[5] = 2;
    f.call(kInputField2, fn_8c07a52a, 0x8c0efaf0);
read:
    if (r[0] & 0x100) f.st32(kTextFilterFlag, f.ld32(kTextFilterFlag) ^ 1);
    r[4] = f.ld32(kTextFilterFlag) != 0 ? 0x2000 : 0;
    f.call(kFilterSetter, fn_8c010516, 0x8c0efb20);
out:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0efae0, fn_8c0efae0, 0x8c0efb54),
    TAVUN_ROW(0x8c0efcc4, fn_8c0efcc4, 0x8c0efcf8),
    TAVUN_ROW(0x8c0efcf8, fn_8c0efcf8, 0x8c0eff18),
    TAVUN_ROW(0x8c0f0184, fn_8c0f0184, 0x8c0f04cc),
    TAVUN_ROW(0x8c0f0bd0, fn_8c0f0bd0, 0x8c0f0cc0),
};

}  // namespace orvex::gen
