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

namespace {
// What the two loaders differ in.
struct Loader {
    u32 size, name_text, lower, upper, selector;
    u32 save_count;    // offset of the save count
    bool byte_count;   // a u8 save count (statistics), else a u32 (play time)
    bool upper_first;  // the statistics loader reads its upper image first
    bool entries;      // good: usable counts and the entry check; else the CRC at +12 of +20..
    bool load_code;    // the statistics loader reports how it loaded
};
constexpr Loader kPlayTimeLoader{P::kSize, P::kNameText, P::kLowerImage, P::kUpperImage, K::kPlayTimeSelector,
                                 P::kSaveCount, false, false, false, false};
constexpr Loader kStatsLoader{S::kSize, S::kNameText, S::kLowerImage, S::kUpperImage, K::kStatsSelector,
                              S::kSaveCount, true, true, true, true};

void load_code(Fn& f, const Loader& l, u32 code) {
    if (l.load_code) f.st32(K::kStatsLoadCode, code);
}
// The call that judges the image at r4 after its name matched: the entry check or the CRC.
void judge(Fn& f, const Loader& l, u32 ret) {
    if (l.entries) {
        f.call(0x8c0fde02, fn_8c0fde02, ret);
    } else {
        f.r[5] = P::kTableBytes;
        f.r[4] += P::kTable;
        f.call(0x8c0fd38a, fn_8c0fd38a, ret);
    }
}
bool judged_good(Fn& f, const Loader& l, u32 image) {
    return l.entries ? f.r[0] == 0 : f.r[0] == f.ld32(image + P::kCrc);
}
u32 save_count(Fn& f, const Loader& l, u32 image) {
    return l.byte_count ? f.ld8(image + l.save_count) & 0xff : f.ld32(image + l.save_count);
}

// A loader: the lower image into the record (r14), the upper one into the frame at r15; r13
// and r12 say which are good, r11 holds the selector to set and r10 the load code.
template <u32 Self>
void load_newer(Fn& f, const Loader& l) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x28: goto first_read;
    case Self + 0x38: goto second_read;
    case Self + 0x48: goto lower_named;
    case Self + 0x58: goto lower_judged;
    case Self + 0x68: goto upper_named;
    case Self + 0x78: goto upper_judged;
    case Self + 0x88: goto upper_taken;
    case Self + 0x98: goto lower_repaired;
    case Self + 0xa8: goto upper_copied;
    case Self + 0xb8: goto upper_repaired;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 10; --n) f.push(r[n]);
    f.push(f.c.pr);
    r[15] -= l.size;
    r[14] = r[4];
    r[4] = l.upper_first ? l.upper : l.lower;
    r[5] = l.upper_first ? r[15] : r[14];
    r[6] = l.size;
    f.call(0x8c0fd088, fn_8c0fd088, Self + 0x28);
first_read:
    r[4] = l.upper_first ? l.lower : l.upper;
    r[5] = l.upper_first ? r[14] : r[15];
    r[6] = l.size;
    f.call(0x8c0fd088, fn_8c0fd088, Self + 0x38);
second_read:
    r[13] = 0;
    r[12] = 0;
    r[4] = r[14];
    r[5] = l.name_text;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, Self + 0x48);
lower_named:
    if (r[0] != 0 || (l.entries && !counts_usable(f, r[14]))) goto judge_upper;
    r[4] = r[14];
    judge(f, l, Self + 0x58);
lower_judged:
    r[13] = judged_good(f, l, r[14]) ? 1 : 0;
judge_upper:
    r[4] = r[15];
    r[5] = l.name_text;
    r[6] = 12;
    f.call(0x8c1065bc, fn_8c1065bc, Self + 0x68);
upper_named:
    if (r[0] != 0 || (l.entries && !counts_usable(f, r[15]))) goto judged;
    r[4] = r[15];
    judge(f, l, Self + 0x78);
upper_judged:
    r[12] = judged_good(f, l, r[15]) ? 1 : 0;
judged:
    if (r[13] != 0 && r[12] != 0) {
        r[1] = save_count(f, l, r[14]);
        r[2] = save_count(f, l, r[15]);
        r[11] = selector_after(r[1], r[2], 255);
        r[10] = r[1] > r[2] ? 1 : r[1] == r[2] ? 0 : 2;
        if (r[1] >= r[2]) goto set_selector;
        r[4] = r[14];
        r[5] = r[15];
        r[6] = l.size;
        f.call(0x8c0fc7e0, libc_memmove, Self + 0x88);
        goto upper_taken;
    }
    if (r[12] != 0) {
        load_code(f, l, 0xffffffffu);
        r[4] = l.lower;
        r[5] = r[15];
        r[6] = l.size;
        f.call(0x8c0fd108, fn_8c0fd108, Self + 0x98);
        goto lower_repaired;
    }
    if (r[13] != 0) {
        load_code(f, l, 0xfffffffeu);
        r[4] = l.upper;
        r[5] = r[14];
        r[6] = l.size;
        f.call(0x8c0fd108, fn_8c0fd108, Self + 0xb8);
        goto upper_repaired;
    }
    load_code(f, l, 12);
    r[0] = 1;
    goto done;
upper_taken:
set_selector:
    f.st32(l.selector, r[11]);
    load_code(f, l, r[10]);
    r[0] = 0;
    goto done;
lower_repaired:
    r[4] = r[14];
    r[5] = r[15];
    r[6] = l.size;
    f.call(0x8c0fc7e0, libc_memmove, Self + 0xa8);
upper_copied:
upper_repaired:
    r[0] = 0;
done:
    r[15] += l.size;
    f.c.pr = f.pop();
    for (int n = 10; n <= 14; ++n) r[n] = f.pop();
    f.rts();
}
}  // namespace

// Play-time loader: an image is good when its name matches and its CRC word holds.
TAVUN_FUNCTION(fn_8c0ffd18) {
    Fn f(ctx, mem, resume_pc, 0x8c0ffd18);
    load_newer<0x8c0ffd18>(f, kPlayTimeLoader);
}

// Statistics loader: the upper image first; good when its name matches, its counts are usable
// and the entry check passes.
TAVUN_FUNCTION(fn_8c0fff58) {
    Fn f(ctx, mem, resume_pc, 0x8c0fff58);
    load_newer<0x8c0fff58>(f, kStatsLoader);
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
