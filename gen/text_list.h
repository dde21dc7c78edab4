#pragma once

// The text-list routines' shared body: a list of 16-byte TextItems drawn item by item with the
// debug text layer (cell size x board class, colour, text). Registers of a list routine: r14 =
// the item, r13 = the count, r12 = i, r11 = the board class, all saved on entry.

#include "gen/guest.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"

namespace orvex::gen {

namespace text_list_detail {
inline constexpr u32 kCellSize = 0x8c013862, kColour = 0x8c01386e, kText = 0x8c0139de;
namespace ti = board_menus::screen_text_item;
}  // namespace text_list_detail

// Return addresses of the three calls that draw one item.
struct ItemCalls {
    u32 size, colour, text;
};
enum class ItemStep { size, colour, text, done };

// Draws item r14 with board class r11, from `step` on: cell size (size x class, an unsigned
// 16 x 16-bit product), colour, text.
inline void draw_item(Fn& f, ItemStep step, const ItemCalls& calls) {
    u32* r = f.r;
    switch (step) {
    case ItemStep::size: break;
    case ItemStep::colour: goto colour;
    case ItemStep::text: goto text;
    case ItemStep::done: return;
    }
    r[4] = (f.ld16(r[14] + text_list_detail::ti::kScale) & 0xffff) * (r[11] & 0xffff);
    f.call(text_list_detail::kCellSize, fn_8c013862, calls.size);
colour:
    r[4] = f.ld32(r[14] + text_list_detail::ti::kColour);
    f.call(text_list_detail::kColour, fn_8c01386e, calls.colour);
text:
    r[4] = f.ld32(r[14] + text_list_detail::ti::kCell);
    r[5] = f.ld32(r[14] + text_list_detail::ti::kString);
    f.call(text_list_detail::kText, fn_8c0139de, calls.text);
}

inline void save_list_registers(Fn& f) {
    f.push(f.c.pr);
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.r[12]);
    f.push(f.r[11]);
}
inline void restore_list_registers(Fn& f) {
    f.r[11] = f.pop();
    f.r[12] = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
    f.c.pr = f.pop();
}

}  // namespace orvex::gen
