#pragma once

// What the statistics tables' text routines share: one TextItem per text, drawn as an item
// list of one item, and the formatter's stack words (the format, then its values) laid out at
// the bottom of the caller's frame.

#include "gen/guest.h"
#include "gen/records/board.h"

namespace orvex::gen::stats_text {

inline constexpr u32 kDrawItems = 0x8c0f9398;  // the board's text list: r4 first item, r5 count
inline constexpr u32 kCellSize = 8;
inline constexpr u32 kGrey = 0xffc0c0c0, kRed = 0xffc00000;
inline constexpr u32 kFirstRow = 8;

// Frame of a row routine after its pushes: the formatter's words, the item, two text buffers.
inline constexpr u32 kArgs = 0, kItem = 16, kText = 32, kText2 = 48, kFrame = 64;

// The formatter's stack words at r15: the format, then its one to three values in order.
inline void format_words(Fn& f, u32 format, u32 v0) {
    f.st32(f.r[15] + kArgs, format);
    f.st32(f.r[15] + kArgs + 4, v0);
}
inline void format_words(Fn& f, u32 format, u32 v0, u32 v1, u32 v2) {
    format_words(f, format, v0);
    f.st32(f.r[15] + kArgs + 8, v1);
    f.st32(f.r[15] + kArgs + 12, v2);
}

// Fills the item at `item` with one text at (column, row) and sets r4 and r5 for one item.
inline void text_item(Fn& f, u32 item, u32 colour, u32 column, u32 row, u32 text) {
    f.st16(item + board::text_item::kScale, kCellSize);
    f.st32(item + board::text_item::kColour, colour);
    f.st32(item + board::text_item::kCell, column << 16 | row);
    f.st32(item + board::text_item::kString, text);
    f.r[4] = item;
    f.r[5] = 1;
}

// An item list of the program image: r4 the first item, r5 the count from its count word.
inline void item_list(Fn& f, u32 first, u32 count_word) {
    f.r[4] = first;
    f.r[5] = f.ld32(count_word);
}

}  // namespace orvex::gen::stats_text
