// Full-screen fades: a rectangle of four GouraudVertex records from (0, 0) to the screen's
// right and bottom edges (constants in the routine's code), drawn as one translucent strip.
#include "gen/tavun_part_13/screen_fades.h"

#include "gen/records/gouraud_vertex.h"
#include "gen/tavun_part_00/gouraud_strips.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kFadeDepth = 0x8c0e2330;   // f32 z of every corner
constexpr u32 kFadeBottom = 0x8c0e2334;  // f32 y of the lower corners
constexpr u32 kFadeRight = 0x8c0e2338;   // f32 x of the right corners
constexpr u32 kCorners = 4;
constexpr u32 kFrameSize = kCorners * gouraud_vertex::kSize;
constexpr u32 kMaxLevel = 255;

}  // namespace

// Pushes pr, then a 64-byte frame holding the four corners in strip order (vertex i at +16 i):
// the colours first, then each corner's x, y and z. r1-r3 keep the right edge, bottom edge and
// depth bits.
TAVUN_FUNCTION(fn_8c0e22b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0e22b8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e22b8: goto entry;
    case 0x8c0e2308: goto begun;
    case 0x8c0e2314: goto written;
    case 0x8c0e231c: goto ended;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    for (u32 i = 0; i < kCorners; ++i) f.st32(r[15] + gouraud_vertex::kSize * i + gouraud_vertex::kColour, r[4]);
    r[1] = f.ld32(kFadeRight);
    r[2] = f.ld32(kFadeBottom);
    r[3] = f.ld32(kFadeDepth);
    for (u32 i = 0; i < kCorners; ++i) {
        const u32 v = r[15] + gouraud_vertex::kSize * i;
        f.st32(v + gouraud_vertex::kX, i >= 2 ? r[1] : 0);
        f.st32(v + gouraud_vertex::kY, (i & 1) ? r[2] : 0);
        f.st32(v + gouraud_vertex::kZ, r[3]);
    }
    r[4] = 1;
    f.call(0x8c014cd8, fn_8c014cd8, 0x8c0e2308);
begun:
    r[4] = r[15];
    r[5] = kCorners;
    f.call(0x8c014d2c, fn_8c014d2c, 0x8c0e2314);
written:
    f.call(0x8c014d06, fn_8c014d06, 0x8c0e231c);
ended:
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    return f.rts();
}

// The level above 255 (signed) becomes 255, lower ones are kept; only its low 8 bits reach the
// alpha. Pushes pr around the rectangle.
template <u32 Self, u32 rgb>
void fade(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x14: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (s32(r[4]) > s32(kMaxLevel)) r[4] = kMaxLevel;
    r[4] = (r[4] << 24) | rgb;
    f.call(0x8c0e22b8, fn_8c0e22b8, Self + 0x14);
drawn:
    ctx.pr = f.pop();
    f.rts();
}

TAVUN_FUNCTION(fn_8c0e2360) { fade<0x8c0e2360, 0x00ffffff>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0e2398) { fade<0x8c0e2398, 0>(ctx, mem, resume_pc); }

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e22b8, fn_8c0e22b8, 0x8c0e2360),
    TAVUN_ROW(0x8c0e2360, fn_8c0e2360, 0x8c0e2398),
    TAVUN_ROW(0x8c0e2398, fn_8c0e2398, 0x8c0e23bc),
};

}  // namespace orvex::gen
