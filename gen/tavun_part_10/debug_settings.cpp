// Debug settings screen. List values wrap to the other bound when a frame's steps take them
// past one; the grid's cells and cursor wrap in 8 and 5 bits. The settings are applied on every
// frame the screen is on (entry 11 before entry 10), then the screen is drawn.
#include "gen/tavun_part_10/debug_settings.h"

#include <initializer_list>

#include "gen/records/actor.h"
#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kSettings = 0x8c12c9cc;  // s8 list cursor, then DebugSettingEntry[12] from +2
constexpr u32 kEntries = kSettings + 2;
constexpr u32 kEntrySize = 6;
constexpr u32 kEntryCount = 12;
constexpr u32 kGridCursor = 0x8c12ca16;  // u8
constexpr u32 kMode = 0x8c35ab7c;        // u32: 0 list, 1 grid
constexpr u32 kGrid = 0x8c35ab50;        // u8[32]
constexpr u32 kOnMarker = 0x8c35ab70;    // u8, 0xff while the screen is on
constexpr u32 kJoinBits = 0x8c27cb5d;
constexpr u32 kHuman = 0x0a;

constexpr u32 kPlayerLabels = 0x8c1118a0;  // u32[2]
constexpr u32 kSwitchTexts = 0x8c1118a8;   // char[2][4]

// Game variables the settings are applied to.
constexpr u32 kCpuByte0 = 0x8c131e29, kCpuByte1 = 0x8c131e2a, kClock = 0x8c131e2c,
              kWord7 = 0x8c131e30, kHalf8 = 0x8c131e34, kWord9 = 0x8c131e38,
              kWord10 = 0x8c131e40, kWord11 = 0x8c35ab74;

constexpr u32 kWhite = 0xffffffff, kRed = 0xffff0000, kGreen = 0xff00ff00;

// Frame (32 bytes below the saved pr): +0 the player labels, +8 the switch texts, +16 the input
// word, +20 the player or grid row, +24 the slot or grid column.
constexpr u32 kLabels = 0, kTexts = 8, kInput = 16, kOuter = 20, kInner = 24, kFrame = 32;

u32 value_at(Fn& f, u32 entry) { return f.ld16(kEntries + kEntrySize * entry); }
u32 cell(u32 column, u32 row) { return (column << 16) | row; }

// The format and its values pushed for the text routine (format lowest).
void push_text(Fn& f, std::initializer_list<u32> words) {
    f.r[15] -= 4 * u32(words.size());
    u32 at = f.r[15];
    for (u32 w : words) {
        f.st32(at, w);
        at += 4;
    }
}

// The address of the switch text for `value` in the frame's copy; `pushed` words lie below it.
u32 switch_text(Fn& f, u32 value, u32 pushed) { return f.r[15] + 4 * pushed + kTexts + 4 * value; }

void edit_list(Fn& f, u32 input) {
    if (input & 1) f.st8(kSettings, f.ld8(kSettings) - 1);
    if (input & 2) f.st8(kSettings, f.ld8(kSettings) + 1);
    if (s32(f.ld8(kSettings)) < 0) f.st8(kSettings, kEntryCount - 1);
    if (s32(f.ld8(kSettings)) > s32(kEntryCount - 1)) f.st8(kSettings, 0);
    const u32 e = kEntries + kEntrySize * f.ld8(kSettings);
    if (input & 0x100) f.st16(e, f.ld16(e) - 1);
    if (input & 0x800) f.st16(e, f.ld16(e) - 16);
    if (input & 0x200) f.st16(e, f.ld16(e) + 1);
    if (input & 0x1000) f.st16(e, f.ld16(e) + 16);
    if (s32(f.ld16(e)) < s32(f.ld16(e + 2))) f.st16(e, f.ld16(e + 4));
    if (s32(f.ld16(e)) > s32(f.ld16(e + 4))) f.st16(e, f.ld16(e + 2));
    if ((input & 0x2000) && s32(f.ld8(kSettings)) == s32(kEntryCount - 1)) f.st32(kMode, 1);
}

void edit_grid(Fn& f, u32 input) {
    if (input & 1) f.st8(kGridCursor, f.ld8(kGridCursor) - 8);
    if (input & 2) f.st8(kGridCursor, f.ld8(kGridCursor) + 8);
    if (input & 4) f.st8(kGridCursor, f.ld8(kGridCursor) - 1);
    if (input & 8) f.st8(kGridCursor, f.ld8(kGridCursor) + 1);
    f.st8(kGridCursor, f.ld8(kGridCursor) & 0x1f);
    const u32 c = kGrid + (f.ld8(kGridCursor) & 0xff);
    if (input & 0x100) f.st8(c, f.ld8(c) - 1);
    if (input & 0x200) f.st8(c, f.ld8(c) + 1);
    if (input & 0x800) f.st8(c, f.ld8(c) - 16);
    if (input & 0x1000) f.st8(c, f.ld8(c) + 16);
    if (input & 0x2000) f.st32(kMode, 0);
}

// Player `i`'s fighters marked as person or computer controlled by entry 3 + i.
void apply_player(Fn& f, u32 i) {
    const u32 record = player::record(i);
    for (u32 j = 0; j < 3; ++j) {
        const u32 t = f.ld32(record + player::kFighterContext + 4 * j);
        if (t == 0) continue;
        const u32 d = f.ld32(t + task::kData) + actor::kDescriptor;
        f.st32(d, f.ld32(d) & ~0x300u);
        if (value_at(f, 3 + i) != 0) {
            f.st32(d, f.ld32(d) | 0x200);
            f.st8(record + kHuman, 2);
            f.st8(kJoinBits, f.ld8(kJoinBits) & ~(1u << i));
        } else {
            f.st32(d, f.ld32(d) | 0x100);
            f.st8(record + kHuman, 1);
            f.st8(kJoinBits, f.ld8(kJoinBits) | (1u << i));
        }
    }
}

void apply_settings(Fn& f) {
    f.st8(kCpuByte0, value_at(f, 0));
    f.st8(kCpuByte1, value_at(f, 1));
    f.st16(kClock, value_at(f, 2) * 10);
    for (u32 i = 0; i < 4; ++i) apply_player(f, i);
    f.st32(kWord7, value_at(f, 7));
    f.st16(kHalf8, value_at(f, 8));
    f.st32(kWord9, value_at(f, 9));
    f.st32(kWord11, value_at(f, 11));
    f.st32(kWord10, value_at(f, 10));
}

}  // namespace

// Pushes pr, then the 32-byte frame above; each text call's words are pushed below it.
TAVUN_FUNCTION(fn_8c0b9c2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0b9c2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0b9c2c: goto entry;
    case 0x8c0b9c50: goto labels_copied;
    case 0x8c0b9c60: goto texts_copied;
    case 0x8c0b9c80: goto have_input;
    case 0x8c0b9ca0: goto white;
    case 0x8c0b9cb0: goto heading;
    case 0x8c0b9cc0: goto mark;
    case 0x8c0b9cd0: goto byte0;
    case 0x8c0b9ce0: goto byte1;
    case 0x8c0b9cf0: goto clock;
    case 0x8c0b9d00: goto player_line;
    case 0x8c0b9d10: goto player_drawn;
    case 0x8c0b9d20: goto red;
    case 0x8c0b9d30: goto word7;
    case 0x8c0b9d40: goto half8;
    case 0x8c0b9d50: goto word9;
    case 0x8c0b9d60: goto word10;
    case 0x8c0b9d70: goto word11;
    case 0x8c0b9d80: goto grid_row;
    case 0x8c0b9d90: goto row_red;
    case 0x8c0b9da0: goto row_heading;
    case 0x8c0b9db0: goto grid_cell;
    case 0x8c0b9dc0: goto cell_coloured;
    case 0x8c0b9dd0: goto cell_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[1] = r[15] + kLabels;
    r[2] = kPlayerLabels;
    r[0] = 8;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0b9c50);
labels_copied:
    r[1] = r[15] + kTexts;
    r[2] = kSwitchTexts;
    r[0] = 8;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0b9c60);
texts_copied:
    if ((f.ld32(debug_flags::kWord1) & debug_flags::kSettingsScreen) == 0) {
        f.st32(kMode, 0);
        f.st8(kGridCursor, 0);
        goto done;
    }
    f.st8(kOnMarker, 0xff);
    r[4] = 2;
    r[5] = 2;
    f.call(0x8c07a52a, fn_8c07a52a, 0x8c0b9c80);
have_input:
    f.st32(r[15] + kInput, r[0] & 0xffff);
    if (f.ld32(kMode) == 0)
        edit_list(f, f.ld32(r[15] + kInput));
    else
        edit_grid(f, f.ld32(r[15] + kInput));
    apply_settings(f);
    r[4] = kWhite;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9ca0);
white:
    push_text(f, {0x8c1118b0});
    r[4] = cell(21, 24);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9cb0);
heading:
    r[15] += 4;
    push_text(f, {0x8c1118c0});
    r[4] = cell(20, 26 + f.ld8(kSettings));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9cc0);
mark:
    r[15] += 4;
    push_text(f, {0x8c1118c4, f.ld8(kCpuByte0) & 0xff});
    r[4] = cell(21, 26);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9cd0);
byte0:
    r[15] += 8;
    push_text(f, {0x8c1118d8, f.ld8(kCpuByte1) & 0xff});
    r[4] = cell(21, 27);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9ce0);
byte1:
    r[15] += 8;
    push_text(f, {0x8c1118ec, f.ld16(kClock) & 0xffff});
    r[4] = cell(21, 28);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9cf0);
clock:
    r[15] += 8;
    f.st32(r[15] + kOuter, 0);
player_line:
    r[1] = f.ld32(r[15] + kOuter);
    r[2] = f.ld32(r[15] + kLabels + 4 * value_at(f, 3 + r[1]));
    push_text(f, {0x8c111900, r[1] + 1, r[2]});
    r[4] = cell(21, 29 + f.ld32(r[15] + 12 + kOuter));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d10);
player_drawn:
    r[15] += 12;
    f.st32(r[15] + kOuter, f.ld32(r[15] + kOuter) + 1);
    if (f.ld32(r[15] + kOuter) < 4) {
        f.loop_head(0x8c0b9d00);
        goto player_line;
    }
    r[4] = kRed;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9d20);
red:
    push_text(f, {0x8c111914, switch_text(f, f.ld32(kWord7), 0)});
    r[4] = cell(21, 33);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d30);
word7:
    r[15] += 8;
    push_text(f, {0x8c111928, f.ld16(kHalf8) & 0xffff});
    r[4] = cell(21, 34);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d40);
half8:
    r[15] += 8;
    push_text(f, {0x8c11193c, switch_text(f, f.ld32(kWord9), 0)});
    r[4] = cell(21, 35);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d50);
word9:
    r[15] += 8;
    push_text(f, {0x8c111950, switch_text(f, f.ld32(kWord10), 0)});
    r[4] = cell(21, 36);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d60);
word10:
    r[15] += 8;
    push_text(f, {0x8c111964, switch_text(f, f.ld32(kWord11), 0)});
    r[4] = cell(21, 37);
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9d70);
word11:
    r[15] += 8;
    f.st32(r[15] + kOuter, 0);
grid_row:
    r[4] = kRed;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9d90);
row_red:
    push_text(f, {0x8c111978});
    r[4] = cell(21, 38 + f.ld32(r[15] + 4 + kOuter));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9da0);
row_heading:
    r[15] += 4;
    f.st32(r[15] + kInner, 0);
grid_cell:
    r[1] = 8 * f.ld32(r[15] + kOuter) + f.ld32(r[15] + kInner);
    r[4] = s32(f.ld8(kGridCursor)) == s32(r[1]) ? kGreen : kRed;
    f.call(0x8c01386e, fn_8c01386e, 0x8c0b9dc0);
cell_coloured:
    r[1] = 8 * f.ld32(r[15] + kOuter) + f.ld32(r[15] + kInner);
    push_text(f, {0x8c111980, f.ld8(kGrid + r[1]) & 0xff});
    r[4] = cell(26 + 3 * f.ld32(r[15] + 8 + kInner), 38 + f.ld32(r[15] + 8 + kOuter));
    f.call(0x8c01401c, fn_8c01401c, 0x8c0b9dd0);
cell_drawn:
    r[15] += 8;
    f.st32(r[15] + kInner, f.ld32(r[15] + kInner) + 1);
    if (f.ld32(r[15] + kInner) < 8) {
        f.loop_head(0x8c0b9db0);
        goto grid_cell;
    }
    f.st32(r[15] + kOuter, f.ld32(r[15] + kOuter) + 1);
    if (f.ld32(r[15] + kOuter) < 4) {
        f.loop_head(0x8c0b9d80);
        goto grid_row;
    }
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0b9c2c, fn_8c0b9c2c, 0x8c0ba330),
};

}  // namespace orvex::gen
