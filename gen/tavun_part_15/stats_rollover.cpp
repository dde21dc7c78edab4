// Day and month roll-over. A new day or month opens the next entry, or, with the table full,
// drops the oldest entry and its play-time word; either way both records are written to both
// of their images.
#include "gen/tavun_part_15/stats_rollover.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/stats_images.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace K = backup;
namespace P = backup::play_time;
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;
constexpr u32 kPlayFlagQuery = 0x8c0f679a;
constexpr u32 kDailyEntries = S::kBlock + S::kDaily;
constexpr u32 kMonthlyEntries = S::kBlock + S::kMonthly;
constexpr u32 kWords = P::kBlock + P::kTable;

u32 byte(Fn& f, u32 a) { return f.ld8(a) & 0xff; }
}  // namespace

// The seven counters of an entry from `first` on become 0.
namespace {
void clear_counters(Fn& f, u32 first) {
    f.st32(first, 0);
    f.st32(first + 4, 0);
    f.st32(first + 8, 0);
    f.st32(first + 12, 0);
    f.st32(first + 16, 0);
    f.st32(first + 20, 0);
    f.st32(first + 24, 0);
}

// The daily and the monthly table as the roll sees them.
struct Table {
    u32 count, current, capacity;  // offsets of the two bytes, and the table's size
    u32 entries, entry_size;
    u32 first_word;  // the play-time word of entry 0
    u32 counters;    // offset of the first of the seven counters
    u32 stamp;
    GuestFn stamp_fn;
};
const Table kTables[2] = {
    {S::kDayCount, S::kCurrentDaily, S::kDays, kDailyEntries, D::kSize, 0, D::kPlaysZero, 0x8c0ffc84, fn_8c0ffc84},
    {S::kMonthCount, S::kCurrentMonthly, S::kMonths, kMonthlyEntries, M::kSize, S::kDays, M::kPlaysZero, 0x8c0ffcdc,
     fn_8c0ffcdc},
};
}  // namespace

// The step: r10 the table being rolled (0 the days, then 1 the months), r13 = 1 when the roll
// drops the oldest entry, r14 the entry number of the drop loop; the new-month and new-day
// words lie at r15 and r15 + 4.
TAVUN_FUNCTION(fn_8c10072c) {
    Fn f(ctx, mem, resume_pc, 0x8c10072c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c10072c: goto entry;
    case 0x8c100770: goto play_checked;
    case 0x8c100790: goto dated;
    case 0x8c100794: goto roll;
    case 0x8c1007a0: goto drop;
    case 0x8c1007c0: goto moved;
    case 0x8c1007d0: goto written_once;
    case 0x8c1007e0: goto written;
    case 0x8c1007f0: goto stamped;
    case 0x8c100800: goto saved_once;
    case 0x8c100810: goto rolled_one;
    case 0x8c1008a0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[15] -= 8;
    if (f.ld32(K::kReady) == 0 && f.ld32(K::kAlwaysRun) == 0) goto done;
    if (f.ld8(K::kAicaDmaStatus) & 1) goto done;
    f.call(kPlayFlagQuery, fn_8c0f679a, 0x8c100770);
play_checked:
    if (r[0] != 0) goto done;
    r[4] = P::kBlock;
    r[5] = S::kBlock;
    r[6] = r[15];
    r[7] = r[15] + 4;
    f.call(0x8c1004f8, fn_8c1004f8, 0x8c100790);
dated:
    r[10] = 0;
roll:
    if (f.ld32(r[15] + (r[10] == 0 ? 4 : 0)) == 0) goto rolled_one;
    r[13] = 0;
    if (byte(f, S::kBlock + kTables[r[10]].count) <= kTables[r[10]].capacity) goto write;
    r[13] = 1;
    f.st8(S::kBlock + kTables[r[10]].count, kTables[r[10]].capacity);
    f.st8(S::kBlock + kTables[r[10]].current, kTables[r[10]].capacity);
    r[14] = 0;
drop:
    if (r[14] >= byte(f, S::kBlock + kTables[r[10]].count) - 1) goto dropped;
    r[1] = kWords + 4 * (kTables[r[10]].first_word + r[14]);
    f.st32(r[1], f.ld32(r[1] + 4));
    r[0] = kTables[r[10]].entry_size;
    r[1] = kTables[r[10]].entries + kTables[r[10]].entry_size * r[14];
    r[2] = r[1] + kTables[r[10]].entry_size;
    f.call(0x8c0fc598, fn_8c0fc598, 0x8c1007c0);
moved:
    r[14] += 1;
    f.loop_head(0x8c1007a0);
    goto drop;
dropped:
    f.st32(kWords + 4 * (kTables[r[10]].first_word + r[14]), 0);
write:
    r[4] = P::kBlock;
    f.call(0x8c1005e4, fn_8c1005e4, 0x8c1007d0);
written_once:
    r[4] = P::kBlock;
    f.call(0x8c1005e4, fn_8c1005e4, 0x8c1007e0);
written:
    if (r[13] != 0)
        clear_counters(f, kTables[r[10]].entries +
                              kTables[r[10]].entry_size * (byte(f, S::kBlock + kTables[r[10]].count) - 1) +
                              kTables[r[10]].counters);
    r[4] = kTables[r[10]].entries;
    f.call(kTables[r[10]].stamp, kTables[r[10]].stamp_fn, 0x8c1007f0);
stamped:
    r[4] = S::kBlock;
    f.call(0x8c100656, fn_8c100656, 0x8c100800);
saved_once:
    r[4] = S::kBlock;
    f.call(0x8c100656, fn_8c100656, 0x8c100810);
rolled_one:
    r[10] += 1;
    if (r[10] < 2) {
        f.loop_head(0x8c100794);
        goto roll;
    }
    if (f.ld32(r[15]) == 0 && f.ld32(r[15] + 4) == 0) goto done;
    f.call(0x8c100d30, fn_8c100d30, 0x8c1008a0);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Date check: r14 the block, r13 and r12 the addresses of the new-month and new-day words,
// r11 the date word; the calendar record lies at r15.
TAVUN_FUNCTION(fn_8c1004f8) {
    Fn f(ctx, mem, resume_pc, 0x8c1004f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1004f8: goto entry;
    case 0x8c100520: goto stamped;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[5];
    r[13] = r[6];
    r[12] = r[7];
    r[4] = r[15];
    f.call(0x8c0fdee2, fn_8c0fdee2, 0x8c100520);
stamped:
    r[11] = r[0];
    r[1] = r[14] + S::kMonthly + M::kSize * (byte(f, r[14] + S::kCurrentMonthly) - 1);
    if ((f.ld32(r[1] + M::kDate) & 0xffffff) != (r[11] & 0xffffff)) {
        f.st8(r[14] + S::kCurrentMonthly, f.ld8(r[14] + S::kCurrentMonthly) + 1);
        f.st8(r[14] + S::kMonthCount, f.ld8(r[14] + S::kMonthCount) + 1);
        f.st32(r[13], 1);
    } else {
        f.st32(r[13], 0);
    }
    r[1] = r[14] + S::kDaily + D::kSize * (byte(f, r[14] + S::kCurrentDaily) - 1);
    if (f.ld32(r[1] + D::kDate) != r[11]) {
        f.st8(r[14] + S::kCurrentDaily, f.ld8(r[14] + S::kCurrentDaily) + 1);
        f.st8(r[14] + S::kDayCount, f.ld8(r[14] + S::kDayCount) + 1);
        f.st32(r[12], 1);
    } else {
        f.st32(r[12], 0);
    }
    r[15] += 12;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Stamp of the current daily entry: the date word and the weekday. r14 the entries; the
// calendar record lies at r15.
TAVUN_FUNCTION(fn_8c0ffc84) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffc84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ffc84: goto entry;
    case 0x8c0ffca0: goto stamped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0fdee2, fn_8c0fdee2, 0x8c0ffca0);
stamped:
    r[1] = r[14] + D::kSize * (byte(f, S::kBlock + S::kCurrentDaily) - 1);
    f.st32(r[1] + D::kDate, r[0]);
    f.st32(r[1] + D::kWeekday, byte(f, r[15] + 7));
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stamp of the current monthly entry: the whole date word.
TAVUN_FUNCTION(fn_8c0ffcdc) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffcdc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ffcdc: goto entry;
    case 0x8c0ffcf8: goto stamped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0fdee2, fn_8c0fdee2, 0x8c0ffcf8);
stamped:
    f.st32(r[14] + M::kSize * (byte(f, S::kBlock + S::kCurrentMonthly) - 1) + M::kDate, r[0]);
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Full write of the play-time block: selector, CRC, save count, then the image. r14 the
// block, r13 the image's offset.
TAVUN_FUNCTION(fn_8c1005e4) {
    Fn f(ctx, mem, resume_pc, 0x8c1005e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1005e4: goto entry;
    case 0x8c100614: goto crc_done;
    case 0x8c100634: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[1] = f.ld32(K::kPlayTimeSelector);
    r[13] = r[1] != 0 ? P::kLowerImage : P::kUpperImage;
    f.st32(K::kPlayTimeSelector, r[1] ^ 1);
    r[4] = r[14] + P::kTable;
    r[5] = P::kTableBytes;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c100614);
crc_done:
    f.st32(r[14] + P::kCrc, r[0]);
    f.st32(r[14] + P::kSaveCount, f.ld32(r[14] + P::kSaveCount) + 1);
    r[4] = r[13];
    r[5] = r[14];
    r[6] = P::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100634);
written:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Full write of the statistics block: save count, seal, image, then the selector flips.
TAVUN_FUNCTION(fn_8c100656) {
    Fn f(ctx, mem, resume_pc, 0x8c100656);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100656: goto entry;
    case 0x8c100686: goto sealed;
    case 0x8c1006a6: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(K::kStatsSelector) != 0 ? S::kLowerImage : S::kUpperImage;
    f.st8(r[14] + S::kSaveCount, f.ld8(r[14] + S::kSaveCount) + 1);
    r[4] = r[14];
    f.call(0x8c0fdd44, fn_8c0fdd44, 0x8c100686);
sealed:
    r[4] = r[13];
    r[5] = r[14];
    r[6] = S::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c1006a6);
written:
    f.st32(K::kStatsSelector, f.ld32(K::kStatsSelector) ^ 1);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c1006e2) {
    Fn f(ctx, mem, resume_pc, 0x8c1006e2);
    switch (f.at()) {
    case 0x8c1006e2: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(K::kReady, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c1006f4) {
    Fn f(ctx, mem, resume_pc, 0x8c1006f4);
    switch (f.at()) {
    case 0x8c1006f4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(K::kReady, 0);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c100d30) {
    Fn f(ctx, mem, resume_pc, 0x8c100d30);
    switch (f.at()) {
    case 0x8c100d30: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0ffc84, fn_8c0ffc84, 0x8c0ffcdc),
    TAVUN_ROW(0x8c0ffcdc, fn_8c0ffcdc, 0x8c0ffd18),
    TAVUN_ROW(0x8c1004f8, fn_8c1004f8, 0x8c1005e4),
    TAVUN_ROW(0x8c1005e4, fn_8c1005e4, 0x8c100656),
    TAVUN_ROW(0x8c100656, fn_8c100656, 0x8c1006e2),
    TAVUN_ROW(0x8c1006e2, fn_8c1006e2, 0x8c1006f4),
    TAVUN_ROW(0x8c1006f4, fn_8c1006f4, 0x8c1006fe),
    TAVUN_ROW(0x8c10072c, fn_8c10072c, 0x8c100d30),
    TAVUN_ROW(0x8c100d30, fn_8c100d30, 0x8c100d38),
};

}  // namespace orvex::gen
