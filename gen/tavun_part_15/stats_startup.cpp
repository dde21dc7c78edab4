// Record service start-up and the two loaders. An image is good when its name matches and its
// CRCs hold; of two good images the one with the larger save count wins, while the image
// selector treats the pair 255 and 0 as a step past 255. A statistics image whose counts or
// current entry numbers are 0, above the tables or unequal is not good either: the roll-over
// and the counters index entries by them without a check.
#include "gen/tavun_part_15/stats_startup.h"

#include "gen/records/board.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/stats_defaults.h"
#include "gen/tavun_part_15/stats_images.h"
#include "gen/tavun_part_15/stats_rollover.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace K = backup;
namespace P = backup::play_time;
namespace S = backup::stats;

// The selector after loading two good images with save counts p (lower) and s (upper).
u32 selector_after(u32 p, u32 s, u32 top) {
    if (p > s) return (p == top && s == 0) ? 1 : 0;
    if (p == s) return 0;
    return (p == 0 && s == top) ? 0 : 1;
}

// Counts and current entry numbers that the statistics code can index by.
bool counts_usable(Fn& f, u32 block) {
    const u32 days = f.ld8(block + S::kDayCount) & 0xff;
    const u32 months = f.ld8(block + S::kMonthCount) & 0xff;
    return days >= 1 && days <= S::kDays && months >= 1 && months <= S::kMonths &&
           (f.ld8(block + S::kCurrentDaily) & 0xff) == days &&
           (f.ld8(block + S::kCurrentMonthly) & 0xff) == months;
}
}  // namespace

// Start-up: r0 of each loader decides; the defaults rebuild both records together.
TAVUN_FUNCTION(fn_8c100d42) {
    Fn f(ctx, mem, resume_pc, 0x8c100d42);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100d42: goto entry;
    case 0x8c100d56: goto play_time_loaded;
    case 0x8c100d5e: goto play_time_default;
    case 0x8c100d66: goto stats_default_first;
    case 0x8c100d6e: goto defaults_done;
    case 0x8c100d76: goto stats_loaded;
    case 0x8c100d7e: goto stats_default;
    case 0x8c100d86: goto play_time_default_second;
    case 0x8c100d8e: goto defaults_done;
    case 0x8c100d96: goto roll;
    case 0x8c100d9e: goto rolled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st32(K::kStatsSelector, 0);
    f.st32(K::kPlayTimeSelector, 0);
    r[4] = P::kBlock;
    f.call(0x8c0ffd18, fn_8c0ffd18, 0x8c100d56);
play_time_loaded:
    if (r[0] == 0) goto load_stats;
    r[4] = P::kBlock;
    f.call(0x8c100190, fn_8c100190, 0x8c100d5e);
play_time_default:
    r[4] = S::kBlock;
    f.call(0x8c100250, fn_8c100250, 0x8c100d66);
stats_default_first:
    f.call(0x8c100d30, fn_8c100d30, 0x8c100d6e);
    goto defaults_done;
load_stats:
    r[4] = S::kBlock;
    f.call(0x8c0fff58, fn_8c0fff58, 0x8c100d76);
stats_loaded:
    if (r[0] == 0) goto loaded;
    r[4] = S::kBlock;
    f.call(0x8c100250, fn_8c100250, 0x8c100d7e);
stats_default:
    r[4] = P::kBlock;
    f.call(0x8c100190, fn_8c100190, 0x8c100d86);
play_time_default_second:
    f.call(0x8c100d30, fn_8c100d30, 0x8c100d8e);
defaults_done:
    f.st32(K::kLoadStatus, 0xffffffffu);
    goto roll_step;
loaded:
    f.st32(K::kLoadStatus, 0);
    r[4] = S::kBlock;
    f.call(0x8c100d38, fn_8c100d38, 0x8c100d96);
roll:
roll_step:
    f.call(0x8c10072c, fn_8c10072c, 0x8c100d9e);
rolled:
    f.st32(K::kReady, 1);
    ctx.pr = f.pop();
    return f.rts();
}

// Play-time loader: the lower image into the block (r14), the upper one into the 180 bytes at
// r15; r13 and r12 say which are good, r11 holds the selector to set.
TAVUN_FUNCTION(fn_8c0ffd18) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffd18);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ffd18: goto entry;
    case 0x8c0ffd40: goto lower_read;
    case 0x8c0ffd50: goto upper_read;
    case 0x8c0ffd60: goto lower_named;
    case 0x8c0ffd70: goto lower_summed;
    case 0x8c0ffd80: goto upper_named;
    case 0x8c0ffd90: goto upper_summed;
    case 0x8c0ffda0: goto upper_taken;
    case 0x8c0ffdb0: goto lower_repaired;
    case 0x8c0ffdc0: goto upper_copied;
    case 0x8c0ffdd0: goto upper_repaired;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= P::kSize;
    r[14] = r[4];
    r[4] = P::kLowerImage;
    r[5] = r[14];
    r[6] = P::kSize;
    f.call(0x8c0fd088, fn_8c0fd088, 0x8c0ffd40);
lower_read:
    r[4] = P::kUpperImage;
    r[5] = r[15];
    r[6] = P::kSize;
    f.call(0x8c0fd088, fn_8c0fd088, 0x8c0ffd50);
upper_read:
    r[13] = 0;
    r[12] = 0;
    r[4] = r[14];
    r[5] = P::kNameText;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c0ffd60);
lower_named:
    if (r[0] != 0) goto judge_upper;
    r[4] = r[14] + P::kTable;
    r[5] = P::kTableBytes;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0ffd70);
lower_summed:
    r[13] = r[0] == f.ld32(r[14] + P::kCrc) ? 1 : 0;
judge_upper:
    r[4] = r[15];
    r[5] = P::kNameText;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c0ffd80);
upper_named:
    if (r[0] != 0) goto judged;
    r[4] = r[15] + P::kTable;
    r[5] = P::kTableBytes;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0ffd90);
upper_summed:
    r[12] = r[0] == f.ld32(r[15] + P::kCrc) ? 1 : 0;
judged:
    if (r[13] != 0 && r[12] != 0) {
        r[1] = f.ld32(r[14] + P::kSaveCount);
        r[2] = f.ld32(r[15] + P::kSaveCount);
        r[11] = selector_after(r[1], r[2], 255);
        if (r[1] >= r[2]) goto set_selector;
        r[4] = r[14];
        r[5] = r[15];
        r[6] = P::kSize;
        f.call(0x8c0fc7e0, libc_memmove, 0x8c0ffda0);
        goto upper_taken;
    }
    if (r[12] != 0) {
        r[4] = P::kLowerImage;
        r[5] = r[15];
        r[6] = P::kSize;
        f.call(0x8c0fd108, fn_8c0fd108, 0x8c0ffdb0);
        goto lower_repaired;
    }
    if (r[13] != 0) {
        r[4] = P::kUpperImage;
        r[5] = r[14];
        r[6] = P::kSize;
        f.call(0x8c0fd108, fn_8c0fd108, 0x8c0ffdd0);
        goto upper_repaired;
    }
    r[0] = 1;
    goto done;
upper_taken:
set_selector:
    f.st32(K::kPlayTimeSelector, r[11]);
    r[0] = 0;
    goto done;
lower_repaired:
    r[4] = r[14];
    r[5] = r[15];
    r[6] = P::kSize;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c0ffdc0);
upper_copied:
upper_repaired:
    r[0] = 0;
done:
    r[15] += P::kSize;
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Statistics loader: the upper image into the 1572 bytes at r15, then the lower one into the
// block (r14); r13 and r12 say which are good, r11 holds the selector, r10 the load code.
TAVUN_FUNCTION(fn_8c0fff58) {
    Fn f(ctx, mem, resume_pc, 0x8c0fff58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fff58: goto entry;
    case 0x8c0fff80: goto upper_read;
    case 0x8c0fff90: goto lower_read;
    case 0x8c0fffa0: goto lower_named;
    case 0x8c0fffb0: goto lower_checked;
    case 0x8c0fffc0: goto upper_named;
    case 0x8c0fffd0: goto upper_checked;
    case 0x8c0fffe0: goto upper_taken;
    case 0x8c0ffff0: goto lower_repaired;
    case 0x8c100000: goto upper_copied;
    case 0x8c100010: goto upper_repaired;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= S::kSize;
    r[14] = r[4];
    r[4] = S::kUpperImage;
    r[5] = r[15];
    r[6] = S::kSize;
    f.call(0x8c0fd088, fn_8c0fd088, 0x8c0fff80);
upper_read:
    r[4] = S::kLowerImage;
    r[5] = r[14];
    r[6] = S::kSize;
    f.call(0x8c0fd088, fn_8c0fd088, 0x8c0fff90);
lower_read:
    r[13] = 0;
    r[12] = 0;
    r[4] = r[14];
    r[5] = S::kNameText;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c0fffa0);
lower_named:
    if (r[0] != 0 || !counts_usable(f, r[14])) goto judge_upper;
    r[4] = r[14];
    f.call(0x8c0fde02, fn_8c0fde02, 0x8c0fffb0);
lower_checked:
    r[13] = r[0] == 0 ? 1 : 0;
judge_upper:
    r[4] = r[15];
    r[5] = S::kNameText;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, 0x8c0fffc0);
upper_named:
    if (r[0] != 0 || !counts_usable(f, r[15])) goto judged;
    r[4] = r[15];
    f.call(0x8c0fde02, fn_8c0fde02, 0x8c0fffd0);
upper_checked:
    r[12] = r[0] == 0 ? 1 : 0;
judged:
    if (r[13] != 0 && r[12] != 0) {
        r[1] = f.ld8(r[14] + S::kSaveCount) & 0xff;
        r[2] = f.ld8(r[15] + S::kSaveCount) & 0xff;
        r[11] = selector_after(r[1], r[2], 255);
        r[10] = r[1] > r[2] ? 1 : r[1] == r[2] ? 0 : 2;
        if (r[1] >= r[2]) goto set_selector;
        r[4] = r[14];
        r[5] = r[15];
        r[6] = S::kSize;
        f.call(0x8c0fc7e0, libc_memmove, 0x8c0fffe0);
        goto upper_taken;
    }
    if (r[12] != 0) {
        f.st32(K::kStatsLoadCode, 0xffffffffu);
        r[4] = S::kLowerImage;
        r[5] = r[15];
        r[6] = S::kSize;
        f.call(0x8c0fd108, fn_8c0fd108, 0x8c0ffff0);
        goto lower_repaired;
    }
    if (r[13] != 0) {
        f.st32(K::kStatsLoadCode, 0xfffffffeu);
        r[4] = S::kUpperImage;
        r[5] = r[14];
        r[6] = S::kSize;
        f.call(0x8c0fd108, fn_8c0fd108, 0x8c100010);
        goto upper_repaired;
    }
    f.st32(K::kStatsLoadCode, 12);
    r[0] = 1;
    goto done;
upper_taken:
set_selector:
    f.st32(K::kStatsSelector, r[11]);
    f.st32(K::kStatsLoadCode, r[10]);
    r[0] = 0;
    goto done;
lower_repaired:
    r[4] = r[14];
    r[5] = r[15];
    r[6] = S::kSize;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c100000);
upper_copied:
upper_repaired:
    r[0] = 0;
done:
    r[15] += S::kSize;
    ctx.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c100d38) {
    Fn f(ctx, mem, resume_pc, 0x8c100d38);
    switch (f.at()) {
    case 0x8c100d38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0ffd18, fn_8c0ffd18, 0x8c0fff58),
    TAVUN_ROW(0x8c0fff58, fn_8c0fff58, 0x8c100190),
    TAVUN_ROW(0x8c100d38, fn_8c100d38, 0x8c100d42),
    TAVUN_ROW(0x8c100d42, fn_8c100d42, 0x8c100de4),
};

}  // namespace orvex::gen
