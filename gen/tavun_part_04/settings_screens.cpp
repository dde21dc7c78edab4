// The input test screen and the game settings screen. Each call draws one frame of text and
// polls the board's menu event once. Board routines are called directly, text and drawing
// routines through the runtime by address; the list contents come with the program image.
#include "gen/tavun_part_04/settings_screens.h"

#include "gen/records/guest_main.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_04/game_start.h"
#include "gen/tavun_part_05/settings_helpers.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/menu_hooks.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace guest_main;

namespace {

constexpr u32 kBackground = 0x8c010978;
constexpr u32 kBoardRecord = 0x8c0f525c;
constexpr u32 kInputRecord = 0x8c0f5266;
constexpr u32 kBoardInput = 0x8c0f4f54;
constexpr u32 kMenuEvent = 0x8c0f97b4;
constexpr u32 kClearMasks = 0x8c0f9944;
constexpr u32 kSetMask1 = 0x8c0f991c;
constexpr u32 kSetMask2 = 0x8c0f992c;
constexpr u32 kBoardList = 0x8c0f8e74;
constexpr u32 kBoardStateCopy = 0x8c0f91bc;
constexpr u32 kBoardStateByte = 0x8c0fb55c;
constexpr u32 kBoardCountersOf = 0x8c0f6524;
constexpr u32 kOneItemCount = 0x8c10ef88;  // the count passed with every input-test item

// Draws the item at r4 with the one-item count, through the list drawer.
void draw_one(Fn& f, u32 item, u32 ret) {
    f.r[4] = item;
    f.r[5] = f.ld32(kOneItemCount);
    f.call(0x8c05bae2, fn_8c05bae2, ret);
}

}  // namespace

TAVUN_FUNCTION(fn_8c05bae2) {
    Fn f(ctx, mem, resume_pc, 0x8c05bae2);
    switch (f.at()) {
    case 0x8c05bae2: goto entry;
    case 0x8c05bae2 + list_drawing::kLoopHead:
    case 0x8c05bae2 + list_drawing::kScaled:
    case 0x8c05bae2 + list_drawing::kSized:
    case 0x8c05bae2 + list_drawing::kColoured:
    case 0x8c05bae2 + list_drawing::kWritten: goto resumed;
    default: return f.miss();
    }
entry:
    f.enter();
    return list_drawing::draw_list(f, 0x8c05bae2, false);
resumed:
    return list_drawing::draw_list(f, 0x8c05bae2, true);
}

// r8 = the board record.
TAVUN_FUNCTION(fn_8c05b820) {
    Fn f(ctx, mem, resume_pc, 0x8c05b820);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05b820: goto entry;
    case 0x8c05b834: goto masks_cleared;
    case 0x8c05b83c: goto background;
    case 0x8c05b844: goto header;
    case 0x8c05b84c: goto board;
    case 0x8c05b854: goto title;
    case 0x8c05b85c: goto player1;
    case 0x8c05b864: goto player2;
    case 0x8c05b86c: goto switches;
    case 0x8c05b874: goto event;
    case 0x8c05b87c: goto left1;
    case 0x8c05b884: goto left2;
    case 0x8c05b88c: goto left3;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    f.st32(kInputTestActive, 1);
    f.call(kClearMasks, fn_8c0f9944, 0x8c05b834);
masks_cleared:
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, 0x8c05b83c);
background:
    r[4] = 0x8c114218;
    r[5] = f.ld32(0x8c114238);
    f.call(0x8c05bae2, fn_8c05bae2, 0x8c05b844);
header:
    f.call(kBoardRecord, fn_8c0f525c, 0x8c05b84c);
board:
    r[8] = r[0];
    r[4] = 0x8c10ef78;
    r[5] = f.ld32(kOneItemCount);
    f.call(0x8c05bae2, fn_8c05bae2, 0x8c05b854);
title:
    f.call(0x8c05b8ec, fn_8c05b8ec, 0x8c05b85c);
player1:
    f.call(0x8c05b97e, fn_8c05b97e, 0x8c05b864);
player2:
    r[4] = r[8];
    f.call(0x8c05ba1c, fn_8c05ba1c, 0x8c05b86c);
switches:
    f.call(kMenuEvent, fn_8c0f97b4, 0x8c05b874);
event:
    if (r[0] != 2) goto out;
    f.st32(kInputTestActive, 0);
    f.call(kClearMasks, fn_8c0f9944, 0x8c05b87c);
left1:
    r[4] = 2;
    f.call(kSetMask1, fn_8c0f991c, 0x8c05b884);
left2:
    r[4] = 0x1f0;
    f.call(kSetMask2, fn_8c0f992c, 0x8c05b88c);
left3:
out:
    r[0] = f.ld32(kInputTestActive);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

namespace {

// A player's rows: header, then rows 1..10, pressed while any bit of the row's mask is held.
// r8 = the input record, r9 = the row.
struct PlayerRows {
    u32 channel;
    u32 header;   // also row 0 of the released items
    u32 pressed;  // row 0 of the pressed items
};

// Resume points: the record's return (Self + 0x10), the header's (+0x18), the row loop head
// (+0x20) and the row's return (+0x30).
template <u32 Self>
void player_rows(Fn& f, const PlayerRows& p) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto record;
    case Self + 0x18: goto header;
    case Self + 0x20: goto row;
    case Self + 0x30: goto row_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(f.c.pr);
    r[4] = p.channel;
    f.call(kInputRecord, fn_8c0f5266, Self + 0x10);
record:
    r[8] = r[0];
    draw_one(f, p.header, Self + 0x18);
header:
    r[9] = 1;
row:
    r[1] = f.ld32(0x8c10f2cc + 4 * r[9]);
    r[2] = f.ld32(r[8]);
    draw_one(f, ((r[1] & r[2]) ? p.pressed : p.header) + 16 * r[9], Self + 0x30);
row_done:
    r[9] += 1;
    if (r[9] <= 10) {
        f.loop_head(Self + 0x20);
        goto row;
    }
    f.c.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace

TAVUN_FUNCTION(fn_8c05b8ec) {
    Fn f(ctx, mem, resume_pc, 0x8c05b8ec);
    player_rows<0x8c05b8ec>(f, {0, 0x8c10ef8c, 0x8c10f0ec});
}

TAVUN_FUNCTION(fn_8c05b97e) {
    Fn f(ctx, mem, resume_pc, 0x8c05b97e);
    player_rows<0x8c05b97e>(f, {1, 0x8c10f03c, 0x8c10f19c});
}

// r8 = the board record.
TAVUN_FUNCTION(fn_8c05ba1c) {
    Fn f(ctx, mem, resume_pc, 0x8c05ba1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05ba1c: goto entry;
    case 0x8c05ba30: goto input1;
    case 0x8c05ba38: goto ind1;
    case 0x8c05ba40: goto ind2;
    case 0x8c05ba48: goto input2;
    case 0x8c05ba50: goto ind3;
    case 0x8c05ba58: goto ind4;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = 1;
    f.call(kBoardInput, fn_8c0f4f54, 0x8c05ba30);
input1:
    draw_one(f, r[0] != 0 ? 0x8c10f28c : 0x8c10f24c, 0x8c05ba38);
ind1:
    draw_one(f, (f.ld32(r[8] + 4) & 0x4000) ? 0x8c10f29c : 0x8c10f25c, 0x8c05ba40);
ind2:
    r[4] = 2;
    f.call(kBoardInput, fn_8c0f4f54, 0x8c05ba48);
input2:
    draw_one(f, r[0] != 0 ? 0x8c10f2ac : 0x8c10f26c, 0x8c05ba50);
ind3:
    draw_one(f, (f.ld32(r[8] + 4) & 0x2000) ? 0x8c10f2bc : 0x8c10f27c, 0x8c05ba58);
ind4:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

namespace {

// The settings screen's pages.
struct Setting {
    u32 names;  // value-name list
    u32 limit;  // the count word after it
};
constexpr Setting kSettings[12] = {
    {0, 0},
    {0x8c10f518, 0x8c10f568}, {0x8c10f56c, 0x8c10f58c}, {0x8c10f590, 0x8c10f610},
    {0x8c10f614, 0x8c10f654}, {0x8c10f658, 0x8c10f678}, {0x8c10f67c, 0x8c10f69c},
    {0x8c10f6a0, 0x8c10f6c0}, {0x8c10f758, 0x8c10f778}, {0x8c10f77c, 0x8c10f79c},
    {0x8c10f7a0, 0x8c10f7e0}, {0x8c10f7e4, 0x8c10f824},
};
constexpr u32 kPageLabels[4] = {0x8c10f474, 0x8c10f6c4, 0x8c10f828, 0x8c10fa40};
constexpr u32 kPageCounts[4] = {0x8c10f514, 0x8c10f754, 0x8c10f898, 0x8c10fa80};
constexpr u32 kSlotNames = 0x8c10f89c;  // + 0x54 per slot
constexpr u32 kPresetNames = 0x8c10fa84;
constexpr u32 kPresetLists[6][2] = {{0x8c10fae8, 0x8c10fb08}, {0x8c10fb0c, 0x8c10fb2c},
                                    {0x8c10fb30, 0x8c10fb60}, {0x8c10fb64, 0x8c10fba4},
                                    {0x8c10fba8, 0x8c10fbf8}, {0x8c10fbfc, 0x8c10fc5c}};

// Frame of the settings screen (from r15): +0..+7 the four cursor bounds (u16), +8 the board's
// five state bytes, +16 the saved r8, r9, r10, r11, pr above.
constexpr u32 kBounds = 0, kState = 8, kFrame = 16;

u32 page(Fn& f) { return f.ld8(kGameSettings) & 0xff; }
u32 cursor(Fn& f) { return f.ld8(kSettingsCursor) & 0xff; }
void set_page(Fn& f, u32 p, u32 c) {
    f.st8(kGameSettings, p);
    f.st8(kSettingsCursor, c);
}

}  // namespace

// r8 = player 1's input record, r9 = the value index of a page draw, r10 = the page drawn.
// Every call site returns to 0x8c05bb80 + 4k (k = its number below).
TAVUN_FUNCTION(fn_8c05bb70) {
    constexpr u32 kRet = 0x8c05bb80;
    Fn f(ctx, mem, resume_pc, 0x8c05bb70);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05bb70: goto entry;
    case kRet - 4: goto value;
    case kRet + 4 * 0: goto c0;
    case kRet + 4 * 1: goto c1;
    case kRet + 4 * 2: goto c2;
    case kRet + 4 * 3: goto c3;
    case kRet + 4 * 4: goto c4;
    case kRet + 4 * 5: goto c5;
    case kRet + 4 * 6: goto c6;
    case kRet + 4 * 7: goto c7;
    case kRet + 4 * 8: goto c8;
    case kRet + 4 * 9: goto c9;
    case kRet + 4 * 10: goto c10;
    case kRet + 4 * 11: goto c11;
    case kRet + 4 * 12: goto c12;
    case kRet + 4 * 13: goto c13;
    case kRet + 4 * 14: goto c14;
    case kRet + 4 * 15: goto c15;
    case kRet + 4 * 16: goto c16;
    case kRet + 4 * 17: goto c17;
    case kRet + 4 * 18: goto c18;
    case kRet + 4 * 19: goto c19;
    case kRet + 4 * 20: goto c20;
    case kRet + 4 * 21: goto c21;
    case kRet + 4 * 22: goto c22;
    case kRet + 4 * 23: goto c23;
    case kRet + 4 * 24: goto c24;
    case kRet + 4 * 25: goto c25;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int i = 8; i <= 11; ++i) f.push(r[i]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    for (u32 p = 0; p < 4; ++p) f.st16(r[15] + kBounds + 2 * p, f.ld32(kPageCounts[p]) - 1);
    f.st32(kSettingsScreenActive, 1);
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, kRet + 0);
c0:
    r[4] = 0x8c1141d0;
    r[5] = f.ld32(0x8c1141f0);
    f.call(kBoardList, fn_8c0f8e74, kRet + 4);
c1:
    r[4] = 0x8c1141f4;
    r[5] = f.ld32(0x8c114214);
    f.call(kBoardList, fn_8c0f8e74, kRet + 8);
c2:
    f.call(kBoardRecord, fn_8c0f525c, kRet + 12);
c3:
    r[4] = 0;
    f.call(kInputRecord, fn_8c0f5266, kRet + 16);
c4:
    r[8] = r[0];
    if (f.ld32(kSettingsEntered) == 0) {
        f.st8(kSettingsCursor, 0);
        f.st32(kSettingsEntered, 1);
        f.st8(kGameSettings, 0);
    }
    r[4] = r[15] + kState;
    f.call(kBoardStateCopy, fn_8c0f91bc, kRet + 20);
c5:
    if ((f.ld8(r[15] + kState + 1) & 0xff) == 1) f.st8(kGameSettings + 7, 0);
    // Draw the current page: its labels, then its values one item each.
    r[10] = page(f);
    if (r[10] > 3) goto finish;
    r[4] = kPageLabels[r[10]];
    r[5] = f.ld32(kPageCounts[r[10]]);
    f.call(0x8c05c4bc, fn_8c05c4bc, kRet + 24);
c6:
    r[9] = 0;
value:
    if (r[10] == 0 || r[10] == 1) {
        const u32 first = r[10] == 0 ? 1 : 8, count = r[10] == 0 ? 7 : 4;
        if (r[9] >= count) goto drawn;
        r[4] = kSettings[first + r[9]].names;
        r[5] = f.ld8(kGameSettings + first + r[9]) & 0xff;
    } else if (r[10] == 2) {
        if (r[9] >= 5) goto drawn;
        r[4] = kSlotNames + 0x54 * r[9];
        r[5] = f.ld16(kButtonAssignment + 2 * r[9]) & 0xffff;
    } else {
        if (r[9] >= 1) goto description;
        r[4] = kPresetNames;
        r[5] = f.ld16(kCounterPreset) & 0xffff;
    }
    f.call(0x8c05c548, fn_8c05c548, kRet + 28);
c7:
    r[9] += 1;
    f.loop_head(kRet - 4);
    goto value;
description:
    r[1] = f.ld16(kCounterPreset) & 0xffff;
    if (r[1] > 5) goto drawn;
    r[4] = kPresetLists[r[1]][0];
    r[5] = f.ld32(kPresetLists[r[1]][1]);
    f.call(0x8c05c4bc, fn_8c05c4bc, kRet + 32);
c8:
drawn:
    // The cursor and the menu event.
    r[4] = 7;
    r[5] = f.ld8(kSettingsCursorRows + cursor(f)) & 0xff;
    f.call(0x8c05c5b8, fn_8c05c5b8, kRet + 36);
c9:
    if (r[0] == 1) {
        r[1] = (cursor(f) + 1) & 0xff;
        f.st8(kSettingsCursor, r[1]);
        r[2] = f.ld16(r[15] + kBounds + 2 * page(f)) & 0xffff;
        if (s32(s8(r[1])) >= s32(r[2])) f.st8(kSettingsCursor, 0);
        goto finish;
    }
    if (r[0] != 2) goto finish;
    // Enter on the cursor's row.
    r[10] = page(f);
    r[11] = cursor(f);
    if (r[10] == 0) {
        if (r[11] == 0) {
            set_page(f, 1, 0);
        } else if (r[11] <= 6) {
            r[4] = kGameSettings + r[11];
            r[5] = f.ld32(kSettings[r[11]].limit);
            f.call(0x8c05c6b6, fn_8c05c6b6, kRet + 40);
        } else if (r[11] == 7) {
            if ((f.ld8(r[15] + kState + 1) & 0xff) == 1) {
                f.st8(kGameSettings + 7, 0);
            } else {
                r[4] = kGameSettings + 7;
                r[5] = f.ld32(kSettings[7].limit);
                f.call(0x8c05c6b6, fn_8c05c6b6, kRet + 40);
            }
        } else if (r[11] == 8) {
            goto leave;
        }
        goto finish;
    }
    if (r[10] == 1) {
        if (r[11] == 0) {
            set_page(f, 0, 0);
        } else if (r[11] <= 4) {
            r[4] = kGameSettings + 7 + r[11];
            r[5] = f.ld32(kSettings[7 + r[11]].limit);
            f.call(0x8c05c6b6, fn_8c05c6b6, kRet + 40);
        } else if (r[11] == 5) {
            set_page(f, 2, 0);
        } else if (r[11] == 6) {
            f.call(0x8c05b748, fn_8c05b748, kRet + 44);
            goto c11;
        } else if (r[11] == 7) {
            goto leave;
        } else if (r[11] == 8) {
            f.st16(kCounterPreset, 0);
            set_page(f, 3, 0);
        }
        goto finish;
    }
    if (r[10] == 2) {
        if (r[11] <= 4) {
            r[4] = kButtonAssignment + 2 * r[11];
            r[5] = r[8];
            f.call(0x8c05c710, fn_8c05c710, kRet + 52);
            goto c13;
        }
        if (r[11] == 5) {
            r[4] = 2;
            f.call(0x8c05b5a4, fn_8c05b5a4, kRet + 60);
            goto c15;
        }
        goto finish;
    }
    if (r[10] == 3) {
        if (r[11] == 0) {
            r[4] = kCounterPreset;
            r[5] = 6;
            f.call(0x8c05c6e8, fn_8c05c6e8, kRet + 68);
        } else if (r[11] == 1) {
            set_page(f, 1, 8);
        } else if (r[11] == 2) {
            f.call(kBoardCountersOf, fn_8c0f6524, kRet + 72);
            goto c18;
        }
    }
    goto finish;
c10:
    goto finish;
c11:  // page 1, position 6: the button defaults too, then position 1
    f.call(0x8c05b7e8, fn_8c05b7e8, kRet + 48);
c12:
    f.st8(kSettingsCursor, 1);
    goto finish;
c13:  // page 2: swap the captured button's old holder
    r[5] = r[0];
    r[4] = f.ld16(kButtonAssignment + 2 * r[11]) & 0xffff;
    r[6] = r[11];
    f.call(0x8c05c798, fn_8c05c798, kRet + 56);
c14:
    goto finish;
c15:  // page 2, position 5: saved
    if (r[0] != 0) f.call(0x8c05b7e8, fn_8c05b7e8, kRet + 64);
c16:
    set_page(f, 1, 5);
    goto finish;
c17:
    goto finish;
c18:  // page 3, position 2: the preset's thresholds into the board counters
    r[1] = u32(s32(s16(f.ld16(kCounterPreset))));
    f.st32(r[0] + 0, f.ld32(kUnlockThresholds + 12 * r[1]));
    f.st32(r[0] + 4, f.ld32(kUnlockThresholds + 4 + 12 * r[1]));
    set_page(f, 1, 8);
    goto finish;
leave:
    r[4] = 1;
    f.call(0x8c05b5a4, fn_8c05b5a4, kRet + 76);
c19:
    if (r[0] != 0) f.call(0x8c05b748, fn_8c05b748, kRet + 80);
c20:
    r[4] = (f.ld8(kGameSettings + 5) & 0xff) == 1 ? 0 : 1;
    f.call(kBoardStateByte, fn_8c0fb55c, kRet + 84);
c21:
    r[4] = 2;
    f.call(0x8c05b5a4, fn_8c05b5a4, kRet + 88);
c22:
    if (r[0] != 0) f.call(0x8c05b7e8, fn_8c05b7e8, kRet + 92);
c23:
    f.st32(kSettingsEntered, 0);
    f.st32(kSettingsScreenActive, 0);
    goto finish;
c24:
c25:
finish:
    r[0] = f.ld32(kSettingsScreenActive);
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int i = 11; i >= 8; --i) r[i] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c05b820, fn_8c05b820, 0x8c05b8ec),
    TAVUN_ROW(0x8c05b8ec, fn_8c05b8ec, 0x8c05b97e),
    TAVUN_ROW(0x8c05b97e, fn_8c05b97e, 0x8c05ba1c),
    TAVUN_ROW(0x8c05ba1c, fn_8c05ba1c, 0x8c05bae2),
    TAVUN_ROW(0x8c05bae2, fn_8c05bae2, 0x8c05bb70),
    TAVUN_ROW(0x8c05bb70, fn_8c05bb70, 0x8c05c4b4),
};

}  // namespace orvex::gen
