// The glyph text renderer (the n-th character's glyph expanded into the n-th texture of a
// destination area) and the glyph-code text dump (every unit printed on the debug text layer).
// The single-byte renderer and the dump are one body each; their extra rows continue the walk
// on the frame their entry built, as fresh calls.
#include "gen/records/game_state.h"
#include "gen/records/glyph.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_14/glyph_renderer.h"
#include "gen/tavun_part_14/text_codes.h"
#include "gen/tavun_part_14/text_drawers.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace glyph;

namespace {
constexpr u32 kToGlyphCodes = 0x8c0f1e88;
constexpr u32 kDebugText = 0x8c01401c;  // r4 = column << 16 | row; stack: format, value

// The renderer's frame below the saved pr, r8 and r9: the formatter's stack words (+0, +4),
// the code buffer (+8) and the text buffer (+396).
constexpr u32 kCodes = 8;
constexpr u32 kText = 396;
constexpr u32 kFrame = 784;
constexpr u32 kTwoByteRenderer = 0x8c0f1b48;

bool line_break(u32 unit) { return unit == kLineBreak || unit == kLineBreakSwapped; }
// Whether the run belongs to the single-byte renderer (its own row or one inside it).
bool single(const Fn& f) { return f.self != kTwoByteRenderer; }

// Both renderers as one body: the two-byte renderer at 0x8c0f1b48, the single-byte one at
// 0x8c0f1c58 with the rows inside it, which continue its walk on its frame. r8 = the text
// position, r9 = the destination cursor; r2 holds G when the walk reaches 0x8c0f1d20.
void render(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f1b48: goto entry;
    case 0x8c0f1c58: goto entry;
    case 0x8c0f1b64: goto formatted;
    case 0x8c0f1c74: goto formatted;
    case 0x8c0f1b6c: goto measured;
    case 0x8c0f1c7c: goto measured;
    case 0x8c0f1c84: goto converted;
    case 0x8c0f1b90: goto walk;
    case 0x8c0f1cb2: goto walk;
    case 0x8c0f1cb4: goto walk;
    case 0x8c0f1cda: goto walk;
    case 0x8c0f1ba0: goto coded;
    case 0x8c0f1ba8: goto indexed;
    case 0x8c0f1ce8: goto indexed;
    case 0x8c0f1bb0: goto expanded;
    case 0x8c0f1cf0: goto expanded;
    case 0x8c0f1cd0: goto line_break_unit;
    case 0x8c0f1d20: goto advance;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(f.c.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[15] -= kFrame;
    r[8] = r[4];
    r[9] = r[5];
    f.st32(r[15] + 0, kTextFormat);
    f.st32(r[15] + 4, r[4]);
    r[4] = r[15] + kText;
    f.call(0x8c0fc934, fn_8c0fc934, single(f) ? 0x8c0f1c74 : 0x8c0f1b64);
formatted:
    r[4] = r[8];  // the length of the argument text, not of the formatted one
    f.call(0x8c0fc9a4, fn_8c0fc9a4, single(f) ? 0x8c0f1c7c : 0x8c0f1b6c);
measured:
    f.st8(r[15] + kText + r[0] + 1, 0);
    r[8] = r[15] + kText;
    if (!single(f)) goto walk;
    r[4] = r[15] + kText;
    r[5] = r[15] + kCodes;
    f.call(kToGlyphCodes, fn_8c0f1e88, 0x8c0f1c84);
converted:
    r[8] = r[0];
walk:
    r[0] = f.ld16(r[8]) & 0xffff;
    if (r[0] == 0) {
        r[15] += kFrame;
        r[8] = f.pop();
        r[9] = f.pop();
        f.c.pr = f.pop();
        return f.rts();
    }
    if (line_break(r[0])) goto line_break_unit;
    r[4] = r[0];
    if (!single(f)) {
        r[4] = u32(s32(s16(r[0])));
        f.call(0x8c0f04cc, fn_8c0f04cc, 0x8c0f1ba0);
    coded:
        r[4] = r[0];
    }
    f.call(0x8c0efb54, fn_8c0efb54, single(f) ? 0x8c0f1ce8 : 0x8c0f1ba8);
indexed:
    r[4] = u32(s32(s16(r[0])));
    r[5] = r[9];
    f.call(0x8c0efb8a, fn_8c0efb8a, single(f) ? 0x8c0f1cf0 : 0x8c0f1bb0);
expanded:
    r[2] = 2 * (f.ld16(kTextureWidth) & 0xffff) * f.ld32(kTextureHeight);
advance:
    r[9] += r[2];
    r[8] += 2;
    f.loop_head(single(f) ? 0x8c0f1cb4 : 0x8c0f1b90);
    goto walk;
line_break_unit:
    r[8] += 2;
    f.loop_head(single(f) ? 0x8c0f1cb4 : 0x8c0f1b90);
    goto walk;
}

template <u32 Self>
void render_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    render(f);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f1b48) { render_row<0x8c0f1b48>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1c58) { render_row<0x8c0f1c58>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1cb2) { render_row<0x8c0f1cb2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1cd0) { render_row<0x8c0f1cd0>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1cda) { render_row<0x8c0f1cda>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1d20) { render_row<0x8c0f1d20>(ctx, mem, resume_pc); }

// Renderer entry: the variant by variant_byte, with r4 and r5 unchanged.
TAVUN_FUNCTION(fn_8c0f1b0e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f1b0e);
    switch (f.at()) {
    case 0x8c0f1b0e: goto entry;
    case 0x8c0f1b2a: goto out;
    case 0x8c0f1b36: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(game_state::kVariantByte) & 0xff) == 0) {
        f.call(0x8c0f1b48, fn_8c0f1b48, 0x8c0f1b2a);
    } else {
        f.call(0x8c0f1c58, fn_8c0f1c58, 0x8c0f1b36);
    }
out:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {
constexpr u32 kDumpFirstRow = 48;
constexpr u32 kDumpFirstColumn = 1;
constexpr u32 kDumpColumnStep = 5;

// The dump as one body: r8 = text position, r9 = row, r10 = column, r11 = line-start column;
// pr and r8-r11 saved, the printer's two stack words below them. Stores carry the address of
// the row their block lies in, whichever row the run entered by.
void dump(Fn& f) {
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f187e: goto entry;
    case 0x8c0f1898: goto b18b2;
    case 0x8c0f189a: goto b18b2;
    case 0x8c0f18a2: goto b18a2;
    case 0x8c0f18b2: goto b18b2;
    case 0x8c0f18f0: goto printed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0f187e, f.c.pr);
    for (int n = 11; n >= 8; --n) f.push_at(0x8c0f187e, r[n]);
    r[15] -= 8;
    r[8] = r[4];
    r[9] = kDumpFirstRow;
    r[10] = kDumpFirstColumn;
    r[11] = r[10];
b18b2:
    r[0] = f.ld16(r[8]) & 0xffff;
    if (r[0] == 0) {
        r[15] += 8;
        for (int n = 8; n <= 11; ++n) r[n] = f.pop();
        f.c.pr = f.pop();
        return f.rts();
    }
    if (line_break(r[0])) goto b18a2;
    f.st32_at(0x8c0f18b2, r[15] + 0, kDumpFormat);
    f.st32_at(0x8c0f18b2, r[15] + 4, r[0]);
    r[4] = r[10] << 16 | r[9];
    f.call(kDebugText, fn_8c01401c, 0x8c0f18f0);
printed:
    r[8] += 2;
    r[10] += kDumpColumnStep;
    f.loop_head(0x8c0f189a);
    goto b18b2;
b18a2:
    r[10] = r[11];
    r[9] += 1;
    r[8] += 2;
    f.loop_head(0x8c0f189a);
    goto b18b2;
}

template <u32 Self>
void dump_row(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    dump(f);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0f187e) { dump_row<0x8c0f187e>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f1898) { dump_row<0x8c0f1898>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f18a2) { dump_row<0x8c0f18a2>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0f18b2) { dump_row<0x8c0f18b2>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f187e, fn_8c0f187e, 0x8c0f1898),
    TAVUN_ROW(0x8c0f1898, fn_8c0f1898, 0x8c0f18a2),
    TAVUN_ROW(0x8c0f18a2, fn_8c0f18a2, 0x8c0f18b2),
    TAVUN_ROW(0x8c0f18b2, fn_8c0f18b2, 0x8c0f1910),
    TAVUN_ROW(0x8c0f1b0e, fn_8c0f1b0e, 0x8c0f1b48),
    TAVUN_ROW(0x8c0f1b48, fn_8c0f1b48, 0x8c0f1c58),
    TAVUN_ROW(0x8c0f1c58, fn_8c0f1c58, 0x8c0f1cb2),
    TAVUN_ROW(0x8c0f1cb2, fn_8c0f1cb2, 0x8c0f1cd0),
    TAVUN_ROW(0x8c0f1cd0, fn_8c0f1cd0, 0x8c0f1cda),
    TAVUN_ROW(0x8c0f1cda, fn_8c0f1cda, 0x8c0f1d20),
    TAVUN_ROW(0x8c0f1d20, fn_8c0f1d20, 0x8c0f1d60),
};

}  // namespace orvex::gen
