#pragma once

// A recorder of the credit sprites: every float the prompts read (position tables and literal
// pools) holds its own guest address's low 24 bits, so each drawn sprite can be read back as
// the addresses of its x, y, depth and texture size.

#include <vector>

#include "gen/records/credits.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline constexpr u32 kSpriteDraw = 0x8c0df798;

struct Sprite {
    u32 cell;  // prompt_sprites entry
    u32 x, y, depth, size;  // guest addresses the floats came from
    bool operator==(const Sprite&) const = default;
};

inline std::ostream& operator<<(std::ostream& os, const Sprite& s) {
    return os << "{cell " << s.cell << std::hex << " x 0x" << s.x << " y 0x" << s.y << " d 0x"
              << s.depth << " s 0x" << s.size << std::dec << "}";
}

// Fills [lo, hi) with such floats, 4 bytes apart.
inline void address_floats(FixtureMemory& mem, u32 lo, u32 hi) {
    for (u32 a = lo; a < hi; a += 4) mem.put_float(a, float(a & 0xffffff));
}

inline u32 float_address(float v) { return 0x8c000000u | u32(v); }

// The sprites drawn, checking the fixed arguments of every call.
inline std::vector<Sprite> sprites(const CalleeStubs& stubs) {
    std::vector<Sprite> out;
    for (const StubCall& c : stubs.calls_to(kSpriteDraw)) {
        EXPECT_EQ(c.r[1], credits::kDrawTextureSet);
        EXPECT_EQ(c.r[2], 0u);
        EXPECT_EQ(c.r[3], 1u);
        EXPECT_EQ(c.stack[0], 0xffffffffu);
        EXPECT_EQ(c.stack[1], 0u);
        out.push_back({(c.r[0] - credits::kPromptSprites) / credits::kCellSize,
                       float_address(c.fr[0]), float_address(c.fr[1]), float_address(c.fr[2]),
                       float_address(c.fr[3])});
    }
    return out;
}

// The callee-saved registers r8-r15 and pr are as before the run (the float argument
// registers are not: the sprite calls load them).
inline void expect_saved_kept(const sh4::Ctx& before, const sh4::Ctx& after) {
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(after.r[n], before.r[n]) << "r" << n;
    EXPECT_EQ(after.pr, before.pr);
}

// The program image's floats of the credit prompts.
inline void prompt_floats(FixtureMemory& mem) {
    address_floats(mem, 0x8c0d4b20, 0x8c0d64d8);  // literal pools of the prompt and display routines
    address_floats(mem, 0x8c1306c4, 0x8c130770);  // position tables and prompt_layout
}

}  // namespace orvex::gen::test
