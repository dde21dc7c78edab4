// Side score display: the side's count (two characters) and, unless both players joined, its
// accumulator (eight characters), each printed into a buffer and drawn a glyph cell at a time
// after its label cell.
#include "gen/tavun_part_09/score_display.h"

#include "gen/fpu.h"
#include "gen/records/actor_context.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_13/sprite_strips.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {
namespace score_display {

inline constexpr u32 kGlyphCells = 0x8c12ecec;  // 8 bytes per character code (signed byte)
inline constexpr u32 kGlyphTexture = 0x8c35be94;
inline constexpr u32 kCountFormat = 0x8c1115b4;
inline constexpr u32 kAccumulatorFormat = 0x8c1115bc;
inline constexpr u32 kLabelCount = 40;
inline constexpr u32 kLabelNoCount = 39;
inline constexpr u32 kLabelAccumulator = 42;
inline constexpr u32 kDisplayOn = 0x4;  // fight_flags bit 2
inline constexpr u32 kSpacing = 14;

// OPEN: where the program image holds each element's label x, row y and the fr6/fr7 values is
// not known; the routine reads four floats {x, y, fr6, fr7} per element from these guest
// addresses (x unused for character rows). Index: [one-player layout][side][element].
enum Element : u32 { kCountLabel, kCountRow, kAccumulatorLabel, kAccumulatorRow };
inline constexpr u32 kElementFloats = 0x8c0a9800;
constexpr u32 element_floats(u32 one_player, u32 side, u32 element) {
    return kElementFloats + 16 * (8 * one_player + 4 * side + element);
}

}  // namespace score_display

namespace {
namespace sd = score_display;

// Frame: [r15] the character index, [r15 + 4] the 32-byte buffer, [r15 + 36] the task.
constexpr u32 kIndex = 0;
constexpr u32 kBuffer = 4;
constexpr u32 kTask = 36;
constexpr u32 kFrame = 40;

// Sets up one glyph draw: r4 = cell, r5 = texture handle word, r6 = 0, r7 = 1, fr4-fr7 from the
// element (fr4 = x), and the two stacked words -1 (lower) and 0.
void prepare_draw(Fn& f, u32 cell, u32 floats, float x) {
    f.r[4] = cell;
    f.r[5] = sd::kGlyphTexture;
    f.r[6] = 0;
    f.r[7] = 1;
    f.c.fr[4] = x;
    f.c.fr[5] = fpu::from_bits(f.ld32(floats + 4));
    f.c.fr[6] = fpu::from_bits(f.ld32(floats + 8));
    f.c.fr[7] = fpu::from_bits(f.ld32(floats + 12));
    f.r[15] -= 8;
    f.st32(f.r[15], 0xffffffff);
    f.st32(f.r[15] + 4, 0);
}
void prepare_label(Fn& f, u32 code, u32 floats) {
    prepare_draw(f, sd::kGlyphCells + 8 * code, floats, fpu::from_bits(f.ld32(floats)));
}
// Character i of the buffer at x = base + 14 i (FLOAT of the integer).
void prepare_character(Fn& f, u32 floats, u32 base) {
    const u32 i = f.ld32(f.r[15] + kIndex);
    const u32 code = f.ld8(f.r[15] + kBuffer + i);
    f.c.fpul = base + sd::kSpacing * i;
    fpu::float_(f.c, 4);
    prepare_draw(f, sd::kGlyphCells + 8 * code, floats, f.c.fr[4]);
}
void prepare_print(Fn& f, u32 format, u32 value) {
    f.r[4] = f.r[15] + kBuffer;
    f.r[15] -= 8;
    f.st32(f.r[15], format);
    f.st32(f.r[15] + 4, value);
}

}  // namespace

// r14 = side, r13 = its PlayerRecord, r12 = 1 for the one-player layout.
TAVUN_FUNCTION(fn_8c0a9318) {
    constexpr u32 kCountLabelDrawn = 0x8c0a93a0;
    constexpr u32 kCountPrinted = 0x8c0a93c0;
    constexpr u32 kCountChar = 0x8c0a93c8;
    constexpr u32 kCountCharDrawn = 0x8c0a93f0;
    constexpr u32 kNoCountDrawn = 0x8c0a9420;
    constexpr u32 kAccumulatorLabelDrawn = 0x8c0a9460;
    constexpr u32 kAccumulatorPrinted = 0x8c0a9480;
    constexpr u32 kAccumulatorChar = 0x8c0a9488;
    constexpr u32 kAccumulatorCharDrawn = 0x8c0a94b0;
    constexpr u32 kDrawCall = 0x8c0df798;
    constexpr u32 kPrint = 0x8c0fc934;
    Fn f(ctx, mem, resume_pc, 0x8c0a9318);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9318: goto entry;
    case kCountLabelDrawn: goto count_label_drawn;
    case kCountPrinted: goto count_printed;
    case kCountChar: goto count_char;
    case kCountCharDrawn: goto count_char_drawn;
    case kNoCountDrawn: goto no_count_drawn;
    case kAccumulatorLabelDrawn: goto accumulator_label_drawn;
    case kAccumulatorPrinted: goto accumulator_printed;
    case kAccumulatorChar: goto accumulator_char;
    case kAccumulatorCharDrawn: goto accumulator_char_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kTask, r[4]);
    r[14] = f.ld32(f.ld32(r[4] + task::kData));
    r[13] = player::record(r[14]);
    if ((f.ld32(actor_context::kFightFlags) & sd::kDisplayOn) == 0) goto done;
    if ((f.ld8(r[13] + player::kHuman) & 0xff) != 1) goto done;
    if (r[14] > 1) goto done;
    r[12] = (f.ld8(game_state::kJoinBits) & 3) == 3 ? 0 : 1;
    if (f.ld16(r[13] + player::kCount14) == 0) {
        if (r[12] != 0) goto accumulator;
        prepare_label(f, sd::kLabelNoCount, sd::element_floats(0, r[14], sd::kCountLabel));
        f.call(kDrawCall, fn_8c0df798, kNoCountDrawn);
    no_count_drawn:
        r[15] += 8;
        goto done;
    }
    prepare_label(f, sd::kLabelCount, sd::element_floats(r[12], r[14], sd::kCountLabel));
    f.call(kDrawCall, fn_8c0df798, kCountLabelDrawn);
count_label_drawn:
    r[15] += 8;
    prepare_print(f, sd::kCountFormat, f.ld16(r[13] + player::kCount14));
    f.call(kPrint, fn_8c0fc934, kCountPrinted);
count_printed:
    r[15] += 8;
    f.st32(r[15] + kIndex, 0);
count_char:
    prepare_character(f, sd::element_floats(r[12], r[14], sd::kCountRow), r[14] == 0 ? 120 : 552);
    f.call(kDrawCall, fn_8c0df798, kCountCharDrawn);
count_char_drawn:
    r[15] += 8;
    r[0] = f.ld32(r[15] + kIndex) + 1;
    f.st32(r[15] + kIndex, r[0]);
    if (r[0] < 2) {
        f.loop_head(kCountChar);
        goto count_char;
    }
    if (r[12] == 0) goto done;
accumulator:
    prepare_label(f, sd::kLabelAccumulator, sd::element_floats(1, r[14], sd::kAccumulatorLabel));
    f.call(kDrawCall, fn_8c0df798, kAccumulatorLabelDrawn);
accumulator_label_drawn:
    r[15] += 8;
    prepare_print(f, sd::kAccumulatorFormat, f.ld32(r[13] + player::kAccumulator44));
    f.call(kPrint, fn_8c0fc934, kAccumulatorPrinted);
accumulator_printed:
    r[15] += 8;
    f.st32(r[15] + kIndex, 0);
accumulator_char:
    prepare_character(f, sd::element_floats(1, r[14], sd::kAccumulatorRow), r[14] == 0 ? 112 : 472);
    f.call(kDrawCall, fn_8c0df798, kAccumulatorCharDrawn);
accumulator_char_drawn:
    r[15] += 8;
    r[0] = f.ld32(r[15] + kIndex) + 1;
    f.st32(r[15] + kIndex, r[0]);
    if (r[0] < 8) {
        f.loop_head(kAccumulatorChar);
        goto accumulator_char;
    }
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a9318, fn_8c0a9318, 0x8c0a98f8),
};

}  // namespace orvex::gen
