// Entry seal, entry check and time stamp of the statistics records. Both entry loops run from
// the last entry in use down to the first, daily entries before monthly ones.
#include "gen/tavun_part_15/stats_images.h"

#include <algorithm>

#include "gen/records/board.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_15/backup_area.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace S = backup::stats;
namespace D = backup::daily;
namespace M = backup::monthly;
}  // namespace

// Seal: r14 the block, r13 the entry number counting down. Counts above the tables seal only
// the tables' entries: the day's roll writes the block while the month count already stands
// at 13, and sealing a thirteenth monthly entry would overwrite the image selector behind it.
TAVUN_FUNCTION(fn_8c0fdd44) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdd44);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fdd44: goto entry;
    case 0x8c0fdd5c: goto daily;
    case 0x8c0fdd70: goto daily_sealed;
    case 0x8c0fdd8c: goto monthly;
    case 0x8c0fdda0: goto monthly_sealed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = std::min<u32>(f.ld8(r[14] + S::kDayCount) & 0xff, S::kDays);
daily:
    if (r[13] == 0) goto monthly_start;
    r[13] -= 1;
    r[4] = r[14] + S::kDaily + D::kSize * r[13] + 4;
    r[5] = D::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0fdd70);
daily_sealed:
    f.st32(r[14] + S::kDaily + D::kSize * r[13] + D::kCrc, r[0]);
    f.loop_head(0x8c0fdd5c);
    goto daily;
monthly_start:
    r[13] = std::min<u32>(f.ld8(r[14] + S::kMonthCount) & 0xff, S::kMonths);
monthly:
    if (r[13] == 0) goto done;
    r[13] -= 1;
    r[4] = r[14] + S::kMonthly + M::kSize * r[13] + 4;
    r[5] = M::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0fdda0);
monthly_sealed:
    f.st32(r[14] + S::kMonthly + M::kSize * r[13] + M::kCrc, r[0]);
    f.loop_head(0x8c0fdd8c);
    goto monthly;
done:
    r[0] = 0;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Check: as the seal, comparing instead of storing. Counts above the tables fail at once, so
// that an image read from the area is never checked past its end.
TAVUN_FUNCTION(fn_8c0fde02) {
    Fn f(ctx, mem, resume_pc, 0x8c0fde02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fde02: goto entry;
    case 0x8c0fde28: goto daily;
    case 0x8c0fde3c: goto daily_checked;
    case 0x8c0fde58: goto monthly;
    case 0x8c0fde6c: goto monthly_checked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld8(r[14] + S::kDayCount) & 0xff;
    if (r[13] > S::kDays || (f.ld8(r[14] + S::kMonthCount) & 0xff) > S::kMonths) goto differs;
daily:
    if (r[13] == 0) goto monthly_start;
    r[13] -= 1;
    r[4] = r[14] + S::kDaily + D::kSize * r[13] + 4;
    r[5] = D::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0fde3c);
daily_checked:
    if (r[0] != f.ld32(r[14] + S::kDaily + D::kSize * r[13] + D::kCrc)) goto differs;
    f.loop_head(0x8c0fde28);
    goto daily;
monthly_start:
    r[13] = f.ld8(r[14] + S::kMonthCount) & 0xff;
monthly:
    if (r[13] == 0) goto sealed;
    r[13] -= 1;
    r[4] = r[14] + S::kMonthly + M::kSize * r[13] + 4;
    r[5] = M::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, 0x8c0fde6c);
monthly_checked:
    if (r[0] != f.ld32(r[14] + S::kMonthly + M::kSize * r[13] + M::kCrc)) goto differs;
    f.loop_head(0x8c0fde58);
    goto monthly;
sealed:
    r[0] = 0;
    goto done;
differs:
    r[0] = 1;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Time stamp: asks the clock again while bit 0 of the mode word it returns is set. r14 the
// calendar record.
TAVUN_FUNCTION(fn_8c0fdee2) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdee2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fdee2: goto entry;
    case 0x8c0fdeec: goto query;
    case 0x8c0fdefa: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
query:
    r[4] = r[14];
    f.call(0x8c039ea2, fn_8c039ea2, 0x8c0fdefa);
answered:
    if (r[0] & 1) {
        f.loop_head(0x8c0fdeec);
        goto query;
    }
    r[0] = ((f.ld8(r[14] + 3) & 0xff) << 24) + ((f.ld8(r[14] + 2) & 0xff) << 16) +
           (f.ld16(r[14]) & 0xffff);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fdd44, fn_8c0fdd44, 0x8c0fde02),
    TAVUN_ROW(0x8c0fde02, fn_8c0fde02, 0x8c0fdee2),
    TAVUN_ROW(0x8c0fdee2, fn_8c0fdee2, 0x8c0fdf30),
};

}  // namespace orvex::gen
