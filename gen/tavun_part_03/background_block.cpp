// Packs a background plane description into the block at 0x8c149148: +4 the byte count, +8 on
// the parameter words. Untextured planes carry x, y, z and the base colour per vertex;
// textured ones add u, v (one word with 16-bit UV) and the offset colour when asked.
#include "gen/tavun_part_03/background_block.h"

#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kBlock = 0x8c149148;
constexpr u32 kBlockBytes = 4;
constexpr u32 kBlockWords = 8;

// Description record.
constexpr u32 kFormat = 0, kIspTsp = 4, kTsp = 8, kTcw = 12, kVertices = 16, kVertexSize = 28;
constexpr u32 kX = 0, kY = 4, kZ = 8, kU = 12, kV = 16, kBase = 20, kOffset = 24;

constexpr u32 kUv16 = 1u << 22, kOffsetColour = 1u << 24, kTexture = 1u << 25;

// The word at `offset` of the vertex at r2 appended at r1.
void append_word(Fn& f, u32 offset) {
    u32* r = f.r;
    f.st32(r[1], f.ld32(r[2] + offset));
    r[1] += 4;
}

}  // namespace

// r1 = the next parameter word, r2 = the vertex, r3 = vertices left, r5 = the ISP/TSP word.
TAVUN_FUNCTION(gfx_fog_params_pack) {
    Fn f(ctx, mem, resume_pc, 0x8c043a00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c043a00: goto entry;
    case 0x8c043a3c: goto vertex;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = ((f.ld32(r[4] + kFormat) & 0xf) << 22) | (f.ld32(r[4] + kIspTsp) & 0xfc300000);
    r[1] = kBlock + kBlockWords;
    f.st32(r[1], r[5]);
    f.st32(r[1] + 4, f.ld32(r[4] + kTsp));
    f.st32(r[1] + 8, f.ld32(r[4] + kTcw));
    r[1] += 12;
    r[2] = r[4] + kVertices;
    r[3] = 3;
vertex:
    append_word(f, kX);
    append_word(f, kY);
    append_word(f, kZ);
    if (r[5] & kTexture) {
        append_word(f, kU);
        if (!(r[5] & kUv16)) append_word(f, kV);
        append_word(f, kBase);
        if (r[5] & kOffsetColour) append_word(f, kOffset);
    } else {
        append_word(f, kBase);
    }
    r[2] += kVertexSize;
    r[3] -= 1;
    ctx.t = r[3] == 0;
    if (!ctx.t) {
        f.loop_head(0x8c043a3c);
        goto vertex;
    }
    f.st32(kBlock + kBlockBytes, r[1] - (kBlock + kBlockWords));
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c043a00, gfx_fog_params_pack, 0x8c043c60),
};

}  // namespace orvex::gen
