// The game's side of the credits (credit query, price kind, coin event poll) and the coin
// settings setters, which change a setting in the saved record and the live state at once.
#include "gen/tavun_part_14/coin_settings.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace st = board_io::state;
namespace se = board_io::settings;
namespace ct = board_io::coin_table;
u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
u32 table_column(Fn& f, u32 v, u32 col) { return byte_at(f, ct::kBase + ct::kRow * v + col); }
}  // namespace

// Credit query for player r4: the stored has_credit byte of the player's slot or of the pool.
// The player is kept at r15.
TAVUN_FUNCTION(fn_8c0f7c2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7c2c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f7c2c: goto entry;
    case 0x8c0f7ca0: goto have_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st8(r[15], r[4]);
    if ((f.ld32(io::io_state::kBase + io::io_state::kSysHeld) & io::io_state::kServiceBit) &&
        byte_at(f, se::kBase + se::kServiceLock) == 2) {
        r[0] = 0;
        goto done;
    }
    if (byte_at(f, st::kBase + st::kFreePlay) == 1) {
        r[0] = 1;
        goto done;
    }
    if (byte_at(f, st::kBase + st::kSharedSlots) != 1) {
        r[0] = byte_at(f, st::kBase + st::kPoolHasCredit);
        goto done;
    }
    r[4] = f.ld8(r[15]);
    f.call(0x8c0f8774, fn_8c0f8774, 0x8c0f7ca0);
have_slot:
    r[0] = byte_at(f, st::slot(r[0] & 0xff) + st::kHasCredit);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Price kind r4 for player r5, or for all four slots with player 4; kind at r15, player at
// r15 + 1, slot at r15 + 2. r1 counts the slots of the all-slots case.
TAVUN_FUNCTION(fn_8c0f7da8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7da8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f7da8: goto entry;
    case 0x8c0f7dd0: goto have_slot;
    case 0x8c0f7e00: goto done;
    case 0x8c0f7e20: goto all_loop;
    case 0x8c0f7e50: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st8(r[15] + 0, r[4]);
    f.st8(r[15] + 1, r[5]);
    r[4] = r[5] & 0xff;
    f.call(0x8c0f8774, fn_8c0f8774, 0x8c0f7dd0);
have_slot:
    f.st8(r[15] + 2, r[0]);
    r[1] = byte_at(f, r[15] + 2);
    if (r[1] <= 3) {
        f.st8(st::kBase + st::kPriceKind + r[1], f.ld8(r[15] + 0));
        r[4] = r[1];
        r[5] = 0;
        f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f7e00);
        goto done;
    }
    if (r[1] != 4) goto done;
    r[1] = 0;
all_loop:
    f.st8(st::kBase + st::kPriceKind + r[1], f.ld8(r[15] + 0));
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f7e20);
        goto all_loop;
    }
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f7e50);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// Coin event poll: read, then cleared in a second step; r0 = 1 when it was set. The byte is
// kept at r15.
TAVUN_FUNCTION(fn_8c0f80e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f80e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f80e4: goto entry;
    case 0x8c0f80f8: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st8(r[15], f.ld8(st::kBase + st::kCoinEvent));
    f.call(0x8c0f8114, fn_8c0f8114, 0x8c0f80f8);
cleared:
    r[0] = byte_at(f, r[15]) != 0 ? 1 : 0;
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

// coin_event = 0.
TAVUN_FUNCTION(fn_8c0f8114) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8114);
    switch (f.at()) {
    case 0x8c0f8114: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(st::kBase + st::kCoinEvent, 0);
    return f.rts();
}

// Free play r4, block first.
TAVUN_FUNCTION(fn_8c0f7d5e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7d5e);
    switch (f.at()) {
    case 0x8c0f7d5e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(st::kBase + st::kFreePlay, f.r[4]);
    f.st8(se::kBase + se::kFreePlay, f.r[4]);
    return f.rts();
}

// shared_slots r4, block first; nothing is re-applied.
TAVUN_FUNCTION(fn_8c0f7d84) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7d84);
    switch (f.at()) {
    case 0x8c0f7d84: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(st::kBase + st::kSharedSlots, f.r[4]);
    f.st8(se::kBase + se::kSharedSlots, f.r[4]);
    return f.rts();
}

// Value set r4, block first; then the slot settings go back to value 0. r0 = the last apply's.
TAVUN_FUNCTION(fn_8c0f7e94) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7e94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f7e94: goto entry;
    case 0x8c0f7eb4: goto done;
    case 0x8c0f7ec4: goto first_applied;
    case 0x8c0f7ed4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st8(st::kBase + st::kValueSet, r[4]);
    f.st8(se::kBase + se::kValueSet, r[4]);
    r[4] = 0;
    r[5] = 0;
    if (byte_at(f, st::kBase + st::kSharedSlots) != 0) {
        f.call(0x8c0f7ee4, fn_8c0f7ee4, 0x8c0f7eb4);
        goto done;
    }
    f.call(0x8c0f7ee4, fn_8c0f7ee4, 0x8c0f7ec4);
first_applied:
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c0f7ee4, fn_8c0f7ee4, 0x8c0f7ed4);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Applies setting r5 to slot r4; r0 = 1 applied, 0 refused. The frame keeps the slot at
// r15, the value at r15 + 1, the record address at r15 + 4 and the mode at r15 + 8; r1 counts
// the slots of the per-slot case.
TAVUN_FUNCTION(fn_8c0f7ee4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7ee4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f7ee4: goto entry;
    case 0x8c0f8000: goto setting_loop;
    case 0x8c0f8040: goto price_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 12;
    f.st8(r[15] + 0, r[4]);
    f.st8(r[15] + 1, r[5]);
    f.st32(r[15] + 4, se::kBase);
    f.st8(r[15] + 8, f.ld8(st::kBase + st::kSharedSlots));
    r[2] = byte_at(f, r[15] + 0);
    r[3] = byte_at(f, r[15] + 1);
    if (byte_at(f, r[15] + 8) == 0) {
        f.st8(se::kBase + se::kSlotSetting + r[2], r[3]);
        f.st8(st::slot(r[2]) + st::kSetting, r[3]);
        f.st8(st::slot(r[2] == 0 ? 2 : 3) + st::kSetting, r[3]);
        f.st8(se::kBase + se::kSlotPrice0 + r[2], table_column(f, r[3], ct::kPrice0));
        f.st8(se::kBase + se::kSlotPrice1 + r[2], table_column(f, r[3], ct::kPrice1));
        r[1] = byte_at(f, se::kBase + se::kSlotPrice0) >= byte_at(f, se::kBase + se::kSlotPrice0 + 1) ? 0 : 1;
        f.st8(st::kBase + st::kUnitPrice, f.ld8(se::kBase + se::kSlotPrice0 + r[1]));
        r[1] = byte_at(f, se::kBase + se::kSlotPrice1) >= byte_at(f, se::kBase + se::kSlotPrice1 + 1) ? 0 : 1;
        f.st8(st::kBase + st::kUnitPrice + 1, f.ld8(se::kBase + se::kSlotPrice1 + r[1]));
        r[0] = 1;
        goto done;
    }
    if (byte_at(f, r[15] + 8) != 1 || r[2] != 0) {
        r[0] = 0;
        goto done;
    }
    f.st8(se::kBase + se::kSlotPrice0, table_column(f, r[3], ct::kPrice0));
    r[1] = 0;
setting_loop:
    f.st8(se::kBase + se::kSlotSetting + r[1], f.ld8(r[15] + 1));
    f.st8(st::slot(r[1]) + st::kSetting, f.ld8(r[15] + 1));
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f8000);
        goto setting_loop;
    }
    f.st8(st::kBase + st::kUnitPrice, table_column(f, byte_at(f, r[15] + 1), ct::kPrice0));
    f.st8(st::kBase + st::kUnitPrice + 1, table_column(f, byte_at(f, r[15] + 1), ct::kPrice1));
    r[1] = 0;
price_loop:
    f.st8(se::kBase + se::kSlotPrice0 + r[1], table_column(f, byte_at(f, r[15] + 1), ct::kPrice0));
    f.st8(se::kBase + se::kSlotPrice1 + r[1], table_column(f, byte_at(f, r[15] + 1), ct::kPrice1));
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f8040);
        goto price_loop;
    }
    r[0] = 1;
done:
    r[15] += 12;
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f7c2c, fn_8c0f7c2c, 0x8c0f7d5e),
    TAVUN_ROW(0x8c0f7d5e, fn_8c0f7d5e, 0x8c0f7d84),
    TAVUN_ROW(0x8c0f7d84, fn_8c0f7d84, 0x8c0f7da8),
    TAVUN_ROW(0x8c0f7da8, fn_8c0f7da8, 0x8c0f7e94),
    TAVUN_ROW(0x8c0f7e94, fn_8c0f7e94, 0x8c0f7ee4),
    TAVUN_ROW(0x8c0f7ee4, fn_8c0f7ee4, 0x8c0f80e4),
    TAVUN_ROW(0x8c0f80e4, fn_8c0f80e4, 0x8c0f8114),
    TAVUN_ROW(0x8c0f8114, fn_8c0f8114, 0x8c0f811e),
};

}  // namespace orvex::gen
