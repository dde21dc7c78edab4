// The user-clip preamble: the three templates of the program image are copied into a 128-byte
// stack frame, patched, and written to the list through the store queues block by block, each
// block flushed before the next.
#include "gen/tavun_part_01/clip_preamble.h"

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kClipTemplate = 0x8c10a0b8;    // 8 words
constexpr u32 kHeaderTemplate = 0x8c10a0d8;  // 8 words
constexpr u32 kVertexTemplate = 0x8c10a0f8;  // 16 words
constexpr u32 kFrame = 128, kVertexCopy = 0, kHeaderCopy = 64, kClipCopy = 96;

// The list's write pointer word (the pointer array's address is read again each time).
u32 entry_word(Fn& f) { return f.ld32(f.r[14]) + 4 * f.r[13]; }

}  // namespace

// r14 = the word holding the pointer array, r13 = the list type, r12 = the rectangle.
TAVUN_FUNCTION(fn_8c029bc0) {
    Fn f(ctx, mem, resume_pc, 0x8c029bc0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c029bc0: goto entry;
    case 0x8c029c60: goto header_written;
    case 0x8c029c80: goto vertex1_written;
    case 0x8c029ca0: goto vertex2_written;
    case 0x8c029cd0: goto clip_written;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 k = 14; k >= 12; --k) f.push(r[k]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = r[6];
    r[12] = r[7];
    for (u32 w = 0; w < 8; ++w) f.st32(r[15] + kClipCopy + 4 * w, f.ld32(kClipTemplate + 4 * w));
    for (u32 w = 0; w < 8; ++w) f.st32(r[15] + kHeaderCopy + 4 * w, f.ld32(kHeaderTemplate + 4 * w));
    for (u32 w = 0; w < 16; ++w) f.st32(r[15] + kVertexCopy + 4 * w, f.ld32(kVertexTemplate + 4 * w));
    f.st32(r[15] + kHeaderCopy, ((r[13] & 1) ? 0x81000040 : 0xa0000000) | (r[5] << 16) | 0x800000);
    r[4] = f.ld32(entry_word(f));
    r[5] = r[15] + kHeaderCopy;
    r[6] = 32;
    f.call(0x8c040640, gfx_mem_copy, 0x8c029c60);
header_written:
    r[1] = entry_word(f);
    f.m.pref(f.ld32(r[1]));
    f.st32(r[1], f.ld32(r[1]) + 32);
    r[4] = f.ld32(entry_word(f));
    r[5] = r[15] + kVertexCopy;
    r[6] = 64;
    f.call(0x8c040640, gfx_mem_copy, 0x8c029c80);
vertex1_written:
    r[1] = entry_word(f);
    f.m.pref(f.ld32(r[1]));
    f.m.pref(f.ld32(r[1]) + 32);
    f.st32(r[1], f.ld32(r[1]) + 64);
    r[4] = f.ld32(entry_word(f));
    r[5] = r[15] + kVertexCopy;
    r[6] = 64;
    f.call(0x8c040640, gfx_mem_copy, 0x8c029ca0);
vertex2_written:
    r[1] = entry_word(f);
    f.m.pref(f.ld32(r[1]));
    f.m.pref(f.ld32(r[1]) + 32);
    f.st32(r[1], f.ld32(r[1]) + 64);
    for (u32 w = 0; w < 4; ++w) f.st32(r[15] + kClipCopy + 16 + 4 * w, f.ld32(r[12] + 4 * w));
    r[4] = f.ld32(entry_word(f));
    r[5] = r[15] + kClipCopy;
    r[6] = 32;
    f.call(0x8c040640, gfx_mem_copy, 0x8c029cd0);
clip_written:
    r[1] = entry_word(f);
    f.m.pref(f.ld32(r[1]));
    f.st32(r[1], f.ld32(r[1]) + 32);
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (u32 k = 12; k <= 14; ++k) r[k] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c029bc0, fn_8c029bc0, 0x8c029d60),
};

}  // namespace orvex::gen
