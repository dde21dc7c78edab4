// Bookkeeping: lifetime counters clamped at 2,000,000,000, the clears of the operator menus,
// the copy for the flash daily log and the two report layouts.
#include "gen/tavun_part_14/bookkeeping.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/tavun_part_15/stats_defaults.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace io = board_io;
namespace bk = board_io::bookkeeping;
namespace st = board_io::state;
namespace se = board_io::settings;
namespace tr = board_io::time_record;
constexpr u32 kCoinStatistics = 0x8c1013dc, kStatisticsReset = 0x8c1006fe;

u32 counter(u32 offset) { return bk::kBase + offset; }
// Adds n to a counter, then the clamp.
void add_clamped(Fn& f, u32 a, u32 n) {
    f.st32(a, f.ld32(a) + n);
    if (f.ld32(a) >= bk::kCap) f.st32(a, bk::kCap);
}
// Words +0 to +67 of both reports.
void report_counters(Fn& f, u32 d) {
    f.st32(d + 0, f.ld32(counter(bk::kCoinsBySlot + 0)));
    f.st32(d + 4, f.ld32(counter(bk::kCoinsBySlot + 4)));
    f.st32(d + 8, f.ld32(counter(bk::kCoinsBySlot + 8)));
    f.st32(d + 12, f.ld32(counter(bk::kCoinsBySlot + 12)));
    f.st32(d + 16, f.ld32(counter(bk::kPaidCredits)));
    f.st32(d + 20, f.ld32(counter(bk::kServiceCredits)));
    f.st32(d + 24, f.ld32(counter(bk::kKind0Uses)));
    f.st32(d + 28, f.ld32(counter(bk::kKind1Uses)));
    f.st32(d + 32, f.ld32(counter(bk::kKind1Uses)));
    f.st32(d + 36, f.ld32(counter(bk::kUsesByType + 0)));
    f.st32(d + 52, f.ld32(counter(bk::kCreditsByType + 0)));
    f.st32(d + 40, f.ld32(counter(bk::kUsesByType + 4)));
    f.st32(d + 56, f.ld32(counter(bk::kCreditsByType + 4)));
    f.st32(d + 44, f.ld32(counter(bk::kUsesByType + 8)));
    f.st32(d + 60, f.ld32(counter(bk::kCreditsByType + 8)));
    f.st32(d + 48, f.ld32(counter(bk::kUsesByType + 12)));
    f.st32(d + 64, f.ld32(counter(bk::kCreditsByType + 12)));
}
u32 slot_setting(Fn& f, u32 s) { return f.ld8(se::kBase + se::kSlotSetting + s) & 0xff; }
}  // namespace

// Counts a coin on slot r4, then the backup statistics; r0 = theirs.
TAVUN_FUNCTION(fn_8c0f8258) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8258);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8258: goto entry;
    case 0x8c0f82a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] &= 0xff;
    add_clamped(f, counter(bk::kCoinsBySlot + 4 * r[4]), 1);
    add_clamped(f, counter(bk::kCoinsTotal), 1);
    f.call(kCoinStatistics, fn_8c1013dc, 0x8c0f82a0);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// A credit use at price kind 0, unless suppressed.
TAVUN_FUNCTION(fn_8c0f8382) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8382);
    switch (f.at()) {
    case 0x8c0f8382: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld8(io::kUseCountSuppress) & 0xff) != 1) add_clamped(f, counter(bk::kKind0Uses), 1);
    return f.rts();
}

// A credit use at another price kind, unless suppressed.
TAVUN_FUNCTION(fn_8c0f83b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0f83b6);
    switch (f.at()) {
    case 0x8c0f83b6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if ((f.ld8(io::kUseCountSuppress) & 0xff) != 1) add_clamped(f, counter(bk::kKind1Uses), 1);
    return f.rts();
}

// A multi-credit use of r4 credits and type r5 (types above 3 count nothing).
TAVUN_FUNCTION(fn_8c0f83f0) {
    Fn f(ctx, mem, resume_pc, 0x8c0f83f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f83f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[5] &= 0xff;
    if (r[5] > 3) return f.rts();
    add_clamped(f, counter(bk::kCreditsByType + 4 * r[5]), r[4]);
    add_clamped(f, counter(bk::kUsesByType + 4 * r[5]), 1);
    return f.rts();
}

// Clears the coin and credit counts; r1 counts the slots.
TAVUN_FUNCTION(fn_8c0f811e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f811e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f811e: goto entry;
    case 0x8c0f8130: goto slot_loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
slot_loop:
    f.st16(st::slot(r[1]) + st::kCoins, 0);
    f.st16(st::slot(r[1]) + st::kCredits, 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f8130);
        goto slot_loop;
    }
    f.st16(st::kBase + st::kPoolCoins, 0);
    f.st16(st::kBase + st::kPoolCredits, 0);
    return f.rts();
}

// Clears the bookkeeping and the time counters, then re-initialises the backup statistics;
// r0 = theirs. r1 counts.
TAVUN_FUNCTION(fn_8c0f816e) {
    Fn f(ctx, mem, resume_pc, 0x8c0f816e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f816e: goto entry;
    case 0x8c0f81a0: goto slot_loop;
    case 0x8c0f81c0: goto type_loop;
    case 0x8c0f8220: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(counter(bk::kCoinsTotal), 0);
    f.st32(counter(bk::kPaidCredits), 0);
    f.st32(counter(bk::kServiceCredits), 0);
    f.st32(counter(bk::kTotalCredits), 0);
    r[1] = 0;
slot_loop:
    f.st32(counter(bk::kCoinsBySlot + 4 * r[1]), 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f81a0);
        goto slot_loop;
    }
    f.st32(counter(bk::kKind0Uses), 0);
    f.st32(counter(bk::kKind1Uses), 0);
    r[1] = 0;
type_loop:
    f.st32(counter(bk::kUsesByType + 4 * r[1]), 0);
    f.st32(counter(bk::kCreditsByType + 4 * r[1]), 0);
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0f81c0);
        goto type_loop;
    }
    f.st32(tr::kBase + tr::kPowerLo, 0);
    f.st32(tr::kBase + tr::kPowerHi, 0);
    f.st32(tr::kBase + tr::kPlay, 0);
    f.call(kStatisticsReset, fn_8c1006fe, 0x8c0f8220);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// r0 = the coin settings record.
TAVUN_FUNCTION(fn_8c0f8464) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8464);
    switch (f.at()) {
    case 0x8c0f8464: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = se::kBase;
    return f.rts();
}

// Bookkeeping copy into the 72 bytes at r4, all but the two use counters at +32 and +36.
TAVUN_FUNCTION(fn_8c0f82c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f82c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f82c8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + 0, f.ld32(counter(0)));
    f.st32(r[4] + 4, f.ld32(counter(4)));
    f.st32(r[4] + 8, f.ld32(counter(8)));
    f.st32(r[4] + 12, f.ld32(counter(12)));
    f.st32(r[4] + 16, f.ld32(counter(16)));
    f.st32(r[4] + 20, f.ld32(counter(20)));
    f.st32(r[4] + 24, f.ld32(counter(24)));
    f.st32(r[4] + 28, f.ld32(counter(28)));
    f.st32(r[4] + 40, f.ld32(counter(bk::kUsesByType + 0)));
    f.st32(r[4] + 56, f.ld32(counter(bk::kCreditsByType + 0)));
    f.st32(r[4] + 44, f.ld32(counter(bk::kUsesByType + 4)));
    f.st32(r[4] + 60, f.ld32(counter(bk::kCreditsByType + 4)));
    f.st32(r[4] + 48, f.ld32(counter(bk::kUsesByType + 8)));
    f.st32(r[4] + 64, f.ld32(counter(bk::kCreditsByType + 8)));
    f.st32(r[4] + 52, f.ld32(counter(bk::kUsesByType + 12)));
    f.st32(r[4] + 68, f.ld32(counter(bk::kCreditsByType + 12)));
    return f.rts();
}

// 80-byte report into r4 (r8): the settings word is built in the word at r15 + 12, the time
// counters are copied to r15.
TAVUN_FUNCTION(fn_8c0f84b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0f84b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f84b4: goto entry;
    case 0x8c0f85c0: goto have_times;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, 0);
    r[8] = r[4];
    report_counters(f, r[8]);
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (f.ld8(se::kBase + se::kSharedSlots) & 0xff));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (slot_setting(f, 0) << 8));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (slot_setting(f, 1) << 16));
    f.st32(r[8] + 68, f.ld32(r[15] + 12));
    r[4] = r[15];
    f.call(0x8c0f67ac, fn_8c0f67ac, 0x8c0f85c0);
have_times:
    f.st32(r[8] + 72, f.ld32(r[15] + tr::kPowerLo));
    f.st32(r[8] + 76, f.ld32(r[15] + tr::kPlay));
    r[15] += 16;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// 84-byte report into r4 (r8): as the 80-byte one, with the mode and all four slot settings.
TAVUN_FUNCTION(fn_8c0f8600) {
    Fn f(ctx, mem, resume_pc, 0x8c0f8600);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f8600: goto entry;
    case 0x8c0f8740: goto have_times;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 16;
    f.st32(r[15] + 12, 0);
    r[8] = r[4];
    report_counters(f, r[8]);
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + slot_setting(f, 0));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (slot_setting(f, 1) << 8));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (slot_setting(f, 2) << 16));
    f.st32(r[15] + 12, f.ld32(r[15] + 12) + (slot_setting(f, 3) << 24));
    f.st32(r[8] + 68, f.ld8(se::kBase + se::kSharedSlots) & 0xff);
    f.st32(r[8] + 72, f.ld32(r[15] + 12));
    r[4] = r[15];
    f.call(0x8c0f67ac, fn_8c0f67ac, 0x8c0f8740);
have_times:
    f.st32(r[8] + 76, f.ld32(r[15] + tr::kPowerLo));
    f.st32(r[8] + 80, f.ld32(r[15] + tr::kPlay));
    r[15] += 16;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f811e, fn_8c0f811e, 0x8c0f816e),
    TAVUN_ROW(0x8c0f816e, fn_8c0f816e, 0x8c0f8258),
    TAVUN_ROW(0x8c0f8258, fn_8c0f8258, 0x8c0f82c8),
    TAVUN_ROW(0x8c0f82c8, fn_8c0f82c8, 0x8c0f8382),
    TAVUN_ROW(0x8c0f8382, fn_8c0f8382, 0x8c0f83b6),
    TAVUN_ROW(0x8c0f83b6, fn_8c0f83b6, 0x8c0f83f0),
    TAVUN_ROW(0x8c0f83f0, fn_8c0f83f0, 0x8c0f8464),
    TAVUN_ROW(0x8c0f8464, fn_8c0f8464, 0x8c0f84b4),
    TAVUN_ROW(0x8c0f84b4, fn_8c0f84b4, 0x8c0f8600),
    TAVUN_ROW(0x8c0f8600, fn_8c0f8600, 0x8c0f8774),
};

}  // namespace orvex::gen
