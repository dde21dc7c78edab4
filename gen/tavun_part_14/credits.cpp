// Coin and credit state: the start-up load from the backup area, the credit update that turns
// coin units into credits (per slot or pooled) and books paid credits, service credits, coins
// and credit uses, the display values and copies of the records, and the coin acceptance
// outputs with the player-to-slot mapping.
#include "gen/tavun_part_14/credits.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/runtime_divide.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace st = board_io::state;
namespace se = board_io::settings;
namespace bk = board_io::bookkeeping;
namespace mk = board_io::marks;
namespace ct = board_io::coin_table;
using board_divide::sdiv;
using board_divide::smod;
constexpr u32 kLoadBookkeeping = 0x8c102698, kLoadSettings = 0x8c102e8c,
              kServiceStatistics = 0x8c1013dc, kUseStatistics = 0x8c101152;
constexpr u32 kServiceStatisticsSelector = 5;
constexpr u32 kMaxCredits = 99;
constexpr u32 kPaid = bk::kBase + bk::kPaidCredits, kService = bk::kBase + bk::kServiceCredits,
              kTotal = bk::kBase + bk::kTotalCredits, kCoinsTotal = bk::kBase + bk::kCoinsTotal;
constexpr u32 kPoolCoins = st::kBase + st::kPoolCoins, kPoolCredits = st::kBase + st::kPoolCredits,
              kPoolHasCredit = st::kBase + st::kPoolHasCredit,
              kCoinEvent = st::kBase + st::kCoinEvent;

u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
u32 half_at(Fn& f, u32 a) { return f.ld16(a) & 0xffff; }
// Column `col` of the coin table row of slot entry `e`'s setting.
u32 column(Fn& f, u32 e, u32 col) { return byte_at(f, ct::kBase + ct::kRow * byte_at(f, e) + col); }
u32 shared_slots(Fn& f) { return byte_at(f, st::kBase + st::kSharedSlots); }
u32 unit_cap(Fn& f) { return byte_at(f, st::kBase + st::kUnitPrice) * 99; }
// A bookkeeping counter past the cap becomes the cap.
void clamp(Fn& f, u32 a) {
    if (f.ld32(a) >= bk::kCap) f.st32(a, bk::kCap);
}
}  // namespace

// Start-up load: bookkeeping and settings from the backup area, the live state derived from
// the settings, the coin and credit words restored, the marks set, then one credit update per
// slot. r8 counts the slots.
TAVUN_FUNCTION(fn_8c0f6aa4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6aa4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6aa4: goto entry;
    case 0x8c0f6ac0: goto bookkeeping_loaded;
    case 0x8c0f6ad0: goto settings_loaded;
    case 0x8c0f6b80: goto slot_loop;
    case 0x8c0f6c00: goto coins_restored;
    case 0x8c0f6c20: goto mark_loop;
    case 0x8c0f6c80: goto update_loop;
    case 0x8c0f6ca0: goto updated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[4] = io::kBookkeepingOffset;
    f.call(kLoadBookkeeping, fn_8c102698, 0x8c0f6ac0);
bookkeeping_loaded:
    f.st32(io::kBookkeepingLoadResult, r[0]);
    r[4] = io::kSettingsOffset;
    f.call(kLoadSettings, fn_8c102e8c, 0x8c0f6ad0);
settings_loaded:
    r[1] = byte_at(f, se::kBase + se::kForceMode);
    if (r[1] == 1) f.st8(se::kBase + se::kSharedSlots, 1);
    else if (r[1] == 2) f.st8(se::kBase + se::kSharedSlots, 0);
    f.st8(st::kBase + st::kFreePlay, f.ld8(se::kBase + se::kFreePlay));
    f.st8(st::kBase + st::kSharedSlots, f.ld8(se::kBase + se::kSharedSlots));
    f.st8(st::kBase + st::kValueSet, f.ld8(se::kBase + se::kValueSet));
    f.st8(st::kBase + st::kPriceKind + 0, 0);
    f.st8(st::kBase + st::kPriceKind + 1, 0);
    f.st8(st::kBase + st::kPriceKind + 2, 0);
    f.st8(st::kBase + st::kPriceKind + 3, 0);
    f.st16(kPoolCoins, 0);
    f.st16(kPoolCredits, 0);
    f.st8(kPoolHasCredit, 0);
    // Unit prices: slot 0's, or in pooled mode the slot with the larger column 0.
    r[1] = 0;
    if (byte_at(f, se::kBase + se::kSharedSlots) == 0 &&
        byte_at(f, se::kBase + se::kSlotPrice0) < byte_at(f, se::kBase + se::kSlotPrice0 + 1))
        r[1] = 1;
    f.st8(st::kBase + st::kUnitPrice, f.ld8(se::kBase + se::kSlotPrice0 + r[1]));
    f.st8(st::kBase + st::kUnitPrice + 1, f.ld8(se::kBase + se::kSlotPrice1 + r[1]));
    r[8] = 0;
slot_loop:
    r[2] = byte_at(f, se::kBase + se::kSharedSlots) == 1 ? 0 : r[8];
    r[3] = st::slot(r[8]);
    f.st8(r[3] + st::kSetting, f.ld8(se::kBase + se::kSlotSetting + r[2]));
    f.st16(r[3] + st::kCredits, 0);
    f.st16(r[3] + st::kCoins, 0);
    f.st8(r[3] + st::kHasCredit, 0);
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f6b80);
        goto slot_loop;
    }
    r[4] = io::kCoinWordsOffset;
    f.call(0x8c103212, fn_8c103212, 0x8c0f6c00);
coins_restored:
    f.st32(io::kCoinStateLoadResult, r[0]);
    r[8] = 0;
mark_loop:
    r[3] = st::slot(r[8]);
    f.st32(mk::kSlotCoin + 4 * r[8], half_at(f, r[3] + st::kCoins));
    f.st8(mk::kSlotCredit + r[8], f.ld16(r[3] + st::kCredits));
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f6c20);
        goto mark_loop;
    }
    f.st8(mk::kPoolCredit, f.ld16(kPoolCredits));
    f.st32(mk::kPoolCoin, half_at(f, kPoolCoins));
    r[8] = 0;
update_loop:
    r[4] = r[8];
    r[5] = 0;
    f.call(0x8c0f70c0, fn_8c0f70c0, 0x8c0f6ca0);
updated:
    r[8] += 1;
    if (r[8] < 4) {
        f.loop_head(0x8c0f6c80);
        goto update_loop;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Dispatcher: action 0 is the credit update at the slot's price kind, 1 a service credit.
TAVUN_FUNCTION(fn_8c0f6e3c) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6e3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6e3c: goto entry;
    case 0x8c0f6e60: goto done;
    case 0x8c0f6e70: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] &= 0xff;
    r[5] &= 0xff;
    if (r[5] == 0) {
        r[5] = f.ld8(st::kBase + st::kPriceKind + r[4]);
        f.call(0x8c0f70c0, fn_8c0f70c0, 0x8c0f6e60);
    } else if (r[5] == 1) {
        f.call(0x8c0f74b4, fn_8c0f74b4, 0x8c0f6e70);
    }
done:
    ctx.pr = f.pop();
    return f.rts();
}

// total_credits = paid + service, clamped.
TAVUN_FUNCTION(fn_8c0f7064) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7064);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f7064: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kPaid) + f.ld32(kService);
    f.st32(kTotal, r[1] >= bk::kCap ? bk::kCap : r[1]);
    return f.rts();
}

// Credit update of slot r4 at price kind r5: r8 the slot, r9 the kind, r10 the price, r11 the
// unit, r12 the slot entry, r13 the weight of one slot unit in the pool.
TAVUN_FUNCTION(fn_8c0f70c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f70c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f70c0: goto entry;
    case 0x8c0f7100: goto slot_quotient;
    case 0x8c0f7200: goto weighted;
    case 0x8c0f7210: goto priced;
    case 0x8c0f7300: goto pool_quotient;
    case 0x8c0f7400: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(r[12]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[9] = r[5] & 0xff;
    r[12] = st::slot(r[8]);
    if (r[9] == 0) {
        r[10] = column(f, r[12], ct::kPrice0);
        r[11] = byte_at(f, st::kBase + st::kUnitPrice);
    } else if (r[9] == 1) {
        r[10] = column(f, r[12], ct::kPrice1);
        r[11] = byte_at(f, st::kBase + st::kUnitPrice + 1);
    } else {
        goto out;
    }
    if (shared_slots(f) != 1) goto pooled;
    sdiv(f, half_at(f, r[12] + st::kCoins), r[10], 0x8c0f7100);
slot_quotient:
    if (r[0] == 0) {
        f.st8(mk::kSlotCredit + r[8], 0);
        f.st32(mk::kSlotCoin + 4 * r[8], f.ld32(bk::kBase + bk::kCoinsBySlot + 4 * r[8]));
        f.st16(r[12] + st::kCredits, 0);
        f.st8(r[12] + st::kHasCredit, 0);
        goto total;
    }
    f.st16(r[12] + st::kCredits, r[0]);
    if (half_at(f, r[12] + st::kCredits) > kMaxCredits) f.st16(r[12] + st::kCredits, kMaxCredits);
    r[1] = half_at(f, r[12] + st::kCredits);
    r[2] = byte_at(f, mk::kSlotCredit + r[8]);
    if (r[2] < r[1] && f.ld32(bk::kBase + bk::kCoinsBySlot + 4 * r[8]) > f.ld32(mk::kSlotCoin + 4 * r[8])) {
        f.st8(kCoinEvent, 2);
        f.st32(kPaid, f.ld32(kPaid) + r[1] - r[2]);
        clamp(f, kPaid);
    }
    f.st8(mk::kSlotCredit + r[8], f.ld16(r[12] + st::kCredits));
    f.st32(mk::kSlotCoin + 4 * r[8], f.ld32(bk::kBase + bk::kCoinsBySlot + 4 * r[8]));
    f.st8(r[12] + st::kHasCredit, 1);
    goto total;
pooled:
    // The weight of one of the slot's units in pool units.
    r[13] = r[11];
    if (r[9] != 1 || column(f, r[12], ct::kUnits) < 2) goto unweighted;
    r[1] = column(f, st::slot(0), ct::kPrice0);
    r[2] = column(f, st::slot(1), ct::kPrice0);
    r[13] = (r[13] * (r[1] > r[2] ? r[1] : r[2])) & 0xff;
    sdiv(f, r[13], byte_at(f, st::kBase + st::kUnitPrice + 1), 0x8c0f7200);
weighted:
    r[13] = r[0];
unweighted:
    sdiv(f, r[13], r[10], 0x8c0f7210);
priced:
    r[13] = r[0] & 0xff;
    f.st16(kPoolCoins, half_at(f, kPoolCoins) + (r[13] & 0xffff) * half_at(f, r[12] + st::kCoins));
    if (unit_cap(f) < half_at(f, kPoolCoins)) f.st16(kPoolCoins, unit_cap(f));
    sdiv(f, half_at(f, kPoolCoins), r[11], 0x8c0f7300);
pool_quotient:
    if (r[0] == 0) {
        f.st8(mk::kPoolCredit, 0);
        f.st32(mk::kPoolCoin, f.ld32(kCoinsTotal));
        f.st16(kPoolCredits, 0);
        f.st8(kPoolHasCredit, 0);
    } else {
        f.st16(kPoolCredits, r[0]);
        if (half_at(f, kPoolCredits) > kMaxCredits) f.st16(kPoolCredits, kMaxCredits);
        r[1] = half_at(f, kPoolCredits);
        r[2] = byte_at(f, mk::kPoolCredit);
        if (r[2] < r[1] && f.ld32(kCoinsTotal) > f.ld32(mk::kPoolCoin)) {
            f.st8(kCoinEvent, 2);
            f.st32(kPaid, f.ld32(kPaid) + r[1] - r[2]);
            clamp(f, kPaid);
        }
        f.st8(mk::kPoolCredit, f.ld16(kPoolCredits));
        f.st32(mk::kPoolCoin, f.ld32(kCoinsTotal));
        f.st8(kPoolHasCredit, 1);
    }
    f.st16(r[12] + st::kCoins, 0);
total:
    f.call(0x8c0f7064, fn_8c0f7064, 0x8c0f7400);
done:
out:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[12] = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Service credit of slot r4: one credit's worth of units (per slot at the slot's price kind,
// pooled at slot 0's). r8 the slot, r10 the price or unit, r12 the slot entry.
TAVUN_FUNCTION(fn_8c0f74b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f74b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f74b4: goto entry;
    case 0x8c0f7500: goto slot_divided;
    case 0x8c0f7600: goto pool_divided;
    case 0x8c0f7700: goto statistics_counted;
    case 0x8c0f7780: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[10]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[12] = st::slot(r[8]);
    if (byte_at(f, st::kBase + st::kFreePlay) == 1) goto done;
    if (shared_slots(f) != 1) goto pooled;
    r[1] = byte_at(f, st::kBase + st::kPriceKind + r[8]);
    if (r[1] > 1) {
        f.st8(r[12] + st::kHasCredit, 1);
        goto count;
    }
    if (half_at(f, r[12] + st::kCredits) == kMaxCredits) goto done;
    r[10] = column(f, r[12], r[1] == 0 ? ct::kPrice0 : ct::kPrice1);
    f.st16(r[12] + st::kCoins, half_at(f, r[12] + st::kCoins) + r[10]);
    if (unit_cap(f) < half_at(f, r[12] + st::kCoins)) f.st16(r[12] + st::kCoins, unit_cap(f));
    f.st8(kCoinEvent, 2);
    sdiv(f, half_at(f, r[12] + st::kCoins), r[10], 0x8c0f7500);
slot_divided:
    f.st16(r[12] + st::kCredits, r[0]);
    f.st8(r[12] + st::kHasCredit, 1);
    goto count;
pooled:
    r[1] = byte_at(f, st::kBase + st::kPriceKind);
    if (r[1] > 1) goto pool_flag;
    if (half_at(f, kPoolCredits) == kMaxCredits) goto done;
    r[10] = byte_at(f, st::kBase + st::kUnitPrice + r[1]);
    f.st16(kPoolCoins, half_at(f, kPoolCoins) + r[10]);
    if (unit_cap(f) < half_at(f, kPoolCoins)) f.st16(kPoolCoins, unit_cap(f));
    sdiv(f, half_at(f, kPoolCoins), r[10], 0x8c0f7600);
pool_divided:
    f.st16(kPoolCredits, r[0]);
    f.st8(kCoinEvent, 2);
pool_flag:
    if (half_at(f, kPoolCredits) != kMaxCredits) f.st8(kPoolHasCredit, 1);
count:
    f.st32(kService, f.ld32(kService) + 1);
    r[4] = kServiceStatisticsSelector;
    f.call(kServiceStatistics, fn_8c1013dc, 0x8c0f7700);
statistics_counted:
    if (shared_slots(f) == 1)
        f.st8(mk::kSlotCredit + r[8], f.ld8(mk::kSlotCredit + r[8]) + 1);
    else
        f.st8(mk::kPoolCredit, f.ld8(mk::kPoolCredit) + 1);
    clamp(f, kService);
    f.call(0x8c0f7064, fn_8c0f7064, 0x8c0f7780);
done:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[10] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// One coin's units into slot r4, up to the cap; coin_event = 1 while the pool is below it.
TAVUN_FUNCTION(fn_8c0f77d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f77d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f77d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = st::slot(r[4] & 0xff);
    if (byte_at(f, st::kBase + st::kFreePlay) == 1) return f.rts();
    r[2] = unit_cap(f);
    if (half_at(f, r[1] + st::kCoins) == r[2]) return f.rts();
    f.st16(r[1] + st::kCoins, half_at(f, r[1] + st::kCoins) + column(f, r[1], ct::kUnits) * 1);
    if (r[2] < half_at(f, r[1] + st::kCoins)) {
        f.st16(r[1] + st::kCoins, r[2]);
        return f.rts();
    }
    if (half_at(f, kPoolCoins) >= r[2]) return f.rts();
    f.st8(kCoinEvent, 1);
    return f.rts();
}

// Use one credit for player r4: r0 = 1 used (or free play), 0 refused. r8 the player, r9 the
// slot, r10 its entry, r11 its price kind.
TAVUN_FUNCTION(fn_8c0f79b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f79b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f79b4: goto entry;
    case 0x8c0f79d0: goto have_io;
    case 0x8c0f79e0: goto have_slot;
    case 0x8c0f7a80: goto slot_updated;
    case 0x8c0f7b00: goto pool_updated;
    case 0x8c0f7b80: goto counted;
    case 0x8c0f7b90: goto counted;
    case 0x8c0f7ba0: goto statistics_counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    f.call(0x8c0f525c, fn_8c0f525c, 0x8c0f79d0);
have_io:
    if ((f.ld32(r[0] + io::io_state::kSysHeld) & io::io_state::kServiceBit) &&
        byte_at(f, se::kBase + se::kServiceLock) == 2)
        goto refused;
    r[4] = r[8];
    f.call(0x8c0f8774, fn_8c0f8774, 0x8c0f79e0);
have_slot:
    r[9] = r[0] & 0xff;
    r[10] = st::slot(r[9]);
    r[11] = byte_at(f, st::kBase + st::kPriceKind + r[9]);
    if (byte_at(f, st::kBase + st::kFreePlay) == 1) {
        r[0] = 1;
        goto done;
    }
    if (shared_slots(f) == 1) {
        if (byte_at(f, r[10] + st::kHasCredit) != 1) goto refused;
        if (r[11] <= 1)
            f.st16(r[10] + st::kCoins,
                   f.ld16(r[10] + st::kCoins) - column(f, r[10], r[11] == 0 ? ct::kPrice0 : ct::kPrice1));
        r[4] = r[9];
        r[5] = 0;
        f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f7a80);
        goto slot_updated;
    }
    if (shared_slots(f) != 0) goto refused;
    if (byte_at(f, kPoolHasCredit) != 1) goto refused;
    if (r[11] <= 1)
        f.st16(kPoolCoins, f.ld16(kPoolCoins) - byte_at(f, st::kBase + st::kUnitPrice + r[11]));
    r[4] = r[9];
    r[5] = 0;
    f.call(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f7b00);
    goto pool_updated;
slot_updated:
    if (half_at(f, r[10] + st::kCredits) == 0) f.st8(r[10] + st::kHasCredit, 0);
    goto count;
pool_updated:
    if (half_at(f, kPoolCredits) == 0) f.st8(kPoolHasCredit, 0);
count:
    if (r[11] == 0)
        f.call(0x8c0f8382, fn_8c0f8382, 0x8c0f7b80);
    else
        f.call(0x8c0f83b6, fn_8c0f83b6, 0x8c0f7b90);
counted:
    r[4] = r[9];
    f.call(kUseStatistics, fn_8c101152, 0x8c0f7ba0);
statistics_counted:
    r[0] = 1;
    goto done;
refused:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Use r5 credits of slot r4 as one play of type r6: r8 the slot, r9 the count, r10 the type,
// r11 the byte loop counter.
TAVUN_FUNCTION(fn_8c0f78d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f78d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f78d4: goto entry;
    case 0x8c0f7940: goto use_loop;
    case 0x8c0f7950: goto used;
    case 0x8c0f7970: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[9] = r[5];
    r[10] = r[6] & 0xff;
    f.st8(io::kUseCountSuppress, 1);
    r[1] = shared_slots(f) == 1 ? half_at(f, st::slot(r[8]) + st::kCredits) : half_at(f, kPoolCoins);
    if (s32(r[1]) < s32(r[9])) {
        f.st8(io::kUseCountSuppress, 0);
        r[0] = 0;
        goto done;
    }
    r[11] = 0;
use_loop:
    if (s32(r[11]) >= s32(r[9])) goto all_used;
    r[4] = r[8];
    f.call(0x8c0f79b4, fn_8c0f79b4, 0x8c0f7950);
used:
    r[11] = (r[11] + 1) & 0xff;
    f.loop_head(0x8c0f7940);
    goto use_loop;
all_used:
    r[4] = r[9];
    r[5] = u32(s32(s8(r[10])));
    f.call(0x8c0f83f0, fn_8c0f83f0, 0x8c0f7970);
counted:
    f.st8(io::kUseCountSuppress, 0);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Credit display values of slot r4 into the three bytes at r5: credits, units per credit and
// units toward the next credit. r8 the slot, r9 the buffer, r10 the price (0 for a price kind
// other than 0 and 1, which has none).
TAVUN_FUNCTION(fn_8c0f6d14) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6d14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6d14: goto entry;
    case 0x8c0f6dc0: goto have_remainder;
    case 0x8c0f6e00: goto have_remainder;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4] & 0xff;
    r[9] = r[5];
    r[10] = 0;
    r[1] = byte_at(f, st::kBase + st::kPriceKind + r[8]);
    if (r[1] == 0) {
        f.st8(r[9] + 1, f.ld8(st::kBase + st::kUnitPrice));
        r[10] = column(f, st::slot(r[8]), ct::kPrice0);
    } else if (r[1] == 1) {
        f.st8(r[9] + 1, f.ld8(st::kBase + st::kUnitPrice + 1));
        r[10] = column(f, st::slot(r[8]), ct::kPrice1);
    }
    if (shared_slots(f) == 1) {
        f.st8(r[9] + 0, f.ld16(st::slot(r[8]) + st::kCredits));
        smod(f, half_at(f, st::slot(r[8]) + st::kCoins), r[10], 0x8c0f6dc0);
        goto have_remainder;
    }
    f.st8(r[9] + 0, f.ld16(kPoolCredits));
    if (byte_at(f, st::kBase + st::kPriceKind + r[8]) == 1 && half_at(f, kPoolCredits) == kMaxCredits) {
        r[0] = 0;
        goto have_remainder;
    }
    smod(f, half_at(f, kPoolCoins), byte_at(f, r[9] + 1), 0x8c0f6e00);
have_remainder:
    f.st8(r[9] + 2, r[0]);
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Copies the state block to r4 at the same offsets; +9, +15 (coin_event) and the slots' +1
// and +7 are left alone. r1 counts the slots.
TAVUN_FUNCTION(fn_8c0f6f24) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6f24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6f24: goto entry;
    case 0x8c0f6fd0: goto slot_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + 0, f.ld8(st::kBase + 0));
    f.st8(r[4] + 1, f.ld8(st::kBase + 1));
    f.st8(r[4] + 2, f.ld8(st::kBase + 2));
    f.st8(r[4] + 3, f.ld8(st::kBase + 3));
    f.st8(r[4] + 4, f.ld8(st::kBase + 4));
    f.st8(r[4] + 5, f.ld8(st::kBase + 5));
    f.st8(r[4] + 6, f.ld8(st::kBase + 6));
    f.st8(r[4] + 7, f.ld8(st::kBase + 7));
    f.st8(r[4] + 8, f.ld8(st::kBase + 8));
    f.st16(r[4] + st::kPoolCoins, f.ld16(kPoolCoins));
    f.st16(r[4] + st::kPoolCredits, f.ld16(kPoolCredits));
    f.st8(r[4] + st::kPoolHasCredit, f.ld8(kPoolHasCredit));
    r[1] = 0;
slot_loop:
    r[2] = r[4] + st::kSlots + st::kSlotSize * r[1];
    r[3] = st::slot(r[1]);
    f.st8(r[2] + st::kSetting, f.ld8(r[3] + st::kSetting));
    f.st16(r[2] + st::kCredits, f.ld16(r[3] + st::kCredits));
    f.st16(r[2] + st::kCoins, f.ld16(r[3] + st::kCoins));
    f.st8(r[2] + st::kHasCredit, f.ld8(r[3] + st::kHasCredit));
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f6fd0);
        goto slot_loop;
    }
    return f.rts();
}

// Copies the coin settings to r4 at the same offsets, all but +2 (value_set). r1 walks +3..+14.
TAVUN_FUNCTION(fn_8c0f6e88) {
    Fn f(ctx, mem, resume_pc, 0x8c0f6e88);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f6e88: goto entry;
    case 0x8c0f6ea0: goto byte_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st8(r[4] + se::kFreePlay, f.ld8(se::kBase + se::kFreePlay));
    f.st8(r[4] + se::kSharedSlots, f.ld8(se::kBase + se::kSharedSlots));
    r[1] = se::kSlotSetting;
byte_loop:
    f.st8(r[4] + r[1], f.ld8(se::kBase + r[1]));
    r[1] += 1;
    if (r[1] < se::kSlotLayout) {
        f.loop_head(0x8c0f6ea0);
        goto byte_loop;
    }
    f.st8(r[4] + se::kSlotLayout, f.ld8(se::kBase + se::kSlotLayout));
    f.st8(r[4] + se::kLayoutMask, f.ld8(se::kBase + se::kLayoutMask));
    return f.rts();
}

// r0 = the state block.
TAVUN_FUNCTION(fn_8c0f70a4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f70a4);
    switch (f.at()) {
    case 0x8c0f70a4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = st::kBase;
    return f.rts();
}

// r0 = the bookkeeping record.
TAVUN_FUNCTION(fn_8c0f7084) {
    Fn f(ctx, mem, resume_pc, 0x8c0f7084);
    switch (f.at()) {
    case 0x8c0f7084: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = bk::kBase;
    return f.rts();
}

// Coin acceptance outputs: a set bit lets a slot take coins. r8 the slot, r9 the out byte; the
// settings copy at r15.
TAVUN_FUNCTION(fn_8c0f5ebc) {
    Fn f(ctx, mem, resume_pc, 0x8c0f5ebc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f5ebc: goto entry;
    case 0x8c0f5ed0: goto have_settings;
    case 0x8c0f5f40: goto slot_loop;
    case 0x8c0f5f60: goto have_quotient;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[4] = r[15];
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0f5ed0);
have_settings:
    r[9] = (f.ld8(io::kOutputByte) | 0x0c) & 0xff;
    if (byte_at(f, r[15] + se::kSlotLayout) == 2) f.st8(io::kOutputLatch, f.ld8(io::kOutputLatch) | 0x0c);
    if (f.ld32(io::coin_input::kStepEnable) == 0 || byte_at(f, r[15] + se::kFreePlay) == 1) {
        r[9] &= 0xf3;
        f.st8(io::kOutputByte, r[9]);
        if (byte_at(f, r[15] + se::kSlotLayout) == 2)
            f.st8(io::kOutputLatch, f.ld8(io::kOutputLatch) & 0xf3);
        goto done;
    }
    if (shared_slots(f) != 1) {
        if (half_at(f, kPoolCoins) >= unit_cap(f)) r[9] &= 0xf3;
        f.st8(io::kOutputByte, r[9]);
        goto done;
    }
    r[8] = 0;
slot_loop:
    sdiv(f, half_at(f, st::slot(r[8]) + st::kCoins), column(f, st::slot(r[8]), ct::kPrice0), 0x8c0f5f60);
have_quotient:
    if (s32(r[0]) >= 99) {
        if (r[8] == 0) r[9] &= ~0x04u;
        else if (r[8] == 1) r[9] &= ~0x08u;
        else f.st8(io::kOutputLatch, f.ld8(io::kOutputLatch) & (r[8] == 2 ? ~0x04u : ~0x08u));
    }
    r[8] += 1;
    if (r[8] < (byte_at(f, r[15] + se::kSlotLayout) == 2 ? 4u : 2u)) {
        f.loop_head(0x8c0f5f40);
        goto slot_loop;
    }
    f.st8(io::kOutputByte, r[9]);
done:
    r[15] += 20;
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Player-to-slot mapping: r0 = the slot as a sign-extended byte.
TAVUN_FUNCTION(fn_8c0f8774) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8774);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8774: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = r[4] & 0xff;
    if (shared_slots(f) == 1 && r[1] <= 3) {
        r[2] = byte_at(f, se::kBase + se::kSlotLayout);
        if (r[2] == 1) r[1] >>= 1;
        else if (r[2] != 2) r[1] &= 1;
    }
    r[0] = u32(s32(s8(r[1])));
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f5ebc, fn_8c0f5ebc, 0x8c0f6084),
    TAVUN_ROW(0x8c0f6aa4, fn_8c0f6aa4, 0x8c0f6d14),
    TAVUN_ROW(0x8c0f6d14, fn_8c0f6d14, 0x8c0f6e3c),
    TAVUN_ROW(0x8c0f6e3c, fn_8c0f6e3c, 0x8c0f6e88),
    TAVUN_ROW(0x8c0f6e88, fn_8c0f6e88, 0x8c0f6f24),
    TAVUN_ROW(0x8c0f6f24, fn_8c0f6f24, 0x8c0f7064),
    TAVUN_ROW(0x8c0f7064, fn_8c0f7064, 0x8c0f7084),
    TAVUN_ROW(0x8c0f7084, fn_8c0f7084, 0x8c0f70a4),
    TAVUN_ROW(0x8c0f70a4, fn_8c0f70a4, 0x8c0f70c0),
    TAVUN_ROW(0x8c0f70c0, fn_8c0f70c0, 0x8c0f74b4),
    TAVUN_ROW(0x8c0f74b4, fn_8c0f74b4, 0x8c0f77d4),
    TAVUN_ROW(0x8c0f77d4, fn_8c0f77d4, 0x8c0f78d4),
    TAVUN_ROW(0x8c0f78d4, fn_8c0f78d4, 0x8c0f79b4),
    TAVUN_ROW(0x8c0f79b4, fn_8c0f79b4, 0x8c0f7c2c),
    TAVUN_ROW(0x8c0f8774, fn_8c0f8774, 0x8c0f88a8),
};

}  // namespace orvex::gen
