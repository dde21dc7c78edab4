// Display-mode set-ups. One body serves the five standards; a pair {a, b} in a standard is the
// value without and with field output (flags bit 0 clear and flags & 0x2c non-zero), the
// V-blank-in line's pair is chosen by flags bit 5 instead. r14 = the timing record; the flags
// are read back from the display record after each call. Record words +124 to +236 keep what
// the stack held.
#include "gen/tavun_part_03/display_modes.h"

#include "gen/records/gfx_display_image.h"
#include "gen/tavun_part_03/display_record.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace di = gfx_display_image;

constexpr u32 kImage = di::kBase;
constexpr u32 kEndLine = 172, kFirstLine = 176, kVisibleLines = 180, kTableIndex = 192;
constexpr u32 kHeightTable = 0x8c10bbac, kStartTable = 0x8c10bbc0;

struct Pair {
    u32 plain, field;
};
struct Standard {
    u32 hblank_end, hblank_start, hcount;
    Pair vblank_end, vblank_start, vcount;
    u32 hsync_width;
    Pair vsync_width, back_porch, equalising;
    u32 ntsc, pal;
    Pair interlace, field_mode;
    u32 word100;
    Pair vblank_in;  // flags bit 5 clear, set
    Pair field1_start;
    u32 field2_start, hstart;
    bool progressive, pal_tables;
};
constexpr Standard kK1Ntsc = {140, 820, 851, {18, 36}, {266, 532}, {268, 536}, 87, {6, 12}, {793, 364}, {15, 31},
                              1, 0, {0, 1}, {0, 0}, 480, {258, 260}, {22, 23}, 23, 160, false, false};
constexpr Standard kK1Progressive = {136, 835, 851, {36, 36}, {520, 520}, {529, 529}, 81, {3, 3}, {793, 793},
                                     {15, 15}, 0, 0, {0, 0}, {0, 0}, 480, {520, 520}, {36, 36}, 36, 165, true, false};
constexpr Standard kK0Ntsc = {126, 837, 857, {18, 36}, {258, 516}, {262, 524}, 63, {3, 6}, {793, 364}, {15, 31},
                              1, 0, {0, 1}, {0, 0}, 480, {258, 260}, {17, 18}, 18, 164, false, false};
constexpr Standard kK0Pal = {141, 843, 863, {22, 44}, {308, 620}, {312, 624}, 63, {3, 5}, {799, 362}, {15, 31},
                             0, 1, {0, 1}, {2, 0}, 240, {308, 310}, {46, 45}, 46, 174, false, true};
constexpr Standard kK0Progressive = {126, 837, 857, {40, 40}, {520, 520}, {524, 524}, 63, {3, 3}, {793, 793},
                                     {15, 15}, 0, 0, {0, 0}, {0, 0}, 480, {520, 520}, {40, 40}, 40, 168, true, false};

bool field_output(u32 flags) { return (flags & 1) == 0 && (flags & 0x2c) != 0; }
bool tall_pal(const Standard& s, u32 flags) { return s.pal_tables && (flags & 0x42) == 0x42; }

// The record's words from the standard, in offset order.
void fill(Fn& f, const Standard& s, u32 flags) {
    u32* r = f.r;
    const bool fo = !s.progressive && field_output(flags);
    const auto pick = [fo](Pair p) { return fo ? p.field : p.plain; };
    const auto put = [&](u32 offset, u32 v) { f.st32(r[14] + offset, v); };
    put(0, s.hblank_end);
    put(4, s.hblank_start);
    put(8, s.hcount);
    put(12, pick(s.vblank_end));
    put(16, pick(s.vblank_start));
    put(20, pick(s.vcount));
    put(24, s.hsync_width);
    put(28, pick(s.vsync_width));
    put(32, pick(s.back_porch));
    put(36, pick(s.equalising));
    put(40, s.ntsc);
    put(44, s.pal);
    put(48, pick(s.interlace));
    for (u32 zero : {52u, 56u, 60u, 64u}) put(zero, 0);
    put(68, pick(s.field_mode));
    put(72, 1);
    for (u32 zero : {76u, 80u, 84u, 88u, 92u, 96u}) put(zero, 0);
    put(100, s.word100);
    put(104, 0);
    put(108, (flags & 0x10) == 0);
    put(112, 22);
    put(116, (flags & 0x20) != 0 ? s.vblank_in.field : s.vblank_in.plain);
    put(120, 21);
    if (!tall_pal(s, flags)) {
        put(240, pick(s.field1_start));
        put(244, s.field2_start);
    }
    put(248, s.hstart);
}

// Frame: the PAL set-up keeps a five-word table area below its record.
template <u32 Self>
void mode_setup(Ctx& ctx, Memory& mem, u32 resume_pc, const Standard& s) {
    constexpr u32 kRecordAt = Self == 0x8c043420 ? 20 : 0;
    constexpr u32 kFrame = 252 + kRecordAt;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x20: goto sized;
    case Self + 0x30: goto indexed;
    case Self + 0x40: goto timed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[15] + kRecordAt;
    f.st32(kImage + di::kModeFlags, r[4]);
    f.call(0x8c045158, fn_8c045158, Self + 0x20);
sized:
    if (tall_pal(s, f.ld32(kImage + di::kModeFlags))) {
        for (u32 i = 0; i < 5; ++i) f.st32(r[15] + 4 * i, f.ld32(kHeightTable + 4 * i));
        r[4] = f.ld32(kImage + di::kModeFlags);
        f.call(0x8c0437c0, fn_8c0437c0, Self + 0x30);
    indexed:
        f.st32(kImage + kTableIndex, r[0]);
        r[1] = f.ld32(r[15] + 4 * r[0]);
        if ((f.ld32(kImage + di::kModeFlags) & 0x20) == 0) r[1] = u32(s32(r[1]) / 2);
        f.st32(kImage + di::kHeight, r[1]);
    }
    r[4] = f.ld32(kImage + di::kModeFlags);
    fill(f, s, r[4]);
    if (tall_pal(s, r[4])) {
        for (u32 i = 0; i < 5; ++i) f.st32(r[15] + 4 * i, f.ld32(kStartTable + 4 * i));
        r[1] = f.ld32(r[15] + 4 * f.ld32(kImage + kTableIndex));
        f.st32(r[14] + 244, r[1]);
        f.st32(r[14] + 240, field_output(r[4]) ? r[1] - 1 : r[1]);
        r[2] = f.ld32(kImage + di::kHeight);
        f.st32(kImage + kVisibleLines, (r[4] & 0x20) != 0 ? u32(s32(r[2]) / 2) : r[2]);
    } else {
        f.st32(kImage + kVisibleLines, s.progressive ? 480 : 240);
    }
    r[3] = f.ld32(r[14] + 12);
    f.st32(kImage + kEndLine,
           f.ld32(kImage + kVisibleLines) + (s.progressive ? r[3] : u32(s32(r[3]) / 2)));
    f.st32(kImage + kFirstLine, r[3]);
    r[4] = r[14];
    f.call_reg(f.ld32(kImage + di::kTimingRoutine), Self + 0x40);
timed:
    r[0] = 0;
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c042e00) { mode_setup<0x8c042e00>(ctx, mem, resume_pc, kK1Ntsc); }
TAVUN_FUNCTION(fn_8c0430a0) { mode_setup<0x8c0430a0>(ctx, mem, resume_pc, kK1Progressive); }
TAVUN_FUNCTION(fn_8c0431e0) { mode_setup<0x8c0431e0>(ctx, mem, resume_pc, kK0Ntsc); }
TAVUN_FUNCTION(fn_8c043420) { mode_setup<0x8c043420>(ctx, mem, resume_pc, kK0Pal); }
TAVUN_FUNCTION(fn_8c043820) { mode_setup<0x8c043820>(ctx, mem, resume_pc, kK0Progressive); }

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c042e00, fn_8c042e00, 0x8c0430a0), TAVUN_ROW(0x8c0430a0, fn_8c0430a0, 0x8c0431e0),
    TAVUN_ROW(0x8c0431e0, fn_8c0431e0, 0x8c043420), TAVUN_ROW(0x8c043420, fn_8c043420, 0x8c043758),
    TAVUN_ROW(0x8c043820, fn_8c043820, 0x8c043940),
};

}  // namespace orvex::gen
