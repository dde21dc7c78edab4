// Command list and input history displays. The list shows, per player, the listable commands
// of the point fighter (entry type 0, command 35 and up) after list_scroll of them, at most 17
// rows; the history logs the last 18 changes of the player's pressed word and draws them as
// columns, the unchanged part in red.
#include "gen/tavun_part_10/command_displays.h"

#include "gen/records/debug_flags.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/command_table.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_10/action_classes.h"
#include "gen/tavun_part_10/input_display.h"
#include "gen/tavun_part_11/font.h"
#include "gen/tavun_part_11/text_printers.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

constexpr u32 kInputLogs = 0x8c35af18;  // InputLogRecord[2]
constexpr u32 kLogSize = 80;
constexpr u32 kHistoryCount = 0x00, kHistoryInputs = 0x04, kHistoryKinds = 0x28,
              kLastInput = 0x4c, kListScroll = 0x4e;
constexpr u32 kHistoryLength = 18;
constexpr u32 kRows = 17;
constexpr u32 kFirstCommand = 35;

// Frame (92 bytes below the saved pr).
constexpr u32 kCells = 0, kPassed = 4, kClass = 8, kRow = 12, kColumn = 16, kChar = 22,
              kPlayerRecord = 24, kCount = 28, kEntry = 32, kInputWord = 78, kButton = 80,
              kIndex = 84, kPlayer = 88, kFrame = 92;
// CommandEntryRecord fields.
constexpr u32 kAction = 0x00, kCommand = 0x04, kButtons = 0x08, kEntryType = 0x21;

constexpr u32 kWhite = 0xffffffff, kRed = 0xffff0000;
constexpr u32 kSeparator = 0x8c1119f4;
constexpr u32 kButtonLabels[] = {0x8c1119dc, 0x8c1119e0, 0x8c1119e4,
                                 0x8c1119e8, 0x8c1119ec, 0x8c1119f0};
constexpr u32 kListDepth[] = {0x8c0bb3ac, 0x8c0bb3ac, 0x8c0bb494,
                              0x8c0bb494, 0x8c0bb494, 0x8c0bb494};
constexpr u32 kHistoryButtonDepth[] = {0x8c0bbbf0, 0x8c0bbbf0, 0x8c0bbd08,
                                       0x8c0bbd08, 0x8c0bbd08, 0x8c0bbdd8};

struct Direction {
    u32 value, label, depth;
};
constexpr Direction kDirections[] = {
    {0, 0x8c1119b8, 0x8c0bb8bc}, {1, 0x8c1119bc, 0x8c0bb998}, {2, 0x8c1119c0, 0x8c0bb998},
    {4, 0x8c1119c4, 0x8c0bb998}, {8, 0x8c1119c8, 0x8c0bb998}, {5, 0x8c1119cc, 0x8c0bba80},
    {9, 0x8c1119d0, 0x8c0bba80}, {6, 0x8c1119d4, 0x8c0bba80}, {10, 0x8c1119d8, 0x8c0bba80},
};

const Direction* direction_of(u32 value) {
    for (const Direction& d : kDirections)
        if (d.value == value) return &d;
    return nullptr;
}

u32 log_of(Fn& f) { return kInputLogs + kLogSize * f.ld32(f.r[15] + kPlayer); }

// The text drawer's five words: format, advance, depth, row, column (column lowest).
void push_draw(Fn& f, u32 column, u32 row, u32 depth_at, u32 advance, u32 format) {
    const u32 depth = f.ld32(depth_at);
    f.push(format);
    f.push(advance);
    f.push(depth);
    f.push(row);
    f.push(column);
}

// Input `m` logged as the record's newest entry, with its change kind against last_input.
void log_input(Fn& f, u32 log, u32 m) {
    const u32 n = f.ld32(log + kHistoryCount);
    f.st16(log + kHistoryInputs + 2 * n, m);
    f.st16(log + kHistoryKinds + 2 * n, 0);
    if ((f.ld16(log + kLastInput) & 0xff) == (m & 0xff)) f.st16(log + kHistoryKinds + 2 * n, 1);
    if ((f.ld16(log + kLastInput) & 0x3f00) == (m & 0x3f00)) f.st16(log + kHistoryKinds + 2 * n, 2);
    f.st16(log + kLastInput, m);
    f.st32(log + kHistoryCount, n + 1);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0bb05c) {
    Fn f(ctx, mem, resume_pc, 0x8c0bb05c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bb05c: goto entry;
    case 0x8c0bb080: goto list_player;
    case 0x8c0bb0a0: goto have_count;
    case 0x8c0bb0c0: goto have_pressed;
    case 0x8c0bb0e0: goto have_scroll_word;
    case 0x8c0bb100: goto list_entry;
    case 0x8c0bb120: goto have_entry;
    case 0x8c0bb140: goto have_class;
    case 0x8c0bb160: goto have_cells;
    case 0x8c0bb180: goto coloured;
    case 0x8c0bb1a0: goto separated;
    case 0x8c0bb500: goto history_player;
    case 0x8c0bb520: goto have_reset_word;
    case 0x8c0bb540: goto reset_done;
    case 0x8c0bb560: goto have_history_input;
    case 0x8c0bb580: goto shift;
    case 0x8c0bb600: goto draw_player;
    case 0x8c0bb620: goto draw_entry;
    case 0x8c0bb640: goto direction_coloured;
    case 0x8c0bb660: goto direction_drawn;
    case 0x8c0bb680: goto buttons_coloured;
    case 0x8c0bb300: goto list_button0;
    case 0x8c0bb304: goto list_button1;
    case 0x8c0bb308: goto list_button2;
    case 0x8c0bb30c: goto list_button3;
    case 0x8c0bb310: goto list_button4;
    case 0x8c0bb314: goto list_button5;
    case 0x8c0bb700: goto history_button0;
    case 0x8c0bb704: goto history_button1;
    case 0x8c0bb708: goto history_button2;
    case 0x8c0bb70c: goto history_button3;
    case 0x8c0bb710: goto history_button4;
    case 0x8c0bb714: goto history_button5;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    if ((f.ld32(debug_flags::kWord2) & debug_flags::kCommandList) == 0) goto history;
    f.st32(r[15] + kPlayer, 0);
list_player:
    f.st32(r[15] + kPlayerRecord, player::record(f.ld32(r[15] + kPlayer)));
    r[1] = f.ld32(r[15] + kPlayerRecord);
    f.st16(r[15] + kChar, f.ld8(r[1] + player::kTeam + 32 * (f.ld8(r[1] + 3) & 0xff) + 4) & 0xff);
    r[4] = f.ld16(r[15] + kChar) & 0xffff;
    r[5] = 0;
    r[6] = r[15] + kEntry;
    f.call(0x8c07d114, fn_8c07d114, 0x8c0bb0a0);
have_count:
    f.st32(r[15] + kCount, r[0]);
    r[4] = f.ld32(r[15] + kPlayer);
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0bb0c0);
have_pressed:
    if ((r[0] & 0x2000) == 0) goto list_start;
    r[4] = f.ld32(r[15] + kPlayer);
    r[5] = 7;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0bb0e0);
have_scroll_word:
    r[1] = kInputLogs + kLogSize * f.ld32(r[15] + kPlayer) + kListScroll;
    if (r[0] & 1) f.st16(r[1], f.ld16(r[1]) - 1);
    if (r[0] & 2) f.st16(r[1], f.ld16(r[1]) + 1);
    if (s32(f.ld16(r[1])) < 0) f.st16(r[1], 0);
    if (s32(f.ld16(r[1])) >= s32(f.ld32(r[15] + kCount) - 1))
        f.st16(r[1], f.ld32(r[15] + kCount) - 1);
list_start:
    f.st32(r[15] + kRow, 0);
    f.st32(r[15] + kPassed, 0);
    f.st32(r[15] + kIndex, 0);
list_entry:
    if (s32(f.ld32(r[15] + kIndex)) >= s32(f.ld32(r[15] + kCount))) goto list_next_player;
    r[4] = f.ld16(r[15] + kChar) & 0xffff;
    r[5] = f.ld32(r[15] + kIndex);
    r[6] = r[15] + kEntry;
    f.call(0x8c07d114, fn_8c07d114, 0x8c0bb120);
have_entry:
    if (f.ld8(r[15] + kEntry + kEntryType) != 0) goto list_next_entry;
    if ((f.ld16(r[15] + kEntry + kCommand) & 0xffff) < kFirstCommand) goto list_next_entry;
    if (s32(f.ld32(r[15] + kPassed)) <
        s32(f.ld16(kInputLogs + kLogSize * f.ld32(r[15] + kPlayer) + kListScroll))) {
        f.st32(r[15] + kPassed, f.ld32(r[15] + kPassed) + 1);
        goto list_next_entry;
    }
    f.st32(r[15] + kColumn, 20 * f.ld32(r[15] + kPlayer) + 1);
    r[4] = f.ld16(r[15] + kChar) & 0xffff;
    r[5] = 0;
    r[6] = f.ld16(r[15] + kEntry + kAction);
    f.call(0x8c0b6388, fn_8c0b6388, 0x8c0bb140);
have_class:
    f.st32(r[15] + kClass, r[0] & 0xf0);
    r[4] = f.ld32(r[15] + kColumn);
    r[5] = f.ld32(r[15] + kRow) + 7;
    r[6] = (f.ld16(r[15] + kEntry + kCommand) & 0xffff) - kFirstCommand;
    r[7] = f.ld32(r[15] + kClass) == 0x50 ? 1 : f.ld32(r[15] + kClass) == 0x60 ? 2 : 0;
    f.call(0x8c0ba950, fn_8c0ba950, 0x8c0bb160);
have_cells:
    f.st32(r[15] + kCells, r[0]);
    r[4] = f.ld32(r[15] + kClass) == 0x50   ? 0xfffcb212
         : f.ld32(r[15] + kClass) == 0x60 ? 0xff11fd43
                                            : kWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0bb180);
coloured:
    f.st32(r[15] + kColumn, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kCells));
    push_draw(f, f.ld32(r[15] + kColumn), f.ld32(r[15] + kRow) + 7, kListDepth[0], 16, kSeparator);
    f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb1a0);
separated:
    r[15] += 20;
    f.st32(r[15] + kColumn, f.ld32(r[15] + kColumn) + 1);
    f.st32(r[15] + kButton, 0);
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 0)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[0], 12, kButtonLabels[0]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb300);
    list_button0:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 1)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[1], 12, kButtonLabels[1]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb304);
    list_button1:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 2)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[2], 12, kButtonLabels[2]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb308);
    list_button2:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 3)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[3], 12, kButtonLabels[3]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb30c);
    list_button3:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 4)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[4], 12, kButtonLabels[4]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb310);
    list_button4:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(r[15] + kEntry + kButtons) & (0x100u << 5)) {
        push_draw(f, f.ld32(r[15] + kColumn) + f.ld32(r[15] + kButton), f.ld32(r[15] + kRow) + 7,
                  kListDepth[5], 12, kButtonLabels[5]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb314);
    list_button5:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    f.st32(r[15] + kRow, f.ld32(r[15] + kRow) + 1);
    if (s32(f.ld32(r[15] + kRow)) >= s32(kRows)) goto list_next_player;
list_next_entry:
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    f.loop_head(0x8c0bb100);
    goto list_entry;
list_next_player:
    f.st32(r[15] + kPlayer, f.ld32(r[15] + kPlayer) + 1);
    if (s32(f.ld32(r[15] + kPlayer)) < 2) {
        f.loop_head(0x8c0bb080);
        goto list_player;
    }
history:
    if ((f.ld32(debug_flags::kWord2) & debug_flags::kInputHistory) == 0) goto done;
    f.st32(r[15] + kPlayer, 0);
history_player:
    r[4] = f.ld32(r[15] + kPlayer);
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0bb520);
have_reset_word:
    if (r[0] & 0x2000) {
        r[4] = f.ld32(r[15] + kPlayer);
        f.call(0x8c0bafbc, fn_8c0bafbc, 0x8c0bb540);
    }
reset_done:
    r[4] = f.ld32(r[15] + kPlayer);
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, 0x8c0bb560);
have_history_input:
    f.st16(r[15] + kInputWord, r[0]);
    if ((f.ld16(log_of(f) + kLastInput) & 0xffff) == (f.ld16(r[15] + kInputWord) & 0xffff))
        goto history_next_player;
    if (f.ld32(log_of(f) + kHistoryCount) != kHistoryLength) goto logged;
    f.st32(r[15] + kIndex, 1);
shift:
    r[1] = log_of(f) + 2 * f.ld32(r[15] + kIndex);
    f.st16(r[1] + kHistoryInputs - 2, f.ld16(r[1] + kHistoryInputs));
    f.st16(r[1] + kHistoryKinds - 2, f.ld16(r[1] + kHistoryKinds));
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    if (f.ld32(r[15] + kIndex) < kHistoryLength) {
        f.loop_head(0x8c0bb580);
        goto shift;
    }
    f.st32(log_of(f) + kHistoryCount, kHistoryLength - 1);
logged:
    log_input(f, log_of(f), f.ld16(r[15] + kInputWord) & 0xffff);
history_next_player:
    f.st32(r[15] + kPlayer, f.ld32(r[15] + kPlayer) + 1);
    if (s32(f.ld32(r[15] + kPlayer)) < 2) {
        f.loop_head(0x8c0bb500);
        goto history_player;
    }
    f.st32(r[15] + kPlayer, 0);
draw_player:
    f.st32(r[15] + kIndex, 0);
draw_entry:
    if (s32(f.ld32(r[15] + kIndex)) >= s32(f.ld32(log_of(f) + kHistoryCount))) goto draw_next_player;
    r[4] = (f.ld16(log_of(f) + kHistoryKinds + 2 * f.ld32(r[15] + kIndex)) & 1) ? kRed : kWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0bb640);
direction_coloured:
    if (const Direction* d =
            direction_of(f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & 0xff)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1, 26, d->depth, 16,
                  d->label);
    } else {
        goto direction_done;
    }
    f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb660);
direction_drawn:
    r[15] += 20;
direction_done:
    f.st32(r[15] + kButton, 0);
    r[4] = (f.ld16(log_of(f) + kHistoryKinds + 2 * f.ld32(r[15] + kIndex)) & 2) ? kRed : kWhite;
    f.call(0x8c0c8758, fn_8c0c8758, 0x8c0bb680);
buttons_coloured:
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 0)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[0], 12, kButtonLabels[0]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb700);
    history_button0:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 1)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[1], 12, kButtonLabels[1]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb704);
    history_button1:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 2)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[2], 12, kButtonLabels[2]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb708);
    history_button2:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 3)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[3], 12, kButtonLabels[3]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb70c);
    history_button3:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 4)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[4], 12, kButtonLabels[4]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb710);
    history_button4:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    if (f.ld16(log_of(f) + kHistoryInputs + 2 * f.ld32(r[15] + kIndex)) & (0x100u << 5)) {
        push_draw(f, 20 * f.ld32(r[15] + kPlayer) + f.ld32(r[15] + kIndex) + 1,
                  25 - f.ld32(r[15] + kButton), kHistoryButtonDepth[5], 12, kButtonLabels[5]);
        f.call(0x8c0c88e4, fn_8c0c88e4, 0x8c0bb714);
    history_button5:
        r[15] += 20;
        f.st32(r[15] + kButton, f.ld32(r[15] + kButton) + 1);
    }
    f.st32(r[15] + kIndex, f.ld32(r[15] + kIndex) + 1);
    f.loop_head(0x8c0bb620);
    goto draw_entry;
draw_next_player:
    f.st32(r[15] + kPlayer, f.ld32(r[15] + kPlayer) + 1);
    if (s32(f.ld32(r[15] + kPlayer)) < 2) {
        f.loop_head(0x8c0bb600);
        goto draw_player;
    }
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_10) = {
    TAVUN_ROW(0x8c0bb05c, fn_8c0bb05c, 0x8c0bbdce),
};

}  // namespace orvex::gen
