// Small helpers of the graphics library and the Maple driver.
#include "gen/tavun_part_04/graphics_byte_order.h"

#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_04/gfx_pool_place.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kTaItpCurrent = 0x138, kTaNextOpb = 0x134;
constexpr u32 kModeListMaintenance = 0x8c053c80;
constexpr u32 kModeListBound = 0x8c12211c;
constexpr u32 kBankSize = 0x400000, kHalfSize = 0x800000;

u32 byte_reversed(u32 v) {
    return (v >> 24) | ((v >> 8) & 0xff00) | ((v << 8) & 0xff0000) | (v << 24);
}
}  // namespace

// Byte reversal, word by word upward; a count of 0 writes nothing (the loop would otherwise run
// 2^32 times over memory). Registers: r4 the word, r5 the words left.
TAVUN_FUNCTION(fn_8c058804) {
    Fn f(ctx, mem, resume_pc, 0x8c058804);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058804: goto entry;
    case 0x8c058806: goto word;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0) goto done;
word:
    r[1] = f.ld32(r[4]);
    f.st32(r[4], byte_reversed(r[1]));
    r[4] += 4;
    r[5] -= 1;
    ctx.t = r[5] == 0;
    if (!ctx.t) {
        f.loop_head(0x8c058806);
        goto word;
    }
done:
    r[0] = 0;
    return f.rts();
}

// TA pointer capture into the record r4 (kept in r8): TA_ITP_CURRENT at +64, then TA_NEXT_OPB
// at +68, whose value stays in r0.
TAVUN_FUNCTION(gfx_ta_capture_pointers) {
    Fn f(ctx, mem, resume_pc, 0x8c058a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058a60: goto entry;
    case 0x8c058a70: goto current_read;
    case 0x8c058a7c: goto next_read;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = kTaItpCurrent;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c058a70);
current_read:
    f.st32(r[8] + 64, r[0]);
    r[4] = kTaNextOpb;
    f.call(0x8c04070a, gfx_pvr_read_reg, 0x8c058a7c);
next_read:
    f.st32(r[8] + 68, r[0]);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// The mode-list maintenance with r7 = 1 when the word at r6 is not below the bound (unsigned).
TAVUN_FUNCTION(fn_8c058ac0) {
    Fn f(ctx, mem, resume_pc, 0x8c058ac0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058ac0: goto entry;
    case 0x8c058ae0: goto maintained;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[7] = f.ld32(r[6]) >= f.ld32(kModeListBound) ? 1 : 0;
    f.call(kModeListMaintenance, fn_8c053c80, 0x8c058ae0);
maintained:
    ctx.pr = f.pop();
    return f.rts();
}

// Interleaved texture-memory offset to linear: words alternate between the two 4 MB banks of
// each 8 MB half.
TAVUN_FUNCTION(fn_8c058b00) {
    Fn f(ctx, mem, resume_pc, 0x8c058b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c058b00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = ((r[4] >> 3) << 2) | (r[4] & 3);
    if ((r[4] & 4) != 0) r[0] += kBankSize;
    if (r[4] >= kHalfSize) r[0] += kBankSize;
    return f.rts();
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c058804, fn_8c058804, 0x8c058818),
    TAVUN_ROW(0x8c058a60, gfx_ta_capture_pointers, 0x8c058ac0),
    TAVUN_ROW(0x8c058ac0, fn_8c058ac0, 0x8c058b00),
    TAVUN_ROW(0x8c058b00, fn_8c058b00, 0x8c058b60),
};

}  // namespace orvex::gen
