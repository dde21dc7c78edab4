// Player and team queries over the PlayerRecords, their TeamSlots and player_count. Bytes and
// halfwords are read signed unless a comment says otherwise; the masks are built in r1 and the
// loops count in r2.
#include "gen/tavun_part_09/team_queries.h"

#include "gen/records/actor_context.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace actor_context;
namespace gs = game_state;

TAVUN_FUNCTION(fn_8c0a3940) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3940);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3940: goto entry;
    case 0x8c0a394a: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0a394a);
returned:
    r[0] = f.ld8(player_word(r[0] & 0xff, kTeamGroup));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a396a) {
    Fn f(ctx, mem, resume_pc, 0x8c0a396a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a396a: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld8(player_word(r[4], kTeamGroup));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a398e) {
    Fn f(ctx, mem, resume_pc, 0x8c0a398e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a398e: goto entry;
    case 0x8c0a3998: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3af0, fn_8c0a3af0, 0x8c0a3998);
returned:
    r[0] = f.ld8(player_word((r[0] & 2) != 0 ? 1 : 0, kTeamGroup));
    ctx.pr = f.pop();
    return f.rts();
}

// All four records, whatever player_count says.
TAVUN_FUNCTION(fn_8c0a39c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a39c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a39c8: goto entry;
    case 0x8c0a39d0: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = 0;
record:
    if (f.ld8(player_word(r[2], gs::kHuman)) == 2) r[1] = u32(s8(r[1] | 1u << r[2]));
    r[2] += 1;
    if (s32(r[2]) < 4) {
        f.loop_head(0x8c0a39d0);
        goto record;
    }
    r[0] = r[1];
    return f.rts();
}

// A 20-byte leaf frame: +16 the descriptor, +12 the side, +8 the slot, u16 +2 the health (0
// first); 30 cycles. r1 = slot * 32, r2 = the first TeamSlot, r3 = 504, macl = side * 504.
TAVUN_FUNCTION(fn_8c0a3a18) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3a18, Cycles::exact);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3a18: goto entry;
    default: return f.miss();
    }
entry:
    f.charge(30);
    r[15] -= 20;
    f.st32(r[15] + 16, r[4]);
    f.st16(r[15] + 2, 0);
    f.st32(r[15] + 12, descriptor_side(r[4]));
    f.st32(r[15] + 8, descriptor_slot(r[4]));
    r[3] = gs::kPlayerRecordSize;
    ctx.macl = f.ld32(r[15] + 12) * r[3];
    r[1] = f.ld32(r[15] + 8);
    ctx.t = (r[1] >> 27) & 1;  // the last bit the five shifts push out
    r[1] <<= 5;
    r[2] = team_slot(0, 0);
    f.st16(r[15] + 2, f.ld16(r[2] + ctx.macl + r[1] + gs::kSlotHealth));
    r[0] = f.ld16(r[15] + 2);
    r[15] += 20;
    return f.rts();
}

// Members with negative health count -1; the total wraps at 16 bits. The size is read unsigned.
TAVUN_FUNCTION(fn_8c0a3a60) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3a60: goto entry;
    case 0x8c0a3a72: goto member;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xff;
    r[1] = 0;
    r[2] = 0;
member:
    if (s32(r[2]) >= s32(f.ld8(player_word(r[4], gs::kSize)) & 0xff)) {
        r[0] = u32(s16(r[1]));
        return f.rts();
    }
    r[3] = f.ld16(team_slot(r[4], r[2]) + gs::kSlotHealth);
    r[1] = s32(r[3]) >= 0 ? (r[1] + r[3]) & 0xffff : (r[1] - 1) & 0xffff;
    r[2] += 1;
    f.loop_head(0x8c0a3a72);
    goto member;
}

// Bit i is bit 0 of record i's activity, for i below player_count (read unsigned).
TAVUN_FUNCTION(fn_8c0a3af0) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3af0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3af0: goto entry;
    case 0x8c0a3afa: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
    r[2] = 0;
record:
    if (s32(r[2]) >= s32(f.ld8(kPlayerCount) & 0xff)) {
        r[0] = u32(s8(r[1]));
        return f.rts();
    }
    r[1] = (r[1] | (f.ld8(player_word(r[2], gs::kActivity)) & 1) << r[2]) & 0xff;
    r[2] += 1;
    f.loop_head(0x8c0a3afa);
    goto record;
}

// r14 keeps the control-2 mask across the activity mask's call.
TAVUN_FUNCTION(fn_8c0a3b50) {
    Fn f(ctx, mem, resume_pc, 0x8c0a3b50);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a3b50: goto entry;
    case 0x8c0a3b5c: goto control;
    case 0x8c0a3b66: goto activity;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c0a39c8, fn_8c0a39c8, 0x8c0a3b5c);
control:
    r[14] = r[0] & 3;
    f.call(0x8c0a3af0, fn_8c0a3af0, 0x8c0a3b66);
activity:
    r[0] &= 3;
    if (r[0] == 0)
        r[0] = 2;
    else
        r[0] = (r[14] & r[0]) != 0 ? 1 : 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a42c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a42c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a42c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld16(player_word(descriptor_side(r[4]), gs::kFlags12));
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a42f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0a42f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a42f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(player_word(descriptor_side(r[4]), gs::kFlags12), r[5]);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0a4324) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4324);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4324: goto entry;
    case 0x8c0a432e: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0a432e);
returned:
    r[0] = f.ld16(player_word(r[0] & 0xff, gs::kFlags12));
    ctx.pr = f.pop();
    return f.rts();
}

// r14 keeps the value across the opponent-side call.
TAVUN_FUNCTION(fn_8c0a4354) {
    Fn f(ctx, mem, resume_pc, 0x8c0a4354);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a4354: goto entry;
    case 0x8c0a4362: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5];
    f.call(0x8c0a3644, fn_8c0a3644, 0x8c0a4362);
returned:
    f.st16(player_word(r[0] & 0xff, gs::kFlags12), r[14]);
    r[0] = 0;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a3940, fn_8c0a3940, 0x8c0a396a),
    TAVUN_ROW(0x8c0a396a, fn_8c0a396a, 0x8c0a398e),
    TAVUN_ROW(0x8c0a398e, fn_8c0a398e, 0x8c0a39c8),
    TAVUN_ROW(0x8c0a39c8, fn_8c0a39c8, 0x8c0a3a18),
    TAVUN_ROW(0x8c0a3a18, fn_8c0a3a18, 0x8c0a3a60),
    TAVUN_ROW(0x8c0a3a60, fn_8c0a3a60, 0x8c0a3af0),
    TAVUN_ROW(0x8c0a3af0, fn_8c0a3af0, 0x8c0a3b50),
    TAVUN_ROW(0x8c0a3b50, fn_8c0a3b50, 0x8c0a3bbe),
    TAVUN_ROW(0x8c0a42c8, fn_8c0a42c8, 0x8c0a42f0),
    TAVUN_ROW(0x8c0a42f0, fn_8c0a42f0, 0x8c0a4324),
    TAVUN_ROW(0x8c0a4324, fn_8c0a4324, 0x8c0a4354),
    TAVUN_ROW(0x8c0a4354, fn_8c0a4354, 0x8c0a4390),
};

}  // namespace orvex::gen
