// Counting and saving of the statistics records. Counts change only guest RAM and leave the
// entries' CRCs alone, so that a CRC that no longer matches marks an entry with unsaved counts;
// the save check of the next board tick writes the header and the two current entries into
// one image.
#include "gen/tavun_part_15/stats_counting.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/tavun_part_15/board_records.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace K = backup;
namespace P = backup::play_time;
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;
constexpr u32 kBoardStateCopy = 0x8c0f6f24;
constexpr u32 kDailyEntries = S::kBlock + S::kDaily;
constexpr u32 kMonthlyEntries = S::kBlock + S::kMonthly;
constexpr u32 kWords = P::kBlock + P::kTable;
constexpr u32 kCoinLimit = 9999999, kPlayLimit = 9999;

u32 current_daily(Fn& f) { return kDailyEntries + D::kSize * ((f.ld8(S::kBlock + S::kCurrentDaily) & 0xff) - 1); }
u32 current_monthly(Fn& f) {
    return kMonthlyEntries + M::kSize * ((f.ld8(S::kBlock + S::kCurrentMonthly) & 0xff) - 1);
}
// One count: add 1 (wrapping), then bring the word back to `limit` when it reached it.
void count(Fn& f, u32 a, u32 limit, bool at_limit_too) {
    f.st32(a, f.ld32(a) + 1);
    const u32 v = f.ld32(a);
    if (at_limit_too ? v >= limit : v > limit) f.st32(a, limit);
}
}  // namespace

// Coin or credit count: the daily entry first, the monthly one after; the slot numbers are
// read at each access.
TAVUN_FUNCTION(fn_8c1013dc) {
    Fn f(ctx, mem, resume_pc, 0x8c1013dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1013dc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] &= 0xff;
    r[1] = r[4] <= 3 ? D::kChuteCoins + 4 * r[4] : D::kCreditEvents;
    count(f, current_daily(f) + r[1], kCoinLimit, true);
    count(f, current_monthly(f) + r[1] - 4, kCoinLimit, true);
    return f.rts();
}

// Play count: r14 the chute, r13 and r12 the daily and monthly slots taken first; the board
// state copy lies at r15 (48 bytes) and its byte 1 + chute is the chute's setting.
TAVUN_FUNCTION(fn_8c101152) {
    Fn f(ctx, mem, resume_pc, 0x8c101152);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c101152: goto entry;
    case 0x8c101190: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 48;
    r[14] = r[4] & 0xff;
    r[13] = (f.ld8(S::kBlock + S::kCurrentDaily) - 1) & 0xff;
    r[12] = (f.ld8(S::kBlock + S::kCurrentMonthly) - 1) & 0xff;
    r[4] = r[15];
    f.call(kBoardStateCopy, fn_8c0f6f24, 0x8c101190);
copied:
    if (f.ld8(r[15] + 1 + r[14]) != 0) {
        count(f, kDailyEntries + D::kSize * r[13] + D::kPlaysNonzero, kPlayLimit, false);
        count(f, kMonthlyEntries + M::kSize * r[12] + M::kPlaysNonzero, kPlayLimit, false);
    } else {
        count(f, kDailyEntries + D::kSize * r[13] + D::kPlaysZero, kPlayLimit, false);
        count(f, kMonthlyEntries + M::kSize * r[12] + M::kPlaysZero, kPlayLimit, false);
    }
    r[15] += 48;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Play-time writer: r14 the image, r13 and r12 the image offsets of the two words, r11 ORs
// the statuses of the word and count writes; the CRC lies in the stack word at r15.
TAVUN_FUNCTION(fn_8c100de4) {
    Fn f(ctx, mem, resume_pc, 0x8c100de4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100de4: goto entry;
    case 0x8c100e50: goto crc_done;
    case 0x8c100e60: goto crc_written;
    case 0x8c100e70: goto daily_written;
    case 0x8c100e80: goto monthly_written;
    case 0x8c100e90: goto count_written;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[1] = kWords + 4 * ((f.ld8(S::kBlock + S::kCurrentDaily) & 0xff) - 1);
    f.st32(r[1], f.ld32(r[1]) + 1);
    r[1] = kWords + 4 * (S::kDays + (f.ld8(S::kBlock + S::kCurrentMonthly) & 0xff) - 1);
    f.st32(r[1], f.ld32(r[1]) + 1);
    r[1] = f.ld32(K::kPlayTimeSelector);
    r[14] = r[1] != 0 ? P::kLowerImage : P::kUpperImage;
    f.st32(K::kPlayTimeSelector, r[1] ^ 1);
    r[13] = r[14] + P::kTable + 4 * ((f.ld8(S::kBlock + S::kCurrentDaily) & 0xff) - 1);
    r[12] = r[14] + P::kMonthlyWords + 4 * ((f.ld8(S::kBlock + S::kCurrentMonthly) & 0xff) - 1);
    f.st32(K::kPlayTimeSaveState, 0xffffffffu);
    r[4] = kWords;
    r[5] = P::kTableBytes;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c100e50);
crc_done:
    f.st32(r[15], r[0]);
    r[4] = r[14] + P::kCrc;
    r[5] = r[15];
    r[6] = 4;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100e60);
crc_written:
    if (r[0] != 0) goto done;
    r[4] = r[13];
    r[5] = P::kBlock + (r[13] - r[14]);
    r[6] = 4;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100e70);
daily_written:
    r[11] = r[0];
    r[4] = r[12];
    r[5] = P::kBlock + (r[12] - r[14]);
    r[6] = 4;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100e80);
monthly_written:
    r[11] |= r[0];
    f.st32(P::kBlock + P::kSaveCount, f.ld32(P::kBlock + P::kSaveCount) + 1);
    r[4] = r[14] + P::kSaveCount;
    r[5] = P::kBlock + P::kSaveCount;
    r[6] = 1;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100e90);
count_written:
    r[11] |= r[0];
    if (r[11] == 0) f.st32(K::kPlayTimeSaveState, 0);
done:
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Save check: saves when a current entry's CRC no longer matches; the selector flips only
// after a save that succeeded. r14 and r13 the current entries.
TAVUN_FUNCTION(fn_8c1012dc) {
    Fn f(ctx, mem, resume_pc, 0x8c1012dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1012dc: goto entry;
    case 0x8c101310: goto daily_summed;
    case 0x8c101320: goto monthly_summed;
    case 0x8c101340: goto saved;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    if (f.ld32(K::kReady) == 0) goto done;
    r[14] = current_daily(f);
    r[13] = current_monthly(f);
    r[4] = r[14] + 4;
    r[5] = D::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c101310);
daily_summed:
    if (r[0] != f.ld32(r[14] + D::kCrc)) goto save;
    r[4] = r[13] + 4;
    r[5] = M::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c101320);
monthly_summed:
    if (r[0] == f.ld32(r[13] + M::kCrc)) goto done;
save:
    f.st32(K::kStatsSaveResult, 0xffffffffu);
    r[4] = S::kBlock;
    r[5] = f.ld32(K::kStatsSelector);
    f.call(0x8c100f38, fn_8c100f38, 0x8c101340);
saved:
    f.st32(K::kStatsSaveResult, r[0]);
    if (r[0] == 0) f.st32(K::kStatsSelector, f.ld32(K::kStatsSelector) ^ 1);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Statistics saver: header bytes, then the current daily and monthly entries with fresh CRCs;
// a failed entry write puts the entry's old CRC back. r14 the block, r13 the image, r12 and
// r11 the slots, r10 the kept CRC.
TAVUN_FUNCTION(fn_8c100f38) {
    Fn f(ctx, mem, resume_pc, 0x8c100f38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100f38: goto entry;
    case 0x8c100f80: goto header_written;
    case 0x8c100fa0: goto daily_summed;
    case 0x8c100fb0: goto daily_written;
    case 0x8c100fd0: goto monthly_summed;
    case 0x8c100fe0: goto monthly_written;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = (r[5] & 0xff) == 0 ? S::kUpperImage : S::kLowerImage;
    f.st8(r[14] + S::kSaveCount, f.ld8(r[14] + S::kSaveCount) + 1);
    r[4] = r[13] + S::kSaveCount;
    r[5] = r[14] + S::kSaveCount;
    r[6] = 8;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100f80);
header_written:
    if (r[0] != 0) goto failed;
    r[12] = (f.ld8(r[14] + S::kCurrentDaily) & 0xff) - 1;
    r[11] = (f.ld8(r[14] + S::kCurrentMonthly) & 0xff) - 1;
    r[10] = f.ld32(r[14] + S::kDaily + D::kSize * r[12] + D::kCrc);
    r[4] = r[14] + S::kDaily + D::kSize * r[12] + 4;
    r[5] = D::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c100fa0);
daily_summed:
    f.st32(r[14] + S::kDaily + D::kSize * r[12] + D::kCrc, r[0]);
    r[4] = r[13] + S::kDaily + D::kSize * r[12];
    r[5] = r[14] + S::kDaily + D::kSize * r[12];
    r[6] = D::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100fb0);
daily_written:
    if (r[0] != 0) {
        f.st32(r[14] + S::kDaily + D::kSize * r[12] + D::kCrc, r[10]);
        goto failed;
    }
    r[10] = f.ld32(r[14] + S::kMonthly + M::kSize * r[11] + M::kCrc);
    r[4] = r[14] + S::kMonthly + M::kSize * r[11] + 4;
    r[5] = M::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c100fd0);
monthly_summed:
    f.st32(r[14] + S::kMonthly + M::kSize * r[11] + M::kCrc, r[0]);
    r[4] = r[13] + S::kMonthly + M::kSize * r[11];
    r[5] = r[14] + S::kMonthly + M::kSize * r[11];
    r[6] = M::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100fe0);
monthly_written:
    if (r[0] != 0) {
        f.st32(r[14] + S::kMonthly + M::kSize * r[11] + M::kCrc, r[10]);
        goto failed;
    }
    r[0] = 0;
    goto done;
failed:
    r[0] = 0xffffffffu;
done:
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c1024bc) {
    Fn f(ctx, mem, resume_pc, 0x8c1024bc);
    switch (f.at()) {
    case 0x8c1024bc: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(K::kSaveRequest, 1);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c1024c6) {
    Fn f(ctx, mem, resume_pc, 0x8c1024c6);
    switch (f.at()) {
    case 0x8c1024c6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(K::kSaveRequest, 0);
    return f.rts();
}

// Save sequence: the three board records into the images named by the bank byte, then the
// statistics save check; the bank byte flips on every call.
TAVUN_FUNCTION(fn_8c1024d4) {
    Fn f(ctx, mem, resume_pc, 0x8c1024d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1024d4: goto entry;
    case 0x8c1024f0: goto run_counters_saved;
    case 0x8c102500: goto counters_saved;
    case 0x8c102510: goto board_state_saved;
    case 0x8c102520: goto flip;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(K::kSaveRequest) == 0) goto flip;
    r[4] = K::kRunCountersImage.base;
    r[5] = f.ld8(K::kSaveBank);
    f.call(0x8c1028c0, fn_8c1028c0, 0x8c1024f0);
run_counters_saved:
    f.st32(K::kRunCountersResult, r[0]);
    r[4] = K::kCountersImage.base;
    r[5] = f.ld8(K::kSaveBank);
    f.call(0x8c10253c, fn_8c10253c, 0x8c102500);
counters_saved:
    f.st32(K::kCountersResult, r[0]);
    r[4] = 0x1c0;
    r[5] = f.ld8(K::kSaveBank);
    f.call(0x8c102fe4, fn_8c102fe4, 0x8c102510);
board_state_saved:
    f.st32(K::kBoardStateResult, r[0]);
    f.call(0x8c1012dc, fn_8c1012dc, 0x8c102520);
flip:
    f.st8(K::kSaveBank, ~f.ld8(K::kSaveBank));
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c100de4, fn_8c100de4, 0x8c100f38),
    TAVUN_ROW(0x8c100f38, fn_8c100f38, 0x8c101152),
    TAVUN_ROW(0x8c101152, fn_8c101152, 0x8c1012dc),
    TAVUN_ROW(0x8c1012dc, fn_8c1012dc, 0x8c1013dc),
    TAVUN_ROW(0x8c1013dc, fn_8c1013dc, 0x8c1017dc),
    TAVUN_ROW(0x8c1024bc, fn_8c1024bc, 0x8c1024c6),
    TAVUN_ROW(0x8c1024c6, fn_8c1024c6, 0x8c1024d4),
    TAVUN_ROW(0x8c1024d4, fn_8c1024d4, 0x8c10253c),
};

}  // namespace orvex::gen
