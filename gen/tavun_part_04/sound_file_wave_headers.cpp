// Header parsers of the chunked wave and unit-header sound files. Their numbers are
// little-endian. The wave parser finds its two chunks by searching the bytes given for their
// identifiers, one memcmp per position (the last comparisons read up to three bytes past the
// count, as the guest does).
#include "gen/tavun_part_04/sound_file_wave_headers.h"

#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kFormatChunkId = 0x8c12239c;  // word: address of the format chunk's identifier
constexpr u32 kDataChunkId = 0x8c1223a4;    // word: address of the data chunk's identifier

// Stacked argument k of a parser whose frame holds `saved` bytes.
u32 out_arg(Fn& f, u32 saved, u32 k) { return f.stack_word(saved + 4 * k); }
enum Out : u32 { kBits, kFrameBytes, kChannels, kRate, kFrameCount, kSampleFormat, kVariant };

u32 le32_bytes(Fn& f, u32 a) {
    return (f.ld8(a) & 0xff) | (f.ld8(a + 1) & 0xff) << 8 | (f.ld8(a + 2) & 0xff) << 16 |
           (f.ld8(a + 3) & 0xff) << 24;
}
}  // namespace

// Unit-header parser: everything from fixed header bytes; r5 is not used.
TAVUN_FUNCTION(fn_8c05756c) {
    Fn f(ctx, mem, resume_pc, 0x8c05756c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05756c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(r[6], (f.ld8(r[4] + 7) & 0xff) * 16);
    f.st8(out_arg(f, 0, kChannels), (f.ld8(r[4] + 9) & 3) + 1);
    f.st32(out_arg(f, 0, kRate), f.ld16(r[4] + 42) & 0xffff);
    r[1] = f.ld8(r[4] + 8) & 0xff;
    if (r[1] == 0 || r[1] == 1) {
        f.st16(out_arg(f, 0, kVariant), r[1]);
    } else if (r[1] == 2 || r[1] == 3) {
        f.st16(out_arg(f, 0, kVariant), 2);
    }
    f.st8(out_arg(f, 0, kFrameBytes), 2);
    f.st32(out_arg(f, 0, kSampleFormat), 1);
    f.st32(out_arg(f, 0, kFrameCount), u32(s32(f.ld32(r[4] + 12)) / 2));
    f.st8(out_arg(f, 0, kBits), 16);
    f.st8(r[7], 0xff);
    r[0] = 0;
    return f.rts();
}

// Chunked wave parser. Registers: r14 the file, r13 the count, r12 the format chunk's position,
// r11 the data chunk's, r10 the data offset's address, r9 `format_code`'s, r8 the data size.
TAVUN_FUNCTION(fn_8c057834) {
    constexpr u32 kSaved = 32;
    Fn f(ctx, mem, resume_pc, 0x8c057834);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c057834: goto entry;
    case 0x8c05786c: goto format_search;
    case 0x8c057880: goto format_compared;
    case 0x8c0578b4: goto data_search;
    case 0x8c0578c8: goto data_compared;
    case 0x8c057940: goto frames_divided;
    case 0x8c05797a: goto nibble_frames_divided;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[10] = r[6];
    r[9] = r[7];
    r[12] = 0;
format_search:
    if (s32(r[12]) >= s32(r[13])) goto fail;
    r[4] = r[14] + r[12];
    r[5] = f.ld32(kFormatChunkId);
    r[6] = 4;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c057880);
format_compared:
    if (r[0] != 0) {
        r[12] += 1;
        f.loop_head(0x8c05786c);
        goto format_search;
    }
    if ((r[12] & 3) != 0) goto fail;
    if ((f.ld16(r[14] + r[12] + 8) & 0xffff) > 1) goto fail;
    r[11] = 0;
data_search:
    if (s32(r[11]) >= s32(r[13])) goto fail;
    r[4] = r[14] + r[11];
    r[5] = f.ld32(kDataChunkId);
    r[6] = 4;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c0578c8);
data_compared:
    if (r[0] != 0) {
        r[11] += 1;
        f.loop_head(0x8c0578b4);
        goto data_search;
    }
    f.st16(r[10], r[11] + 8);
    r[8] = le32_bytes(f, r[14] + r[11] + 4);
    f.st8(r[9], 0xff);
    f.st32(out_arg(f, kSaved, kRate), le32_bytes(f, r[14] + r[12] + 12));
    f.st8(out_arg(f, kSaved, kChannels), f.ld16(r[14] + r[12] + 10));
    f.st8(out_arg(f, kSaved, kBits), f.ld16(r[14] + r[12] + 22));
    f.st8(out_arg(f, kSaved, kFrameBytes), f.ld16(r[14] + r[12] + 20));
    r[1] = r[8];
    r[0] = f.ld8(out_arg(f, kSaved, kFrameBytes));
    f.call(0x8c0fc218, libc_sdiv, 0x8c057940);
frames_divided:
    f.st32(out_arg(f, kSaved, kFrameCount), r[0]);
    f.st32(out_arg(f, kSaved, kSampleFormat), 1);
    r[1] = f.ld8(out_arg(f, kSaved, kBits));
    if (r[1] == 16) {
        f.st16(out_arg(f, kSaved, kVariant), 0);
    } else if (r[1] == 8) {
        f.st16(out_arg(f, kSaved, kVariant), 1);
    } else if (r[1] == 4) {
        f.st8(out_arg(f, kSaved, kFrameBytes), f.ld8(out_arg(f, kSaved, kChannels)) * 2);
        f.st32(out_arg(f, kSaved, kSampleFormat), 4);
        r[1] = r[8] >> 1;
        r[0] = f.ld8(out_arg(f, kSaved, kChannels)) & 0xff;
        f.call(0x8c0fc2cc, libc_udiv, 0x8c05797a);
        goto nibble_frames_divided;
    }
    goto validate;
nibble_frames_divided:
    f.st32(out_arg(f, kSaved, kFrameCount), r[0]);
    f.st8(out_arg(f, kSaved, kBits), 16);
    f.st16(out_arg(f, kSaved, kVariant), 2);
validate:
    if (f.ld8(out_arg(f, kSaved, kBits)) == 0) goto fail;
    if (f.ld8(out_arg(f, kSaved, kFrameBytes)) == 0) goto fail;
    r[1] = f.ld8(out_arg(f, kSaved, kChannels));
    if (s32(r[1]) < 1 || s32(r[1]) > 2) goto fail;
    if (f.ld32(out_arg(f, kSaved, kRate)) == 0) goto fail;
    r[0] = 0;
    goto epilogue;
fail:
    r[0] = 0xffffffff;
epilogue:
    ctx.pr = f.pop();
    for (u32 n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05756c, fn_8c05756c, 0x8c057638),
    TAVUN_ROW(0x8c057834, fn_8c057834, 0x8c0579ec),
};

}  // namespace orvex::gen
