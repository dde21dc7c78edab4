#pragma once

// The argument set-up of one credit sprite: fn_8c0df798 with the SpriteCell of the prompt
// table, draw_texture_set, x / y / depth / texture size read from the given guest floats,
// corner-order row 0, strip type 1, and the two stacked colour words (opaque white, then 0).
// The caller makes the call from its own site and drops the two words after it.

#include "gen/guest.h"
#include "gen/records/credits.h"

namespace orvex::gen::credit_sprite {

inline constexpr u32 kDraw = 0x8c0df798;

inline void prepare(Fn& f, u32 cell, u32 x, u32 y, u32 depth, u32 size) {
    u32* r = f.r;
    f.push(0);
    f.push(credits::kWhite);
    r[4] = credits::prompt_cell(cell);
    r[5] = credits::kDrawTextureSet;
    f.fld(4, x);
    f.fld(5, y);
    f.fld(6, depth);
    f.fld(7, size);
    r[6] = 0;
    r[7] = 1;
}

}  // namespace orvex::gen::credit_sprite
