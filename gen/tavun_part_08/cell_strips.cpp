// Cell strips. Unlinked actors read their cells back from the cell texture set into the block
// pool (filled after the scene step); linked ones copy them from the character's cell data at
// once, or reuse their fighter's registered strips and copy nothing. The pool is not bounded
// here, as in the guest: keeping a frame's blocks within it is the callers' contract.
#include "gen/tavun_part_08/cell_strips.h"

#include "gen/records/sprite_object.h"
#include "gen/records/tile_strip.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_08/strip_drawing.h"
#include "gen/tavun_part_08/texture_load_table.h"
#include "gen/tavun_part_08/texture_readback.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace tile_strip;

namespace {
constexpr u32 kStripDraw = 0x8c08db72;
constexpr u32 kNoStamp = 0xffffffff;

u32 next_block(Fn& f) { return kCellBlockPool + (f.ld32(kCellBlockCount) << 5); }
void count_block(Fn& f) { f.st32(kCellBlockCount, f.ld32(kCellBlockCount) + 1); }
}  // namespace

// Append: r14 = the strip, r13 = the sprite object, r12 = the kept cell, r11 = the blank index,
// r10 = the block; a 4-byte area at r15 holds the read-back's size argument.
TAVUN_FUNCTION(fn_8c08e400) {
    Fn f(ctx, mem, resume_pc, 0x8c08e400);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08e400: goto entry;
    case 0x8c08e420: goto selected;
    case 0x8c08e440: goto cell_read;
    case 0x8c08e450: goto blank_read_loop;
    case 0x8c08e460: goto blank_read;
    case 0x8c08e4a0: goto cell_copied;
    case 0x8c08e4b0: goto blank_copy_loop;
    case 0x8c08e4c0: goto blank_copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = f.ld32(r[14] + kCell);
    if ((f.ld8(r[13] + sprite_object::kLinked) & 0xff) != 0) goto linked;
    r[4] = kCellTextureSet;
    f.call(0x8c01306a, fn_8c01306a, 0x8c08e420);
selected:
    r[10] = next_block(f);
    f.st32(r[15], kCellSize);
    if (r[12] != 0) {
        r[4] = kCellTextureSet;
        r[5] = r[12] >> 4;
        r[6] = r[10];
        r[7] = (r[12] & 15) * kCellSize;
        f.call(0x8c092aba, fn_8c092aba, 0x8c08e440);
        goto cell_read;
    }
    r[11] = 0;
    goto blank_read_test;
cell_read:
    count_block(f);
    goto done;
blank_read:
    count_block(f);
    r[10] += kCellSize;
    r[11] += 1;
    f.loop_head(0x8c08e450);
blank_read_loop:
blank_read_test:
    if (s32(r[11]) >= s32(f.ld16(r[14] + kBlankRun))) goto done;
    f.st32(r[15], kCellSize);
    r[4] = kCellTextureSet;
    r[5] = 0;
    r[6] = r[10];
    r[7] = 0;
    f.call(0x8c092aba, fn_8c092aba, 0x8c08e460);
    goto blank_read;
linked:
    if (f.ld32(r[14] + kLinkedStamp) != kNoStamp) goto done;
    r[5] = f.ld32(f.ld32(r[13] + sprite_object::kCharData));
    if (r[5] == 0) goto done;
    r[5] += kCellSize * r[12];
    r[10] = next_block(f);
    if (r[12] != 0) {
        r[4] = r[10];
        r[6] = 1;
        f.call(0x8c022ac4, fn_8c022ac4, 0x8c08e4a0);
        goto cell_copied;
    }
    r[11] = 0;
    goto blank_copy_test;
cell_copied:
    count_block(f);
    goto done;
blank_copied:
    count_block(f);
    r[10] += kCellSize;
    r[11] += 1;
    f.loop_head(0x8c08e4b0);
blank_copy_loop:
blank_copy_test:
    if (s32(r[11]) >= s32(f.ld16(r[14] + kBlankRun))) goto done;
    r[4] = r[10];
    r[5] = f.ld32(f.ld32(r[13] + sprite_object::kCharData));  // cell 0 every time
    r[6] = 1;
    f.call(0x8c022ac4, fn_8c022ac4, 0x8c08e4c0);
    goto blank_copied;
done:
    r[0] = r[12];
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Register: r14 = the sprite object, r13 = the first block, r12 = the strip, r11 = the result;
// a 4-byte area at r15 holds the load record's byte count.
TAVUN_FUNCTION(fn_8c08e598) {
    Fn f(ctx, mem, resume_pc, 0x8c08e598);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08e598: goto entry;
    case 0x8c08e5c0: goto registered;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if ((f.ld8(r[14] + sprite_object::kLinked) & 0xff) != 0 && f.ld32(r[12] + kLinkedStamp) != kNoStamp) {
        r[1] = f.ld32(r[12] + kLinkedStamp);
        r[11] = f.ld32(r[12] + kEntryBase) + r[1];
        r[1] += 1;
        f.st32(r[12] + kLinkedStamp, r[1] >= kStripRing ? 0 : r[1]);
        goto taken_back;
    }
    r[11] = f.ld32(kDrawStamp);
    r[4] = (f.ld8(r[14] + sprite_object::kLinked) & 0xff) != 0 ? f.ld32(r[14] + sprite_object::kTextureSet)
                                                               : kStripTextureSet;
    f.st32(r[15], f.ld16(r[12] + kCellCount) << 5);
    r[5] = r[11];
    r[6] = r[13];
    r[7] = 0;
    f.call(0x8c0923ec, fn_8c0923ec, 0x8c08e5c0);
registered:
    r[1] = f.ld32(kDrawStamp) + 1;
    f.st32(kDrawStamp, r[1] > kStripRing - 1 ? 0 : r[1]);
taken_back:
    if (f.ld16(r[12] + kBlankRun) != 0) {
        f.st16(r[12] + kCellCount, f.ld16(r[12] + kCellCount) - 1);
        f.st16(r[12] + kBlankRun, 0);
    }
    r[0] = r[11];
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c08e690) {
    Fn f(ctx, mem, resume_pc, 0x8c08e690);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08e690: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 1;
    return f.rts();
}

// Flush: r14 = the strip, r13 = the sprite object, r12 = the first block, r11 = the palette.
TAVUN_FUNCTION(fn_8c08e6e4) {
    Fn f(ctx, mem, resume_pc, 0x8c08e6e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c08e6e4: goto entry;
    case 0x8c08e704: goto closed;
    case 0x8c08e714: goto registered;
    case 0x8c08e724: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[11] = r[7];
    r[1] = f.ld16(r[14] + kCellCount);
    if (s32(r[1]) >= 1 && s32(r[1]) <= 15) {
        f.st32(r[14] + kCell, 0);
        f.st16(r[14] + kBlankRun, 1);
        r[4] = r[14];
        r[5] = r[13];
        f.call(0x8c08e400, fn_8c08e400, 0x8c08e704);
        goto closed;
    }
    goto register_strip;
closed:
    f.st16(r[14] + kCellCount, f.ld16(r[14] + kCellCount) + f.ld16(r[14] + kBlankRun));
register_strip:
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[14];
    f.call(0x8c08e598, fn_8c08e598, 0x8c08e714);
registered:
    f.st32(r[14] + kCell, r[0]);
    r[4] = r[14];
    r[5] = r[11];
    f.call(kStripDraw, fn_8c08db72, 0x8c08e724);
drawn:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c08e400, fn_8c08e400, 0x8c08e584),
    TAVUN_ROW(0x8c08e598, fn_8c08e598, 0x8c08e67a),
    TAVUN_ROW(0x8c08e690, fn_8c08e690, 0x8c08e6a6),
    TAVUN_ROW(0x8c08e6e4, fn_8c08e6e4, 0x8c08e754),
};

}  // namespace orvex::gen
