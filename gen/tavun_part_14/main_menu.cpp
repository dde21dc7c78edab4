// The board main menu: seven rows, of which 0-5 open the program image's handlers (while their
// enable word is 1) and 6 leaves the board program. It clears the screen every frame.
#include "gen/tavun_part_14/main_menu.h"

#include "gen/menu_pattern.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
namespace mm = board_menus::main_menu;
constexpr u32 kClearScreen = 0x8c010978;
}  // namespace

// One frame of the menu pattern: the running handler alone, or the page, the cursor marker and
// the event. r14 = the row being drawn.
TAVUN_FUNCTION(fn_8c0f9632) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9632);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f9632: goto entry;
    case 0x8c0f9644: goto cleared;
    case 0x8c0f9658: goto handler_returned;
    case 0x8c0f9670: goto first_drawn;
    case 0x8c0f967c: goto second_drawn;
    case 0x8c0f9688: goto title_drawn;
    case 0x8c0f9690: goto next_row;
    case 0x8c0f96b0: goto row_drawn;
    case 0x8c0f96c0: goto leave_drawn;
    case 0x8c0f96c8: goto date_drawn;
    case 0x8c0f96d8: goto have_event;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[4] = 0;
    r[5] = 0;
    r[6] = 0;
    f.call(kClearScreen, fn_8c010978, 0x8c0f9644);
cleared:
    if (call_running_handler(f, mm::kActive, mm::kHandlers, mm::kCursor, 0x8c0f9658))
        goto handler_returned;
    list_args(f, bm::kFrameLists[0].items, bm::kFrameLists[0].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9670);
first_drawn:
    list_args(f, bm::kFrameLists[1].items, bm::kFrameLists[1].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f967c);
second_drawn:
    item_args(f, mm::kTitle);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9688);
title_drawn:
    r[14] = 0;
next_row:
    if (r[14] < mm::kLeaveRow) {
        item_args(f, (f.ld32(mm::kEnable + 4 * r[14]) == 1 ? mm::kEnabledRows : mm::kDisabledRows) +
                         16 * r[14]);
        f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f96b0);
    row_drawn:
        r[14] += 1;
        f.loop_head(0x8c0f9690);
        goto next_row;
    }
    item_args(f, mm::kLeaveText);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f96c0);
leave_drawn:
    r[4] = 22;
    f.call(0x8c0f9544, fn_8c0f9544, 0x8c0f96c8);
date_drawn:
    r[4] = 12;
    r[5] = 6 + 2 * f.ld32(mm::kCursor);
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0f96d8);
have_event:
    if (r[0] == bm::kStep) {
        r[1] = f.ld32(mm::kCursor) + 1;
        f.st32(mm::kCursor, r[1]);
        if (r[1] > mm::kLeaveRow) f.st32(mm::kCursor, 0);
        r[0] = 1;
    } else if (r[0] == bm::kSelect) {
        r[1] = f.ld32(mm::kCursor);
        if (s32(r[1]) >= s32(mm::kLeaveRow)) {
            f.st32(mm::kCursor, 0);
            r[0] = 0;
            goto done;
        }
        if (f.ld32(mm::kEnable + 4 * r[1]) == 1) f.st32(mm::kActive, 1);
        r[0] = 1;
    } else {
        r[0] = 1;
    }
    goto done;
handler_returned:
    handler_done(f, mm::kActive);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0f9632, fn_8c0f9632, 0x8c0f97b4),
};

}  // namespace orvex::gen
