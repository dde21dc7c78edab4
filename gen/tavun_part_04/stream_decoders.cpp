// Stream block decoders. Every sample is a second-order recursion in single precision with
// fused multiply-adds; history values and outputs are on the scale of a sample times 65536.
// Registers: r4 source, r6 (and r3) destinations, r1 the block or pair counter, r2 the count
// of blocks or pairs; fr4 A, fr5 B, fr6/fr7 (and fr10/fr11) h1/h2 of each channel. The block
// loop polls; the 16 bytes of a block run straight through.
#include "gen/tavun_part_04/stream_decoders.h"

#include <cmath>

#include "gen/fpu.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kDecodeTableFirst = 0x8c10d5b4;
constexpr u32 kDecodeTableSecond = 0x8c10d9b4;
constexpr u32 kOneChannelDivisor = 0x8c059ce0;
constexpr u32 kTwoChannelDivisor = 0x8c059e1c;
constexpr u32 kEndMarker = 0x8000;
constexpr u32 kBytesPerBlock = 16;
constexpr unsigned kA = 4, kB = 5;

float ld_float(Fn& f, u32 a) { return fpu::from_bits(f.ld32(a)); }

// A float on the internal scale back to a sample: truncated, saturated, upper halfword.
u32 sample(float y) { return u32(s32(fpu::ftrc_value(double(y))) >> 16); }
float from_history(Fn& f, u32 a) { return float(s32(f.ld16(a)) * 65536); }

// A = param_a x 16 / K and B likewise, from the low halfwords of two stacked words.
void coefficients(Fn& f, u32 param_a, u32 param_b, u32 divisor) {
    const float k = ld_float(f, divisor);
    f.c.fr[kA] = float(s32(f.ld16(param_a)) * 16) / k;
    f.c.fr[kB] = float(s32(f.ld16(param_b)) * 16) / k;
}

// Decodes one block from r4 into the destination register `dst` with the channel's h1/h2 in
// fr[h1]/fr[h1 + 1]; false (source not advanced) when its header has the end marker.
bool decode_block(Fn& f, unsigned dst, unsigned h1) {
    Ctx& c = f.c;
    u32* r = f.r;
    const u32 header = ((f.ld8(r[4]) & 0xff) << 8) | (f.ld8(r[4] + 1) & 0xff);
    if (header & kEndMarker) return false;
    const float scale = float((header & 0x1fff) + 1);
    r[4] += 2;
    const float a = c.fr[kA], b = c.fr[kB];
    for (u32 i = 0; i < kBytesPerBlock; ++i) {
        const u32 d = f.ld8(r[4]) & 0xff;
        r[4] += 1;
        const float y1 = std::fmaf(scale, ld_float(f, kDecodeTableFirst + 4 * d),
                                   std::fmaf(a, c.fr[h1], b * c.fr[h1 + 1]));
        f.st16(r[dst], sample(y1));
        r[dst] += 2;
        const float y2 = std::fmaf(scale, ld_float(f, kDecodeTableSecond + 4 * d),
                                   std::fmaf(a, y1, b * c.fr[h1]));
        f.st16(r[dst], sample(y2));
        r[dst] += 2;
        c.fr[h1 + 1] = y1;
        c.fr[h1] = y2;
    }
    return true;
}

void store_history(Fn& f, u32 pair, unsigned h1) {
    f.st16(pair, sample(f.c.fr[h1]));
    f.st16(pair + 2, sample(f.c.fr[h1 + 1]));
}
}  // namespace

// One channel: r0 = r5, or the number of blocks decoded before an end marker.
TAVUN_FUNCTION(fn_8c059bd8) {
    Fn f(ctx, mem, resume_pc, 0x8c059bd8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059bd8: goto entry;
    case 0x8c059c40: goto block;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[6] = from_history(f, r[7]);
    ctx.fr[7] = from_history(f, r[7] + 2);
    coefficients(f, r[15], r[15] + 4, kOneChannelDivisor);
    r[1] = 0;
    if (s32(r[1]) >= s32(r[5])) goto done;
block:
    if (!decode_block(f, 6, 6)) {
        r[0] = r[1];
        return f.rts();
    }
    r[1] += 1;
    if (s32(r[1]) < s32(r[5])) {
        f.loop_head(0x8c059c40);
        goto block;
    }
done:
    store_history(f, r[7], 6);
    r[0] = r[5];
    return f.rts();
}

// Two channels: r0 = r5, 2k or 2k + 1 when block k of the first or second channel ends.
// Stacked: [sp] second destination, [sp+4] second history pair, [sp+8] param_a, [sp+12]
// param_b.
TAVUN_FUNCTION(fn_8c059cf0) {
    Fn f(ctx, mem, resume_pc, 0x8c059cf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c059cf0: goto entry;
    case 0x8c059d60: goto pair;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[6] = from_history(f, r[7]);
    ctx.fr[7] = from_history(f, r[7] + 2);
    r[0] = f.stack_word(4);
    ctx.fr[10] = from_history(f, r[0]);
    ctx.fr[11] = from_history(f, r[0] + 2);
    coefficients(f, r[15] + 8, r[15] + 12, kTwoChannelDivisor);
    r[3] = f.stack_word(0);
    r[2] = u32(s32(r[5]) / 2);
    r[1] = 0;
    if (s32(r[1]) >= s32(r[2])) goto done;
pair:
    if (!decode_block(f, 6, 6)) {
        r[0] = 2 * r[1];
        return f.rts();
    }
    if (!decode_block(f, 3, 10)) {
        r[0] = 2 * r[1] + 1;
        return f.rts();
    }
    r[1] += 1;
    if (s32(r[1]) < s32(r[2])) {
        f.loop_head(0x8c059d60);
        goto pair;
    }
done:
    store_history(f, r[7], 6);
    store_history(f, f.stack_word(4), 10);
    r[0] = r[5];
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c059bd8, fn_8c059bd8, 0x8c059cf0),
    TAVUN_ROW(0x8c059cf0, fn_8c059cf0, 0x8c059eec),
};

}  // namespace orvex::gen
