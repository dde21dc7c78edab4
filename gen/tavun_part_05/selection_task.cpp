// Per-player selection task. r8 and pr are pushed, then a 632-byte frame: +0 the name-plate
// entry drawn, +4 the quads' base z (0.0), +10 the colour to use, +11 the wanted colour, +12 the
// PlayerRecord, +16 the QuadList whose entries start at +24 (room for six), +600 the preset row,
// +604 the number of offered characters, +608 the loop index, +612 a word set to 0 on the
// choosing path and never read, +616 the player, +620 the work record, +626 the input word w,
// +628 the TaskRecord. r8 holds the work record.
//
// A confirmation never writes past the third team slot or picks entry: when `chosen` is already
// 3 (a preset team confirmed only in part on an earlier frame) an offered character is not
// confirmed.
#include "gen/tavun_part_05/selection_task.h"

#include "gen/fpu.h"
#include "gen/records/player.h"
#include "gen/records/select_scene.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_05/char_picks.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_06/colour_variants.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_06/quad_entries.h"
#include "gen/tavun_part_08/sprite_setup.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

namespace cd = cursor_data;
namespace sel = select_scene;

constexpr u32 kFrameSize = 632;
constexpr u32 kPlate = 0, kZero = 4, kColour = 10, kWanted = 11, kRecord = 12, kList = 16,
              kEntries = 24, kRow = 600, kOffered = 604, kIndex = 608, kUnread = 612,
              kPlayer = 616, kWork = 620, kWord = 626, kTask = 628;

constexpr u32 kRerollScale = 0x8c067e40;  // K1
constexpr u32 kPresetScale = 0x8c068480;  // K2
constexpr u32 kPlateCells = 0x8c128328;
constexpr u32 kEmptyPlateCells = 0x8c1283c8;
constexpr u32 kPlateZ[2] = {0x8c0688b8, 0x8c0689c0};
constexpr u32 kCellX = 2, kCellY = 4;
constexpr u32 kEmptyCell = 0xff;
constexpr u32 kMoved = 0x125, kConfirmed = 0x126, kRefused = 0x127;
constexpr u32 kConfirmButtons = 0xf00;
constexpr u32 kForcedWord = 0x100;

u32 sext8(u32 v) { return u32(s32(s8(u8(v)))); }
u32 sext16(u32 v) { return u32(s32(s16(u16(v)))); }
u32 player_of(Fn& f) { return f.ld32(f.r[15] + kPlayer); }
u32 bit_of(Fn& f) { return 1u << player_of(f); }
u32 record_of(Fn& f) { return f.ld32(f.r[15] + kRecord); }
u32 slot_of(Fn& f, u32 i) { return record_of(f) + player::kTeam + player::kSlotSize * i; }
u32 picks_of(Fn& f, u32 i) { return sel::kPicks + 6 * player_of(f) + 2 * i; }
u32 cell_of(u32 id) { return sel::kCharGrid + sel::kCharGridSize * id; }
u32 word(Fn& f) { return f.ld16(f.r[15] + kWord) & 0xffff; }
void set_word(Fn& f, u32 w) { f.st16(f.r[15] + kWord, w); }
u32 cursor(Fn& f) { return f.ld16(f.r[8] + cd::kCursor) & 0xffff; }
void set_done(Fn& f) { f.st8(sel::kDoneBits, f.ld8(sel::kDoneBits) | bit_of(f)); }
void or_flags(Fn& f, u32 bits) {
    f.st8(record_of(f) + player::kSelectFlags, f.ld8(record_of(f) + player::kSelectFlags) | bits);
}
bool time_over(Fn& f) { return f.ld16(sel::kTimeOver) != 0; }
void input_args(Fn& f, u32 selector) {
    f.r[4] = player_of(f);
    f.r[5] = selector;
}
void step_args(Fn& f, u32 code) {
    f.r[4] = player_of(f);
    f.r[5] = sext16(cursor(f));
    f.r[6] = code;
}
void event_args(Fn& f, u32 event) {
    f.r[4] = event;
    f.r[5] = 0;
}
u32 toggled(u32 mode) { return mode != 0 ? 0 : 1; }

}  // namespace

TAVUN_FUNCTION(fn_8c067c98) {
    constexpr u32 kCompleteWord = 0x8c067d00, kRerollDrawn = 0x8c067d10,
                  kRerollLoop = 0x8c067d20, kRerollStepped = 0x8c067d30,
                  kTeamConfirmed = 0x8c067d40, kPressedRead = 0x8c067d60,
                  kModeWordRead = 0x8c067d70, kPendingRead = 0x8c067d80,
                  kDirsRead = 0x8c067d90, kDirStepped = 0x8c067da0,  // + 8 per direction
                  kMovePosted = 0x8c067dc0, kRandomPosted = 0x8c067dd0,
                  kRandomStepped = 0x8c067de0, kPresetPosted = 0x8c067df0,
                  kPresetDrawn = 0x8c067e00, kConfirmWord = 0x8c067e10,
                  kConfirmLoop = 0x8c067e20, kConfirmPressed = 0x8c067e30,
                  kWantedDone = 0x8c067e50, kColourDone = 0x8c067e60, kDrawLoop = 0x8c067e70,
                  kFrameAppended = 0x8c067e80, kPlateAppended = 0x8c067e90,
                  kSetSelected = 0x8c067ea0, kDrawn = 0x8c067eb0, kTakenPosted = 0x8c067ec0,
                  kRefusedPosted = 0x8c067ed0, kMovedOff = 0x8c067ee0;
    Fn f(ctx, mem, resume_pc, 0x8c067c98);
    u32* r = f.r;
    u32 step = 0;
    switch (f.at()) {
    case 0x8c067c98: goto entry;
    case kCompleteWord: goto complete_word;
    case kRerollDrawn: goto reroll_drawn;
    case kRerollLoop: goto reroll_loop;
    case kRerollStepped: goto reroll_stepped;
    case kTeamConfirmed: goto team_confirmed;
    case kPressedRead: goto pressed_read;
    case kModeWordRead: goto mode_word_read;
    case kPendingRead: goto pending_read;
    case kDirsRead: goto dirs_read;
    case kMovePosted: goto move_posted;
    case kRandomPosted: goto random_posted;
    case kRandomStepped: goto random_stepped;
    case kPresetPosted: goto preset_posted;
    case kPresetDrawn: goto preset_drawn;
    case kConfirmWord: goto confirm_word;
    case kConfirmLoop: goto confirm_loop;
    case kConfirmPressed: goto confirm_pressed;
    case kWantedDone: goto wanted_done;
    case kColourDone: goto colour_done;
    case kDrawLoop: goto draw_loop;
    case kFrameAppended: goto frame_appended;
    case kPlateAppended: goto plate_appended;
    case kSetSelected: goto set_selected;
    case kDrawn: goto drawn;
    case kTakenPosted: goto result_posted;
    case kRefusedPosted: goto result_posted;
    case kMovedOff: goto moved_off;
    default: {
        const int k = step_at(f.at(), kDirStepped, 4, 8);
        if (k < 0) return f.miss();
        step = u32(k);
        goto dir_stepped;
    }
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= kFrameSize;
    f.st32(r[15] + kTask, r[4]);
    f.st32(r[15] + kList + quad_list::kCount, 0);
    f.st32(r[15] + kList + quad_list::kEntries, r[15] + kEntries);
    r[8] = f.ld32(r[4] + task::kData);
    f.st32(r[15] + kWork, r[8]);
    f.st32(r[15] + kPlayer, f.ld32(r[8] + cd::kPlayer));
    f.st32(r[15] + kRecord, player::record(player_of(f)));

    // Finished players.
    if (f.ld8(record_of(f) + player::kHuman) != 1) {
        set_done(f);
        goto exit;
    }
    r[1] = f.ld8(record_of(f) + player::kSelectFlags);
    if ((r[1] & player::kSelectComplete) && (r[1] & player::kSelectConfirmed)) {
        f.st8(sel::kShownChar + player_of(f), f.ld8(slot_of(f, 0) + player::kSlotCharId));
        set_done(f);
        or_flags(f, player::kSelectComplete);
        for (u32 i = 0; i < player::kSlotCount; ++i)
            f.st16(picks_of(f, i), f.ld8(slot_of(f, i) + player::kSlotCharId) & 0xff);
        goto exit;
    }
    if ((r[1] & player::kSelectComplete) == 0) goto choosing;

    // Complete team waiting for confirmation: re-roll the random and preset slots on turn frames.
    if ((f.ld8(sel::kTurnFlags + player_of(f)) & 0x80) == 0) goto shown_team;
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kRerollDrawn);
reroll_drawn:
    scaled_random(f, kRerollScale);
    f.st32(r[15] + kRow, ctx.fpul);
    f.st8(sel::kShownMode + player_of(f), 0);
    f.st32(r[15] + kIndex, 0);
reroll_loop:
    r[1] = f.ld32(r[15] + kIndex);
    r[2] = f.ld8(slot_of(f, r[1]) + player::kSlotPickKind) & 0xff;
    if (r[2] == 0) {
        f.st16(picks_of(f, r[1]), f.ld8(slot_of(f, r[1]) + player::kSlotCharId) & 0xff);
    } else if (r[2] == 1) {
        f.st8(sel::kShownMode + player_of(f), 1);
        step_args(f, 4);
        f.call(0x8c0679f0, fn_8c0679f0, kRerollStepped);
    reroll_stepped:
        f.st16(r[8] + cd::kCursor, r[0]);
        f.st16(picks_of(f, f.ld32(r[15] + kIndex)), cursor(f));
    } else if (r[2] == 2) {
        f.st8(sel::kShownMode + player_of(f), 2);
        f.st16(r[8] + cd::kCursor,
               f.ld8(sel::kTeamPresets + 3 * f.ld32(r[15] + kRow) + r[1]) & 0xff);
        f.st16(picks_of(f, r[1]), cursor(f));
    }
    r[1] = f.ld32(r[15] + kIndex) + 1;
    f.st32(r[15] + kIndex, r[1]);
    if (r[1] < 3) {
        f.loop_head(kRerollLoop);
        goto reroll_loop;
    }
    if (f.ld8(sel::kShownMode + player_of(f)) == 0)
        or_flags(f, player::kSelectComplete | player::kSelectConfirmed);
shown_team:
    f.st8(sel::kShownChar + player_of(f), f.ld16(picks_of(f, 0)));
    input_args(f, 2);
    f.call(0x8c07a47e, fn_8c07a47e, kCompleteWord);
complete_word:
    set_word(f, r[0]);
    if (time_over(f)) set_word(f, kForcedWord);
    if (f.ld8(sel::kDoneBits) & ~bit_of(f) & 3) set_word(f, kForcedWord);
    if ((word(f) & kConfirmButtons) == 0) goto exit;
    set_done(f);
    or_flags(f, player::kSelectComplete | player::kSelectConfirmed);
    event_args(f, kConfirmed);
    f.call(0x8c0a2060, fn_8c0a2060, kTeamConfirmed);
team_confirmed:
    for (u32 i = 0; i < player::kSlotCount; ++i)
        f.st16(picks_of(f, i), f.ld8(slot_of(f, i) + player::kSlotCharId) & 0xff);
    goto exit;

choosing:
    if ((f.ld16(r[8] + cd::kChosen) & 0xffff) > 2) {
        f.st8(sel::kShownChar + player_of(f), f.ld8(slot_of(f, 2) + player::kSlotCharId));
        set_done(f);
        or_flags(f, player::kSelectComplete | player::kSelectConfirmed);
        goto exit;
    }
    // Mode switch.
    f.st32(r[15] + kUnread, 0);
    input_args(f, 1);
    f.call(0x8c07a47e, fn_8c07a47e, kPressedRead);
pressed_read:
    if ((r[0] & 0x2000) == 0) goto directions;
    input_args(f, 2);
    f.call(0x8c07a47e, fn_8c07a47e, kModeWordRead);
mode_word_read:
    if (r[0] & 1) f.st8(r[8] + cd::kMode, toggled(f.ld8(r[8] + cd::kMode)));
    if (r[0] & 2) f.st8(r[8] + cd::kMode, toggled(f.ld8(r[8] + cd::kMode)));
    if (r[0] & 0xc) {
        if (f.ld8(r[8] + cd::kMode) != 0) {
            f.st8(r[8] + cd::kMode, 0);
        } else {
            f.st8(r[8] + cd::kMode, (f.ld16(r[8] + cd::kChosen) & 0xffff) != 0 ? 1 : 2);
        }
    }
directions:
    input_args(f, 7);
    if ((f.ld8(sel::kTurnFlags + player_of(f)) & 0x80) == 0) {
        f.call(0x8c07a47e, fn_8c07a47e, kPendingRead);
    pending_read:
        f.st16(r[8] + cd::kPendingDirs, f.ld16(r[8] + cd::kPendingDirs) | r[0]);
        goto offered;
    }
    f.call(0x8c07a47e, fn_8c07a47e, kDirsRead);
dirs_read:
    set_word(f, r[0] | f.ld16(r[8] + cd::kPendingDirs));
    if (time_over(f)) set_word(f, kForcedWord);
    r[1] = f.ld8(r[8] + cd::kMode) & 0xff;
    if (r[1] == 0) goto cursor_mode;
    if (r[1] == 1) goto random_mode;
    if (r[1] == 2) goto preset_mode;
    goto turn_done;

cursor_mode:
    step = 0;
    for (; step < 4; ++step) {
        if ((word(f) & (1u << step)) == 0) continue;
        step_args(f, step);
        f.call(0x8c0679f0, fn_8c0679f0, kDirStepped + 8 * step);
    dir_stepped:
        f.st16(r[8] + cd::kCursor, r[0]);
    }
    if ((word(f) & 0xff) == 0 || f.ld16(r[8] + cd::kMoveDelay) != 0) goto cursor_shown;
    event_args(f, kMoved);
    f.call(0x8c0a2060, fn_8c0a2060, kMovePosted);
move_posted:
    f.st16(r[8] + cd::kMoveDelay, 3);
cursor_shown:
    f.st8(r[8] + cd::kShown, cursor(f));
    f.st8(r[8] + cd::kShownKind, 0);
    goto turn_done;

random_mode:
    if ((word(f) & 0x2000) == 0 && (word(f) & 0xff) != 0) f.st8(r[8] + cd::kMode, 0);
    event_args(f, kMoved);
    f.call(0x8c0a2060, fn_8c0a2060, kRandomPosted);
random_posted:
    step_args(f, 4);
    f.call(0x8c0679f0, fn_8c0679f0, kRandomStepped);
random_stepped:
    f.st16(r[8] + cd::kCursor, r[0]);
    f.st8(r[8] + cd::kShown, cursor(f));
    f.st8(r[8] + cd::kShownKind, 1);
    goto turn_done;

preset_mode:
    if ((word(f) & 0x2000) == 0 && (word(f) & 0xff) != 0) f.st8(r[8] + cd::kMode, 0);
    event_args(f, kMoved);
    f.call(0x8c0a2060, fn_8c0a2060, kPresetPosted);
preset_posted:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kPresetDrawn);
preset_drawn:
    scaled_random(f, kPresetScale);
    f.st32(r[15] + kRow, ctx.fpul);
    r[1] = sel::kTeamPresets + 3 * f.ld32(r[15] + kRow);
    f.st16(r[8] + cd::kCursor, f.ld8(r[1]) & 0xff);
    for (u32 i = 0; i < 3; ++i) f.st8(r[8] + cd::kShown + i, f.ld8(r[1] + i));
    for (u32 i = 0; i < 3; ++i) f.st8(r[8] + cd::kShownKind + i, 2);
turn_done:
    f.st16(r[8] + cd::kPendingDirs, 0);

offered:
    f.st32(r[15] + kOffered, (f.ld8(r[8] + cd::kMode) & 0xff) == 2 ? 3 : 1);
    input_args(f, 2);
    f.call(0x8c07a47e, fn_8c07a47e, kConfirmWord);
confirm_word:
    set_word(f, r[0]);
    if (time_over(f)) set_word(f, kForcedWord);
    f.st32(r[15] + kIndex, 0);
confirm_loop:
    r[1] = f.ld32(r[15] + kIndex);
    f.st16(r[8] + cd::kCursor, f.ld8(r[8] + cd::kShown + r[1]) & 0xff);
    if ((word(f) & kConfirmButtons) == 0) goto next_confirm;
    if ((f.ld8(cell_of(cursor(f)) + sel::kCellKind) & 0xff) == kEmptyCell) goto next_confirm;
    if ((f.ld16(r[8] + cd::kChosen) & 0xffff) >= player::kSlotCount) goto next_confirm;
    input_args(f, 1);
    f.call(0x8c07a47e, fn_8c07a47e, kConfirmPressed);
confirm_pressed:
    set_word(f, r[0]);
    if (time_over(f)) set_word(f, kForcedWord);
    r[4] = word(f);
    f.call(0x8c06e2b4, fn_8c06e2b4, kWantedDone);
wanted_done:
    f.st8(r[15] + kWanted, r[0]);
    f.st8(slot_of(f, f.ld16(r[8] + cd::kChosen) & 0xffff) + player::kSlotColor, 0xff);
    r[4] = cursor(f);
    r[5] = sext8(f.ld8(r[15] + kWanted));
    f.call(0x8c06e138, fn_8c06e138, kColourDone);
colour_done:
    f.st8(r[15] + kColour, r[0]);
    r[1] = f.ld16(r[8] + cd::kChosen) & 0xffff;
    r[2] = slot_of(f, r[1]);
    f.st16(picks_of(f, r[1]), cursor(f));
    f.st8(r[2] + player::kSlotCharId, cursor(f));
    f.st8(r[2] + player::kSlotColor, f.ld8(r[15] + kColour));
    f.st8(r[2] + player::kSlotColorCopy, f.ld8(r[15] + kColour));
    f.st8(r[2] + player::kSlotPickKind, f.ld8(r[8] + cd::kShownKind + f.ld32(r[15] + kIndex)));
    f.st16(r[8] + cd::kChosen, r[1] + 1);
next_confirm:
    r[1] = f.ld32(r[15] + kIndex) + 1;
    f.st32(r[15] + kIndex, r[1]);
    if (s32(r[1]) < s32(f.ld32(r[15] + kOffered))) {
        f.loop_head(kConfirmLoop);
        goto confirm_loop;
    }

    // Drawing: the cursor frame and name plate of each offered character.
    f.st32(r[15] + kZero, 0);
    f.st32(r[15] + kIndex, 0);
draw_loop:
    r[1] = f.ld32(r[15] + kIndex);
    f.st16(r[8] + cd::kCursor, f.ld8(r[8] + cd::kShown + r[1]) & 0xff);
    r[2] = cell_of(cursor(f));
    r[3] = (f.ld8(r[2] + sel::kCellKind) & 0xff) != kEmptyCell ? kPlateCells : kEmptyPlateCells;
    f.st32(r[15] + kPlate, r[3] + 4 * cursor(f));
    f.st16(r[8] + cd::kX, f.ld16(r[2] + kCellX));
    f.st16(r[8] + cd::kY, f.ld16(r[2] + kCellY));
    if (player_of(f) > 1) goto draw_call;
    r[1] = player_of(f);
    push_quad(f, r[15] + kList,
              {.texture = ((f.ld8(r[8] + cd::kFrame) & 8) ? 3u : 4u) + 2 * r[1], .x = u32(-11),
               .y = u32(-11), .z = fpu::from_bits(f.ld32(r[15] + kZero)), .src_x = 0, .src_y = 0,
               .width = 64, .height = 64, .tex_width = 64, .tex_height = 64});
    f.call(0x8c06de4c, fn_8c06de4c, kFrameAppended);
frame_appended:
    r[15] += 4 * quad_list::kPlainArgs;
    r[1] = player_of(f);
    r[2] = f.ld32(r[15] + kPlate);
    push_quad(f, r[15] + kList,
              {.texture = 0, .x = u32(-7), .y = u32(-7),
               .z = fpu::from_bits(f.ld32(r[15] + kZero)) + fpu::from_bits(f.ld32(kPlateZ[r[1]])),
               .src_x = f.ld16(r[2]), .src_y = f.ld16(r[2] + 2), .width = 56, .height = 56,
               .mirror = r[1] == 0 ? 1u : 0u, .tex_width = 1024, .tex_height = 1024});
    f.call(0x8c06de4c, fn_8c06de4c, kPlateAppended);
plate_appended:
    r[15] += 4 * quad_list::kPlainArgs;
draw_call:
    r[4] = sel::kSelTextureSet;
    f.call(0x8c01306a, fn_8c01306a, kSetSelected);
set_selected:
    set_draw_args(f, r[15] + kEntries, f.ld32(r[15] + kList + quad_list::kCount),
                  f.ld16(r[8] + cd::kX), f.ld16(r[8] + cd::kY), f.ld32(r[8] + cd::kDepth));
    f.call(0x8c0941bc, fn_8c0941bc, kDrawn);
drawn:
    r[1] = f.ld32(r[15] + kIndex) + 1;
    f.st32(r[15] + kIndex, r[1]);
    if (s32(r[1]) < s32(f.ld32(r[15] + kOffered))) {
        f.loop_head(kDrawLoop);
        goto draw_loop;
    }

    // What the other tasks show, and the result of a confirming word.
    f.st16(r[8] + cd::kCursor, f.ld8(r[8] + cd::kShown) & 0xff);
    f.st8(sel::kShownChar + player_of(f), cursor(f));
    f.st8(sel::kShownMode + player_of(f), f.ld8(r[8] + cd::kMode) & 3);
    f.st8(sel::kDoneBits, f.ld8(sel::kDoneBits) & ~bit_of(f));
    if ((word(f) & kConfirmButtons) == 0) goto exit;
    if ((f.ld8(cell_of(cursor(f)) + sel::kCellKind) & 0xff) != kEmptyCell) {
        event_args(f, kConfirmed);
        f.call(0x8c0a2060, fn_8c0a2060, kTakenPosted);
    } else if (!time_over(f)) {
        event_args(f, kRefused);
        f.call(0x8c0a2060, fn_8c0a2060, kRefusedPosted);
    }
result_posted:
    step_args(f, 5);
    f.call(0x8c0679f0, fn_8c0679f0, kMovedOff);
moved_off:
    f.st16(r[8] + cd::kCursor, r[0]);
    f.st8(r[8] + cd::kShown, cursor(f));

exit:
    if (f.ld16(r[8] + cd::kMoveDelay) != 0)
        f.st16(r[8] + cd::kMoveDelay, f.ld16(r[8] + cd::kMoveDelay) - 1);
    f.st8(r[8] + cd::kFrame, f.ld8(r[8] + cd::kFrame) + 1);
    r[15] += kFrameSize;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c067c98, fn_8c067c98, 0x8c068b40),
};

}  // namespace orvex::gen
