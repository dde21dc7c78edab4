// The confirmation menu: four entries and a leave row, each entry opening a no/yes screen whose
// yes runs the entry's handler; a fifth, hidden entry opens after service and test have been
// held together for more than 300 frames of the menu (counted across releases). Entry 0 needs
// the game's clear_hook.
#include "gen/tavun_part_15/confirm_menu.h"

#include "gen/menu_pattern.h"
#include "gen/records/board.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/coin_inputs.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/tavun_part_15/menu_hooks.h"
#include "gen/tavun_part_15/stats_counting.h"
#include "gen/tavun_part_15/stats_defaults.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
namespace cf = board_menus::confirm;
namespace io = board_io::io_state;
}  // namespace

// One frame of the confirmation menu.
TAVUN_FUNCTION(fn_8c0fb804) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb804);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb804: goto entry;
    case 0x8c0fb818: goto screen_returned;
    case 0x8c0fb828: goto first_drawn;
    case 0x8c0fb834: goto second_drawn;
    case 0x8c0fb848: goto entries_drawn;
    case 0x8c0fb858: goto have_event;
    case 0x8c0fb8a0: goto opened;
    case 0x8c0fb8b0: goto entry_0_opened;
    case 0x8c0fb8c0: goto have_state;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(cf::kRunning) != 0) {
        r[4] = f.ld32(cf::kCursor);
        f.call(0x8c0fb978, fn_8c0fb978, 0x8c0fb818);
        goto screen_returned;
    }
    list_args(f, bm::kFrameLists[0].items, bm::kFrameLists[0].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb828);
first_drawn:
    list_args(f, bm::kFrameLists[1].items, bm::kFrameLists[1].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb834);
second_drawn:
    if (f.ld32(bm::menu_block::kClearHook) != 0)
        list_args(f, cf::kWithHook.items, cf::kWithHook.count_word);
    else
        list_args(f, cf::kWithoutHook.items, cf::kWithoutHook.count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb848);
entries_drawn:
    r[4] = 10;
    r[5] = 6 + 2 * f.ld32(cf::kCursor);
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0fb858);
have_event:
    if (r[0] == bm::kStep) {
        step_cursor(f, cf::kCursor, cf::kLeaveRow);
    } else if (r[0] == bm::kSelect) {
        r[4] = f.ld32(cf::kCursor);
        if (r[4] == cf::kLeaveRow) {
            f.st32(cf::kCursor, 0);
            r[0] = 0;
            goto done;
        }
        if (r[4] == 0) {
            if (f.ld32(bm::menu_block::kClearHook) == 0) goto hold_check;
            f.call(0x8c0fb978, fn_8c0fb978, 0x8c0fb8b0);
        entry_0_opened:
            f.st32(cf::kRunning, 1);
            goto hold_check;
        }
        f.call(0x8c0fb978, fn_8c0fb978, 0x8c0fb8a0);
    opened:
        if (r[0] != 0) f.st32(cf::kRunning, 1);
    }
hold_check:
    f.call(0x8c0f525c, fn_8c0f525c, 0x8c0fb8c0);
have_state:
    if ((f.ld32(r[0] + io::kSysHeld) & (io::kServiceBit | io::kTestBit)) ==
        (io::kServiceBit | io::kTestBit)) {
        r[1] = f.ld32(bm::menu_block::kClearHoldFrames) + 1;
        f.st32(bm::menu_block::kClearHoldFrames, r[1]);
        if (r[1] > cf::kHoldFrames) {
            f.st32(cf::kCursor, cf::kHiddenEntry);
            f.st32(bm::menu_block::kClearHoldFrames, 0);
            f.st32(cf::kRunning, 1);
        }
    }
    r[0] = 1;
    goto done;
screen_returned:
    f.st32(cf::kRunning, r[0]);
    r[0] = 1;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// The no/yes screen of entry r4 (kept in r14): the handler table copied to r15 (20 bytes), the
// entry's texts, the marker on no (column 14) or yes (column 26) of row 17. The first select
// only arms the screen; the next one leaves it, after running the entry's handler on yes.
TAVUN_FUNCTION(fn_8c0fb978) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb978);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb978: goto entry;
    case 0x8c0fb990: goto copied;
    case 0x8c0fb9a0: goto first_drawn;
    case 0x8c0fb9ac: goto second_drawn;
    case 0x8c0fb9b8: goto question_drawn;
    case 0x8c0fb9c4: goto texts_drawn;
    case 0x8c0fb9d4: goto have_event;
    case 0x8c0fba20: goto handler_returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[15] -= 20;
    r[14] = r[4];
    r[1] = r[15];
    r[2] = cf::kHandlers;
    r[0] = 20;
    f.call(0x8c0fc500, fn_8c0fc500, 0x8c0fb990);
copied:
    list_args(f, bm::kFrameLists[0].items, bm::kFrameLists[0].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb9a0);
first_drawn:
    list_args(f, bm::kFrameLists[1].items, bm::kFrameLists[1].count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb9ac);
second_drawn:
    if (r[14] == cf::kHiddenEntry)
        list_args(f, cf::kHiddenQuestion.items, cf::kHiddenQuestion.count_word);
    else
        list_args(f, cf::kQuestion.items, cf::kQuestion.count_word);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb9b8);
question_drawn:
    if (r[14] == cf::kHiddenEntry)
        list_args(f, cf::kHiddenText.items, cf::kHiddenText.count_word);
    else
        list_args(f, cf::kEntryTexts + 16 * r[14], cf::kEntryCounts + 4 * r[14]);
    f.call(0x8c0f9398, fn_8c0f9398, 0x8c0fb9c4);
texts_drawn:
    r[4] = 14 + 12 * f.ld32(cf::kChoice);
    r[5] = 17;
    f.call(0x8c0f9424, fn_8c0f9424, 0x8c0fb9d4);
have_event:
    if (r[0] == bm::kStep) {
        r[1] = f.ld32(cf::kChoice) + 1;
        f.st32(cf::kChoice, r[1] == 2 ? 0 : r[1]);
        r[0] = 1;
        goto done;
    }
    if (r[0] != bm::kSelect) {
        r[0] = 1;
        goto done;
    }
    if ((f.ld8(cf::kArmed) & 0xff) == 0) {
        f.st8(cf::kArmed, 1);
        r[0] = 1;
        goto done;
    }
    if (f.ld32(cf::kChoice) == 1) {
        r[1] = f.ld32(r[15] + 4 * r[14]);
        f.call_reg(r[1], 0x8c0fba20);
    handler_returned:
        f.st32(cf::kChoice, 0);
    }
    f.st8(cf::kArmed, 0);
    r[0] = 0;
done:
    r[15] += 20;
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Clear handler: the game's clear_hook, the coin and credit counts, the bookkeeping and time
// records with the record service's records, and that re-initialisation once more.
TAVUN_FUNCTION(fn_8c0fbb74) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbb74);
    switch (f.at()) {
    case 0x8c0fbb74: goto entry;
    case 0x8c0fbb80: goto hooked;
    case 0x8c0fbb88: goto counts_cleared;
    case 0x8c0fbb90: goto records_cleared;
    case 0x8c0fbb98: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0fbb48, fn_8c0fbb48, 0x8c0fbb80);
hooked:
    f.call(0x8c0f811e, fn_8c0f811e, 0x8c0fbb88);
counts_cleared:
    f.call(0x8c0f816e, fn_8c0f816e, 0x8c0fbb90);
records_cleared:
    f.call(0x8c1006fe, fn_8c1006fe, 0x8c0fbb98);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Erase handler: no pending save, the whole backup area zeroed byte by byte through its
// uncached address, then the software reset (which does not come back unless refused).
TAVUN_FUNCTION(fn_8c0fbba4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fbba4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fbba4: goto entry;
    case 0x8c0fbbb0: goto save_off;
    case 0x8c0fbbc0: goto erased;
    case 0x8c0fbbc8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c1024c6, fn_8c1024c6, 0x8c0fbbb0);
save_off:
    r[4] = cf::kBackupArea;
    r[5] = 0;
    r[6] = cf::kBackupSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0fbbc0);
erased:
    f.call(0x8c0f65e8, fn_8c0f65e8, 0x8c0fbbc8);
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fb804, fn_8c0fb804, 0x8c0fb978),
    TAVUN_ROW(0x8c0fb978, fn_8c0fb978, 0x8c0fbb48),
    TAVUN_ROW(0x8c0fbb74, fn_8c0fbb74, 0x8c0fbba4),
    TAVUN_ROW(0x8c0fbba4, fn_8c0fbba4, 0x8c0fbbd8),
};

}  // namespace orvex::gen
