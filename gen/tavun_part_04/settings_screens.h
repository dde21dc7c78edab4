#pragma once

// The game's input test screen and game settings screen for the board's test menus, with the
// list drawing they share.

#include "gen/guest.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_14/board_ports.h"

namespace orvex::gen {

TAVUN_DECLARE(fn_8c05b820);  // input test screen: r0 = still open
TAVUN_DECLARE(fn_8c05b8ec);  // player 1's header and input rows
TAVUN_DECLARE(fn_8c05b97e);  // player 2's header and input rows
TAVUN_DECLARE(fn_8c05ba1c);  // the four switch indicators: r4 = board record
TAVUN_DECLARE(fn_8c05bae2);  // draws items 0 to r5 - 1 of the list r4
TAVUN_DECLARE(fn_8c05bb70);  // game settings screen: r0 = still open

// The body of the list drawers (a list of 16-byte text items: cell size, colour, cell, text).
// Each call site inside a drawer at `self` returns to a fixed offset from it; `at` is the
// drawer's resume pc (self for a run from the entry).
namespace list_drawing {

inline constexpr u32 kBoardScale = 0x8c0f6548;
inline constexpr u32 kTextSize = 0x8c013862;
inline constexpr u32 kTextColour = 0x8c01386e;
inline constexpr u32 kTextAt = 0x8c0139de;
inline constexpr u32 kLoopHead = 0x0e, kScaled = 0x1a, kSized = 0x22, kColoured = 0x2a,
                     kWritten = 0x36;

// One item: r8 = its address; returns after the text call.
inline void item_steps(Fn& f, u32 self, u32 at) {
    u32* r = f.r;
    if (at == self + kScaled) goto scaled;
    if (at == self + kSized) goto sized;
    if (at == self + kColoured) goto coloured;
    if (at == self + kWritten) return;
    f.call(kBoardScale, fn_8c0f6548, self + kScaled);
scaled:
    r[4] = (f.ld16(r[8]) * r[0]) & 0xffff;
    f.call(kTextSize, fn_8c013862, self + kSized);
sized:
    r[4] = f.ld32(r[8] + 4);
    f.call(kTextColour, fn_8c01386e, self + kColoured);
coloured:
    r[4] = f.ld32(r[8] + 8);
    r[5] = f.ld32(r[8] + 12);
    f.call(kTextAt, fn_8c0139de, self + kWritten);
}

// r4 = list, r5 = count (signed); r8 = the item, r9 = the count, r10 = the index.
inline void draw_list(Fn& f, u32 self, bool resumed) {
    u32* r = f.r;
    u32 at = resumed ? f.at() : self;
    if (at == self + kLoopHead) goto test;
    if (resumed) goto item;
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(f.c.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = 0;
test:
    if (s32(r[10]) >= s32(r[9])) goto done;
item:
    item_steps(f, self, at);
    at = self;  // the next item runs from its start
    r[8] += 16;
    r[10] += 1;
    f.loop_head(self + kLoopHead);
    goto test;
done:
    f.c.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}

// r4 = list, r5 = item number; r8 = the item.
inline void draw_item(Fn& f, u32 self, bool resumed) {
    u32* r = f.r;
    if (!resumed) {
        f.push(r[8]);
        f.push(f.c.pr);
        r[8] = r[4] + 16 * r[5];
    }
    item_steps(f, self, resumed ? f.at() : self);
    f.c.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace list_drawing
}  // namespace orvex::gen
