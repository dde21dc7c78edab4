// Name entry: set-up, driver, per-player step with its panel, the input step and the reserved-name
// check. The player is kept in r14 throughout (r13 its NameEntryRecord in the step, the second
// loop index in the set-up); the step's name string for the check lies in a 4-byte frame. A
// commit into a table whose place byte is outside 0-9 is skipped, as the insertion skips it.
#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/high_scores.h"
#include "gen/records/player.h"
#include "gen/tavun_part_06/input_records.h"
#include "gen/tavun_part_13/sprite_strips.h"
#include "gen/tavun_part_14/high_scores.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace hs = high_scores;

constexpr u32 kSpriteDraw = 0x8c0df798;
constexpr u32 kTextureWord = 0x8c35be94;
constexpr u32 kPanelLeft = 0x8c12ef1c, kPanelRight = 0x8c12ee44;
constexpr u32 kPanelScale = 0x8c0eb638, kPanelScale2 = 0x8c0eb63c;     // fr7, fr6 of the panel
constexpr u32 kCursorScale = 0x8c0eb6fc, kCursorScale2 = 0x8c0eb700;   // of the cursor's slot
constexpr u32 kSlotScale = 0x8c0eb7f8, kSlotScale2 = 0x8c0eb7fc;       // of the other slots
constexpr u32 kNameEntryScene = 780, kSceneDrop = 16;
constexpr u32 kEntryFrames = 1200, kHoldFrames = 180, kFlashFrames = 20;
constexpr u32 kConfirm = 0x1f00, kUp = 2, kDown = 1;
constexpr u32 kLastLetter = 62, kPositions = 3, kSlotCount = 4;
constexpr u32 kDefaultName[3] = {19, 0, 21};
constexpr u32 kName = 0, kFrame = 4;

u32 rec(u32 p) { return hs::entry_record(p); }
u32 word(u32 base, u32 p) { return base + 2 * p; }
s32 s16v(u32 v) { return s32(s16(v)); }
void or32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) | bits); }
void and32(Fn& f, u32 a, u32 bits) { f.st32(a, f.ld32(a) & bits); }
void or8(Fn& f, u32 a, u32 bits) { f.st8(a, f.ld8(a) | bits); }
void and8(Fn& f, u32 a, u32 bits) { f.st8(a, f.ld8(a) & bits); }

// The sprite `sprite` at (x, y) with the two float words, the stacked -1 and 0 pushed.
void draw(Fn& f, u32 sprite, u32 x, u32 y, u32 scale, u32 scale2, u32 ret) {
    u32* r = f.r;
    f.push(0);
    f.push(0xffffffff);
    r[4] = sprite;
    r[5] = kTextureWord;
    r[6] = 0;
    r[7] = 1;
    f.c.fpul = x;
    fpu::float_(f.c, 4);
    f.c.fpul = y;
    fpu::float_(f.c, 5);
    f.fld(7, scale);
    f.fld(6, scale2);
    f.call(kSpriteDraw, fn_8c0df798, ret);
}
}  // namespace

TAVUN_FUNCTION(fn_8c0ebd0c) {
    constexpr u32 kLoop = 0x8c0ebd1e, kCompared = 0x8c0ebd2c;
    Fn f(ctx, mem, resume_pc, 0x8c0ebd0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ebd0c: goto entry;
    case kLoop: goto loop;
    case kCompared: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = 0;
loop:
    r[4] = hs::kReservedNames + 4 * r[13];
    r[5] = r[14];
    f.call(0x8c0fc97c, fn_8c0fc97c, kCompared);
compared:
    if (r[0] == 0) {
        r[0] = 1;
        goto done;
    }
    r[13] += 1;
    if (r[13] < hs::kReservedCount) {
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the player, r13 its selector-1 word, r12 its selector-2 word.
TAVUN_FUNCTION(fn_8c0ebd6c) {
    constexpr u32 kLoop = 0x8c0ebd80, kPressed = 0x8c0ebd8c, kHeld = 0x8c0ebd98;
    Fn f(ctx, mem, resume_pc, 0x8c0ebd6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ebd6c: goto entry;
    case kLoop: goto loop;
    case kPressed: goto pressed;
    case kHeld: goto held;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = 0;
loop:
    if (r[14] >= (f.ld8(game_state::kPlayerCount) & 0xff)) goto done;
    r[4] = r[14];
    r[5] = 1;
    f.call(0x8c07a47e, fn_8c07a47e, kPressed);
pressed:
    r[13] = r[0];
    r[4] = r[14];
    r[5] = 2;
    f.call(0x8c07a47e, fn_8c07a47e, kHeld);
held:
    r[12] = r[0];
    f.st16(word(hs::kEntryInput, r[14]), 0);
    if (s16v(f.ld16(word(hs::kRepeatDelay, r[14]))) > 0) {
        f.st16(word(hs::kRepeatDelay, r[14]), f.ld16(word(hs::kRepeatDelay, r[14])) - 1);
    }
    if (s16v(f.ld16(word(hs::kRepeatDelay, r[14]))) <= 0 && (r[12] & 0xf) != 0) {
        f.st16(word(hs::kEntryInput, r[14]), r[12] & 0xf);
        f.st16(word(hs::kRepeatPeriod, r[14]), 16);
    }
    f.st16(word(hs::kRepeatPeriod, r[14]), f.ld16(word(hs::kRepeatPeriod, r[14])) - 1);
    if (s16v(f.ld16(word(hs::kRepeatPeriod, r[14]))) < 1) {
        f.st16(word(hs::kRepeatPeriod, r[14]), 16);
        f.st16(word(hs::kEntryInput, r[14]), f.ld16(word(hs::kEntryInput, r[14])) | (r[13] & 0xf));
        if (r[13] & 0xf) f.st16(word(hs::kRepeatDelay, r[14]), 2);
    }
    f.st16(word(hs::kEntryInput, r[14]), f.ld16(word(hs::kEntryInput, r[14])) | (r[12] & 0xf00));
    f.st16(word(hs::kEntryInput, r[14]), f.ld16(word(hs::kEntryInput, r[14])) | (r[13] & 0x3000));
    r[14] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// r14 the player, r13 the table (0 scores, 1 wins).
TAVUN_FUNCTION(fn_8c0eae3e) {
    constexpr u32 kPlayerLoop = 0x8c0eae60, kTableLoop = 0x8c0eae66, kScorePlaced = 0x8c0eaea0,
                  kWinsPlaced = 0x8c0eaeb8;
    Fn f(ctx, mem, resume_pc, 0x8c0eae3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eae3e: goto entry;
    case kPlayerLoop: goto player_loop;
    case kTableLoop: goto table_loop;
    case kScorePlaced: goto placed;
    case kWinsPlaced: goto placed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.st8(hs::kCleared485, 0);
    f.st16(hs::kSideBits, f.ld16(hs::kSideBits) & 3);
    r[14] = 0;
player_loop:
    if (r[14] >= (f.ld8(game_state::kPlayerCount) & 0xff)) goto done;
    r[13] = 0;
table_loop:
    if (((f.ld8(game_state::kPlayersInGame) >> r[14]) & 1) == 0 || ((f.ld16(hs::kSideBits) >> r[13]) & 1) == 0) {
        goto next_table;
    }
    if (r[13] == 0) {
        r[4] = f.ld32(player::record(r[14]) + player::kAccumulator44);
        f.call(0x8c0eb008, fn_8c0eb008, kScorePlaced);
    } else {
        r[4] = f.ld16(player::record(r[14]) + player::kCount14);
        f.call(0x8c0eb054, fn_8c0eb054, kWinsPlaced);
    }
placed:
    if (s32(r[0]) > 9) goto next_table;
    or8(f, hs::kEntryFlags + r[14], r[13] == 0 ? hs::kScorePending : hs::kWinsPending);
    f.st8(rec(r[14]) + hs::kState, hs::kNotStarted);
    f.st16(word(hs::kEntryInput, r[14]), 0);
    f.st16(word(hs::kRepeatPeriod, r[14]), 0);
    f.st16(word(hs::kRepeatDelay, r[14]), 0);
next_table:
    r[13] += 1;
    if (r[13] < 2) {
        f.loop_head(kTableLoop);
        goto table_loop;
    }
    r[14] += 1;
    f.loop_head(kPlayerLoop);
    goto player_loop;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0eafc4) {
    constexpr u32 kLoop = 0x8c0eafd4, kStepped = 0x8c0eafee;
    Fn f(ctx, mem, resume_pc, 0x8c0eafc4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eafc4: goto entry;
    case kLoop: goto loop;
    case kStepped: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
loop:
    if (r[14] >= (f.ld8(game_state::kPlayerCount) & 0xff)) goto done;
    if ((f.ld8(hs::kEntryFlags + r[14]) & (hs::kScorePending | hs::kWinsPending)) == 0) goto next;
    r[4] = r[14];
    f.call(0x8c0eb0ac, fn_8c0eb0ac, kStepped);
next:
    r[14] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the player, r13 its NameEntryRecord, r12 the slot being drawn.
TAVUN_FUNCTION(fn_8c0eb0ac) {
    constexpr u32 kInput = 0x8c0eb0e0, kInserted = 0x8c0eb100, kChecked = 0x8c0eb410,
                  kLeftDrawn = 0x8c0eb5a0, kRightDrawn = 0x8c0eb5d0, kSlotLoop = 0x8c0eb5e0,
                  kSlotDrawn = 0x8c0eb6a0, kFlash = 0x8c0eb7b0;
    Fn f(ctx, mem, resume_pc, 0x8c0eb0ac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0eb0ac: goto entry;
    case kInput: goto input;
    case kInserted: goto start;
    case kChecked: goto checked;
    case kLeftDrawn: goto left_drawn;
    case kRightDrawn: goto right_drawn;
    case kSlotLoop: goto slot_loop;
    case kSlotDrawn: goto slot_drawn;
    case kFlash: goto flash;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4] & 0xff;
    r[13] = rec(r[14]);
    if (f.ld32(r[13] + hs::kFlags) & hs::kFinishAsked) {
        f.st8(r[13] + hs::kState, hs::kFinish);
        and32(f, r[13] + hs::kFlags, ~hs::kFinishAsked);
    }
    f.call(0x8c0ebd6c, fn_8c0ebd6c, kInput);
input:
    switch (f.ld8(r[13] + hs::kState) & 0xff) {
    case hs::kNotStarted:
        r[4] = r[14];
        f.call(0x8c0eb842, fn_8c0eb842, kInserted);
        goto start;
    case hs::kStart: goto start;
    case hs::kEditing: goto editing;
    case hs::kFinish: goto finish;
    case hs::kCommit: goto commit;
    case hs::kHold: goto hold;
    default: goto show_letter;
    }
start:
    f.st16(r[13] + hs::kWord70, 114 + 320 * r[14]);
    f.st16(r[13] + hs::kWord72, 0xfffc);
    f.st8(r[13] + hs::kSlots, 0);
    for (u32 k = 1; k < kSlotCount; ++k) f.st8(r[13] + hs::kSlots + k, hs::kBlank);
    f.st16(r[13] + hs::kCursor, 0);
    f.st16(r[13] + hs::kLetter, 0);
    f.st16(r[13] + hs::kWord66, 30);
    f.st32(r[13] + hs::kFlags, 0);
    f.st16(word(hs::kEntryTimer, r[14]), kEntryFrames);
    f.st8(r[13] + hs::kState, hs::kEditing);
    goto show_letter;
editing:
    r[1] = f.ld16(word(hs::kEntryInput, r[14]));
    if (r[1] & kUp) {
        f.st16(r[13] + hs::kLetter, f.ld16(r[13] + hs::kLetter) + 1);
        if (s16v(f.ld16(r[13] + hs::kLetter)) > s32(kLastLetter)) {
            f.st16(r[13] + hs::kLetter, s16v(f.ld16(r[13] + hs::kCursor)) > 2 ? hs::kBack : 0);
        }
    }
    if (r[1] & kDown) {
        f.st16(r[13] + hs::kLetter, f.ld16(r[13] + hs::kLetter) - 1);
        r[2] = s16v(f.ld16(r[13] + hs::kCursor)) > 2 ? hs::kBack : 0;
        if (s16v(f.ld16(r[13] + hs::kLetter)) < s32(r[2])) f.st16(r[13] + hs::kLetter, hs::kEnd);
    }
    if ((r[1] & kConfirm) == 0) goto show_letter;
    r[2] = f.ld16(r[13] + hs::kLetter) & 0xffff;
    if (r[2] == hs::kBack) {
        f.st8(r[13] + hs::kSlots + s16v(f.ld16(r[13] + hs::kCursor)), hs::kBlank);
        f.st16(r[13] + hs::kCursor, f.ld16(r[13] + hs::kCursor) - 1);
        if (s16v(f.ld16(r[13] + hs::kCursor)) < 0) f.st16(r[13] + hs::kCursor, 0);
    } else if (r[2] == hs::kEnd) {
        f.st16(r[13] + hs::kLetter, hs::kBlank);
        f.st8(r[13] + hs::kState, hs::kFinish);
    } else {
        f.st16(r[13] + hs::kCursor, f.ld16(r[13] + hs::kCursor) + 1);
        if (s16v(f.ld16(r[13] + hs::kCursor)) >= s32(kPositions)) f.st16(r[13] + hs::kLetter, hs::kEnd);
    }
    goto show_letter;
finish:
    // Blanks from the cursor on, marks to blanks, then the reserved-name check.
    r[2] = f.ld16(r[13] + hs::kCursor) & 0xff;
    for (u32 k = 0; k < kSlotCount; ++k) {
        if (k >= r[2]) f.st8(r[13] + hs::kSlots + k, hs::kBlank);
    }
    for (u32 k = 0; k < kSlotCount; ++k) {
        r[3] = f.ld8(r[13] + hs::kSlots + k) & 0xff;
        if (r[3] == hs::kBack || r[3] == hs::kEnd) f.st8(r[13] + hs::kSlots + k, hs::kBlank);
    }
    for (u32 k = 0; k < kPositions; ++k) {
        f.st8(r[15] + kName + k, f.ld8(hs::kCharmap + (f.ld8(r[13] + hs::kSlots + k) & 0xff)));
    }
    f.st8(r[15] + kName + 3, 0);
    r[4] = r[15] + kName;
    f.call(0x8c0ebd0c, fn_8c0ebd0c, kChecked);
checked:
    if (r[0] == 1 || r[0] == 0xffffffff) {
        for (u32 k = 0; k < kPositions; ++k) f.st8(r[13] + hs::kSlots + k, kDefaultName[k]);
    }
    f.st8(r[13] + hs::kState, hs::kCommit);
commit:
    for (u32 table = 0; table < 2; ++table) {
        if ((f.ld8(hs::kEntryFlags + r[14]) & (table == 0 ? hs::kScorePending : hs::kWinsPending)) == 0) continue;
        r[2] = f.ld8((table == 0 ? hs::kScoreRank : hs::kWinsRank) + r[14]) & 0xff;
        if (r[2] >= hs::kPlaces) continue;
        r[3] = table == 0 ? hs::score_entry(r[2]) : hs::wins_entry(r[2]);
        for (u32 k = 0; k < kPositions; ++k) {
            f.st8(r[3] + hs::kName + k, f.ld8(hs::kCharmap + (f.ld8(r[13] + hs::kSlots + k) & 0xff)));
        }
        f.st8(r[3] + hs::kNameEnd, 0);
    }
    or32(f, r[13] + hs::kFlags, hs::kCommitted);
    or32(f, r[13] + hs::kFlags, hs::kClosed);
    f.st16(r[13] + hs::kHoldTimer, kHoldFrames);
    f.st8(r[13] + hs::kState, hs::kHold);
    goto show_letter;
hold:
    f.st16(r[13] + hs::kHoldTimer, f.ld16(r[13] + hs::kHoldTimer) - 1);
    if (s16v(f.ld16(r[13] + hs::kHoldTimer)) >= 0) goto show_letter;
    and8(f, hs::kEntryFlags + r[14], ~hs::kScorePending);
    or8(f, hs::kEntryFlags + r[14], hs::kSaveScores);
    and8(f, hs::kEntryFlags + r[14], ~hs::kWinsPending);
    or8(f, hs::kEntryFlags + r[14], hs::kSaveWins);
    f.st8(r[13] + hs::kState, hs::kFinish);
    goto done;
show_letter:
    if ((f.ld32(r[13] + hs::kFlags) & hs::kCommitted) == 0) {
        f.st8(r[13] + hs::kSlots + s16v(f.ld16(r[13] + hs::kCursor)), f.ld16(r[13] + hs::kLetter));
    }
    // The panel; in the name-entry scene everything sits 16 units lower.
    draw(f, kPanelLeft, f.ld16(hs::kPanelX + 2 * r[14]), f.ld16(hs::kPanelY + 2 * r[14]) +
             ((f.ld16(guest_main::kScene) & 0xffff) == kNameEntryScene ? kSceneDrop : 0),
         kPanelScale, kPanelScale2, kLeftDrawn);
left_drawn:
    r[15] += 8;
    draw(f, kPanelRight, f.ld16(hs::kPanelX + 2 * r[14]) + 80, f.ld16(hs::kPanelY + 2 * r[14]) +
             ((f.ld16(guest_main::kScene) & 0xffff) == kNameEntryScene ? kSceneDrop : 0),
         kPanelScale, kPanelScale2, kRightDrawn);
right_drawn:
    r[15] += 8;
    r[12] = 0;
slot_loop:
    if (r[12] == (f.ld16(r[13] + hs::kCursor) & 0xffff)) {
        if ((f.ld32(r[13] + hs::kFlags) & hs::kCursorShown) == 0) goto slot_next;
        r[2] = kCursorScale;
        r[3] = kCursorScale2;
    } else {
        r[2] = kSlotScale;
        r[3] = kSlotScale2;
    }
    draw(f, hs::kGlyphs + 8 * (f.ld8(r[13] + hs::kSlots + r[12]) & 0xff),
         f.ld16(hs::kPanelX + 2 * r[14]) + 96 + 16 * r[12],
         f.ld16(hs::kPanelY + 2 * r[14]) + 6 +
             ((f.ld16(guest_main::kScene) & 0xffff) == kNameEntryScene ? kSceneDrop : 0),
         r[2], r[3], kSlotDrawn);
slot_drawn:
    r[15] += 8;
slot_next:
    r[12] += 1;
    if (r[12] < kSlotCount) {
        f.loop_head(kSlotLoop);
        goto slot_loop;
    }
    if (f.ld32(r[13] + hs::kFlags) & hs::kClosed) {
        or32(f, r[13] + hs::kFlags, hs::kCursorShown);
        goto done;
    }
    f.st16(word(hs::kEntryTimer, r[14]), f.ld16(word(hs::kEntryTimer, r[14])) - 1);
    if (s16v(f.ld16(word(hs::kEntryTimer, r[14]))) < 0) {
        or32(f, r[13] + hs::kFlags, hs::kFinishAsked);
        or32(f, r[13] + hs::kFlags, hs::kClosed);
    }
    r[1] = f.ld32(guest_main::kFrameCounter);
    r[0] = kFlashFrames;
    f.call(0x8c0fc43c, libc_umod, kFlash);
flash:
    if (r[0] == 0) f.st32(r[13] + hs::kFlags, f.ld32(r[13] + hs::kFlags) ^ hs::kCursorShown);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_14) = {
    TAVUN_ROW(0x8c0eae3e, fn_8c0eae3e, 0x8c0eafc4),
    TAVUN_ROW(0x8c0eafc4, fn_8c0eafc4, 0x8c0eb008),
    TAVUN_ROW(0x8c0eb0ac, fn_8c0eb0ac, 0x8c0eb842),
    TAVUN_ROW(0x8c0ebd0c, fn_8c0ebd0c, 0x8c0ebd6c),
    TAVUN_ROW(0x8c0ebd6c, fn_8c0ebd6c, 0x8c0ebed0),
};

}  // namespace orvex::gen
