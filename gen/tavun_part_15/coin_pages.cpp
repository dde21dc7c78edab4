// The coin settings editor pages. Each frame a page moves its cursor or acts on the row under it
// through the coin settings setters; its last row saves the record and ends the screen. The four
// settings pages are one routine in four variants: separate slot settings or one for all slots,
// value set A (plain values 0-9 and 45-49, slot-1 rows of 12 ending with 49) or set B (0-52,
// rows of 17 ending with 52).
#include "gen/tavun_part_15/coin_pages.h"

#include "gen/records/board.h"
#include "gen/tavun_part_14/board_ports.h"
#include "gen/tavun_part_14/bookkeeping.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_14/operator_screen.h"
#include "gen/tavun_part_15/board_images.h"
#include "gen/text_list.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
namespace cp = board_menus::coin_pages;
namespace mb = board_menus::menu_block;
namespace se = board_io::settings;
namespace st = board_io::state;

u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }

// The plain step of a setting value in a value set.
u32 plain_step(u32 v, bool set_b) {
    v = (v + 1) & 0xff;
    if (set_b) return v > cp::kLast17 ? 0 : v;
    if (v == 10) return cp::kFirstSpecial;
    return v > cp::kLast12 ? 0 : v;
}
// Slot-0 values with no row of slot-1 choices.
bool is_special(u32 a, bool set_b) {
    return a >= cp::kFirstSpecial && a <= (set_b ? cp::kLast17 : cp::kLast12);
}
u32 last_choice(bool set_b) { return set_b ? cp::kLast17 : cp::kLast12; }
u32 choice_row(u32 a, bool set_b) {
    return set_b ? cp::kChoices17 + 17 * a : cp::kChoices12 + 12 * a;
}

// The set's list step rule on the advanced position r3.
void list_rule(Fn& f, bool set_b) {
    u32* r = f.r;
    if (set_b) {
        if (r[3] > 16) r[3] = 0;
        return;
    }
    if (byte_at(f, cp::kValueList + r[3]) == 14) r[3] = 9;
    if (byte_at(f, cp::kValueList + r[3]) > cp::kLast12) r[3] = 0;
}

// r4, r5 for slot 1's first choice after a change of slot 0's setting A.
void first_choice_args(Fn& f, bool set_b) {
    u32* r = f.r;
    r[4] = 1;
    r[1] = byte_at(f, cp::kSlotA);
    r[5] = is_special(r[1], set_b) ? 0 : byte_at(f, choice_row(r[1], set_b));
}

// Byte +18 of the record at 1 or 2 keeps the pages from changing shared_slots.
bool shared_slots_locked(Fn& f) {
    const u32 v = byte_at(f, se::kBase + cp::kForceShared);
    return v == 1 || v == 2;
}

// A page's start: the entry, pr, r14 and r13 saved, result r14 = 1, the cursor marker on the
// cursor row's text row, the event returning to `ret`.
void page_enter(Fn& f, u32 rows, u32 ret) {
    u32* r = f.r;
    f.enter();
    f.push(f.c.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[14] = 1;
    r[4] = cp::kColumn;
    r[5] = f.ld32(rows + 4 * f.ld32(cp::kCursor));
    f.call(0x8c0f9424, fn_8c0f9424, ret);
}
void page_leave(Fn& f) {
    u32* r = f.r;
    r[0] = r[14];
    r[13] = f.pop();
    r[14] = f.pop();
    f.c.pr = f.pop();
    f.rts();
}

// Return addresses of the save row's three calls.
struct SavePcs {
    u32 compared, cleared, saved;
};
enum class SaveStep { begin, compared, cleared };

// Save and leave, from `step` on: cursor 0 and result 0; when the settings differ from the copy
// taken at the screen's start, the waiting coins and credits are cleared; the copy is released
// and the record saved (its result is not looked at).
void save_and_leave(Fn& f, SaveStep step, const SavePcs& pcs) {
    u32* r = f.r;
    switch (step) {
    case SaveStep::begin: break;
    case SaveStep::compared: goto compared;
    case SaveStep::cleared: goto cleared;
    }
    f.st32(cp::kCursor, 0);
    r[14] = 0;
    f.call(0x8c0fb3c8, fn_8c0fb3c8, pcs.compared);
compared:
    if (r[0] == 0) f.call(0x8c0fb4b4, fn_8c0fb4b4, pcs.cleared);
cleared:
    f.st8(mb::kEditCopyTaken, 0);
    r[4] = board_io::kSettingsOffset;
    f.call(0x8c102d22, fn_8c102d22, pcs.saved);
}

// The pages with separate slot settings, S12 (set A) and S17 (set B), from their row at Self:
// rows 0 free play, 1 shared slots, 3 slot 0's setting, 4 slot 1's setting, 5 the other value
// set (`value_set`), 6 save and leave; a step passes over row 2. Their resume points lie at the
// same offsets in both rows. r14 = the result, r13 = the slot-1 choice applied, r1 = the value a
// list step works on, r2 = the row it returns to, r3 = its position.
template <u32 Self>
void separate_page(Fn& f, bool set_b, u32 rows, u32 value_set) {
    u32* r = f.r;
    static constexpr SavePcs kSave{Self + 0xd0, Self + 0xe0, Self + 0xf0};
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto have_event;
    case Self + 0x20: goto done;
    case Self + 0x30: goto shared_set;
    case Self + 0x40: goto row1_applied;
    case Self + 0x60: goto row3_applied;
    case Self + 0x70: goto row3_first;
    case Self + 0x90: goto slot_b_applied;
    case Self + 0xa0: goto done;
    case Self + 0xc0: goto value_set_done;
    case kSave.compared: save_and_leave(f, SaveStep::compared, kSave); goto done;
    case kSave.cleared: save_and_leave(f, SaveStep::cleared, kSave); goto done;
    case kSave.saved: goto done;
    case Self + 0x100: goto list_search;
    default: return f.miss();
    }
entry:
    page_enter(f, rows, Self + 0x10);
have_event:
    if (r[0] == bm::kStep) {
        r[1] = f.ld32(cp::kCursor) + 1;
        if (r[1] == 2) r[1] = 3;
        f.st32(cp::kCursor, r[1] >= 7 ? 0 : r[1]);
        goto done;
    }
    if (r[0] != bm::kSelect) goto done;
    r[1] = f.ld32(cp::kCursor);
    if (r[1] == 0) {
        r[4] = 1;
        f.call(0x8c0f7d5e, fn_8c0f7d5e, Self + 0x20);
        goto done;
    }
    if (r[1] == 1) {
        if (shared_slots_locked(f)) goto done;
        r[4] = 1;
        f.call(0x8c0f7d84, fn_8c0f7d84, Self + 0x30);
    shared_set:
        r[4] = 0;
        r[5] = byte_at(f, cp::kSlotA);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x40);
    row1_applied:
        f.st8(cp::kSlotBStep, 1);
        goto done;
    }
    if (r[1] == 3) {
        r[1] = byte_at(f, cp::kSlotA);
        if (byte_at(f, mb::kCoinListMode) != 0) {
            r[2] = 0;
            goto list_step;
        }
        r[1] = plain_step(r[1], set_b);
    row3_stepped:
        f.st8(cp::kSlotA, r[1]);
        r[4] = 0;
        r[5] = byte_at(f, cp::kSlotA);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x60);
    row3_applied:
        first_choice_args(f, set_b);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x70);
    row3_first:
        f.st8(cp::kSlotBStep, 1);
        goto done;
    }
    if (r[1] == 4) {
        r[1] = byte_at(f, cp::kSlotA);
        if (!is_special(r[1], set_b)) {
            r[13] = byte_at(f, choice_row(r[1], set_b) + byte_at(f, cp::kSlotBStep));
            r[4] = 1;
            r[5] = r[13];
            f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x90);
        slot_b_applied:
            f.st8(cp::kSlotBStep, r[13] == last_choice(set_b) ? 0 : byte_at(f, cp::kSlotBStep) + 1);
            goto done;
        }
        if (byte_at(f, mb::kCoinListMode) != 0) {
            r[1] = byte_at(f, cp::kSlotB);
            r[2] = 1;
            goto list_step;
        }
        r[1] = plain_step(byte_at(f, cp::kSlotBStep), set_b);
        f.st8(cp::kSlotBStep, r[1]);
        goto slot_b_chosen;
    row4_listed:
        f.st8(cp::kSlotB, r[1]);
    slot_b_chosen:
        r[4] = 1;
        r[5] = r[1];
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0xa0);
        goto done;
    }
    if (r[1] == 5) {
        r[4] = value_set;
        f.call(0x8c0f7e94, fn_8c0f7e94, Self + 0xc0);
    value_set_done:
        f.st8(cp::kSlotBStep, 1);
        goto done;
    }
    if (r[1] == 6) {
        save_and_leave(f, SaveStep::begin, kSave);
        goto done;
    }
    goto done;
list_step:
    r[3] = 0;
list_search:
    if (byte_at(f, cp::kValueList + r[3]) != r[1]) {
        r[3] += 1;
        if (r[3] != cp::kValueListSize) {
            f.loop_head(Self + 0x100);
            goto list_search;
        }
        r[3] = 0;
    }
    r[3] += 1;
    list_rule(f, set_b);
    r[1] = byte_at(f, cp::kValueList + r[3]);
    if (r[2] == 0) goto row3_stepped;
    goto row4_listed;
done:
    page_leave(f);
}

// The pages with one setting for all slots, C12 (set A) and C17 (set B), from their row at
// Self: rows 0 free play, 1 separate slots, 2 slot layout, 3 the setting, 4 the other value set
// (`value_set`), 5 save and leave. Their resume points lie at the same offsets in both rows.
// r14 = the result, r1 = the value a list step works on, r3 = its position.
template <u32 Self>
void shared_page(Fn& f, bool set_b, u32 rows, u32 value_set) {
    u32* r = f.r;
    static constexpr SavePcs kSave{Self + 0xd0, Self + 0xe0, Self + 0xf0};
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto have_event;
    case Self + 0x20: goto done;
    case Self + 0x30: goto separate_set;
    case Self + 0x40: goto row1_applied;
    case Self + 0x50: goto done;
    case Self + 0x80: goto done;
    case Self + 0x60: goto done;
    case Self + 0xc0: goto done;
    case kSave.compared: save_and_leave(f, SaveStep::compared, kSave); goto done;
    case kSave.cleared: save_and_leave(f, SaveStep::cleared, kSave); goto done;
    case kSave.saved: goto done;
    case Self + 0x100: goto list_search;
    default: return f.miss();
    }
entry:
    page_enter(f, rows, Self + 0x10);
have_event:
    if (r[0] == bm::kStep) {
        r[1] = f.ld32(cp::kCursor) + 1;
        f.st32(cp::kCursor, r[1] >= 6 ? 0 : r[1]);
        goto done;
    }
    if (r[0] != bm::kSelect) goto done;
    r[1] = f.ld32(cp::kCursor);
    if (r[1] == 0) {
        r[4] = 1;
        f.call(0x8c0f7d5e, fn_8c0f7d5e, Self + 0x20);
        goto done;
    }
    if (r[1] == 1) {
        if (shared_slots_locked(f)) goto done;
        r[4] = 0;
        f.call(0x8c0f7d84, fn_8c0f7d84, Self + 0x30);
    separate_set:
        r[4] = 0;
        r[5] = byte_at(f, cp::kSlotA);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x40);
    row1_applied:
        first_choice_args(f, set_b);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x50);
        goto done;
    }
    if (r[1] == 2) {
        f.call(0x8c0fb508, fn_8c0fb508, Self + 0x80);
        goto done;
    }
    if (r[1] == 3) {
        r[1] = byte_at(f, cp::kSlotA);
        if (byte_at(f, mb::kCoinListMode) != 0) goto list_step;
        r[1] = plain_step(r[1], set_b);
    row3_stepped:
        f.st8(cp::kSlotA, r[1]);
        r[4] = 0;
        r[5] = byte_at(f, cp::kSlotA);
        f.call(0x8c0f7ee4, fn_8c0f7ee4, Self + 0x60);
        goto done;
    }
    if (r[1] == 4) {
        r[4] = value_set;
        f.call(0x8c0f7e94, fn_8c0f7e94, Self + 0xc0);
        goto done;
    }
    if (r[1] == 5) {
        save_and_leave(f, SaveStep::begin, kSave);
        goto done;
    }
    goto done;
list_step:
    r[3] = 0;
list_search:
    if (byte_at(f, cp::kValueList + r[3]) != r[1]) {
        r[3] += 1;
        if (r[3] != cp::kValueListSize) {
            f.loop_head(Self + 0x100);
            goto list_search;
        }
        r[3] = 0;
    }
    r[3] += 1;
    list_rule(f, set_b);
    r[1] = byte_at(f, cp::kValueList + r[3]);
    goto row3_stepped;
done:
    page_leave(f);
}
}  // namespace

// Text list r4 with count r5, drawn as fn_8c0f8e74 draws it: the board class read per item.
TAVUN_FUNCTION(fn_8c0fa70e) {
    Fn f(ctx, mem, resume_pc, 0x8c0fa70e);
    u32* r = f.r;
    static constexpr ItemCalls kCalls{0x8c0fa750, 0x8c0fa75a, 0x8c0fa768};
    switch (f.at()) {
    case 0x8c0fa70e: goto entry;
    case 0x8c0fa728: goto next_item;
    case 0x8c0fa73c: goto have_class;
    case kCalls.size: draw_item(f, ItemStep::colour, kCalls); goto item_drawn;
    case kCalls.colour: draw_item(f, ItemStep::text, kCalls); goto item_drawn;
    case kCalls.text: goto item_drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    save_list_registers(f);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = 0;
next_item:
    if (s32(r[12]) >= s32(r[13])) goto done;
    f.call(0x8c0f6548, fn_8c0f6548, 0x8c0fa73c);
have_class:
    r[11] = r[0];
    draw_item(f, ItemStep::size, kCalls);
item_drawn:
    r[14] += 16;
    r[12] += 1;
    f.loop_head(0x8c0fa728);
    goto next_item;
done:
    restore_list_registers(f);
    return f.rts();
}

// Free-play page: row 0 ends free play, row 1 saves and leaves.
TAVUN_FUNCTION(fn_8c0fa7b8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fa7b8);
    u32* r = f.r;
    static constexpr SavePcs kSave{0x8c0fa7f0, 0x8c0fa800, 0x8c0fa810};
    switch (f.at()) {
    case 0x8c0fa7b8: goto entry;
    case 0x8c0fa7c8: goto have_event;
    case 0x8c0fa7d8: goto done;
    case kSave.compared: save_and_leave(f, SaveStep::compared, kSave); goto done;
    case kSave.cleared: save_and_leave(f, SaveStep::cleared, kSave); goto done;
    case kSave.saved: goto done;
    default: return f.miss();
    }
entry:
    page_enter(f, cp::kFreePlayRows, 0x8c0fa7c8);
have_event:
    if (r[0] == bm::kStep) {
        r[1] = f.ld32(cp::kCursor) + 1;
        f.st32(cp::kCursor, r[1] >= 2 ? 0 : r[1]);
    } else if (r[0] == bm::kSelect) {
        if (f.ld32(cp::kCursor) == 0) {
            r[4] = 0;
            f.call(0x8c0f7d5e, fn_8c0f7d5e, 0x8c0fa7d8);
        } else if (f.ld32(cp::kCursor) == 1) {
            save_and_leave(f, SaveStep::begin, kSave);
        }
    }
done:
    return page_leave(f);
}

// Page S12: separate slot settings in value set A; its row 5 selects set B.
TAVUN_FUNCTION(fn_8c0fa868) {
    Fn f(ctx, mem, resume_pc, 0x8c0fa868);
    separate_page<0x8c0fa868>(f, false, cp::kS12Rows, 1);
}

// Page C12: one setting for all slots in value set A; its row 4 selects set B.
TAVUN_FUNCTION(fn_8c0fac2c) {
    Fn f(ctx, mem, resume_pc, 0x8c0fac2c);
    shared_page<0x8c0fac2c>(f, false, cp::kC12Rows, 1);
}

// Page S17: separate slot settings in value set B; its row 5 selects set A.
TAVUN_FUNCTION(fn_8c0fae5e) {
    Fn f(ctx, mem, resume_pc, 0x8c0fae5e);
    separate_page<0x8c0fae5e>(f, true, cp::kS17Rows, 0);
}

// Page C17: one setting for all slots in value set B; its row 4 selects set A.
TAVUN_FUNCTION(fn_8c0fb1c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb1c0);
    shared_page<0x8c0fb1c0>(f, true, cp::kC17Rows, 0);
}

// r0 = 1 when settings_edit_copy equals the record at +0, +1, +2 and, for i = 0-3, +3+i, +7+i
// and +11+i; 0 at the first difference. r1 = i.
TAVUN_FUNCTION(fn_8c0fb3c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb3c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb3c8: goto entry;
    case 0x8c0fb400: goto next_slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (f.ld8(mb::kEditCopy + 0) != f.ld8(se::kBase + 0)) return f.rts();
    if (f.ld8(mb::kEditCopy + 1) != f.ld8(se::kBase + 1)) return f.rts();
    if (f.ld8(mb::kEditCopy + 2) != f.ld8(se::kBase + 2)) return f.rts();
    r[1] = 0;
next_slot:
    if (f.ld8(mb::kEditCopy + 3 + r[1]) != f.ld8(se::kBase + 3 + r[1])) return f.rts();
    if (f.ld8(mb::kEditCopy + 7 + r[1]) != f.ld8(se::kBase + 7 + r[1])) return f.rts();
    if (f.ld8(mb::kEditCopy + 11 + r[1]) != f.ld8(se::kBase + 11 + r[1])) return f.rts();
    r[1] += 1;
    if (r[1] < 4) {
        f.loop_head(0x8c0fb400);
        goto next_slot;
    }
    r[0] = 1;
    return f.rts();
}

// Clears credit_source.coins and .credits and the four slots' coins (their credits stay).
TAVUN_FUNCTION(fn_8c0fb4b4) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb4b4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb4b4: goto entry;
    case 0x8c0fb4c0: goto have_block;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f70a4, fn_8c0f70a4, 0x8c0fb4c0);
have_block:
    f.st16(r[0] + st::kPoolCoins, 0);
    f.st16(r[0] + st::kPoolCredits, 0);
    f.st16(r[0] + st::kSlots + st::kCoins, 0);
    f.st16(r[0] + st::kSlots + st::kSlotSize + st::kCoins, 0);
    f.st16(r[0] + st::kSlots + 2 * st::kSlotSize + st::kCoins, 0);
    f.st16(r[0] + st::kSlots + 3 * st::kSlotSize + st::kCoins, 0);
    ctx.pr = f.pop();
    return f.rts();
}

// slot_layout + 1 (above 2 back to 0) until its bit of slot_layout_mask is set. With none of
// bits 0-2 set it gives up after three steps and puts the value it started with back. r2 = the
// record, r1 = the value, r3 = steps, r6 = the starting value.
TAVUN_FUNCTION(fn_8c0fb508) {
    Fn f(ctx, mem, resume_pc, 0x8c0fb508);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0fb508: goto entry;
    case 0x8c0fb514: goto have_record;
    case 0x8c0fb520: goto next_value;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0f8464, fn_8c0f8464, 0x8c0fb514);
have_record:
    r[2] = r[0];
    r[6] = byte_at(f, r[2] + se::kSlotLayout);
    r[3] = 0;
next_value:
    r[1] = (byte_at(f, r[2] + se::kSlotLayout) + 1) & 0xff;
    f.st8(r[2] + se::kSlotLayout, r[1] > 2 ? 0 : r[1]);
    r[3] += 1;
    if ((byte_at(f, r[2] + se::kLayoutMask) >> byte_at(f, r[2] + se::kSlotLayout) & 1) == 0) {
        if (r[3] < 3) {
            f.loop_head(0x8c0fb520);
            goto next_value;
        }
        f.st8(r[2] + se::kSlotLayout, r[6]);
    }
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa7b8),
    TAVUN_ROW(0x8c0fa7b8, fn_8c0fa7b8, 0x8c0fa868),
    TAVUN_ROW(0x8c0fa868, fn_8c0fa868, 0x8c0fac2c),
    TAVUN_ROW(0x8c0fac2c, fn_8c0fac2c, 0x8c0fae5e),
    TAVUN_ROW(0x8c0fae5e, fn_8c0fae5e, 0x8c0fb1c0),
    TAVUN_ROW(0x8c0fb1c0, fn_8c0fb1c0, 0x8c0fb3c8),
    TAVUN_ROW(0x8c0fb3c8, fn_8c0fb3c8, 0x8c0fb4b4),
    TAVUN_ROW(0x8c0fb4b4, fn_8c0fb4b4, 0x8c0fb508),
    TAVUN_ROW(0x8c0fb508, fn_8c0fb508, 0x8c0fb55c),
};

}  // namespace orvex::gen
