// Selection set-up: countdowns, unlock bits and drawn teams.
#include "gen/tavun_part_05/selection_setup.h"

#include "gen/records/select_scene.h"
#include "gen/tavun_part_05/char_picks.h"
#include "gen/tavun_part_05/random_draw.h"
#include "gen/tavun_part_14/board_time.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace sel = select_scene;
}  // namespace

// The five countdown words, in the order the guest stores them.
TAVUN_FUNCTION(fn_8c066624) {
    Fn f(ctx, mem, resume_pc, 0x8c066624);
    switch (f.at()) {
    case 0x8c066624: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(sel::kSelTimerFrames, 90);
    f.st16(sel::kSelTimer, 20);
    f.st16(sel::kCountdownFrames, 60);
    f.st16(sel::kCountdownSeconds, 10);
    f.st16(sel::kTimeOver, 0);
    return f.rts();
}

// Unlock bits: the board counters w0, w1 are copied to a 12-byte frame at r15; r14 keeps the
// enable across the copy, r1 is the entry index. Each word is tested against its own threshold.
TAVUN_FUNCTION(fn_8c066646) {
    constexpr u32 kCopied = 0x8c066658;
    constexpr u32 kEntries = 0x8c066670;
    Fn f(ctx, mem, resume_pc, 0x8c066646);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c066646: goto entry;
    case kCopied: goto copied;
    case kEntries: goto entries;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[14] = r[4];
    r[4] = r[15];
    f.call(0x8c0f67ac, fn_8c0f67ac, kCopied);
copied:
    f.st8(sel::kUnlockBits, 0);
    if (r[14] == 0) goto done;
    r[1] = 0;
entries:
    r[2] = sel::kUnlockThresholds + sel::kUnlockThresholdSize * r[1];
    if (f.ld32(r[15]) >= f.ld32(r[2]) && f.ld32(r[15] + 4) >= f.ld32(r[2] + 4)) {
        r[3] = f.ld8(sel::kUnlockBits) | f.ld32(sel::kUnlockMasks + 4 * r[1]);
        f.st8(sel::kUnlockBits, r[3]);
    }
    r[1] += 1;
    if (r[1] < sel::kUnlockCount) {
        f.loop_head(kEntries);
        goto entries;
    }
done:
    r[15] += 12;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// Frame of the team draw: U[0..20] used flags, P the pick, B the start index, the saved r4.
constexpr u32 kUsed = 0;
constexpr u32 kUsedCount = 21;
constexpr u32 kPick = 21;
constexpr u32 kBase = 22;
constexpr u32 kSavedR4 = 24;
constexpr u32 kFrame = 28;
}  // namespace

// Drawn teams: r14 = column, r13 = row, r12 = k, r11 = candidate n; r1/r2 work registers of the
// inner scans. P is set once per call, so an entry with no candidate repeats the previous one.
TAVUN_FUNCTION(fn_8c0666f0) {
    constexpr u32 kCleared = 0x8c066714;
    constexpr u32 kColumn = 0x8c066718;
    constexpr u32 kUsedClear = 0x8c066720;
    constexpr u32 kRow = 0x8c066730;
    constexpr u32 kDrawn = 0x8c066738;
    constexpr u32 kCandidate = 0x8c06673c;
    constexpr u32 kReduced = 0x8c066744;
    constexpr u32 kRowTest = 0x8c066750;
    Fn f(ctx, mem, resume_pc, 0x8c0666f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0666f0: goto entry;
    case kCleared: goto cleared;
    case kColumn: goto column;
    case kUsedClear: goto used_clear;
    case kRow: goto row;
    case kDrawn: goto drawn;
    case kCandidate: goto candidate;
    case kReduced: goto reduced;
    case kRowTest: goto row_test;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kSavedR4, r[4]);
    f.st8(r[15] + kPick, 0xff);
    f.call(0x8c06793c, fn_8c06793c, kCleared);
cleared:
    r[14] = 0;
column:
    r[1] = 0;
used_clear:
    f.st8(r[15] + kUsed + r[1], 0);
    r[1] += 1;
    if (r[1] < kUsedCount) {
        f.loop_head(kUsedClear);
        goto used_clear;
    }
    r[13] = 0;
row:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
drawn:
    scaled_random(f, sel::kTeamScale);
    f.st8(r[15] + kBase, ctx.fpul);
    r[12] = 0;
candidate:
    r[1] = (f.ld8(r[15] + kBase) & 0xff) + r[12];
    r[0] = sel::kTeamPresetCount;
    f.call(0x8c0fc374, libc_smod, kReduced);
reduced:
    r[11] = r[0];
    r[1] = 0;  // column d of the row test
    if (r[1] >= r[14]) goto row_test_done;
row_test:
    r[2] = f.ld16(sel::drawn_team(r[13], r[1])) & 0xffff;
    if (r[2] == f.ld8(sel::kTeamPresets + 3 * r[11])) goto next_candidate;
    r[1] += 1;
    if (r[1] < r[14]) {
        f.loop_head(kRowTest);
        goto row_test;
    }
row_test_done:
    if (f.ld8(r[15] + kUsed + r[11]) == 0) {
        f.st8(r[15] + kPick, r[11]);
        f.st8(r[15] + kUsed + r[11], 1);
        goto picked;
    }
next_candidate:
    r[12] += 1;
    if (r[12] < sel::kTeamPresetCount) {
        f.loop_head(kCandidate);
        goto candidate;
    }
picked:
    if ((f.ld8(r[15] + kPick) & 0xff) == 0xff) f.st8(r[15] + kPick, f.ld8(r[15] + kBase));
    r[2] = sel::kTeamPresets + 3 * (f.ld8(r[15] + kPick) & 0xff);
    r[3] = sel::drawn_team(r[13], r[14]);
    f.st16(r[3], f.ld8(r[2]));
    f.st16(r[3] + 2, f.ld8(r[2] + 1));
    f.st16(r[3] + 4, f.ld8(r[2] + 2));
    r[13] += 1;
    if (r[13] < sel::kDrawnRows) {
        f.loop_head(kRow);
        goto row;
    }
    r[14] += 1;
    if (r[14] < sel::kDrawnColumns) {
        f.loop_head(kColumn);
        goto column;
    }
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_05) = {
    TAVUN_ROW(0x8c066624, fn_8c066624, 0x8c066646),
    TAVUN_ROW(0x8c066646, fn_8c066646, 0x8c0666f0),
    TAVUN_ROW(0x8c0666f0, fn_8c0666f0, 0x8c0668b8),
};

}  // namespace orvex::gen
