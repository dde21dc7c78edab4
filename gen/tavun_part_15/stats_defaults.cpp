// Default statistics records. The statistics block starts with one daily and one monthly
// entry dated today; every other word of both records is 0 apart from the names and CRCs.
#include "gen/tavun_part_15/stats_defaults.h"

#include "gen/records/board.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/stats_images.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace P = backup::play_time;
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;
}  // namespace

// Default play-time block: r14 the block, r1 the word number of the clearing loop.
TAVUN_FUNCTION(fn_8c100190) {
    Fn f(ctx, mem, resume_pc, 0x8c100190);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100190: goto entry;
    case 0x8c1001a8: goto named;
    case 0x8c1001b0: goto clear;
    case 0x8c1001d0: goto crc_done;
    case 0x8c1001f0: goto lower_written;
    case 0x8c100200: goto upper_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[5] = P::kNameText;
    r[6] = 12;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c1001a8);
named:
    r[1] = 0;
clear:
    f.st32(r[14] + P::kTable + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < S::kDays + S::kMonths) {
        f.loop_head(0x8c1001b0);
        goto clear;
    }
    r[4] = r[14] + P::kTable;
    r[5] = P::kTableBytes;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c1001d0);
crc_done:
    f.st32(r[14] + P::kCrc, r[0]);
    f.st32(r[14] + P::kSaveCount, 0);
    r[4] = P::kLowerImage;
    r[5] = r[14];
    r[6] = P::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c1001f0);
lower_written:
    r[4] = P::kUpperImage;
    r[5] = r[14];
    r[6] = P::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c100200);
upper_written:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Default statistics block: r14 the block, r13 today's date word; the calendar record lies
// at r15 (12 bytes).
TAVUN_FUNCTION(fn_8c100250) {
    Fn f(ctx, mem, resume_pc, 0x8c100250);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c100250: goto entry;
    case 0x8c100270: goto cleared;
    case 0x8c100280: goto stamped;
    case 0x8c1002c0: goto named;
    case 0x8c1002d0: goto sealed;
    case 0x8c1002e0: goto lower_written;
    case 0x8c1002f0: goto upper_written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[5] = 0;
    r[6] = S::kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c100270);
cleared:
    r[4] = r[15];
    f.call(0x8c0fdee2, fn_8c0fdee2, 0x8c100280);
stamped:
    r[13] = r[0];
    f.st8(r[14] + S::kDayCount, 1);
    f.st8(r[14] + S::kMonthCount, 1);
    f.st8(r[14] + S::kCurrentDaily, 1);
    r[1] = r[14] + S::kDaily + D::kSize * ((f.ld8(r[14] + S::kCurrentDaily) & 0xff) - 1);
    f.st32(r[1] + D::kDate, r[13]);
    f.st32(r[1] + D::kWeekday, f.ld8(r[15] + 7) & 0xff);
    f.st8(r[14] + S::kCurrentMonthly, 1);
    r[1] = r[14] + S::kMonthly + M::kSize * ((f.ld8(r[14] + S::kCurrentMonthly) & 0xff) - 1);
    f.st32(r[1] + M::kDate, r[13]);
    r[4] = r[14];
    r[5] = S::kNameText;
    r[6] = 12;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c1002c0);
named:
    r[4] = r[14];
    f.call(0x8c0fdd44, fn_8c0fdd44, 0x8c1002d0);
sealed:
    r[4] = S::kLowerImage;
    r[5] = r[14];
    r[6] = S::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c1002e0);
lower_written:
    r[4] = S::kUpperImage;
    r[5] = r[14];
    r[6] = S::kSize;
    f.call(0x8c0fd108, fn_8c0fd108, 0x8c1002f0);
upper_written:
    r[15] += 12;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Both defaults, the play-time block first.
TAVUN_FUNCTION(fn_8c1006fe) {
    Fn f(ctx, mem, resume_pc, 0x8c1006fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1006fe: goto entry;
    case 0x8c10070e: goto play_time_done;
    case 0x8c10071a: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = P::kBlock;
    f.call(0x8c100190, fn_8c100190, 0x8c10070e);
play_time_done:
    r[4] = S::kBlock;
    f.call(0x8c100250, fn_8c100250, 0x8c10071a);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c100190, fn_8c100190, 0x8c100250),
    TAVUN_ROW(0x8c100250, fn_8c100250, 0x8c1004f8),
    TAVUN_ROW(0x8c1006fe, fn_8c1006fe, 0x8c10072c),
};

}  // namespace orvex::gen
