// The operator submenu and the hook menu: menus of the board program whose rows open handlers
// of the program image's tables.
#include "gen/tavun_part_15/operator_menus.h"

#include "gen/menu_pattern.h"
#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
namespace sm = board_menus::submenu;
namespace hm = board_menus::hook_menu;
constexpr u32 kFormatted = 0x8c01401c;
}  // namespace

// Operator submenu: rows 0-4 open their handler when its word is nonzero (row 2 only while
// menu_hook_a is set too), row 5 leaves.
TAVUN_FUNCTION(fn_8c0f9eb8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9eb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f9eb8: goto entry;
    case 0x8c0f9ed0: goto handler_returned;
    case 0x8c0f9ee0: goto first_drawn;
    case 0x8c0f9eec: goto second_drawn;
    case 0x8c0f9ef8: goto page_drawn;
    case 0x8c0f9f10: goto footer_drawn;
    case 0x8c0f9f20: goto have_event;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (call_running_handler(f, sm::kActive, sm::kHandlers, sm::kCursor, 0x8c0f9ed0))
        goto handler_returned;
    list_args(f, bm::kFrameLists[0].items, bm::kFrameLists[0].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9ee0);
first_drawn:
    list_args(f, bm::kFrameLists[1].items, bm::kFrameLists[1].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9eec);
second_drawn:
    list_args(f, sm::kPage.items, sm::kPage.count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0f9ef8);
page_drawn:
    r[15] -= 4;
    f.st32(r[15], f.ld32(sm::kFooter));
    r[4] = 7u << 16 | 23;
    f.call(kFormatted, fn_8c01401c, 0x8c0f9f10);
footer_drawn:
    r[15] += 4;
    r[4] = 12;
    r[5] = 6 + 2 * f.ld32(sm::kCursor);
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0f9f20);
have_event:
    if (r[0] == bm::kStep) {
        step_cursor(f, sm::kCursor, sm::kLeaveRow);
    } else if (r[0] == bm::kSelect) {
        r[1] = f.ld32(sm::kCursor);
        if (s32(r[1]) >= s32(sm::kLeaveRow)) {
            f.st32(sm::kCursor, 0);
            r[0] = 0;
            goto done;
        }
        if ((r[1] != sm::kHookRow || f.ld32(bm::menu_block::kHookA) != 0) &&
            f.ld32(sm::kHandlers + 4 * r[1]) != 0)
            f.st32(sm::kActive, 1);
    }
    r[0] = 1;
    goto done;
handler_returned:
    handler_done(f, sm::kActive);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Hook menu: entries 0-3 open their handler while their enable word is exactly 1 (drawn in the
// enabled or disabled form accordingly), row 4 leaves. r14 = the entry being drawn.
TAVUN_FUNCTION(fn_8c0fb68a) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb68a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb68a: goto entry;
    case 0x8c0fb6a2: goto handler_returned;
    case 0x8c0fb6b2: goto first_drawn;
    case 0x8c0fb6be: goto second_drawn;
    case 0x8c0fb6ca: goto title_drawn;
    case 0x8c0fb6d0: goto next_entry;
    case 0x8c0fb6f0: goto entry_drawn;
    case 0x8c0fb700: goto leave_drawn;
    case 0x8c0fb710: goto have_event;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    if (call_running_handler(f, hm::kRunning, hm::kHandlers, hm::kCursor, 0x8c0fb6a2))
        goto handler_returned;
    list_args(f, bm::kFrameLists[0].items, bm::kFrameLists[0].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb6b2);
first_drawn:
    list_args(f, bm::kFrameLists[1].items, bm::kFrameLists[1].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb6be);
second_drawn:
    item_args(f, hm::kTitle);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb6ca);
title_drawn:
    r[14] = 0;
next_entry:
    if (r[14] < hm::kEntries) {
        r[1] = f.ld32(hm::kEnable + 4 * r[14]) == 1 ? hm::kEnabledTexts : hm::kDisabledTexts;
        item_args(f, r[1] + 16 * r[14]);
        f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb6f0);
    entry_drawn:
        r[14] += 1;
        f.loop_head(0x8c0fb6d0);
        goto next_entry;
    }
    item_args(f, hm::kLeaveText);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb700);
leave_drawn:
    r[4] = 11;
    r[5] = 6 + 2 * f.ld32(hm::kCursor);
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0fb710);
have_event:
    if (r[0] == bm::kStep) {
        step_cursor(f, hm::kCursor, hm::kLeaveRow);
    } else if (r[0] == bm::kSelect) {
        r[1] = f.ld32(hm::kCursor);
        if (r[1] >= hm::kLeaveRow) {
            f.st32(hm::kCursor, 0);
            r[0] = 0;
            goto done;
        }
        if (f.ld32(hm::kEnable + 4 * r[1]) == 1) f.st32(hm::kRunning, 1);
    }
    r[0] = 1;
    goto done;
handler_returned:
    handler_done(f, hm::kRunning);
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0f9eb8, fn_8c0f9eb8, 0x8c0f9fe8),
    TAVUN_ROW(0x8c0fb68a, fn_8c0fb68a, 0x8c0fb804),
};

}  // namespace orvex::gen
