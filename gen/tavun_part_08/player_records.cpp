// PlayerRecord resets and counters. Player numbers are not checked.
#include "gen/tavun_part_08/player_records.h"

#include "gen/records/game_state.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace game_state;

// Full reset: r8 = player, r9 = the record, r1 counts the array loops.
TAVUN_FUNCTION(fn_8c094bca) {
    Fn f(ctx, mem, resume_pc, 0x8c094bca);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c094bca: goto entry;
    case 0x8c094c40: goto slots;
    case 0x8c094d20: goto sixes;
    case 0x8c094d40: goto eights;
    case 0x8c094d60: goto twos;
    case 0x8c094e4c: goto stats_cleared;
    case 0x8c094e58: goto tail_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[9]);
    f.push(r[8]);
    r[8] = r[4];
    r[9] = kPlayerRecords + r[8] * kPlayerRecordSize;
    for (const auto& [offset, value] : {std::pair<u32, u32>{0x00, 0}, {0x01, 0}, {0x02, 0}, {0x03, 0},
                                        {0x04, 0xff}, {0x05, 3}, {0x06, 0xff}, {0x07, 0},
                                        {0x08, 0}, {0x09, 0}})
        f.st8(r[9] + offset, value);
    f.st32(r[9] + 0x0c, 0);
    f.st8(r[9] + 0x10, 0);
    for (u32 offset : {0x12u, 0x14u, 0x16u, 0x18u, 0x1au}) f.st16(r[9] + offset, 0);
    f.st8(r[9] + kB2b, 0);
    for (u32 offset : {0x44u, 0x48u, 0x4cu}) f.st32(r[9] + offset, 0);
    f.st8(r[9] + 0x50, 0);
    f.st32(r[9] + kActiveContext, 0);
    f.st32(r[9] + kContext58, 0);
    for (u32 k = 0; k < 4; ++k) f.st16(r[9] + kP1c + 2 * k, 0);
    f.st16(r[9] + kP24, 0);
    f.st16(r[9] + kP26, 0);
    r[1] = 0;
slots:
    r[2] = r[9] + kTeamSlots + kTeamSlotSize * r[1];
    for (u32 k = 0; k < 8; ++k) f.st8(r[2] + k, 0xff);
    f.st16(r[2] + kSlotHealth, 0);
    f.st16(r[2] + 0x0a, 0);
    f.st16(r[2] + kSlotStun, 0xffff);
    f.st16(r[2] + kSlotGuard, 0xffff);
    f.st8(r[2] + kSlotFlags, 0xff);
    f.st8(r[2] + 0x11, 0xff);
    f.st32(r[2] + 0x14, 0);
    f.st8(r[2] + 0x18, 0);
    f.st8(r[2] + 0x19, 0);
    f.st16(r[2] + 0x1a, 0);
    f.st16(r[2] + 0x1c, 0);
    f.st8(r[9] + kOrder + r[1], 0xff);
    f.st32(r[9] + 0x5c + 4 * r[1], 0);
    f.st32(r[9] + kFighterContext + 4 * r[1], 0);
    f.st32(r[9] + 0xf0 + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 3) {
        f.loop_head(0x8c094c40);
        goto slots;
    }
    r[1] = 0;
sixes:
    f.st32(r[9] + 0x80 + 4 * r[1], 0);
    f.st32(r[9] + kParentContext + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 6) {
        f.loop_head(0x8c094d20);
        goto sixes;
    }
    r[1] = 0;
eights:
    f.st32(r[9] + kProjectileSlot + 4 * r[1], 0);
    f.st32(r[9] + 0xd0 + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 8) {
        f.loop_head(0x8c094d40);
        goto eights;
    }
    r[1] = 0;
twos:
    f.st32(r[9] + kTeamResource + 4 * r[1], 0);
    f.st8(r[9] + 0x40 + r[1], 0);
    r[1] += 1;
    if (r[1] < 2) {
        f.loop_head(0x8c094d60);
        goto twos;
    }
    r[4] = r[8];
    f.call(0x8c094958, fn_8c094958, 0x8c094e4c);
stats_cleared:
    r[4] = r[8];
    f.call(0x8c0949d0, fn_8c0949d0, 0x8c094e58);
tail_cleared:
    f.st8(r[9] + 0x1f2, 0);
    f.st32(r[9] + 0x1f4, 0);
    r[8] = f.pop();
    r[9] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// The 11 statistics entries: three u16 each.
TAVUN_FUNCTION(fn_8c094958) {
    Fn f(ctx, mem, resume_pc, 0x8c094958);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c094958: goto entry;
    case 0x8c09496c: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = player_record(r[4]) + kActionStats;
    r[1] = 0;
loop:
    f.st16(r[2], 0);
    f.st16(r[2] + 2, 0);
    f.st16(r[2] + 4, 0);
    r[2] += kActionStatSize;
    r[1] += 1;
    if (r[1] < kActionStatCount) {
        f.loop_head(0x8c09496c);
        goto loop;
    }
    return f.rts();
}

// The record tail: words, the 5-word and 11-halfword arrays, the halfword pairs, the 4-halfword
// array and the byte at +0x1ec.
TAVUN_FUNCTION(fn_8c0949d0) {
    Fn f(ctx, mem, resume_pc, 0x8c0949d0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0949d0: goto entry;
    case 0x8c0949f0: goto words;
    case 0x8c094a10: goto halves;
    case 0x8c094a40: goto fours;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = player_record(r[4]);
    f.st32(r[2] + 0x1a0, 0);
    f.st32(r[2] + 0x1a4, 0);
    f.st32(r[2] + 0x1a8, 0);
    r[1] = 0;
words:
    f.st32(r[2] + 0x1ac + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < 5) {
        f.loop_head(0x8c0949f0);
        goto words;
    }
    f.st16(r[2] + 0x1c4, 0);
    r[1] = 0;
halves:
    f.st16(r[2] + 0x1c6 + 2 * r[1], 0);
    r[1] += 1;
    if (r[1] < 11) {
        f.loop_head(0x8c094a10);
        goto halves;
    }
    f.st16(r[2] + 0x1dc, 0);
    f.st16(r[2] + 0x1de, 0);
    f.st16(r[2] + 0x1e0, 0);
    f.st16(r[2] + 0x1e2, 0);
    r[1] = 0;
fours:
    f.st16(r[2] + 0x1e4 + 2 * r[1], 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c094a40);
        goto fours;
    }
    f.st8(r[2] + 0x1ec, 0);
    return f.rts();
}

// Player reset: the human mark cleared, then the full reset.
TAVUN_FUNCTION(fn_8c094e78) {
    Fn f(ctx, mem, resume_pc, 0x8c094e78);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c094e78: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(player_record(r[4]) + kHuman, 0);
    return f.jump(0x8c094bca, fn_8c094bca);
}

// All four players: the three state bytes, then the player reset; r8 counts.
TAVUN_FUNCTION(fn_8c094e9e) {
    Fn f(ctx, mem, resume_pc, 0x8c094e9e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c094e9e: goto entry;
    case 0x8c094eae: goto loop;
    case 0x8c094ec8: goto reset_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    f.st8(kPlayerStateCb68 + r[8], 0);
    f.st8(kPlayerState + r[8], 0);
    f.st8(kPlayerCounterCb72 + r[8], 0);
    r[4] = r[8];
    f.call(0x8c094e78, fn_8c094e78, 0x8c094ec8);
reset_done:
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c094eae);
        goto loop;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Requested resets: bit n of record_reset_bits resets record n and is then cleared; bits 4-7
// are never examined. r8 counts.
TAVUN_FUNCTION(fn_8c095854) {
    Fn f(ctx, mem, resume_pc, 0x8c095854);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c095854: goto entry;
    case 0x8c095860: goto loop;
    case 0x8c095874: goto reset_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    r[0] = f.ld8(kRecordResetBits);
    if ((r[0] >> r[8]) & 1) {
        r[4] = r[8];
        f.call(0x8c094bca, fn_8c094bca, 0x8c095874);
    reset_done:
        r[0] = f.ld8(kRecordResetBits) & ~(1u << r[8]);
        f.st8(kRecordResetBits, r[0]);
    }
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c095860);
        goto loop;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// p1c[b2b] += 1; b2b is not checked.
TAVUN_FUNCTION(fn_8c0958a0) {
    Fn f(ctx, mem, resume_pc, 0x8c0958a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0958a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = player_record(r[4]);
    r[1] = f.ld8(r[2] + kB2b) & 0xff;
    r[2] += kP1c + 2 * r[1];
    r[0] = f.ld16(r[2]) + 1;
    f.st16(r[2], r[0]);
    return f.rts();
}

// p24 += 1 when b1 (zero-extended) equals the whole of r5, else p26 += 1.
TAVUN_FUNCTION(fn_8c0958d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0958d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0958d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = player_record(r[4]);
    r[1] = f.ld8(r[2] + kB1) & 0xff;
    r[2] += r[1] == r[5] ? kP24 : kP26;
    r[0] = f.ld16(r[2]) + 1;
    f.st16(r[2], r[0]);
    return f.rts();
}

// The empty per-player routine for players 0-3; r8 counts.
TAVUN_FUNCTION(fn_8c094b72) {
    Fn f(ctx, mem, resume_pc, 0x8c094b72);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c094b72: goto entry;
    case 0x8c094b7e: goto loop;
    case 0x8c094b86: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[8]);
    r[8] = 0;
loop:
    r[4] = r[8];
    f.call(0x8c094b9e, fn_8c094b9e, 0x8c094b86);
called:
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c094b7e);
        goto loop;
    }
    r[8] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c094b9e) {
    Fn f(ctx, mem, resume_pc, 0x8c094b9e);
    switch (f.at()) {
    case 0x8c094b9e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c094958, fn_8c094958, 0x8c0949d0),
    TAVUN_ROW(0x8c0949d0, fn_8c0949d0, 0x8c094b72),
    TAVUN_ROW(0x8c094b72, fn_8c094b72, 0x8c094b9e),
    TAVUN_ROW(0x8c094b9e, fn_8c094b9e, 0x8c094bca),
    TAVUN_ROW(0x8c094bca, fn_8c094bca, 0x8c094e78),
    TAVUN_ROW(0x8c094e78, fn_8c094e78, 0x8c094e9e),
    TAVUN_ROW(0x8c094e9e, fn_8c094e9e, 0x8c094fd8),
    TAVUN_ROW(0x8c095854, fn_8c095854, 0x8c0958a0),
    TAVUN_ROW(0x8c0958a0, fn_8c0958a0, 0x8c0958d4),
    TAVUN_ROW(0x8c0958d4, fn_8c0958d4, 0x8c095918),
};

}  // namespace orvex::gen
