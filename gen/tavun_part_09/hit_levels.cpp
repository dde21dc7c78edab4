// Hit levels: a signed value sorted into four levels, and a level turned into a reduction
// amount from a two-row table after the attacker side's combo band adjusts it.
#include "gen/tavun_part_09/hit_levels.h"

#include "gen/records/player.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

constexpr u32 kRows = 0x8c11151c;   // s8[2][5]
constexpr u32 kBands = 0x8c111526;  // {add, floor} s8[3][2]
constexpr u32 kRowsCopy = 0;        // frame offsets of the copies
constexpr u32 kBandsCopy = 10;
constexpr u32 kFrame = 16;

}  // namespace

// A leaf: r0 = the level.
TAVUN_FUNCTION(fn_8c0a77f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a77f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a77f8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = u32(s32(s16(r[4])));
    if (s32(r[1]) >= 0) r[0] = 0;
    else if (s32(r[1]) >= -10) r[0] = 1;
    else if (s32(r[1]) >= -30) r[0] = 2;
    else r[0] = 3;
    return f.rts();
}

// A leaf with a 16-byte frame: the rows' copy at [r15], the bands' copy at [r15 + 10], each
// copied a halfword at a time. r1 = the PlayerRecord, r2 = the slot, r3 = the band, r5 = the
// level (a signed byte). A level that the band moves outside 0-4 reads the frame byte at that
// offset from its row's copy, as the guest does (guest stack memory, never outside RAM's map).
TAVUN_FUNCTION(fn_8c0a784e) {
    Fn f(ctx, mem, resume_pc, 0x8c0a784e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a784e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    for (u32 i = 0; i < 10; i += 2) f.st16(r[15] + kRowsCopy + i, f.ld16(kRows + i));
    for (u32 i = 0; i < 6; i += 2) f.st16(r[15] + kBandsCopy + i, f.ld16(kBands + i));
    r[1] = player::record((r[4] >> 2) & 3);
    r[2] = (r[4] >> 4) & 3;
    r[5] = u32(s32(s8(r[5])));
    if (r[5] != 4) {
        r[0] = f.ld8(r[1] + player::kComboFlag) & 0xff;
        r[3] = r[0] <= 3 ? 0 : r[0] <= 8 ? 1 : 2;
        r[5] = u32(s32(s8(r[5] + f.ld8(r[15] + kBandsCopy + 2 * r[3]))));
        r[0] = f.ld8(r[15] + kBandsCopy + 2 * r[3] + 1);
        if (s32(r[5]) < s32(r[0])) r[5] = r[0];
    }
    r[3] = (f.ld8(r[1] + player::kB1) & 0xff) == r[2] ? 5 : 0;
    r[0] = f.ld8(r[15] + kRowsCopy + r[3] + r[5]);
    r[15] += kFrame;
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a77f8, fn_8c0a77f8, 0x8c0a784e),
    TAVUN_ROW(0x8c0a784e, fn_8c0a784e, 0x8c0a7964),
};

}  // namespace orvex::gen
