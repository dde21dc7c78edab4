// Header parsers of the AIFF and Sun audio sound files. All header numbers are
// big-endian and read byte by byte. The parsers only ever see the first bytes of a file: the
// AIFF parser reads nothing past the 4096 bytes its set-up step guarantees (nor lets a chunk
// size wrap its cursor round), and the Sun audio parser wants its 24 fixed header bytes within
// the count it is given; either fails (r0 = 0) rather than read past them.
#include "gen/tavun_part_04/sound_file_headers.h"

#include "gen/tavun_part_15/libc_div.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kForm = 0x464f524d, kAiff = 0x41494646, kComm = 0x434f4d4d, kSsnd = 0x53534e44;
constexpr u32 kAiffBytesGiven = 4096;
constexpr u32 kCommFieldBytes = 18;
constexpr u32 kCommRead = 1, kSsndRead = 2;

constexpr u32 kSunDotSnd = 0x2e736e64, kSunDotSd = 0x2e736400;
constexpr u32 kSunHeaderBytes = 24;

u32 be16(Fn& f, u32 a) { return ((f.ld8(a) & 0xff) << 8) | (f.ld8(a + 1) & 0xff); }
u32 be32(Fn& f, u32 a) { return (be16(f, a) << 16) | be16(f, a + 2); }

// SHLD: left by the low five bits of a non-negative shift, else logically right by 32 minus
// them (nothing left when they are 0).
u32 shld(u32 value, s32 shift) {
    const u32 n = u32(shift) & 31;
    if (shift >= 0) return value << n;
    return n == 0 ? 0 : value >> (32 - n);
}

// The integer sample rate of an 80-bit extended float: the top 16 mantissa bits scaled by the
// exponent (a fractional part is dropped).
u32 extended_rate(Fn& f, u32 a) { return shld(be16(f, a + 2), s32(be16(f, a)) - 0x400e); }

// Whether `n` bytes from the AIFF parser's cursor r14 lie between the file start r4 and the end
// of the bytes given r10.
bool aiff_bytes_given(const u32* r, u32 n) {
    return r[14] >= r[4] && r[14] <= r[10] && r[10] - r[14] >= n;
}
}  // namespace

// AIFF header parser: r4 file, r5 rate, r6 channels, r7 sample size, stacked frame count.
// Registers: r14 the cursor, r13 the container's end, r12 the chunks read, r11 the first sample
// byte, r10 the end of the bytes given.
TAVUN_FUNCTION(fn_8c05671c) {
    Fn f(ctx, mem, resume_pc, 0x8c05671c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05671c: goto entry;
    case 0x8c056778: goto scan;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    r[10] = r[4] + kAiffBytesGiven;
    r[1] = be32(f, r[4]);
    r[13] = r[4] + 8 + be32(f, r[4] + 4);
    r[2] = be32(f, r[4] + 8);
    if (r[1] != kForm || r[2] != kAiff) goto fail;
    r[14] = r[4] + 12;
    r[12] = 0;
scan:
    if (r[14] >= r[13] || !aiff_bytes_given(r, 8)) goto fail;
    r[1] = be32(f, r[14]);
    r[2] = be32(f, r[14] + 4);
    r[14] += 8;
    if (r[1] == kComm && (r[12] & kCommRead) == 0) {
        if (s32(r[2]) < s32(kCommFieldBytes) || !aiff_bytes_given(r, kCommFieldBytes)) goto fail;
        f.st32(r[6], be16(f, r[14]));
        f.st32(f.stack_word(20), be32(f, r[14] + 2));
        f.st32(r[7], be16(f, r[14] + 6));
        f.st32(r[5], extended_rate(f, r[14] + 8));
        r[14] += kCommFieldBytes;
        r[12] |= kCommRead;
    } else if (r[1] == kSsnd && (r[12] & kSsndRead) == 0) {
        if (!aiff_bytes_given(r, 4)) goto fail;
        r[11] = r[14] + 8 + be32(f, r[14]);
        r[14] += 4;
        r[12] |= kSsndRead;
    } else {
        // A chunk read before stays where its body starts; any other is skipped with its pad.
        // A size that wraps the cursor round to its own header or below would scan forever.
        if (r[1] != kComm && r[1] != kSsnd) {
            r[2] = (r[2] + 1) & ~1u;
            if (r[14] + r[2] < r[14]) goto fail;
            r[14] += r[2];
        }
        f.loop_head(0x8c056778);
        goto scan;
    }
    if (r[12] == (kCommRead | kSsndRead)) {
        r[0] = r[11];
        goto epilogue;
    }
    f.loop_head(0x8c056778);
    goto scan;
fail:
    r[0] = 0;
epilogue:
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Sun audio header parser: r4 file, r5 count, r6 rate, r7 channels, stacked sample size,
// frame count and reader variant. Registers: r14 the file, r13 the header size, r12 the data
// size.
TAVUN_FUNCTION(fn_8c056e08) {
    Fn f(ctx, mem, resume_pc, 0x8c056e08);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c056e08: goto entry;
    case 0x8c056ff4: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (s32(r[5]) < s32(kSunHeaderBytes)) goto fail;
    r[1] = be32(f, r[14]);
    if (r[1] != kSunDotSd && r[1] != kSunDotSnd) goto fail;
    r[13] = be32(f, r[14] + 4);
    if (s32(r[13]) > s32(r[5])) goto fail;
    r[12] = be32(f, r[14] + 8);
    r[1] = be32(f, r[14] + 12);
    if (r[1] == 1) {
        f.st32(f.stack_word(24), 2);
        f.st32(f.stack_word(16), 8);
    } else if (r[1] == 2) {
        f.st32(f.stack_word(24), 1);
        f.st32(f.stack_word(16), 8);
    } else if (r[1] == 3) {
        f.st32(f.stack_word(24), 0);
        f.st32(f.stack_word(16), 16);
    } else {
        goto fail;
    }
    f.st32(r[6], be32(f, r[14] + 16));
    f.st32(r[7], be32(f, r[14] + 20));
    r[1] = f.ld32(f.stack_word(24)) == 0 ? r[12] >> 1 : r[12];
    r[0] = be32(f, r[14] + 20);
    f.call(0x8c0fc2cc, libc_udiv, 0x8c056ff4);
divided:
    f.st32(f.stack_word(20), r[0]);
    r[0] = r[14] + r[13];
    goto epilogue;
fail:
    r[0] = 0;
epilogue:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05671c, fn_8c05671c, 0x8c0569fe),
    TAVUN_ROW(0x8c056e08, fn_8c056e08, 0x8c05702c),
};

}  // namespace orvex::gen
