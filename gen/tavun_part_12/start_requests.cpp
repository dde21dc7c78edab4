// The start-request watcher and the deferred start request. A hand-over queues the next start
// program and, unless an exit is under way (scene gate 255), marks the scene change and makes the
// running scene's exit program the system pseudo-task's program. The exit program is kept in r14
// and the hand-over's flags in r13 across the queue call. The per-player state of a run lies on
// the stack: the start code (or answer) at r15 + 0, the player index at + 4, the queue mark at
// + 5, the partner at + 6.
#include "gen/tavun_part_12/start_requests.h"

#include "gen/records/scene_flow.h"
#include "gen/tavun_part_00/screen_triangles.h"
#include "gen/tavun_part_05/selection_setup.h"
#include "gen/tavun_part_06/task_runner.h"
#include "gen/tavun_part_08/player_records.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/entry_one_shots.h"
#include "gen/tavun_part_12/credit_checks.h"
#include "gen/tavun_part_12/game_state_resets.h"
#include "gen/tavun_part_13/scene_programs.h"
#include "gen/tavun_part_14/credits.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

using namespace scene_flow;
namespace gs = game_state;

constexpr u32 kStartCode = 0x8c0d4510;    // r4 = player: r0 = start code 0-6
constexpr u32 kStartAnswer = 0x8c0d4720;  // r4 = player: r0 = 0, 1 or 2
constexpr u32 kTitleTimeoutRestart = 0x8c0ea068;

// Start programs.
constexpr u32 kTitle201Start = 0x8c0ea218;
constexpr u32 kTitle200Start = 0x8c0ea078;
constexpr u32 kNewGameStart = 0x8c0668e4;
constexpr u32 kScene30aStart = 0x8c06625c;
constexpr u32 kScene305Start = 0x8c0d3930;

// Frame words below the saved registers.
constexpr u32 kCode = 0, kIndex = 4, kMark = 5, kPartner = 6, kFrame = 8;

// Flags of a hand-over in r13.
constexpr u32 kHasExit = 1, kClearWord = 2;

// Branch tables in the guest code.
constexpr u32 kSceneTable = 0x8c0da6a0, kSceneBranch = 0x8c0da69a;
constexpr u32 kRankTable = 0x8c0da828, kRankBranch = 0x8c0da820;
constexpr u32 kDeferredTable = 0x8c0db284, kDeferredBranch = 0x8c0db27e;

// The exit of an attract or demo scene: program and flags (0 flags: nothing, or queue only).
struct AttractExit {
    u32 program;
    u32 flags;
    bool queues;
};
AttractExit attract_exit(u32 scene) {
    switch (scene) {
    case 0x0002: return {0x8c0a5f44, kHasExit, true};
    case 0x0004: return {0x8c0ea498, kHasExit, true};
    case 0x0008: return {0x8c0eaccc, kHasExit, true};
    case 0x0100: return {0x8c0e98ec, kHasExit, true};
    case 0x0102: return {0x8c0cbbac, kHasExit | kClearWord, true};
    case 0x0103: return {0x8c0d96c6, kHasExit, true};
    case 0x0104: return {0x8c06ca7c, kHasExit | kClearWord, true};
    case 0x0106: return {0, 0, true};
    default: return {0, 0, false};
    }
}

// What a rank join leaves, by the rank table's entry (38, 138 or 284).
struct RankJoin {
    u32 rank;
    u32 exit;
};
RankJoin rank_join(s32 displacement) {
    switch (displacement) {
    case 38: return {8, 0x8c0ea618};
    case 138: return {6, 0x8c0ea7e0};
    default: return {7, 0x8c0e9a6c};
    }
}

// Guest-side comparison of the player index with player_count: both bytes sign-extended,
// compared unsigned.
bool more_players(Fn& f) { return f.ld8(f.r[15] + kIndex) < f.ld8(gs::kPlayerCount); }
u32 player(Fn& f) { return f.ld8(f.r[15] + kIndex); }
bool joined(Fn& f, u32 p) { return (f.ld8(gs::kJoinBits) >> (p & 31) & 1) != 0; }
bool exiting(Fn& f) { return (f.ld8(gs::kSceneGate) & 0xff) == 0xff; }

// The mark step: byte 3 of the mode word = 0, then |= 1 << player.
void mark(Fn& f) {
    u32* r = f.r;
    r[1] = 0;
    f.st8(kModeByte3, r[1]);
    r[1] = f.ld8(kModeByte3) | 1u << player(f);
    f.st8(kModeByte3, r[1]);
}

// The stores of a join (steps 2-7 of the join with bookkeeping): player r14.
void join_stores(Fn& f) {
    u32* r = f.r;
    const u32 bit = 1u << r[14];
    f.st8(gs::kJoinBits, f.ld8(gs::kJoinBits) | bit);
    f.st8(gs::kModeWord, f.ld8(gs::kModeWord) | bit);
    r[1] = 1;
    f.st8(gs::kPlayerState + r[14], r[1]);
    f.st8(gs::kPlayerBitsCa8c, f.ld8(gs::kPlayerBitsCa8c) & ~(bit | bit << 2));
    r[2] = gs::player_record(r[14]);
    f.st8(r[2] + gs::kHuman, r[1]);
    r[1] = 0;
    f.st32(r[2] + gs::kAccumulator44, r[1]);
    f.st32(r[2] + 0x48, r[1]);
    f.st32(r[2] + 0x4c, r[1]);
    f.st16(r[2] + 0x14, r[1]);
    r[1] = 0xff;
    f.st8(kRankPositions1 + r[14], r[1]);
    f.st8(kRankPositions2 + r[14], r[1]);
}

}  // namespace

TAVUN_FUNCTION(fn_8c0da0dc) {
    Fn f(ctx, mem, resume_pc, 0x8c0da0dc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0da0dc: goto entry;
    case 0x8c0da0f4: goto next_player;
    case 0x8c0da104: goto coded;
    case 0x8c0da1a0: goto queued_odd;
    case 0x8c0da1b0: goto queued_even;
    case 0x8c0da1d0: goto change_marked;
    case 0x8c0da1dc: goto next;
    case 0x8c0da1f0: goto exit_move;
    case 0x8c0da210: goto next;
    case 0x8c0da220: goto next;
    case 0x8c0da240: goto title_joined;
    case 0x8c0da250: goto title_queue;
    // Game-scene table targets.
    case 0x8c0da6c0: goto next;
    case 0x8c0da6c4: goto d38;
    case 0x8c0da6d0: goto d38_joined;
    case 0x8c0da6d8: goto d38_counted;
    case 0x8c0da758: goto d186;
    case 0x8c0da764: goto d186_filled;
    case 0x8c0da76c: goto d186_joined;
    case 0x8c0da774: goto d186_counted;
    case 0x8c0da800: goto d354;
    case 0x8c0da9d8: goto d826;
    case 0x8c0da9e4: goto d826_joined;
    case 0x8c0da9ec: goto d826_counted;
    case 0x8c0daa44: goto next;
    case 0x8c0daa48: goto next;
    case 0x8c0daa4c: goto d942;
    case 0x8c0daa58: goto d942_joined;
    case 0x8c0daa60: goto d942_counted;
    case 0x8c0daa68: goto next;
    case 0x8c0daab0: goto d1042;
    case 0x8c0daabc: goto d1042_joined;
    case 0x8c0daac4: goto d1042_counted;
    case 0x8c0daacc: goto d1042_reset;
    case 0x8c0daad4: goto next;
    case 0x8c0daaea: goto d1100;
    case 0x8c0daaf6: goto d1100_joined;
    case 0x8c0daafe: goto d1100_counted;
    case 0x8c0dab06: goto d1100_bits;
    case 0x8c0dab44: goto next;
    // Rank table targets.
    case 0x8c0da84a: goto r38;
    case 0x8c0da856: goto rank_joined;
    case 0x8c0da85e: goto rank_counted;
    case 0x8c0da8ae: goto r138;
    case 0x8c0da940: goto r284;
    case 0x8c0da9a4: goto next;
    case 0x8c0dab70: goto bookkept;
    case 0x8c0dab78: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[1] = 0;
    f.st8(r[15] + kMark, r[1]);
    f.st8(r[15] + kIndex, r[1]);
next_player:
    if (!more_players(f)) goto players_done;
    r[4] = player(f);
    f.call(kStartCode, fn_8c0d4510, 0x8c0da104);
coded:
    f.st32(r[15] + kCode, r[0]);
    if (r[0] == 0) goto next;
    r[0] = f.ld16(gs::kScene) & 0xffff;
    switch (r[0] & 0xff00) {
    case 0x0000:
    case 0x0100: goto attract;
    case 0x0200: goto title;
    case 0x0300: goto game_scene;
    default: goto next;
    }

attract: {
    const AttractExit exit = attract_exit(r[0]);
    if (!exit.queues) goto next;
    r[14] = exit.program;
    r[13] = exit.flags;
    if (f.ld8(r[15] + kMark) == 1) goto next;
    if (f.ld32(r[15] + kCode) & 1) {
        r[4] = kTitle201Start;
        f.call(0x8c07a118, fn_8c07a118, 0x8c0da1a0);
    } else {
        r[4] = kTitle200Start;
        f.call(0x8c07a118, fn_8c07a118, 0x8c0da1b0);
        goto queued_even;
    }
}
queued_odd:
    r[1] = 1;
    f.st8(r[15] + kMark, r[1]);
    goto attract_exit_move;
queued_even:
    r[1] = 2;
    f.st8(r[15] + kMark, r[1]);
attract_exit_move:
    if ((r[13] & kHasExit) == 0) goto next;
    goto exit_move;

handover:  // r4 = start program, r14 = exit program, r13 = flags
    f.call(0x8c07a118, fn_8c07a118, 0x8c0da1f0);
exit_move:
    if (exiting(f)) goto next;
    if (r[13] & kClearWord) {
        r[1] = 0;
        f.st32(kHandOverWord, r[1]);
    }
    f.call(0x8c095814, fn_8c095814, 0x8c0da1d0);
change_marked:
    r[4] = r[14];
    f.call(0x8c07a134, fn_8c07a134, 0x8c0da1dc);
    goto next;

title:
    if (r[0] == 0x0200) {
        if (f.ld32(r[15] + kCode) & 1) {
            r[14] = 0x8c0ea1d0;
            r[13] = kHasExit;
            r[4] = kTitle201Start;
            goto handover;
        }
        f.call(kTitleTimeoutRestart, fn_8c0ea068, 0x8c0da210);
        goto next;
    }
    if (r[0] != 0x0201) goto next;
    if (f.ld32(r[15] + kCode) != 5) {
        f.call(kTitleTimeoutRestart, fn_8c0ea068, 0x8c0da220);
        goto next;
    }
    if (joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0da240);
title_joined:
    if (f.ld8(kVsLimitSetting) != 4) goto title_queue;
    r[1] = (player(f) & 1) ^ 1;
    f.st8(r[15] + kPartner, r[1]);
    if (joined(f, r[1])) goto title_queue;
    r[4] = f.ld8(r[15] + kPartner);
    f.call(0x8c0dacf4, fn_8c0dacf4, 0x8c0da250);
title_queue:
    r[14] = 0x8c0ea364;
    r[13] = kHasExit;
    r[4] = kNewGameStart;
    goto handover;

game_scene:
    r[0] -= 0x300;
    if (r[0] > 15) goto next;
    r[0] = f.ld16(kSceneTable + 2 * r[0]);
    switch (f.table_jump(kSceneBranch, kSceneBranch + 4 + r[0],
                         {0x8c0da6c0, 0x8c0da6c4, 0x8c0da758, 0x8c0da800, 0x8c0da9d8, 0x8c0daa44, 0x8c0daa48,
                          0x8c0daa4c, 0x8c0daab0, 0x8c0daaea, 0x8c0dab44})) {
    case 0: goto next;
    case 1: goto d38;
    case 2: goto d186;
    case 3: goto d354;
    case 4: goto d826;
    case 5:
    case 6: goto next;
    case 7: goto d942;
    case 8: goto d1042;
    case 9: goto d1100;
    case 10: goto next;
    default: return;
    }

d38:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0da6d0);
d38_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0da6d8);
d38_counted:
    mark(f);
    r[14] = 0x8c06ca7c;
    r[13] = kHasExit | kClearWord;
    r[4] = kScene30aStart;
    goto handover;

d186:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = 0x00ff0000;
    r[5] = 0x00ff0000;
    r[6] = 0x00ff0000;
    f.call(0x8c010978, fn_8c010978, 0x8c0da764);
d186_filled:
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0da76c);
d186_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0da774);
d186_counted:
    mark(f);
    r[14] = 0x8c0cbbac;
    r[13] = kHasExit | kClearWord;
    r[4] = kScene30aStart;
    goto handover;

d354:
    if (f.ld32(r[15] + kCode) != 5) goto next;
    r[0] = f.ld8(gs::kRank) & 0xff;
    if (r[0] > 16) goto next;
    r[0] = f.ld16(kRankTable + 2 * r[0]);
    switch (f.table_jump(kRankBranch, kRankBranch + 4 + r[0], {0x8c0da84a, 0x8c0da8ae, 0x8c0da940, 0x8c0da9a4})) {
    case 0: goto r38;
    case 1: goto r138;
    case 2: goto r284;
    case 3: goto next;
    default: return;
    }

r38:
r138:
r284:  // the three rank joins share their join; the table entry of the rank picks the rest
    if (joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0da856);
rank_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0da85e);
rank_counted: {
    mark(f);
    const RankJoin join = rank_join(s32(s16(f.ld16(kRankTable + 2 * (f.ld8(gs::kRank) & 0xff)))));
    r[1] = join.rank;
    f.st8(gs::kRank, r[1]);
    r[14] = join.exit;
    r[13] = kHasExit;
    r[4] = kScene30aStart;
    goto handover;
}

d826:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0da9e4);
d826_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0da9ec);
d826_counted:
    r[1] = 0;
    f.st32(kHandOverWord, r[1]);
    mark(f);
    r[14] = 0x8c0d1eec;
    r[13] = kHasExit;
    r[4] = kScene30aStart;
    goto handover;

d942:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0daa58);
d942_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0daa60);
d942_counted:
    f.call(0x8c095854, fn_8c095854, 0x8c0daa68);
    goto next;

d1042:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0daabc);
d1042_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0daac4);
d1042_counted:
    f.call(0x8c095854, fn_8c095854, 0x8c0daacc);
d1042_reset:
    f.call(0x8c066624, fn_8c066624, 0x8c0daad4);
    goto next;

d1100:
    if (f.ld32(r[15] + kCode) != 5 || joined(f, player(f))) goto next;
    r[4] = player(f);
    f.call(0x8c0dabc8, fn_8c0dabc8, 0x8c0daaf6);
d1100_joined:
    r[4] = player(f);
    f.call(0x8c095324, fn_8c095324, 0x8c0daafe);
d1100_counted:
    r[4] = player(f);
    f.call(0x8c09535c, fn_8c09535c, 0x8c0dab06);
d1100_bits:
    r[14] = 0x8c0d384c;
    r[13] = kHasExit;
    r[4] = kScene305Start;
    goto handover;

next:
    r[1] = (f.ld8(r[15] + kIndex) + 1) & 0xff;
    f.st8(r[15] + kIndex, r[1]);
    f.loop_head(0x8c0da0f4);
    goto next_player;

players_done:
    f.call(0x8c095398, fn_8c095398, 0x8c0dab70);
bookkept:
    f.call(0x8c0952da, fn_8c0952da, 0x8c0dab78);
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Join with the board's counters step and the rank entries cleared; r14 = the player.
TAVUN_FUNCTION(fn_8c0dabc8) {
    Fn f(ctx, mem, resume_pc, 0x8c0dabc8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dabc8: goto entry;
    case 0x8c0dabd8: goto counted;
    case 0x8c0dacc0: goto entries_cleared;
    case 0x8c0dacd0: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c0f79b4, fn_8c0f79b4, 0x8c0dabd8);
counted:
    join_stores(f);
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c0d9c38, fn_8c0d9c38, 0x8c0dacc0);
entries_cleared:
    r[1] = 0;
    f.st8(scene_flow::kStateFlagsCaa2, r[1]);
    f.call(0x8c0a1adc, fn_8c0a1adc, 0x8c0dacd0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Join without the board step and without the rank entries; r14 = the player.
TAVUN_FUNCTION(fn_8c0dacf4) {
    Fn f(ctx, mem, resume_pc, 0x8c0dacf4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dacf4: goto entry;
    case 0x8c0dadd8: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    join_stores(f);
    r[1] = 0;
    f.st8(scene_flow::kStateFlagsCaa2, r[1]);
    f.call(0x8c0a1adc, fn_8c0a1adc, 0x8c0dadd8);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Deferred start request: held back while the dispatcher's player bits are set or an exit is
// under way; every player in turn goes through the scene's action.
TAVUN_FUNCTION(fn_8c0dadfc) {
    Fn f(ctx, mem, resume_pc, 0x8c0dadfc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0dadfc: goto entry;
    case 0x8c0dae20: goto next_player;
    case 0x8c0dae30: goto answered;
    case 0x8c0dae60: goto exit_move;
    case 0x8c0dae70: goto change_marked;
    case 0x8c0dae7c: goto request_done;
    case 0x8c0db2a4: goto request_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    if (f.ld8(kStartRequestByte) == 0) goto done;
    if (f.ld8(kDispatchPlayerBits) & 3) goto done;
    if (exiting(f)) goto done;
    r[1] = 0;
    f.st8(r[15] + kIndex, r[1]);
next_player:
    if (!more_players(f)) goto done;
    r[4] = player(f);
    f.call(kStartAnswer, fn_8c0d4720, 0x8c0dae30);
answered:
    f.st32(r[15] + kCode, r[0]);
    r[0] = f.ld16(gs::kScene) & 0xffff;
    switch (r[0] & 0xff00) {
    case 0x0000:
        if (r[0] <= 1 || (r[0] >= 5 && r[0] <= 7)) goto request_done;
        [[fallthrough]];
    case 0x0100: {
        const AttractExit exit = attract_exit(r[0]);
        if (exit.flags == 0) {
            if (r[0] >= 0x0100) goto request_done;
            goto next;  // 0x0003, 0x0009-0x00ff keep the request
        }
        r[14] = exit.program;
        r[13] = exit.flags;
        goto handover;
    }
    case 0x0200: goto request_done;
    case 0x0300:
        r[0] -= 0x300;
        if (r[0] > 15) goto request_done;
        r[0] = f.ld16(kDeferredTable + 2 * r[0]);
        if (f.table_jump(kDeferredBranch, kDeferredBranch + 4 + r[0], {0x8c0db2a4}) < 0) return;
        goto request_done;
    case 0xff00: goto request_done;
    default: goto next;
    }

handover:
    r[4] = (f.ld32(r[15] + kCode) & 1) ? kTitle201Start : kTitle200Start;
    f.call(0x8c07a118, fn_8c07a118, 0x8c0dae60);
exit_move:
    if (exiting(f)) goto request_done;
    if (r[13] & kClearWord) {
        r[1] = 0;
        f.st32(kHandOverWord, r[1]);
    }
    f.call(0x8c095814, fn_8c095814, 0x8c0dae70);
change_marked:
    r[4] = r[14];
    f.call(0x8c07a134, fn_8c07a134, 0x8c0dae7c);
request_done:
    r[1] = 0;
    f.st8(kStartRequestByte, r[1]);
next:
    r[1] = (f.ld8(r[15] + kIndex) + 1) & 0xff;
    f.st8(r[15] + kIndex, r[1]);
    f.loop_head(0x8c0dae20);
    goto next_player;

done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0da0dc, fn_8c0da0dc, 0x8c0dabc8),
    TAVUN_ROW(0x8c0dabc8, fn_8c0dabc8, 0x8c0dacf4),
    TAVUN_ROW(0x8c0dacf4, fn_8c0dacf4, 0x8c0dadfc),
    TAVUN_ROW(0x8c0dadfc, fn_8c0dadfc, 0x8c0db2ee),
};

}  // namespace orvex::gen
