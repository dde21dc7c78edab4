// The clock-setting screen. Clock and text-layer services are called by address; the board's
// text lists, cursor step, menu event and I/O state directly.
#include "gen/tavun_part_15/board_clock.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_02/kernel_clock.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace C = clock_screen;
constexpr u32 kTextList = 0x8c0f9398, kArrowInput = 0x8c0f9424, kMenuInput = 0x8c0f97b4,
              kSystemInput = 0x8c0f525c, kDrawNumber = 0x8c013ae4, kDrawFormatted = 0x8c01401c,
              kClockQuery = 0x8c039ea2, kClockSet = 0x8c039f08;
constexpr u32 cell(u32 column, u32 row) { return column << 16 | row; }
struct Field {
    u32 offset, column, digits;
};
constexpr Field kFields[6] = {{C::kYear, 8, 4},    {C::kMonth, 13, 2},  {C::kDay, 16, 2},
                              {C::kHour, 19, 2},   {C::kMinute, 22, 2}, {C::kSecond, 25, 2}};
constexpr u32 kAction = 48;  // the action word in the frame, after the cursor-cell table
}  // namespace

// Screen step: r14 the field being drawn, r13 the year's leap limit while the month is set.
TAVUN_FUNCTION(fn_8c103518) {
    Fn f(ctx, mem, resume_pc, 0x8c103518);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103518: goto entry;
    case 0x8c103540: goto copied;
    case 0x8c103550: goto hooked;
    case 0x8c103560: goto noticed;
    case 0x8c103570: goto list;
    case 0x8c103580: goto list_drawn;
    case 0x8c103590: goto referenced;
    case 0x8c1035a0: goto queried;
    case 0x8c1035b0: goto field;
    case 0x8c1035c0: goto field_drawn;
    case 0x8c1035d0: goto weekday_called;
    case 0x8c1035e0: goto separator_drawn;
    case 0x8c1035f0: goto have_action;
    case 0x8c103600: goto have_input;
    case 0x8c103610: goto mod400;
    case 0x8c103620: goto mod100;
    case 0x8c103630: goto month_set;
    case 0x8c103640: goto day_set;
    case 0x8c103650: goto day_back;
    case 0x8c103660: goto hour_set;
    case 0x8c103670: goto hour_back;
    case 0x8c103680: goto minute_set;
    case 0x8c103690: goto minute_back;
    case 0x8c1036a0: goto exit_set;
    case 0x8c1036b0: goto common_set;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 56;
    r[0] = 48;
    r[1] = r[15];
    r[2] = C::kCursorCells;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c103540);
copied:
    if (f.ld32(C::kHook) == 0) goto draw;
    f.call_reg(f.ld32(C::kHook), 0x8c103550);
hooked:
    if (r[0] == 0) goto draw;
    f.call(0x8c103a56, fn_8c103a56, 0x8c103560);
noticed:
    goto done;
draw:
    r[14] = 0;
list:
    if (r[14] >= 3) goto lists_done;
    r[4] = C::kLists[r[14]][0];
    r[5] = f.ld32(C::kLists[r[14]][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103580);
list_drawn:
    r[14] += 1;
    f.loop_head(0x8c103570);
    goto list;
lists_done:
    r[4] = C::kReference;
    f.call(kClockQuery, fn_8c039ea2, 0x8c103590);
referenced:
    f.st32(C::kActive, 1);
    r[4] = C::kEdit;
    f.call(kClockQuery, fn_8c039ea2, 0x8c1035a0);
queried:
    r[14] = 0;
field:
    if (r[14] >= 6) goto fields_done;
    r[4] = cell(kFields[r[14]].column, 6);
    r[5] = kFields[r[14]].offset == C::kYear ? f.ld16(C::kEdit) & 0xffff
                                             : f.ld8(C::kEdit + kFields[r[14]].offset) & 0xff;
    r[6] = kFields[r[14]].digits;
    f.call(kDrawNumber, fn_8c013ae4, 0x8c1035c0);
field_drawn:
    r[14] += 1;
    f.loop_head(0x8c1035b0);
    goto field;
fields_done:
    r[1] = f.ld8(C::kEdit + C::kWeekday) & 0xff;
    if (r[1] > 6) goto weekday_drawn;
    f.push(C::kWeekdayNames[r[1]]);
    r[4] = cell(28, 6);
    f.call(kDrawFormatted, fn_8c01401c, 0x8c1035d0);
weekday_called:
    r[15] += 4;
weekday_drawn:
    f.push(C::kSeparatorText);
    r[4] = cell(15, 6);
    f.call(kDrawFormatted, fn_8c01401c, 0x8c1035e0);
separator_drawn:
    r[15] += 4;
    r[1] = r[15] + 8 * f.ld32(C::kCursor);
    r[4] = f.ld32(r[1]);
    r[5] = f.ld32(r[1] + 4);
    f.call(kArrowInput, fn_8c0f9424, 0x8c1035f0);
have_action:
    f.st32(r[15] + kAction, r[0]);
    f.call(kSystemInput, fn_8c0f525c, 0x8c103600);
have_input:
    if (f.ld32(r[0] + 4) & 0x2000) {
        r[1] = f.ld32(C::kHoldFrames) + 1;
        f.st32(C::kHoldFrames, r[1]);
        if (r[1] > 59) {
            f.st32(C::kHoldFrames, 60);
            r[2] = f.ld32(C::kRepeatFrames) + 1;
            f.st32(C::kRepeatFrames, r[2]);
            if (r[2] > 8) {
                f.st32(C::kRepeatFrames, 0);
                f.st32(r[15] + kAction, 2);
            }
        }
    } else {
        f.st32(C::kAdjusting, 0);
        f.st32(C::kHoldFrames, 0);
        f.st32(C::kRepeatFrames, 0);
    }
    r[1] = f.ld32(r[15] + kAction);
    if (r[1] == 1) {
        r[2] = f.ld32(C::kCursor) + 1;
        f.st32(C::kCursor, r[2] > 5 ? 0 : r[2]);
        goto common_exit;
    }
    if (r[1] != 2) goto common_exit;
    f.st32(C::kAdjusting, 1);
    switch (f.ld32(C::kCursor)) {
    case 0:
        r[2] = (f.ld16(C::kEdit + C::kYear) + 1) & 0xffff;
        f.st16(C::kEdit + C::kYear, r[2] > 2038 ? 2002 : r[2]);
        goto common_exit;
    case 1:
        r[2] = (f.ld8(C::kEdit + C::kMonth) + 1) & 0xff;
        f.st8(C::kEdit + C::kMonth, r[2] > 12 ? 1 : r[2]);
        r[2] = f.ld8(C::kEdit + C::kMonth) & 0xff;
        if (r[2] == 4 || r[2] == 6 || r[2] == 9 || r[2] == 11) {
            if ((f.ld8(C::kEdit + C::kDay) & 0xff) > 30) f.st8(C::kEdit + C::kDay, 30);
            goto month_write;
        }
        if (r[2] != 2) goto month_write;
        r[1] = f.ld16(C::kEdit + C::kYear) & 0xffff;
        r[0] = 400;
        f.call(0x8c0fc374, libc_smod, 0x8c103610);
        goto mod400;
    case 2:
        r[2] = (f.ld8(C::kEdit + C::kDay) + 1) & 0xff;
        f.st8(C::kEdit + C::kDay, r[2] == 32 ? 1 : r[2]);
        r[4] = C::kEdit;
        f.call(kClockSet, fn_8c039f08, 0x8c103640);
        goto day_set;
    case 3:
        r[2] = (f.ld8(C::kEdit + C::kHour) + 1) & 0xff;
        f.st8(C::kEdit + C::kHour, r[2] == 24 ? 0 : r[2]);
        r[4] = C::kEdit;
        f.call(kClockSet, fn_8c039f08, 0x8c103660);
        goto hour_set;
    case 4:
        r[2] = (f.ld8(C::kEdit + C::kMinute) + 1) & 0xff;
        f.st8(C::kEdit + C::kMinute, r[2] == 60 ? 0 : r[2]);
        r[4] = C::kEdit;
        f.call(kClockSet, fn_8c039f08, 0x8c103680);
        goto minute_set;
    case 5:
        r[4] = C::kEdit;
        f.call(kClockSet, fn_8c039f08, 0x8c1036a0);
        goto exit_set;
    default:
        goto common_exit;
    }
mod400:
    if (r[0] == 0) {
        r[13] = 29;
        goto february;
    }
    r[1] = f.ld16(C::kEdit + C::kYear) & 0xffff;
    r[0] = 100;
    f.call(0x8c0fc374, libc_smod, 0x8c103620);
mod100:
    if (r[0] == 0) r[13] = 28;
    else r[13] = (f.ld16(C::kEdit + C::kYear) & 3) == 0 ? 29 : 28;
february:
    if ((f.ld8(C::kEdit + C::kDay) & 0xff) > r[13]) f.st8(C::kEdit + C::kDay, r[13]);
month_write:
    r[4] = C::kEdit;
    f.call(kClockSet, fn_8c039f08, 0x8c103630);
month_set:
    goto common_exit;
day_set:
    r[4] = C::kEdit;
    f.call(kClockQuery, fn_8c039ea2, 0x8c103650);
day_back:
    f.st8(C::kEdit + C::kMonth, f.ld8(C::kReference + C::kMonth));
    goto common_exit;
hour_set:
    r[4] = C::kEdit;
    f.call(kClockQuery, fn_8c039ea2, 0x8c103670);
hour_back:
    f.st8(C::kEdit + C::kDay, f.ld8(C::kReference + C::kDay));
    goto common_exit;
minute_set:
    r[4] = C::kEdit;
    f.call(kClockQuery, fn_8c039ea2, 0x8c103690);
minute_back:
    f.st8(C::kEdit + C::kSecond, 0);
    f.st8(C::kEdit + C::kHour, f.ld8(C::kReference + C::kHour));
    goto common_exit;
exit_set:
    f.st32(C::kCursor, 0);
    f.st32(C::kActive, 0);
    r[0] = 0;
    goto done;
common_exit:
    r[4] = C::kEdit;
    f.call(kClockSet, fn_8c039f08, 0x8c1036b0);
common_set:
    r[0] = 1;
done:
    r[15] += 56;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Notice page: two lists; select leaves.
TAVUN_FUNCTION(fn_8c103a56) {
    Fn f(ctx, mem, resume_pc, 0x8c103a56);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c103a56: goto entry;
    case 0x8c103a68: goto first;
    case 0x8c103a78: goto second;
    case 0x8c103a88: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = C::kNoticeLists[0][0];
    r[5] = f.ld32(C::kNoticeLists[0][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103a68);
first:
    r[4] = C::kNoticeLists[1][0];
    r[5] = f.ld32(C::kNoticeLists[1][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c103a78);
second:
    f.call(kMenuInput, fn_8c0f97b4, 0x8c103a88);
polled:
    r[0] = s8(r[0]) == 2 ? 0 : 1;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c103518, fn_8c103518, 0x8c103a56),
    TAVUN_ROW(0x8c103a56, fn_8c103a56, 0x8c103abc),
};

}  // namespace orvex::gen
