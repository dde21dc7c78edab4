// Readers of the computer opponent's parameter tables. Every reader but the two clamps pushes pr
// and keeps its working values in a stack frame, re-reading them after each call. A missing
// block makes a reader return 0 right after it stored the 0 in its frame, without a draw.
#include "gen/tavun_part_13/cpu_param_readers.h"

#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_11/entry_resolvers.h"
#include "gen/tavun_part_13/cpu_frame.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cpu;

namespace {

constexpr u32 kRand = 0x8c0fc8b8;
constexpr u32 kParamTable = 0x8c0bce14;   // r4 sub-table: its address in the skill block, or 0
constexpr u32 kChoiceTable = 0x8c0bcda8;  // r4 owner, r5 sub-table: tuning block sub-table, or 0

// Frame slots of the weighted picks (from r15 after the frame is opened).
constexpr u32 kIndexSlot = 0, kSumSlot = 4, kDrawSlot = 8, kRowSlot = 12;

// The level row `row_length` * cpu_level past the sub-table address in r0.
u32 level_row(Fn& f, u32 row_length) { return f.r[0] + row_length * (f.ld8(kLevel) & 0xff); }
// Draw slot and a zero running sum and index: the start of a weighted pick.
void start_pick(Fn& f, u32 scale) {
    f.st32(f.r[15] + kDrawSlot, scaled_draw(f, scale));
    f.st32(f.r[15] + kSumSlot, 0);
    f.st32(f.r[15] + kIndexSlot, 0);
}
// One weight of a weighted pick: adds the row's next byte to the sum and advances the row; true
// when the sum is still below the draw (the index then moves on).
bool weight_below_draw(Fn& f) {
    u32 row = f.ld32(f.r[15] + kRowSlot);
    f.r[1] = f.ld32(f.r[15] + kSumSlot) + (f.ld8(row) & 0xff);
    f.st32(f.r[15] + kSumSlot, f.r[1]);
    f.st32(f.r[15] + kRowSlot, row + 1);
    if (s32(f.r[1]) >= s32(f.ld32(f.r[15] + kDrawSlot))) return false;
    f.st32(f.r[15] + kIndexSlot, f.ld32(f.r[15] + kIndexSlot) + 1);
    return true;
}
// The picked index in r0, `last` when the sum never reached the draw.
void end_pick(Fn& f, u32 count, u32 last) {
    if (s32(f.ld32(f.r[15] + kIndexSlot)) >= s32(count)) f.st32(f.r[15] + kIndexSlot, last);
    f.r[0] = f.ld32(f.r[15] + kIndexSlot);
}
// The clamping readers: the byte at `level`, written back as 7 when above 7, read again.
void clamp_level(Fn& f, u32 level) {
    f.r[1] = level;
    f.r[0] = f.ld8(f.r[1]) & 0xff;
    if (f.r[0] > kLevelClamp) f.st8(f.r[1], kLevelClamp);
    f.r[0] = f.ld8(f.r[1]) & 0xff;
}

}  // namespace

namespace {
// A weighted pick over the level's row of `Count` weights in skill sub-table `Table`.
template <u32 Self, u32 Table, u32 Count, u32 Scale>
void level_pick(sh4::Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kFound = Self + 0xc, kDrawn = Self + 0x28, kLoop = Self + 0x40, kFrame = 16;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kFound: goto found;
    case kDrawn: goto drawn;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    r[4] = Table;
    f.call(kParamTable, fn_8c0bce14, kFound);
found:
    f.st32(r[15] + kRowSlot, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + kRowSlot, level_row(f, Count));
    f.call(kRand, fn_8c0fc8b8, kDrawn);
drawn:
    start_pick(f, Scale);
loop:
    if (s32(f.ld32(r[15] + kIndexSlot)) < s32(Count) && weight_below_draw(f)) {
        f.loop_head(kLoop);
        goto loop;
    }
    end_pick(f, Count, Count - 1);
done:
    close_frame(f, kFrame);
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0e58e0) {
    level_pick<0x8c0e58e0, kParamActionPick, 8, 0x8c0e597c>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c0e5988) {
    level_pick<0x8c0e5988, kParamGroupPick, 3, 0x8c0e59e4>(ctx, mem, resume_pc);
}

TAVUN_FUNCTION(fn_8c0e5adc) {
    Fn f(ctx, mem, resume_pc, 0x8c0e5adc);
    switch (f.at()) {
    case 0x8c0e5adc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    clamp_level(f, kBaseLevel);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0e5afa) {
    Fn f(ctx, mem, resume_pc, 0x8c0e5afa);
    switch (f.at()) {
    case 0x8c0e5afa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    clamp_level(f, kFightLevel);
    return f.rts();
}

// Frame: +12 the column, +8 the sub-table then the threshold's address, +4 the draw, +0 the
// threshold byte.
TAVUN_FUNCTION(fn_8c0e5b58) {
    constexpr u32 kFound = 0x8c0e5b6c, kDrawn = 0x8c0e5b90;
    constexpr u32 kScale = 0x8c0e5bd4, kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e5b58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5b58: goto entry;
    case kFound: goto found;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    r[4] = kChoiceOwnerShared;
    r[5] = kChoiceChances;
    f.call(kChoiceTable, fn_8c0bcda8, kFound);
found:
    f.st32(r[15] + 8, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 8, level_row(f, kChanceRow) + f.ld32(r[15] + 12));
    f.call(kRand, fn_8c0fc8b8, kDrawn);
drawn:
    f.st32(r[15] + 4, scaled_draw(f, kScale));
    f.st32(r[15] + 0, f.ld8(f.ld32(r[15] + 8)) & 0xff);
    r[0] = s32(f.ld32(r[15] + 0)) < s32(f.ld32(r[15] + 4)) ? 0 : 1;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +20 the sub-table number, +16 the weight count, then the weighted pick's slots.
TAVUN_FUNCTION(fn_8c0e5be0) {
    constexpr u32 kFound = 0x8c0e5bfc, kDrawn = 0x8c0e5c18, kLoop = 0x8c0e5c28;
    constexpr u32 kTableSlot = 20, kCountSlot = 16;
    constexpr u32 kScale = 0x8c0e5c44, kFrame = 24;
    Fn f(ctx, mem, resume_pc, 0x8c0e5be0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5be0: goto entry;
    case kFound: goto found;
    case kDrawn: goto drawn;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + kTableSlot, r[4]);
    f.st32(r[15] + kCountSlot, r[5]);
    r[5] = r[4] & 0xff;
    r[4] = kChoiceOwnerShared;
    f.call(kChoiceTable, fn_8c0bcda8, kFound);
found:
    f.st32(r[15] + kRowSlot, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + kRowSlot, level_row(f, f.ld32(r[15] + kCountSlot)));
    f.call(kRand, fn_8c0fc8b8, kDrawn);
drawn:
    start_pick(f, kScale);
loop:
    if (s32(f.ld32(r[15] + kIndexSlot)) < s32(f.ld32(r[15] + kCountSlot)) && weight_below_draw(f)) {
        f.loop_head(kLoop);
        goto loop;
    }
    end_pick(f, f.ld32(r[15] + kCountSlot), f.ld32(r[15] + kCountSlot) - 1);
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +8 the sub-table, then the address of the value read.
TAVUN_FUNCTION(fn_8c0e5e02) {
    constexpr u32 kFound = 0x8c0e5e14, kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e5e02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5e02: goto entry;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    r[4] = kChoiceOwnerShared;
    r[5] = kChoiceChances;
    f.call(kChoiceTable, fn_8c0bcda8, kFound);
found:
    f.st32(r[15] + 8, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 8, level_row(f, kChanceRow) + kChoiceValueColumn);
    r[0] = f.ld8(f.ld32(r[15] + 8)) & 0xff;
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +12 the first actor, +8 the second, +0 the row length 40, +4 the sub-table, then the
// first character's row, then the byte's address.
TAVUN_FUNCTION(fn_8c0e5fec) {
    constexpr u32 kFound = 0x8c0e6000, kFrame = 16;
    Fn f(ctx, mem, resume_pc, 0x8c0e5fec);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e5fec: goto entry;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.st32(r[15] + 12, r[4]);
    f.st32(r[15] + 8, r[5]);
    r[4] = kParamMatchup;
    f.call(kParamTable, fn_8c0bce14, kFound);
found:
    f.st32(r[15] + 4, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 0, kMatchupRow);
    r[1] = f.ld16(f.ld32(r[15] + 12) + actor::kCharId) & 0xffff;
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + f.ld32(r[15] + 0) * r[1]);
    r[1] = f.ld16(f.ld32(r[15] + 8) + actor::kCharId) & 0xffff;
    f.st32(r[15] + 4, f.ld32(r[15] + 4) + r[1]);
    r[0] = f.ld8(f.ld32(r[15] + 4));
done:
    close_frame(f, kFrame);
    return f.rts();
}

// Frame: +0 the clamped base level, +4 the clamped fight level, +8 the sub-table, then the
// address of the value read.
TAVUN_FUNCTION(fn_8c0e6f74) {
    constexpr u32 kBaseRead = 0x8c0e6f80, kFightRead = 0x8c0e6f88, kFound = 0x8c0e6f94;
    constexpr u32 kFrame = 12;
    Fn f(ctx, mem, resume_pc, 0x8c0e6f74);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0e6f74: goto entry;
    case kBaseRead: goto base_read;
    case kFightRead: goto fight_read;
    case kFound: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    open_frame(f, kFrame);
    f.call(0x8c0e5adc, fn_8c0e5adc, kBaseRead);
base_read:
    f.st32(r[15] + 0, r[0]);
    f.call(0x8c0e5afa, fn_8c0e5afa, kFightRead);
fight_read:
    f.st32(r[15] + 4, r[0]);
    r[4] = kParamStartDelay;
    f.call(kParamTable, fn_8c0bce14, kFound);
found:
    f.st32(r[15] + 8, r[0]);
    if (r[0] == 0) goto done;
    f.st32(r[15] + 8, r[0] + 8 * f.ld32(r[15] + 4) + f.ld32(r[15] + 0));
    r[0] = f.ld8(f.ld32(r[15] + 8)) & 0xff;
done:
    close_frame(f, kFrame);
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0e58e0, fn_8c0e58e0, 0x8c0e5988),
    TAVUN_ROW(0x8c0e5988, fn_8c0e5988, 0x8c0e5a30),
    TAVUN_ROW(0x8c0e5adc, fn_8c0e5adc, 0x8c0e5afa),
    TAVUN_ROW(0x8c0e5afa, fn_8c0e5afa, 0x8c0e5b20),
    TAVUN_ROW(0x8c0e5b58, fn_8c0e5b58, 0x8c0e5be0),
    TAVUN_ROW(0x8c0e5be0, fn_8c0e5be0, 0x8c0e5c90),
    TAVUN_ROW(0x8c0e5e02, fn_8c0e5e02, 0x8c0e5e5a),
    TAVUN_ROW(0x8c0e5fec, fn_8c0e5fec, 0x8c0e604c),
    TAVUN_ROW(0x8c0e6f74, fn_8c0e6f74, 0x8c0e6fd0),
};

}  // namespace orvex::gen
