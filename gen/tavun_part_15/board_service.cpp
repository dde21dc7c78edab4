// The sound test and operating counters screens. Text-layer and sound services are called by
// address; the board's text lists, cursor step, menu event, option record, board class,
// counters and durations directly.
#include "gen/tavun_part_15/board_service.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_02/sound_simple_requests.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_14/menu_events.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/board_flash_log.h"
#include "gen/tavun_part_15/board_sound.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace W = service_screens;
constexpr u32 kBackground = 0x8c010978, kTextList = 0x8c0f9398, kArrowInput = 0x8c0f9424,
              kSettingsCopy = 0x8c0f91bc, kOutputMode = 0x8c032624, kMenuInput = 0x8c0f97b4,
              kBoardClass = 0x8c0f6548, kCounterRecord = 0x8c0f7084, kDuration64 = 0x8c0f6534,
              kDuration32 = 0x8c0f68f0, kColour = 0x8c01386e, kPitch = 0x8c013862,
              kDrawText = 0x8c0139de, kDrawNumber = 0x8c013ae4;
constexpr u32 cell(u32 column, u32 row) { return column << 16 | row; }
}  // namespace

// Sound test screen step: the settings copy at r15.
TAVUN_FUNCTION(fn_8c104460) {
    Fn f(ctx, mem, resume_pc, 0x8c104460);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104460: goto entry;
    case 0x8c104470: goto cleared;
    case 0x8c104480: goto first;
    case 0x8c104490: goto second;
    case 0x8c1044a0: goto copied;
    case 0x8c1044b0: goto mode_sent;
    case 0x8c1044c0: goto menu_done;
    case 0x8c1044d0: goto played;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[4] = r[5] = r[6] = 0;
    f.call(kBackground, fn_8c010978, 0x8c104470);
cleared:
    r[4] = W::kOpeningLists[0][0];
    r[5] = f.ld32(W::kOpeningLists[0][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c104480);
first:
    r[4] = W::kOpeningLists[1][0];
    r[5] = f.ld32(W::kOpeningLists[1][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c104490);
second:
    r[4] = r[15];
    f.call(kSettingsCopy, fn_8c0f91bc, 0x8c1044a0);
copied:
    r[14] = f.ld8(r[15] + 3) & 0xff;
    if (r[14] > 1) {
        r[0] = 0;
        goto done;
    }
    if (f.ld8(board::kSoundTestModeApplied) == 0) {
        r[4] = r[14];
        f.call(kOutputMode, fn_8c032624, 0x8c1044b0);
        goto mode_sent;
    }
    goto menu;
mode_sent:
    f.st8(board::kSoundTestModeApplied, 1);
menu:
    if (r[14] == 0) f.call(0x8c104526, fn_8c104526, 0x8c1044c0);
    else f.call(0x8c1045e0, fn_8c1045e0, 0x8c1044c0);
menu_done:
    r[14] = r[0];
    f.call(0x8c104910, fn_8c104910, 0x8c1044d0);
played:
    r[0] = r[14];
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Menu of output mode 0: play, stop, exit.
TAVUN_FUNCTION(fn_8c104526) {
    Fn f(ctx, mem, resume_pc, 0x8c104526);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c104526: goto entry;
    case 0x8c104540: goto listed;
    case 0x8c104550: goto have_action;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = W::kPlayMenu[0];
    r[5] = f.ld32(W::kPlayMenu[1]);
    f.call(kTextList, fn_8c0f9398, 0x8c104540);
listed:
    r[4] = 16;
    r[5] = 8 + 2 * f.ld32(W::kPlayCursor);
    f.call(kArrowInput, fn_8c0f9424, 0x8c104550);
have_action:
    r[1] = f.ld32(W::kPlayCursor);
    if (r[0] == 1) {
        f.st32(W::kPlayCursor, r[1] + 1 > 2 ? 0 : r[1] + 1);
    } else if (r[0] == 2) {
        if (r[1] == 0) {
            f.st32(board::kSoundTestPlayRequest, 1);
        } else if (r[1] == 1) {
            f.st32(board::kSoundTestPlayRequest, 0);
        } else if (r[1] == 2) {
            f.st32(W::kPlayCursor, 0);
            f.st32(board::kSoundTestPlayRequest, 0);
            f.st8(board::kSoundTestModeApplied, 0);
            r[0] = 0;
            goto done;
        }
    }
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Menu of output mode 1: channels 0-2, stop, exit.
TAVUN_FUNCTION(fn_8c1045e0) {
    Fn f(ctx, mem, resume_pc, 0x8c1045e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1045e0: goto entry;
    case 0x8c104600: goto listed;
    case 0x8c104610: goto have_action;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = W::kChannelMenu[0];
    r[5] = f.ld32(W::kChannelMenu[1]);
    f.call(kTextList, fn_8c0f9398, 0x8c104600);
listed:
    r[4] = 16;
    r[5] = 8 + 2 * f.ld32(W::kChannelCursor);
    f.call(kArrowInput, fn_8c0f9424, 0x8c104610);
have_action:
    r[1] = f.ld32(W::kChannelCursor);
    if (r[0] == 1) {
        f.st32(W::kChannelCursor, r[1] + 1 > 4 ? 0 : r[1] + 1);
    } else if (r[0] == 2) {
        if (r[1] <= 3) {
            f.st32(board::kSoundTestPlayRequest, r[1] <= 2 ? 1 : 0);
            f.st8(board::kSoundTestChannel, r[1] <= 2 ? r[1] : 2);
            f.st8(board::kSoundTestPanApplied, 0);
        } else if (r[1] == 4) {
            f.st32(board::kSoundTestPlayRequest, 0);
            f.st32(W::kChannelCursor, 0);
            f.st8(board::kSoundTestModeApplied, 0);
            r[0] = 0;
            goto done;
        }
    }
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Counter field: the overflow mark above 99999999, then the last eight digits. r14 the cell.
TAVUN_FUNCTION(fn_8c106ab0) {
    Fn f(ctx, mem, resume_pc, 0x8c106ab0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c106ab0: goto entry;
    case 0x8c106ad0: goto marked;
    case 0x8c106ae0: goto reduced;
    case 0x8c106af0: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = cell(r[4] & 0xff, r[5] & 0xff);
    r[13] = r[6];
    if (r[13] > 99999999) {
        r[4] = cell(33, r[14] & 0xffff);
        r[5] = W::kOverflowMark;
        f.call(kDrawText, fn_8c0139de, 0x8c106ad0);
    }
marked:
    r[1] = r[13];
    r[0] = 100000000;
    f.call(0x8c0fc43c, libc_umod, 0x8c106ae0);
reduced:
    r[4] = r[14];
    r[5] = r[0];
    r[6] = 8;
    f.call(kDrawNumber, fn_8c013ae4, 0x8c106af0);
drawn:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// The page as a list of drawing operations, run one call each.
enum Op : u8 { kFill64, kFill32, kLabel, kDuration, kRowNumber, kCounter };
struct Step {
    Op op;
    u8 column, row;
    u32 arg;  // label text; duration field (0 days, 1 hours, 2 minutes, 3 seconds) and record;
              // counter word
};
constexpr u32 kDays = 0, kHours = 1, kMinutes = 2, kSeconds = 3;
constexpr Step kPage[] = {
    {kFill64, 0, 0, 0},
    {kLabel, 10, 5, 0x8c115c6c}, {kLabel, 10, 6, 0x8c115c78},
    {kDuration, 10, 6, kDays}, {kDuration, 16, 6, kHours}, {kDuration, 20, 6, kMinutes},
    {kDuration, 24, 6, kSeconds},
    {kFill32, 0, 0, 0},
    {kLabel, 10, 8, 0x8c115c8c}, {kLabel, 10, 9, 0x8c115c78},
    {kDuration, 10, 9, 0x10 | kDays}, {kDuration, 16, 9, 0x10 | kHours},
    {kDuration, 20, 9, 0x10 | kMinutes}, {kDuration, 24, 9, 0x10 | kSeconds},
    {kLabel, 10, 11, 0x8c115c9c}, {kRowNumber, 17, 11, 0}, {kCounter, 25, 11, 0},
    {kLabel, 10, 12, 0x8c115c9c}, {kRowNumber, 17, 12, 0}, {kCounter, 25, 12, 1},
    {kLabel, 10, 13, 0x8c115c9c}, {kRowNumber, 17, 13, 0}, {kCounter, 25, 13, 2},
    {kLabel, 10, 14, 0x8c115c9c}, {kRowNumber, 17, 14, 0}, {kCounter, 25, 14, 3},
    {kLabel, 10, 16, 0x8c115ca4}, {kCounter, 25, 16, 4},
    {kLabel, 10, 17, 0x8c115cb0}, {kCounter, 25, 17, 5},
    {kLabel, 10, 18, 0x8c115cbc}, {kCounter, 25, 18, 6},
    {kLabel, 10, 19, 0x8c115ccc}, {kCounter, 25, 19, 7},
    {kLabel, 10, 21, 0x8c115cdc}, {kCounter, 25, 21, 8},
    {kLabel, 10, 22, 0x8c115cec}, {kCounter, 25, 22, 9},
    {kLabel, 10, 23, 0x8c115cfc}, {kLabel, 10, 24, 0x8c115d0c},
    {kLabel, 10, 25, 0x8c115d1c}, {kLabel, 10, 26, 0x8c115d2c},
    {kCounter, 25, 23, 10}, {kCounter, 25, 24, 11}, {kCounter, 25, 25, 12}, {kCounter, 25, 26, 13},
};
constexpr u32 kPageSteps = sizeof(kPage) / sizeof(kPage[0]);
// The frame: durations at +0 and +8, the row-number text at +16, the counter record at +24.
constexpr u32 kDuration1 = 0, kDuration2 = 8, kRowText = 16, kCounters = 24;
}  // namespace

// Operating counters screen step: r14 the page step, r13 the frame.
TAVUN_FUNCTION(fn_8c1065f0) {
    Fn f(ctx, mem, resume_pc, 0x8c1065f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c1065f0: goto entry;
    case 0x8c106610: goto row_text_copied;
    case 0x8c106620: goto viewer_ran;
    case 0x8c106630: goto first_list;
    case 0x8c106640: goto second_list;
    case 0x8c106650: goto coloured;
    case 0x8c106660: goto classed;
    case 0x8c106670: goto pitched;
    case 0x8c106680: goto have_counters;
    case 0x8c106690: goto step;
    case 0x8c1066a0: goto step_done;
    case 0x8c1066b0: goto row_number_drawn;
    case 0x8c1066c0: goto polled;
    case 0x8c1066d0: goto polled_again;
    case 0x8c1066e0: goto viewer_opened;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 44;
    r[13] = r[15];
    r[0] = 2;
    r[1] = r[13] + kRowText;
    r[2] = W::kRowNumberText;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c106610);
row_text_copied:
    if (f.ld32(W::kLogActive) != 0) {
        f.call(0x8c1050c2, fn_8c1050c2, 0x8c106620);
        goto viewer_ran;
    }
    r[4] = W::kCounterLists[0][0];
    r[5] = f.ld32(W::kCounterLists[0][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c106630);
    goto first_list;
viewer_ran:
    f.st32(W::kLogActive, r[0]);
    r[0] = 1;
    goto done;
first_list:
    r[4] = W::kCounterLists[1][0];
    r[5] = f.ld32(W::kCounterLists[1][1]);
    f.call(kTextList, fn_8c0f9398, 0x8c106640);
second_list:
    r[4] = 0xffc0c0c0;
    f.call(kColour, fn_8c01386e, 0x8c106650);
coloured:
    f.call(kBoardClass, fn_8c0f6548, 0x8c106660);
classed:
    r[4] = 8 * r[0];
    f.call(kPitch, fn_8c013862, 0x8c106670);
pitched:
    f.call(kCounterRecord, fn_8c0f7084, 0x8c106680);
have_counters:
    f.st32(r[13] + kCounters, r[0]);
    r[14] = 0;
step:
    if (r[14] >= kPageSteps) goto page_drawn;
    {
        const Step& s = kPage[r[14]];
        switch (s.op) {
        case kFill64:
        case kFill32:
            r[4] = r[13] + (s.op == kFill64 ? kDuration1 : kDuration2);
            if (s.op == kFill64)
                f.call(kDuration64, fn_8c0f6534, 0x8c1066a0);
            else
                f.call(kDuration32, fn_8c0f68f0, 0x8c1066a0);
            break;
        case kLabel:
            r[4] = cell(s.column, s.row);
            r[5] = s.arg;
            f.call(kDrawText, fn_8c0139de, 0x8c1066a0);
            break;
        case kDuration: {
            const u32 record = r[13] + ((s.arg & 0x10) ? kDuration2 : kDuration1);
            const u32 which = s.arg & 0xf;
            r[4] = cell(s.column, s.row);
            r[5] = which == kDays ? f.ld16(record + 4) & 0xffff
                                  : f.ld8(record + (which == kHours ? 2 : which == kMinutes ? 1 : 0)) & 0xff;
            r[6] = which == kDays ? 4 : 2;
            f.call(kDrawNumber, fn_8c013ae4, 0x8c1066a0);
            break;
        }
        case kRowNumber:
            r[4] = cell(s.column, s.row);
            r[5] = r[13] + kRowText;
            f.call(kDrawText, fn_8c0139de, 0x8c1066b0);
            goto row_number_drawn;
        case kCounter:
            r[4] = s.column;
            r[5] = s.row;
            r[6] = f.ld32(f.ld32(r[13] + kCounters) + 4 * s.arg);
            f.call(0x8c106ab0, fn_8c106ab0, 0x8c1066a0);
            break;
        }
    }
    goto step_done;
row_number_drawn:
    f.st8(r[13] + kRowText, f.ld8(r[13] + kRowText) + 1);
step_done:
    r[14] += 1;
    f.loop_head(0x8c106690);
    goto step;
page_drawn:
    f.call(kMenuInput, fn_8c0f97b4, 0x8c1066c0);
polled:
    if (s8(r[0]) == 2) {
        f.st32(W::kNextCount, 0);
        r[0] = 0;
        goto done;
    }
    f.call(kMenuInput, fn_8c0f97b4, 0x8c1066d0);
polled_again:
    if (r[0] == 1) {
        r[1] = f.ld32(W::kNextCount) + 1;
        f.st32(W::kNextCount, r[1]);
        if (r[1] > 4) {
            f.st32(W::kLogActive, 1);
            f.st32(W::kNextCount, 0);
            f.call(0x8c1050c2, fn_8c1050c2, 0x8c1066e0);
            goto viewer_opened;
        }
    }
viewer_opened:
    r[0] = 1;
done:
    r[15] += 44;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c104460, fn_8c104460, 0x8c104526),
    TAVUN_ROW(0x8c104526, fn_8c104526, 0x8c1045e0),
    TAVUN_ROW(0x8c1045e0, fn_8c1045e0, 0x8c1046f8),
    TAVUN_ROW(0x8c1065f0, fn_8c1065f0, 0x8c106ab0),
    TAVUN_ROW(0x8c106ab0, fn_8c106ab0, 0x8c106b20),
};

}  // namespace orvex::gen
