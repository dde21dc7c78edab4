// Sprite objects and the draw list. An append is refused (r0 = 0, nothing stored) when the list
// holds 256 items or the item's texture index is not below its set's entry count (unsigned, so
// a negative index is refused too), whatever the item's kind.
#include "gen/tavun_part_08/sprite_objects.h"

#include "gen/records/sprite_object.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sprite_object;

TAVUN_FUNCTION(fn_8c092c28) {
    Fn f(ctx, mem, resume_pc, 0x8c092c28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092c28: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + kByte60, 0);
    f.st32(r[4] + kWord20, 0);
    f.st16(r[4] + kHalf56, 0);
    f.st16(r[4] + kHalf58, 0);
    f.st32(r[4] + kWord16, 0);
    f.st8(r[4] + kLinked, 1);
    f.st32(r[4] + kWord8, 0x2000);
    f.st32(r[4] + kDrawMode, 1);
    f.st32(r[4] + kCharData, 0);
    f.st32(r[4] + kTextureSet, 0);
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[4] + kBaseColours + 4 * i, 0x00ffffff);
        f.st32(r[4] + kOffsetColours + 4 * i, 0);
    }
    return f.rts();
}

// Frame of 16 bytes: +12 pr, +8 r4, +4 r5, +0 r6; 8 cycles to the call and 11 after it.
TAVUN_FUNCTION(fn_8c0939b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0939b0, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0939b0: goto entry;
    case 0x8c0939c0: goto initialised;
    default: return f.miss();
    }
entry:
    f.push_at(0x8c0939b0, ctx.pr);
    r[15] -= 12;
    f.st32_at(0x8c0939b4, r[15] + 8, r[4]);
    f.st32_at(0x8c0939b6, r[15] + 4, r[5]);
    f.st32_at(0x8c0939b8, r[15], r[6]);
    r[4] = f.ld32(r[15] + 8);
    f.charge(8);
    f.call(0x8c092c28, fn_8c092c28, 0x8c0939c0);
initialised:
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[15] + 4);
    f.st32_at(0x8c0939c4, r[2] + kTextureSet, r[3]);
    r[2] = f.ld32(r[15] + 8);
    r[3] = f.ld32(r[15]);
    f.st32_at(0x8c0939ca, r[2] + kCharData, r[3]);
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    f.charge(11);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0939de) {
    Fn f(ctx, mem, resume_pc, 0x8c0939de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0939de: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 i = 0; i < 4; ++i) {
        f.st32(r[4] + kBaseColours + 4 * i, r[5]);
        f.st32(r[4] + kOffsetColours + 4 * i, r[6]);
    }
    return f.rts();
}

// Empty: r1 walks the 256 entries.
TAVUN_FUNCTION(fn_8c092cb0) {
    Fn f(ctx, mem, resume_pc, 0x8c092cb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092cb0: goto entry;
    case 0x8c092cbc: goto clear_entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kDrawList;
clear_entry:
    f.st32(r[1], 0);
    f.st16(r[1] + kDrawListTag, 0);
    r[1] += kDrawListEntrySize;
    if (r[1] != draw_entry(kDrawListCapacity)) {
        f.loop_head(0x8c092cbc);
        goto clear_entry;
    }
    f.st16(kDrawListCount, 0);
    return f.rts();
}

// Append: r1 = count, r2 = the texture index, r3 = the entry count, then the entry.
TAVUN_FUNCTION(fn_8c092cfc) {
    Fn f(ctx, mem, resume_pc, 0x8c092cfc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092cfc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(kDrawListCount) & 0xffff;
    r[0] = 0;
    if (r[1] >= kDrawListCapacity) return f.rts();
    r[2] = f.ld16(r[4] + kItemTextureIndex);
    r[3] = f.ld32(f.ld32(r[4] + kItemTextureSet) + 4);
    if (!(r[3] > r[2])) return f.rts();
    r[3] = draw_entry(r[1]);
    f.st32(r[3], r[4]);
    f.st16(r[3] + kDrawListTag, r[5]);
    f.st16(kDrawListCount, r[1] + 1);
    r[0] = 1;
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c092c28, fn_8c092c28, 0x8c092cb0),
    TAVUN_ROW(0x8c092cb0, fn_8c092cb0, 0x8c092cf4),
    TAVUN_ROW(0x8c092cfc, fn_8c092cfc, 0x8c092d58),
    TAVUN_ROW(0x8c0939b0, fn_8c0939b0, 0x8c0939d6),
    TAVUN_ROW(0x8c0939de, fn_8c0939de, 0x8c093a22),
};

}  // namespace orvex::gen
