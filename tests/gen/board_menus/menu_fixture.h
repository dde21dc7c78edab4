#pragma once

// The fixture of the board program and operator screen tests: the kit's GuestTest with every
// board routine and the C runtime's block moves allowed to run for real, and helpers for the
// program image data the screens read (text lists, handler tables) and for the board inputs.

#include <string>
#include <vector>

#include "gen/records/board.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

namespace bm = board_menus;

// Addresses of the drawing primitives, the render framework and the sound requests the screens
// call; tests stub them and read the calls back.
namespace draw {
inline constexpr u32 kCellSize = 0x8c013862, kColour = 0x8c01386e, kText = 0x8c0139de,
                     kNumber = 0x8c013ae4, kHex = 0x8c013db2, kFormatted = 0x8c01401c,
                     kStrip = 0x8c013554, kClear = 0x8c010978, kClock = 0x8c039ea2;
}  // namespace draw

class MenuTest : public GuestTest {
protected:
    void SetUp() override;

    // Stubs every drawing primitive, so a test reads the drawing back from `stubs.calls`.
    void stub_drawing();
    // The drawing calls so far as lines: "size 16", "colour ffc0c0c0", "text 000c0006 <addr>",
    // "number <cell> <value> <digits>", "hex ...", "strip <x0>,<y0> <x1>,<y1> <x2>,<y2>".
    std::vector<std::string> drawing() const;

    // A text list of `count` items at `items`, each with size, colour, cell and string.
    void text_list(u32 items, u32 count_word, u32 count, u16 size = 8);
    // Board inputs of the frame: port A's held and released words, the system released word.
    void inputs(u32 held, u32 released, u32 sys_released = 0, u32 sys_held = 0, u32 sys_pressed = 0);
    // A routine address that is stubbed and returns r0 = `result` (a hook or a handler).
    void handler(u32 address, u32 result) { stubs.stub(address, returns(result)); }
    // The board class the screens read (1 or 2).
    void board_class(u32 c);
};

}  // namespace orvex::gen::test
