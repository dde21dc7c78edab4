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

// Seal and check walk the same entries: r14 the block, r13 the entry number counting down,
// daily entries first. The seal stores each CRC; the check compares and gives 1 at the first
// difference. Counts above the tables: the seal seals only the tables' entries (the day's roll
// writes the block while the month count already stands at 13, and a thirteenth monthly entry
// would overwrite the image selector behind the block); the check fails them at once, so that
// an image read from the area is never checked past its end.
template <u32 Self>
void walk_entries(Fn& f, bool check) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry_;
    case Self + 0x18: goto daily;
    case Self + 0x2c: goto daily_summed;
    case Self + 0x48: goto monthly;
    case Self + 0x5c: goto monthly_summed;
    default: return f.miss();
    }
entry_:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = f.ld8(r[14] + S::kDayCount) & 0xff;
    if (check && (r[13] > S::kDays || (f.ld8(r[14] + S::kMonthCount) & 0xff) > S::kMonths)) goto differs;
    r[13] = std::min<u32>(r[13], S::kDays);
daily:
    if (r[13] == 0) goto monthly_start;
    r[13] -= 1;
    r[4] = r[14] + S::kDaily + D::kSize * r[13] + 4;
    r[5] = D::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, Self + 0x2c);
daily_summed:
    if (!check) f.st32(r[14] + S::kDaily + D::kSize * r[13] + D::kCrc, r[0]);
    else if (r[0] != f.ld32(r[14] + S::kDaily + D::kSize * r[13] + D::kCrc)) goto differs;
    f.loop_head(Self + 0x18);
    goto daily;
monthly_start:
    r[13] = std::min<u32>(f.ld8(r[14] + S::kMonthCount) & 0xff, S::kMonths);
monthly:
    if (r[13] == 0) goto walked;
    r[13] -= 1;
    r[4] = r[14] + S::kMonthly + M::kSize * r[13] + 4;
    r[5] = M::kSize - 4;
    f.call(0x8c0fd38a, fn_8c0fd38a, Self + 0x5c);
monthly_summed:
    if (!check) f.st32(r[14] + S::kMonthly + M::kSize * r[13] + M::kCrc, r[0]);
    else if (r[0] != f.ld32(r[14] + S::kMonthly + M::kSize * r[13] + M::kCrc)) goto differs;
    f.loop_head(Self + 0x48);
    goto monthly;
walked:
    r[0] = 0;
    goto done;
differs:
    r[0] = 1;
done:
    f.c.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0fdd44) {
    Fn f(ctx, mem, resume_pc, 0x8c0fdd44);
    walk_entries<0x8c0fdd44>(f, false);
}

TAVUN_FUNCTION(fn_8c0fde02) {
    Fn f(ctx, mem, resume_pc, 0x8c0fde02);
    walk_entries<0x8c0fde02>(f, true);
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
