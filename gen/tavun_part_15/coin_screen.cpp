// The coin settings screen: on its first frame it keeps a copy of the coin settings record and
// derives slot_b_step; every frame it draws its headings, runs the editor page that free_play,
// shared_slots and value_set choose, and shows the slot settings with their numbers. Any nonzero
// free_play runs the free-play page, whose rows store 0 or 1, so a damaged record can be left
// and repaired from the screen.
#include "gen/tavun_part_15/coin_screen.h"

#include "gen/records/board.h"
#include "gen/tavun_part_00/debug_text.h"
#include "gen/tavun_part_14/coin_settings.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/tavun_part_15/coin_pages.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace bm = board_menus;
namespace cp = board_menus::coin_pages;
namespace mb = board_menus::menu_block;
namespace se = board_io::settings;
namespace st = board_io::state;
namespace ct = board_io::coin_table;
constexpr u32 kNumber = 0x8c013ae4;
// Frame: the settings copy at r15, the state block copy at r15 + 20.
constexpr u32 kRecord = 0, kBlock = 20, kFrame = 68;

u32 byte_at(Fn& f, u32 a) { return f.ld8(a) & 0xff; }

// r4, r5 for a text list.
void list_args(Fn& f, const bm::TextList& l) {
    f.r[4] = l.items;
    f.r[5] = f.ld32(l.count_word);
}

// Return addresses of the four number calls of a setting line, and its text row.
struct NumberCalls {
    u32 row, first, second, third, value;
};
enum class NumberStep { first, second, third, value, done };

// The numbers of setting r13 on the line's row, from `step` on: coin_setting_table's three
// columns at columns 8, 15 and 24 (the third only for a plain value outside list mode), then
// the value itself at column 33 one row up.
void setting_numbers(Fn& f, NumberStep step, const NumberCalls& calls) {
    u32* r = f.r;
    switch (step) {
    case NumberStep::first: break;
    case NumberStep::second: goto second;
    case NumberStep::third: goto third;
    case NumberStep::value: goto value;
    case NumberStep::done: return;
    }
    r[4] = 8u << 16 | calls.row;
    r[5] = byte_at(f, ct::kBase + ct::kRow * r[13] + ct::kPrice0);
    r[6] = 1;
    f.call(kNumber, fn_8c013ae4, calls.first);
second:
    r[4] = 15u << 16 | calls.row;
    r[5] = byte_at(f, ct::kBase + ct::kRow * r[13] + ct::kUnits);
    r[6] = 1;
    f.call(kNumber, fn_8c013ae4, calls.second);
third:
    if (r[13] <= cp::kLastPlain && byte_at(f, mb::kCoinListMode) == 0) {
        r[4] = 24u << 16 | calls.row;
        r[5] = byte_at(f, ct::kBase + ct::kRow * r[13] + ct::kPrice1);
        r[6] = 1;
        f.call(kNumber, fn_8c013ae4, calls.third);
    }
value:
    r[4] = 33u << 16 | (calls.row - 1);
    r[5] = r[13];
    r[6] = 2;
    f.call(kNumber, fn_8c013ae4, calls.value);
}
// The label of setting r13: the special form above the plain values or in list mode.
void label_args(Fn& f, const bm::TextList& plain, const bm::TextList& special) {
    const bool special_form = f.r[13] > cp::kLastPlain || byte_at(f, mb::kCoinListMode) != 0;
    list_args(f, special_form ? special : plain);
}

constexpr NumberCalls kSlot0Line{12, 0x8c0fa0f8, 0x8c0fa104, 0x8c0fa110, 0x8c0fa11c};
constexpr NumberCalls kSlot1Line{15, 0x8c0fa134, 0x8c0fa140, 0x8c0fa14c, 0x8c0fa158};
constexpr NumberCalls kSharedLine{12, 0x8c0fa19c, 0x8c0fa1a8, 0x8c0fa1b4, 0x8c0fa1c0};
}  // namespace

// One frame of the coin settings screen. r14 = the result, r12 = 1 for value set B, r13 = the
// setting whose numbers are drawn; the B derivation uses r1 = position, r2 = the choice row,
// r3 = slot 1's setting, r6 = the row length, r7 = the row's last choice.
TAVUN_FUNCTION(fn_8c0f9fe8) {
    Fn f(ctx, mem, resume_pc, 0x8c0f9fe8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0f9fe8: goto entry;
    case 0x8c0fa000: goto edit_copied;
    case 0x8c0fa00c: goto record_copied;
    case 0x8c0fa018: goto block_copied;
    case 0x8c0fa030: goto search;
    case 0x8c0fa050: goto heading_0;
    case 0x8c0fa05c: goto heading_1;
    case 0x8c0fa068: goto heading_2;
    case 0x8c0fa074: goto have_record;
    case 0x8c0fa080: goto free_play_heading;
    case 0x8c0fa08c: goto page_run;
    case 0x8c0fa098: goto shared_heading;
    case 0x8c0fa0a4: goto have_block;
    case 0x8c0fa0b0: goto value_set_repaired;
    case 0x8c0fa0c0: goto separate_run;
    case 0x8c0fa0c8: goto separate_run;
    case 0x8c0fa0d4: goto set_drawn;
    case 0x8c0fa0e0: goto separate_heading;
    case 0x8c0fa0ec: goto slot0_label;
    case kSlot0Line.first: setting_numbers(f, NumberStep::second, kSlot0Line); goto slot1_line;
    case kSlot0Line.second: setting_numbers(f, NumberStep::third, kSlot0Line); goto slot1_line;
    case kSlot0Line.third: setting_numbers(f, NumberStep::value, kSlot0Line); goto slot1_line;
    case kSlot0Line.value: goto slot1_line;
    case 0x8c0fa128: goto slot1_label;
    case kSlot1Line.first: setting_numbers(f, NumberStep::second, kSlot1Line); goto done;
    case kSlot1Line.second: setting_numbers(f, NumberStep::third, kSlot1Line); goto done;
    case kSlot1Line.third: setting_numbers(f, NumberStep::value, kSlot1Line); goto done;
    case kSlot1Line.value: goto done;
    case 0x8c0fa164: goto shared_second_heading;
    case 0x8c0fa170: goto shared_run;
    case 0x8c0fa178: goto shared_run;
    case 0x8c0fa184: goto shared_set_drawn;
    case 0x8c0fa190: goto shared_label;
    case kSharedLine.first: setting_numbers(f, NumberStep::second, kSharedLine); goto done;
    case kSharedLine.second: setting_numbers(f, NumberStep::third, kSharedLine); goto done;
    case kSharedLine.third: setting_numbers(f, NumberStep::value, kSharedLine); goto done;
    case kSharedLine.value: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    r[15] -= kFrame;
    r[14] = 1;
    if (byte_at(f, mb::kEditCopyTaken) != 0) goto headings;
    r[1] = mb::kEditCopy;
    r[2] = se::kBase;
    r[0] = se::kSavedSize;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0fa000);
edit_copied:
    f.st8(mb::kEditCopyTaken, 1);
    r[4] = r[15] + kRecord;
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0fa00c);
record_copied:
    if (byte_at(f, r[15] + kRecord + se::kSharedSlots) != 0) goto headings;
    r[4] = r[15] + kBlock;
    f.call(0x8c0f6f24, fn_8c0f6f24, 0x8c0fa018);
block_copied:
    f.st8(cp::kSlotA, f.ld8(r[15] + kBlock + st::kSlots + st::kSetting));
    f.st8(cp::kSlotB, f.ld8(r[15] + kBlock + st::kSlots + st::kSlotSize + st::kSetting));
    r[1] = byte_at(f, cp::kSlotA);
    r[3] = byte_at(f, cp::kSlotB);
    if (byte_at(f, r[15] + kBlock + st::kValueSet) == 1) {
        r[6] = 17;
        r[7] = cp::kLast17;
        r[2] = cp::kChoices17 + 17 * r[1];
    } else {
        r[6] = 12;
        r[7] = cp::kLast12;
        r[2] = cp::kChoices12 + 12 * r[1];
    }
    if (r[1] >= cp::kFirstSpecial && r[1] <= r[7]) {
        f.st8(cp::kSlotBStep, r[3]);
        goto headings;
    }
    r[1] = 0;
search:
    if (byte_at(f, r[2] + r[1]) != r[3]) {
        r[1] += 1;
        if (r[1] < r[6]) {
            f.loop_head(0x8c0fa030);
            goto search;
        }
    }
    f.st8(cp::kSlotBStep, byte_at(f, r[2] + r[1]) >= r[7] ? 0 : r[1] + 1);
headings:
    list_args(f, cp::kHeading);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa050);
heading_0:
    list_args(f, bm::kFrameLists[0]);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa05c);
heading_1:
    list_args(f, bm::kFrameLists[1]);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa068);
heading_2:
    r[4] = r[15] + kRecord;
    f.call(0x8c0f6e88, fn_8c0f6e88, 0x8c0fa074);
have_record:
    if (byte_at(f, r[15] + kRecord + se::kFreePlay) != 0) {
        list_args(f, cp::kFreePlayHeading);
        f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa080);
    free_play_heading:
        f.call(0x8c0fa7b8, fn_8c0fa7b8, 0x8c0fa08c);
    page_run:
        r[14] = r[0];
        goto done;
    }
    if (byte_at(f, r[15] + kRecord + se::kSharedSlots) != 0 &&
        byte_at(f, r[15] + kRecord + se::kSlotLayout) <= 2) {
        r[4] = cp::kSharedFirst + 16 * byte_at(f, r[15] + kRecord + se::kSlotLayout);
        r[5] = 1;
        f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa098);
    }
shared_heading:
    r[4] = r[15] + kBlock;
    f.call(0x8c0f6f24, fn_8c0f6f24, 0x8c0fa0a4);
have_block:
    f.st8(cp::kSlotA, f.ld8(r[15] + kBlock + st::kSlots + st::kSetting));
    f.st8(cp::kSlotB, f.ld8(r[15] + kBlock + st::kSlots + st::kSlotSize + st::kSetting));
    r[12] = byte_at(f, r[15] + kBlock + st::kValueSet);
    if (r[12] > 1) {
        r[4] = 0;
        f.call(0x8c0f7e94, fn_8c0f7e94, 0x8c0fa0b0);
    value_set_repaired:
        r[12] = 0;
    }
    if (byte_at(f, r[15] + kRecord + se::kSharedSlots) != 0) goto shared;
    if (r[12] == 1)
        f.call(0x8c0fae5e, fn_8c0fae5e, 0x8c0fa0c0);
    else
        f.call(0x8c0fa868, fn_8c0fa868, 0x8c0fa0c8);
separate_run:
    r[14] = r[0];
    r[4] = r[12] == 1 ? cp::kSetBText : cp::kSetAText;
    r[5] = f.ld32(cp::kSetCount);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa0d4);
set_drawn:
    list_args(f, cp::kSeparateHeading);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa0e0);
separate_heading:
    r[13] = byte_at(f, cp::kSlotA);
    label_args(f, cp::kSlot0Label, cp::kSlot0Special);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa0ec);
slot0_label:
    setting_numbers(f, NumberStep::first, kSlot0Line);
slot1_line:
    r[13] = byte_at(f, cp::kSlotB);
    label_args(f, cp::kSlot1Label, cp::kSlot1Special);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa128);
slot1_label:
    setting_numbers(f, NumberStep::first, kSlot1Line);
    goto done;
shared:
    r[1] = byte_at(f, r[15] + kRecord + se::kSlotLayout);
    if (r[1] <= 2) {
        list_args(f, cp::kSharedSecond[r[1]]);
        f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa164);
    }
shared_second_heading:
    if (r[12] == 1)
        f.call(0x8c0fb1c0, fn_8c0fb1c0, 0x8c0fa170);
    else
        f.call(0x8c0fac2c, fn_8c0fac2c, 0x8c0fa178);
shared_run:
    r[14] = r[0];
    r[4] = r[12] == 1 ? cp::kSetBText : cp::kSetAText;
    r[5] = f.ld32(cp::kSetCount);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa184);
shared_set_drawn:
    r[13] = byte_at(f, cp::kSlotA);
    label_args(f, cp::kSharedLabel, cp::kSharedSpecial);
    f.call(0x8c0fa70e, fn_8c0fa70e, 0x8c0fa190);
shared_label:
    setting_numbers(f, NumberStep::first, kSharedLine);
done:
    r[0] = r[14];
    r[15] += kFrame;
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_15) = {
    TAVUN_ROW(0x8c0f9fe8, fn_8c0f9fe8, 0x8c0fa70e),
};

}  // namespace orvex::gen
