// Character eligibility, random picks and grid moves. Character ids are sign-extended 16-bit
// values; the side's held characters are the char_id bytes of its three team slots.
#include "gen/tavun_part_05/char_picks.h"

#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace sel = select_scene;

u32 grid_cell(u32 id) { return sel::kCharGrid + sel::kCharGridSize * id; }
u32 sext16(u32 v) { return u32(s32(s16(u16(v)))); }

// r0 = the random draw scaled by the f32 at `scale`, as a sign-extended 16-bit value.
void scaled_draw(Fn& f, u32 scale) {
    scaled_random(f, scale);
    f.r[0] = sext16(f.c.fpul);
}

}  // namespace

// Any hidden character: bits 0-6 of the debug word or of unlock_bits.
TAVUN_FUNCTION(fn_8c0676c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0676c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0676c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(sel::kDebugWord) & 0x7f;
    r[2] = f.ld8(sel::kUnlockBits) & 0x7f;
    r[0] = (r[1] | r[2]) != 0 ? 1 : 0;
    return f.rts();
}

// Eligibility: r1 = the cell, r2 = the result, r3 = the slot counter of the held-character scan
// (all three slots, whatever the team size).
TAVUN_FUNCTION(fn_8c06779c) {
    Fn f(ctx, mem, resume_pc, 0x8c06779c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06779c: goto entry;
    case 0x8c0678c0: goto held_scan;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] = sext16(r[5]);
    r[2] = 0;
    r[1] = grid_cell(r[5]);
    r[0] = f.ld8(r[1] + sel::kCellKind);
    if (r[6] != 0 && r[0] == 0xffffffffu) r[2] = 1;
    if (s32(r[0]) > 0 && s32(r[5]) >= s32(sel::kFirstHidden) && s32(r[5]) <= s32(sel::kLastHidden)) {
        r[3] = 1u << (r[5] - sel::kFirstHidden);
        if ((f.ld8(sel::kUnlockBits) & r[3]) == 0) r[2] = 1;
        if ((f.ld32(sel::kDebugWord) & r[3]) != 0) r[2] = 0;
    }
    if (r[2] != 0) goto done;
    if ((f.ld32(sel::kDebugWord) & sel::kDebugAllowHeld) != 0) {
        r[0] = 0;
        return f.rts();
    }
    r[1] = player::record(0) + player::kRecordSize * r[4] + player::kTeam + player::kSlotCharId;
    r[3] = 0;
held_scan:
    if ((f.ld8(r[1]) & 0xff) == r[5]) r[2] = 1;
    r[1] += player::kSlotSize;
    r[3] += 1;
    if (r[3] < player::kSlotCount) {
        f.loop_head(0x8c0678c0);
        goto held_scan;
    }
done:
    r[0] = r[2];
    return f.rts();
}

// Clears the 64 bytes of pick_used one at a time, index r1 upward.
TAVUN_FUNCTION(fn_8c06793c) {
    Fn f(ctx, mem, resume_pc, 0x8c06793c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06793c: goto entry;
    case 0x8c067948: goto clear;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = sel::kPickUsed;
clear:
    f.st8(r[2] + r[1], 0);
    r[1] += 1;
    if (r[1] < sel::kPickUsedSize) {
        f.loop_head(0x8c067948);
        goto clear;
    }
    return f.rts();
}

// Random pick: r14 = the side; the frame holds attempts at [r15] and the candidate at [r15 + 4].
// Attempts are never reset, so past 64 every hit on a used character clears the memory again.
TAVUN_FUNCTION(fn_8c06796c) {
    constexpr u32 kDraw = 0x8c06797c;
    constexpr u32 kDrawn = 0x8c067984;
    constexpr u32 kCleared = 0x8c0679a4;
    constexpr u32 kChecked = 0x8c0679b4;
    Fn f(ctx, mem, resume_pc, 0x8c06796c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c06796c: goto entry;
    case kDraw: goto draw;
    case kDrawn: goto drawn;
    case kCleared: goto cleared;
    case kChecked: goto checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
draw:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
drawn:
    scaled_draw(f, sel::kPickScale);
    f.st32(r[15] + 4, r[0]);
    if (f.ld8(sel::kPickUsed + r[0]) != 0) {
        r[1] = f.ld32(r[15]) + 1;
        f.st32(r[15], r[1]);
        if (s32(r[1]) > 64) {
            f.call(0x8c06793c, fn_8c06793c, kCleared);
        }
    cleared:
        f.loop_head(kDraw);
        goto draw;
    }
    r[4] = r[14];
    r[5] = f.ld32(r[15] + 4);
    r[6] = 1;
    f.call(0x8c06779c, fn_8c06779c, kChecked);
checked:
    if (r[0] != 0) {
        f.loop_head(kDraw);
        goto draw;
    }
    r[0] = f.ld32(r[15] + 4);
    f.st8(sel::kPickUsed + r[0], 1);
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {

// Grid move directions per mode: the step, the second step of a full lap, the check's flag.
struct GridMode {
    u32 step, lap, flag;
};
constexpr GridMode kGridModes[6] = {{6, 9, 0}, {7, 9, 0}, {8, 7, 0}, {9, 7, 0}, {0, 0, 1}, {9, 7, 1}};

u32 grid_link(Fn& f, u32 id, u32 dir) { return f.ld8(grid_cell(id) + dir); }

}  // namespace

// Grid move: r14 = side, r13 = cur, r12 = start of the lap, r11 = mode. Mode 4 draws at random
// until the check accepts; mode 5 returns the lap's character unchecked.
TAVUN_FUNCTION(fn_8c0679f0) {
    constexpr u32 kWalk = 0x8c067a10;
    constexpr u32 kWalkChecked = 0x8c067a40;
    constexpr u32 kRandom = 0x8c067a60;
    constexpr u32 kRandomDrawn = 0x8c067a68;
    constexpr u32 kRandomChecked = 0x8c067a80;
    Fn f(ctx, mem, resume_pc, 0x8c0679f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0679f0: goto entry;
    case kWalk: goto walk;
    case kWalkChecked: goto walk_checked;
    case kRandom: goto random;
    case kRandomDrawn: goto random_drawn;
    case kRandomChecked: goto random_checked;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[6] > 5) {
        r[0] = r[5];
        return f.rts();
    }
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = sext16(r[5]);
    r[12] = r[13];
    r[11] = r[6];
    if (r[11] == 4) goto random;
walk:
    r[13] = grid_link(f, r[13], kGridModes[r[11]].step);
    if (r[13] == r[12]) {
        r[13] = grid_link(f, r[13], kGridModes[r[11]].step);
        r[13] = grid_link(f, r[13], kGridModes[r[11]].lap);
        if (r[11] == 5) goto done;
        r[12] = r[13];
    }
    r[4] = r[14];
    r[5] = r[13];
    r[6] = kGridModes[r[11]].flag;
    f.call(0x8c06779c, fn_8c06779c, kWalkChecked);
walk_checked:
    if (r[0] == 0) goto done;
    f.loop_head(kWalk);
    goto walk;
random:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kRandomDrawn);
random_drawn:
    scaled_draw(f, sel::kMoveScale);
    r[13] = r[0];
    r[4] = r[14];
    r[5] = r[13];
    r[6] = 1;
    f.call(0x8c06779c, fn_8c06779c, kRandomChecked);
random_checked:
    if (r[0] != 0) {
        f.loop_head(kRandom);
        goto random;
    }
done:
    r[0] = r[13];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c0676c0, fn_8c0676c0, 0x8c06779c),
    TAVUN_ROW(0x8c06779c, fn_8c06779c, 0x8c06793c),
    TAVUN_ROW(0x8c06793c, fn_8c06793c, 0x8c06796c),
    TAVUN_ROW(0x8c06796c, fn_8c06796c, 0x8c0679f0),
    TAVUN_ROW(0x8c0679f0, fn_8c0679f0, 0x8c067c98),
};

}  // namespace orvex::gen
