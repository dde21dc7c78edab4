// Background plane vertex converters. Each copies the four header words and fills the three
// 28-byte background vertex slots from its vertex type's records, writing exactly the words its
// type defines; the other slot words keep what an earlier call left. The vertex record
// addresses wait in scratch words below r15; the slot offset is r3.
#include "gen/tavun_part_01/background_plane.h"

#include "gen/fpu.h"
#include "gen/records/frame_scheduler.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace fs = frame_scheduler;

constexpr u32 kHeader = fs::kParamsBlock + fs::kBgHeader;
constexpr u32 kSlots = fs::kParamsBlock + fs::kBgVertex;
constexpr u32 kSlotBytes = 28;
constexpr u32 kFaceColour = 0x8c13dbe4, kFaceOffsetColour = 0x8c13dbe8;
// Slot words.
constexpr u32 kX = 0, kU = 12, kV = 16, kBase = 20, kOffset = 24;

enum class Texture { none, uv32, uv16 };
enum class Colour { packed, floats, intensity };

struct Layout {
    Texture texture;
    Colour colour;
    u32 base;         // source offset of the base colour (word, first float, or intensity)
    u32 offset;       // the same for the offset colour; 0 = none
    u32 scale;        // float types: the address of K (the threshold word follows)
    u32 scratch;      // colour assembly words
};

constexpr Layout layout(u32 type) {
    switch (type) {
    case 0: return {Texture::none, Colour::packed, 24, 0, 0, 0};
    case 1: return {Texture::none, Colour::floats, 16, 0, 0x8c02a828, 0};
    case 2: return {Texture::none, Colour::intensity, 24, 0, 0, 1};
    case 3:
    case 11: return {Texture::uv32, Colour::packed, 24, 28, 0, 0};
    case 4:
    case 12: return {Texture::uv16, Colour::packed, 24, 28, 0, 0};
    case 5: return {Texture::uv32, Colour::floats, 32, 48, 0x8c02abc8, 0};
    case 6: return {Texture::uv16, Colour::floats, 32, 48, 0x8c02ad68, 0};
    case 7:
    case 13: return {Texture::uv32, Colour::intensity, 24, 28, 0, 2};
    case 8:
    case 14: return {Texture::uv16, Colour::intensity, 24, 28, 0, 2};
    case 9: return {Texture::none, Colour::packed, 16, 0, 0, 0};
    case 10: return {Texture::none, Colour::intensity, 16, 0, 0, 1};
    default: return {Texture::none, Colour::packed, 0, 0, 0, 0};
    }
}

// Float pack: alpha against 2^31, red, green and blue against the word after K (read again for
// each channel); K is in fr3.
u32 float_pack(Fn& f, u32 src, u32 scale) {
    u32 colour = 0;
    for (u32 ch = 0; ch < 4; ++ch) {
        const float p = fpu::from_bits(f.ld32(src + 4 * ch)) * f.c.fr[3];
        const float threshold = ch == 0 ? 2147483648.0f : fpu::from_bits(f.ld32(scale + 4));
        colour |= (fpu::ftrc_below(p, threshold) & 0xff) << (24 - 8 * ch);
    }
    return colour;
}

// Intensity: the face colour's alpha kept, red, green and blue scaled by the float at `src`,
// assembled byte by byte in the scratch word at `word`.
void intensity(Fn& f, u32 face, u32 src, u32 word) {
    const u32 colour = f.ld32(face);
    const float level = fpu::from_bits(f.ld32(src));
    f.st8(word + 3, colour >> 24);
    for (u32 ch = 0; ch < 3; ++ch) {
        const u32 shift = 16 - 8 * ch;
        f.st8(word + 2 - ch, fpu::ftrc_value(double(float((colour >> shift) & 0xff) * level)) & 0xff);
    }
}

void copy_header(Fn& f) {
    for (u32 w = 0; w < 4; ++w) f.st32(kHeader + 4 * w, f.ld32(f.r[4] + 4 * w));
}

}  // namespace

template <u32 kSelf, u32 kType>
void vertex_converter(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr Layout kLayout = layout(kType);
    constexpr u32 kFrame = 12 + 4 * kLayout.scratch;
    constexpr u32 kNextSlot = kSelf + 0x10;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kNextSlot: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    f.st32(r[15], r[5]);
    f.st32(r[15] + 4, r[6]);
    f.st32(r[15] + 8, r[7]);
    if constexpr (kLayout.colour == Colour::floats) ctx.fr[3] = fpu::from_bits(f.ld32(kLayout.scale));
    copy_header(f);
    r[3] = 0;
slot:
    r[1] = f.ld32(r[15] + 4 * (r[3] / kSlotBytes));  // the vertex record
    r[2] = kSlots + r[3];
    for (u32 w = 0; w < 3; ++w) f.st32(r[2] + kX + 4 * w, f.ld32(r[1] + 4 + 4 * w));
    if constexpr (kLayout.texture != Texture::none) f.st32(r[2] + kU, f.ld32(r[1] + 16));
    if constexpr (kLayout.texture == Texture::uv32) f.st32(r[2] + kV, f.ld32(r[1] + 20));
    if constexpr (kLayout.colour == Colour::packed) {
        f.st32(r[2] + kBase, f.ld32(r[1] + kLayout.base));
        if constexpr (kLayout.offset != 0) f.st32(r[2] + kOffset, f.ld32(r[1] + kLayout.offset));
    } else if constexpr (kLayout.colour == Colour::floats) {
        f.st32(r[2] + kBase, float_pack(f, r[1] + kLayout.base, kLayout.scale));
        if constexpr (kLayout.offset != 0) f.st32(r[2] + kOffset, float_pack(f, r[1] + kLayout.offset, kLayout.scale));
    } else {
        intensity(f, kFaceColour, r[1] + kLayout.base, r[15] + 12);
        if constexpr (kLayout.offset != 0) intensity(f, kFaceOffsetColour, r[1] + kLayout.offset, r[15] + 16);
        f.st32(r[2] + kBase, f.ld32(r[15] + 12));
        if constexpr (kLayout.offset != 0) f.st32(r[2] + kOffset, f.ld32(r[15] + 16));
    }
    r[3] += kSlotBytes;
    if (r[3] != 3 * kSlotBytes) {
        f.loop_head(kNextSlot);
        goto slot;
    }
    r[15] += kFrame;
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02a680) { vertex_converter<0x8c02a680, 0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02a720) { vertex_converter<0x8c02a720, 1>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02a840) { vertex_converter<0x8c02a840, 2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02a8fe) { vertex_converter<0x8c02a8fe, 3>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02a998) { vertex_converter<0x8c02a998, 4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02aa40) { vertex_converter<0x8c02aa40, 5>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02abf8) { vertex_converter<0x8c02abf8, 6>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02ad90) { vertex_converter<0x8c02ad90, 7>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02aecc) { vertex_converter<0x8c02aecc, 8>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b020) { vertex_converter<0x8c02b020, 9>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b08e) { vertex_converter<0x8c02b08e, 10>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b14c) { vertex_converter<0x8c02b14c, 11>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b1e6) { vertex_converter<0x8c02b1e6, 12>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b2a0) { vertex_converter<0x8c02b2a0, 13>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b3dc) { vertex_converter<0x8c02b3dc, 14>(ctx, mem, resume_pc); }

// Sprite converters: corners A, B, C of the one sprite record at r5; both face colours in every
// slot, read afresh for each.
template <u32 kSelf, bool kTextured>
void sprite_converter(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kNextSlot = kSelf + 0x10;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kNextSlot: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st32(r[15], r[5]);
    f.st32(r[15] + 4, r[6]);
    f.st32(r[15] + 8, r[7]);
    copy_header(f);
    r[3] = 0;
slot:
    r[1] = f.ld32(r[15]) + 4 + 12 * (r[3] / kSlotBytes);  // the corner
    r[2] = kSlots + r[3];
    for (u32 w = 0; w < 3; ++w) f.st32(r[2] + kX + 4 * w, f.ld32(r[1] + 4 * w));
    if constexpr (kTextured) f.st32(r[2] + kU, f.ld32(f.ld32(r[15]) + 52 + 4 * (r[3] / kSlotBytes)));
    f.st32(r[2] + kBase, f.ld32(kFaceColour));
    f.st32(r[2] + kOffset, f.ld32(kFaceOffsetColour));
    r[3] += kSlotBytes;
    if (r[3] != 3 * kSlotBytes) {
        f.loop_head(kNextSlot);
        goto slot;
    }
    r[15] += 12;
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c02b540) { sprite_converter<0x8c02b540, false>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c02b5e8) { sprite_converter<0x8c02b5e8, true>(ctx, mem, resume_pc); }

TAVUN_FUNCTION(fn_8c02b6a6) {
    Fn f(ctx, mem, resume_pc, 0x8c02b6a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02b6a6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 120;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c02a680, fn_8c02a680, 0x8c02a6ee),
    TAVUN_ROW(0x8c02a720, fn_8c02a720, 0x8c02a80a),
    TAVUN_ROW(0x8c02a840, fn_8c02a840, 0x8c02a8fe),
    TAVUN_ROW(0x8c02a8fe, fn_8c02a8fe, 0x8c02a998),
    TAVUN_ROW(0x8c02a998, fn_8c02a998, 0x8c02aa1e),
    TAVUN_ROW(0x8c02aa40, fn_8c02aa40, 0x8c02abf8),
    TAVUN_ROW(0x8c02abf8, fn_8c02abf8, 0x8c02ad90),
    TAVUN_ROW(0x8c02ad90, fn_8c02ad90, 0x8c02aecc),
    TAVUN_ROW(0x8c02aecc, fn_8c02aecc, 0x8c02aff4),
    TAVUN_ROW(0x8c02b020, fn_8c02b020, 0x8c02b08e),
    TAVUN_ROW(0x8c02b08e, fn_8c02b08e, 0x8c02b14c),
    TAVUN_ROW(0x8c02b14c, fn_8c02b14c, 0x8c02b1e6),
    TAVUN_ROW(0x8c02b1e6, fn_8c02b1e6, 0x8c02b26c),
    TAVUN_ROW(0x8c02b2a0, fn_8c02b2a0, 0x8c02b3dc),
    TAVUN_ROW(0x8c02b3dc, fn_8c02b3dc, 0x8c02b504),
    TAVUN_ROW(0x8c02b540, fn_8c02b540, 0x8c02b5e8),
    TAVUN_ROW(0x8c02b5e8, fn_8c02b5e8, 0x8c02b6a6),
    TAVUN_ROW(0x8c02b6a6, fn_8c02b6a6, 0x8c02b6aa),
};

}  // namespace orvex::gen
