// Formatted text printers. Frame (all members): pr pushed, then 144 bytes: the 128-byte text
// buffer at sp+0, the formatted length at sp+128, the character index at sp+132, the start x at
// sp+136 and the current row (y) at sp+140. The running x lives in the caller's first argument
// word, which keeps the last x on return. The formatter gets no bound: callers keep their texts
// within the buffer.
#include "gen/tavun_part_11/text_printers.h"

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/tavun_part_00/matrix_stack.h"
#include "gen/tavun_part_00/strips.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_resolve.h"
#include "gen/tavun_part_11/glyph_quads.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace draw_helpers;

namespace {

constexpr u32 kFrame = 144;
constexpr u32 kLength = 128;
constexpr u32 kIndex = 132;
constexpr u32 kStartX = 136;
constexpr u32 kRow = 140;

constexpr u32 kCellPrinter = 0x8c0c8774;
constexpr u32 kDepthCellPrinter = 0x8c0c88e4;
constexpr u32 kPixelPrinter = 0x8c0c8acc;

// The caller's argument words.
u32 args(Fn& f) { return f.r[15] + kFrame + 4; }

template <u32 Self>
void print(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kCells = Self == kCellPrinter;
    constexpr u32 kFormatWord = kCells ? 8 : 16;  // after x, y (and depth, advance)
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x30: goto formatted;
    case Self + 0x40: goto selected;
    case Self + 0x50: goto bound;
    case Self + 0x60: goto pushed;
    case Self + 0x70: goto next_char;
    case Self + 0x80: goto next_char;
    case Self + 0xa0: goto drawn;
    case Self + 0xb0: goto ended;
    case Self + 0xc0: goto popped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kStartX, f.ld32(args(f)) << (Self == kDepthCellPrinter ? 4 : 0));
    f.st32(r[15] + kRow, f.ld32(args(f) + 4));
    r[4] = r[15];
    r[5] = f.ld32(args(f) + kFormatWord);
    r[6] = args(f) + kFormatWord + 4;
    f.call(0x8c0fca24, fn_8c0fca24, Self + 0x30);
formatted:
    f.st32(r[15] + kLength, r[0]);
    r[4] = kFontSet;
    f.call(0x8c01306a, fn_8c01306a, Self + 0x40);
selected:
    r[4] = 0;
    f.call(0x8c01307c, fn_8c01307c, Self + 0x50);
bound:
    f.st32(args(f), f.ld32(r[15] + kStartX));
    f.call(0x8c0131b8, fn_8c0131b8, Self + 0x60);
pushed:
    r[4] = 1;
    f.st32(r[15] + kIndex, 0);
    f.call(0x8c015630, fn_8c015630, Self + 0x70);
next_char:
    if (s32(f.ld32(r[15] + kIndex)) >= s32(f.ld32(r[15] + kLength))) goto finished;
    r[6] = f.ld8(r[15] + f.ld32(r[15] + kIndex));
    if (r[6] == 10) {
        f.st32(r[15] + kRow, f.ld32(r[15] + kRow) + (Self == kPixelPrinter ? 16 : 1));
        f.st32(args(f), f.ld32(r[15] + kStartX));
        goto advanced;
    }
    if constexpr (kCells) {
        r[4] = f.ld32(args(f)) << 4;
        r[5] = f.ld32(r[15] + kRow) << 4;
        f.call(0x8c0c8ca8, fn_8c0c8ca8, Self + 0xa0);
    } else {
        r[4] = f.ld32(args(f));
        r[5] = f.ld32(r[15] + kRow) << (Self == kPixelPrinter ? 0 : 4);
        ctx.fr[4] = fpu::from_bits(f.ld32(args(f) + 8));
        f.call(0x8c0c8f68, fn_8c0c8f68, Self + 0xa0);
    }
drawn:
    f.st32(args(f), f.ld32(args(f)) + (kCells ? 1 : f.ld32(args(f) + 12)));
advanced:
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    f.loop_head(Self + 0x80);
    goto next_char;
finished:
    f.call(0x8c01565e, fn_8c01565e, Self + 0xb0);
ended:
    f.call(0x8c013188, fn_8c013188, Self + 0xc0);
popped:
    r[0] = f.ld32(r[15] + kLength);
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c0c8774) { print<0x8c0c8774>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c88e4) { print<0x8c0c88e4>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0c8acc) { print<0x8c0c8acc>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c8774, fn_8c0c8774, 0x8c0c88e4),
    TAVUN_ROW(0x8c0c88e4, fn_8c0c88e4, 0x8c0c8acc),
    TAVUN_ROW(0x8c0c8acc, fn_8c0c8acc, 0x8c0c8ca8),
};

}  // namespace orvex::gen
