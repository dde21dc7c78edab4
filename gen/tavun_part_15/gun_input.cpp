// Light-gun input.
#include "gen/tavun_part_15/gun_input.h"

#include "gen/records/board.h"
#include "gen/tavun_part_01/periph_records.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace G = gun_input;
constexpr u32 kPortKind = 0x8c0f6184, kPlayerIndex = 0x8c0f624e;
constexpr u32 kGunPort = 3;
constexpr u32 kSamplingColour = 0xff808080;
constexpr u32 kUnchanged = 0xffffffff, kOffScreen = 999;

u32 sampling(u32 player, u32 field) { return G::kSampling + G::kSamplingSize * player + field; }
u32 record(u32 player, u32 field) { return G::kRecords + G::kRecordSize * player + field; }

// The range check of one axis of player r14: the count, the player's rows, the screen row's
// ends as the valid range, and the flag in the frame word at r15 + `flag`.
void range_check_arguments(Fn& f, u32 count, u32 raw_rows, u32 screen_rows, u32 flag) {
    u32* r = f.r;
    r[4] = count;
    r[5] = f.ld32(raw_rows + 4 * r[14]);
    r[6] = f.ld32(screen_rows + 4 * r[14]);
    r[7] = f.ld32(r[6] + G::kRowLow);
    f.st32(r[15], f.ld32(r[6] + G::kRowHigh) - 1);
    f.st32(r[15] + 4, r[15] + flag);
}
}  // namespace

// Sampling colour.
TAVUN_FUNCTION(fn_8c0fd40c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd40c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd40c: goto entry;
    case 0x8c0fd420: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(G::kSampleColour, r[4]);
    f.call(0x8c021738, fn_8c021738, 0x8c0fd420);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Set-up: sampling ports and colour, the selection hook, then both players' rows (r14 the row
// number) and sampling settings (r13 the player).
TAVUN_FUNCTION(fn_8c0fd484) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd484);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd484: goto entry;
    case 0x8c0fd4a0: goto ports_set;
    case 0x8c0fd4b0: goto colour_set;
    case 0x8c0fd4c0: goto hooked;
    case 0x8c0fd4d0: goto have_row;
    case 0x8c0fd4e0: goto player;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = r[5];
    f.call(0x8c021680, fn_8c021680, 0x8c0fd4a0);
ports_set:
    r[4] = kSamplingColour;
    f.call(0x8c0fd40c, fn_8c0fd40c, 0x8c0fd4b0);
colour_set:
    r[4] = 0x8c0fd8c6;
    f.call(0x8c021800, fn_8c021800, 0x8c0fd4c0);
hooked:
    r[4] = r[14];
    f.call(0x8c0fdb24, fn_8c0fdb24, 0x8c0fd4d0);
have_row:
    r[14] = r[0];
    r[13] = 0;
player:
    f.st32(G::kRawXRow + 4 * r[13], G::kRawXRows + G::kRowSize * r[14]);
    f.st32(G::kRawYRow + 4 * r[13], G::kRawYRows + G::kRowSize * r[14]);
    f.st32(G::kScreenXRow + 4 * r[13], G::kScreenXRows + G::kRowSize * r[14]);
    f.st32(G::kScreenYRow + 4 * r[13], G::kScreenYRows + G::kRowSize * r[14]);
    f.st32(sampling(r[13], G::kSamplingMode), 1);
    f.st32(sampling(r[13], G::kSamplingLimit), 6);
    f.st32(sampling(r[13], G::kSamplingCount), 0);
    f.st8(G::kGunEnabled + r[13], 1);
    r[13] += 1;
    if (r[13] < 2) {
        f.loop_head(0x8c0fd4e0);
        goto player;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Calibration row index.
TAVUN_FUNCTION(fn_8c0fdb24) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdb24);
    switch (f.at()) {
    case 0x8c0fdb24: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.r[4] == 1 ? 0 : 1;
    return f.rts();
}

// Calibrate: the half of the rows on the raw value's side of the centre maps it linearly;
// r1 the product, r0 the divisor, r14 the screen centre across the division.
TAVUN_FUNCTION(fn_8c0fd5c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd5c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd5c8: goto entry;
    case 0x8c0fd660: goto divided;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[6] + G::kRowCentre);
    r[2] = f.ld32(r[5] + G::kRowCentre);  // raw centre
    r[3] = (s32(f.ld32(r[5] + G::kRowHigh)) > s32(f.ld32(r[5] + G::kRowLow))) ? 0 : 1;  // descending
    if ((s32(r[4]) >= s32(r[2]) ? 1u : 0u) != r[3]) {
        r[0] = f.ld32(r[5] + G::kRowHigh) - r[2];
        r[1] = (f.ld32(r[6] + G::kRowHigh) - r[14]) * (r[4] - r[2]);
    } else {
        r[0] = f.ld32(r[5] + G::kRowLow) - r[2];
        r[1] = (f.ld32(r[6] + G::kRowLow) - r[14]) * (r[4] - r[2]);
    }
    if (r[0] == 0) goto done;
    f.call(0x8c0fc218, libc_sdiv, 0x8c0fd660);
divided:
    r[0] += r[14];
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Range check: r12 the lowest valid result; the highest and the flag's address are the
// caller's stack words (at r15 + 12 and r15 + 16 after the pushes).
TAVUN_FUNCTION(fn_8c0fd6a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd6a4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd6a4: goto entry;
    case 0x8c0fd6c0: goto calibrated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[12] = r[7];
    f.call(0x8c0fd5c8, fn_8c0fd5c8, 0x8c0fd6c0);
calibrated:
    r[11] = f.stack_word(16);
    if (s32(r[12]) <= s32(r[0]) && s32(r[0]) <= s32(f.stack_word(12))) {
        f.st32(r[11], 1);
    } else {
        f.st32(r[11], 0);
        r[0] = 0;
    }
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    return f.rts();
}

// Position mapping: r14 the player, r12 and r11 the folded counts. Frame: the range check's
// two stack arguments at r15, its flags at r15 + 8 and + 12, the latched counts at r15 + 16.
TAVUN_FUNCTION(fn_8c0fd700) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd700);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd700: goto entry;
    case 0x8c0fd730: goto have_unit;
    case 0x8c0fd740: goto have_player;
    case 0x8c0fd750: goto latched;
    case 0x8c0fd7a0: goto x_mapped;
    case 0x8c0fd7e0: goto y_mapped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 24;
    f.st32(record(0, G::kSampled), 0);
    f.st32(record(1, G::kSampled), 0);
    f.call(0x8c021770, fn_8c021770, 0x8c0fd730);
have_unit:
    if (s32(r[0]) < 0) goto done;
    r[4] = r[0];
    f.call(kPlayerIndex, fn_8c0f624e, 0x8c0fd740);
have_player:
    // A unit of no gun player has no record to map into: nothing changes.
    if (s32(r[0]) < 0) goto done;
    r[14] = r[0];
    r[4] = r[15] + 16;
    r[5] = r[15] + 20;
    f.call(0x8c021718, fn_8c021718, 0x8c0fd750);
latched:
    r[12] = f.ld32(r[15] + 16);
    if (s32(r[12]) < 200) r[12] += 857;
    r[11] = f.ld32(r[15] + 20);
    f.st32(record(r[14], G::kSampled), 1);
    if (r[12] == f.ld32(G::kLastRawX) && r[11] == f.ld32(G::kLastRawY)) {
        f.st32(record(r[14], G::kValid), 0);
        f.st32(record(r[14], G::kRawX), kUnchanged);
        f.st32(record(r[14], G::kRawY), kUnchanged);
        f.st32(record(r[14], G::kScreenX), kOffScreen);
        f.st32(record(r[14], G::kScreenY), kOffScreen);
        goto remember;
    }
    f.st32(record(r[14], G::kRawX), r[12]);
    f.st32(record(r[14], G::kRawY), r[11]);
    range_check_arguments(f, r[12], G::kRawXRow, G::kScreenXRow, 8);
    f.call(0x8c0fd6a4, fn_8c0fd6a4, 0x8c0fd7a0);
x_mapped:
    f.st32(record(r[14], G::kScreenX), r[0]);
    range_check_arguments(f, r[11], G::kRawYRow, G::kScreenYRow, 12);
    f.call(0x8c0fd6a4, fn_8c0fd6a4, 0x8c0fd7e0);
y_mapped:
    f.st32(record(r[14], G::kScreenY), r[0]);
    f.st32(record(r[14], G::kValid), (f.ld32(r[15] + 8) != 0 && f.ld32(r[15] + 12) != 0) ? 1 : 0);
remember:
    f.st32(G::kLastRawX, r[12]);
    f.st32(G::kLastRawY, r[11]);
done:
    r[15] += 24;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Trigger copy: the unit table is copied to r15; r14 the player.
TAVUN_FUNCTION(fn_8c0fdbdc) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdbdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fdbdc: goto entry;
    case 0x8c0fdbf8: goto copied;
    case 0x8c0fdc20: goto player;
    case 0x8c0fdc30: goto have_record;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[0] = 8;
    r[1] = r[15];
    r[2] = G::kTriggerUnits;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0fdbf8);
copied:
    f.st32(record(0, G::kTriggerPressed), 0);
    f.st32(record(0, G::kTriggerHeld), 0);
    f.st32(record(1, G::kTriggerPressed), 0);
    f.st32(record(1, G::kTriggerHeld), 0);
    r[14] = 0;
player:
    r[4] = f.ld32(r[15] + 4 * r[14]);
    f.call(0x8c021582, fn_8c021582, 0x8c0fdc30);
have_record:
    if (f.ld32(r[0] + 16) & G::kTriggerBit) f.st32(record(r[14], G::kTriggerPressed), 1);
    if (f.ld32(r[0] + 8) & G::kTriggerBit) f.st32(record(r[14], G::kTriggerHeld), 1);
    r[14] += 1;
    if (r[14] < 2) {
        f.loop_head(0x8c0fdc20);
        goto player;
    }
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Selection hook: the unit table is copied to r15, the want bytes lie at r15 + 8 and + 9;
// r14 the player, r13 the player's peripheral record.
TAVUN_FUNCTION(fn_8c0fd8c6) {
    Fn f(ctx, mem, resume_pc, 0x8c0fd8c6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fd8c6: goto entry;
    case 0x8c0fd8e8: goto copied;
    case 0x8c0fd8f0: goto player;
    case 0x8c0fd900: goto have_kind;
    case 0x8c0fd910: goto have_record;
    case 0x8c0fd9d0: goto both_requested;
    case 0x8c0fd9e0: goto request_made;
    case 0x8c0fd9f0: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[0] = 8;
    r[1] = r[15];
    r[2] = G::kSelectUnits;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c0fd8e8);
copied:
    r[14] = 0;
player:
    f.st8(r[15] + 8 + r[14], 0);
    r[4] = f.ld32(r[15] + 4 * r[14]);
    f.call(kPortKind, fn_8c0f6184, 0x8c0fd900);
have_kind:
    if ((r[0] & 0xff) != kGunPort || f.ld8(G::kGunEnabled + r[14]) == 0) goto next;
    r[4] = f.ld32(r[15] + 4 * r[14]);
    f.call(0x8c021582, fn_8c021582, 0x8c0fd910);
have_record:
    r[13] = r[0];
    r[1] = f.ld32(sampling(r[14], G::kSamplingMode));
    if (r[1] == 1) {
        if (f.ld32(r[13] + 8) & G::kTriggerBit) {
            r[2] = f.ld32(sampling(r[14], G::kSamplingCount));
            f.st32(sampling(r[14], G::kSamplingCount), r[2] + 1);
            if (r[2] >= f.ld32(sampling(r[14], G::kSamplingLimit))) {
                f.st32(sampling(r[14], G::kSamplingCount), 0);
                f.st8(r[15] + 8 + r[14], 1);
            }
        }
    } else if (r[1] == 2) {
        if (f.ld32(G::kBothRequestCount) == 0)
            f.st32(sampling(r[14], G::kSamplingCount), f.ld32(sampling(r[14], G::kSamplingCount)) + 1);
        if (f.ld32(sampling(r[14], G::kSamplingCount)) >= f.ld32(sampling(r[14], G::kSamplingLimit)))
            f.st8(r[15] + 8 + r[14], 1);
    } else if (f.ld32(r[13] + 16) & G::kTriggerBit) {
        f.st8(r[15] + 8 + r[14], 1);
    }
next:
    r[14] += 1;
    if (r[14] < 2) {
        f.loop_head(0x8c0fd8f0);
        goto player;
    }
    r[1] = f.ld8(r[15] + 8);
    r[2] = f.ld8(r[15] + 9);
    if (r[1] != 0 && r[2] != 0) {
        if (f.ld32(G::kBothRequestCount) == 0) f.st8(G::kAlternate, f.ld8(G::kAlternate) ^ 1);
        r[4] = f.ld32(r[15] + 4 * (f.ld8(G::kAlternate) & 0xff));
        f.call(0x8c0217a4, fn_8c0217a4, 0x8c0fd9d0);
        goto both_requested;
    }
    if (r[1] == 0 && r[2] == 0) goto request_made;
    r[4] = f.ld32(r[15] + (r[1] != 0 ? 0 : 4));
    f.call(0x8c0217a4, fn_8c0217a4, 0x8c0fd9e0);
    goto request_made;
both_requested:
    f.st32(G::kBothRequestCount, f.ld32(G::kBothRequestCount) + 1);
request_made:
    r[1] = f.ld32(G::kSampleHook);
    if (r[1] != 0) f.call_reg(r[1], 0x8c0fd9f0);
hooked:
    r[0] = 0;
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Frame step: the two-player count restarts, and counts that reached their limit go back to 0.
TAVUN_FUNCTION(fn_8c0fdcd2) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdcd2);
    switch (f.at()) {
    case 0x8c0fdcd2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(G::kBothRequestCount, 0);
    if (f.ld32(sampling(0, G::kSamplingCount)) >= f.ld32(sampling(0, G::kSamplingLimit)))
        f.st32(sampling(0, G::kSamplingCount), 0);
    if (f.ld32(sampling(1, G::kSamplingCount)) >= f.ld32(sampling(1, G::kSamplingLimit)))
        f.st32(sampling(1, G::kSamplingCount), 0);
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fd40c, fn_8c0fd40c, 0x8c0fd484),
    TAVUN_ROW(0x8c0fd484, fn_8c0fd484, 0x8c0fd5c8),
    TAVUN_ROW(0x8c0fd5c8, fn_8c0fd5c8, 0x8c0fd6a4),
    TAVUN_ROW(0x8c0fd6a4, fn_8c0fd6a4, 0x8c0fd700),
    TAVUN_ROW(0x8c0fd700, fn_8c0fd700, 0x8c0fd8c6),
    TAVUN_ROW(0x8c0fd8c6, fn_8c0fd8c6, 0x8c0fdb24),
    TAVUN_ROW(0x8c0fdb24, fn_8c0fdb24, 0x8c0fdbdc),
    TAVUN_ROW(0x8c0fdbdc, fn_8c0fdbdc, 0x8c0fdcd2),
    TAVUN_ROW(0x8c0fdcd2, fn_8c0fdcd2, 0x8c0fdd44),
};

}  // namespace orvex::gen
