// The choice of the scene after a fight: the selector, the dispatcher that installs the next
// scene's routine into its task, the set-up of a player who joins for the next match and the end
// piece the scene table routine jumps to.
#include "gen/tavun_part_12/scene_dispatch.h"

#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/records/task.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_08/players.h"
#include "gen/tavun_part_08/scene_flags.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_12/top_ten.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace gs = game_state;
namespace sd = scene_dispatch;

// First routines of the scenes that follow.
constexpr u32 kScene308 = 0x8c0d1d60;
constexpr u32 kScene308Joined = 0x8c0d1e14;
constexpr u32 kScene306 = 0x8c0d73f8;
constexpr u32 kScene307 = 0x8c0e9b0c;
constexpr u32 kScene30c = 0x8c0ead2c;
constexpr u32 kScene304 = 0x8c0d3754;
constexpr u32 kFightEntry = 0x8c0ca038;
}  // namespace

// Scene selector: r0 = 1, 2, 4, 6 or 7. Pushes pr only.
TAVUN_FUNCTION(fn_8c0cd84c) {
    constexpr u32 kMarked = 0x8c0cd86a, kControl = 0x8c0cd87e, kActive = 0x8c0cd8a6,
                  kScored = 0x8c0cd8ba, kRecorded = 0x8c0cd8c2;
    Fn f(ctx, mem, resume_pc, 0x8c0cd84c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd84c: goto entry;
    case kMarked: goto marked;
    case kControl: goto control;
    case kActive: goto active;
    case kScored: goto scored;
    case kRecorded: goto recorded;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld16(gs::kScene) & 0xffff) == sd::kSceneAfterWins) {
        r[0] = 1;
        goto done;
    }
    f.call(0x8c0a39c8, fn_8c0a39c8, kMarked);
marked:
    if ((r[0] & 3) == 0) {
        f.call(0x8c0a3af0, fn_8c0a3af0, kActive);
        goto active;
    }
    f.call(0x8c0a3b50, fn_8c0a3b50, kControl);
control:
    if (r[0] == 0 && (f.ld8(gs::kRank) & 0xff) == 7) {
        r[0] = 6;
    } else {
        r[0] = 1;
    }
    goto done;
active:
    if ((r[0] & 0xff) != 0) {
        r[0] = 2;
        goto done;
    }
    f.call(0x8c0cecec, fn_8c0cecec, kScored);
scored:
    f.call(0x8c0ced80, fn_8c0ced80, kRecorded);
recorded:
    r[0] = (f.ld16(sd::kSideBits) & 3) != 0 ? 7 : 4;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Scene dispatcher (r4 = task T). Frame: pr pushed, then 8 bytes: +4 T, +0 the selector result
// (u16).
TAVUN_FUNCTION(fn_8c0cd9c4) {
    constexpr u32 kFlagged = 0x8c0cd9d4, kRestored = 0x8c0cd9e8, kCommitted = 0x8c0cd9f0,
                  kChosen = 0x8c0cda06, kActive = 0x8c0cda20, kFirstKept = 0x8c0cda30,
                  kFirstJoined = 0x8c0cda38, kSecondKept = 0x8c0cda44,
                  kSecondJoined = 0x8c0cda4c, kInstalled2 = 0x8c0cda58, kInstalled1 = 0x8c0cda60,
                  kInstalled4 = 0x8c0cda70, kCommitted4 = 0x8c0cda78, kStates4 = 0x8c0cda80,
                  kInstalled6 = 0x8c0cda90, kInstalled7 = 0x8c0cdaa0, kCommitted7 = 0x8c0cdaa8,
                  kInstalled0 = 0x8c0cdab0, kInstalled3 = 0x8c0cdac0, kCommitted3 = 0x8c0cdac8,
                  kStates3 = 0x8c0cdad0, kInstalledOther = 0x8c0cdae0;
    Fn f(ctx, mem, resume_pc, 0x8c0cd9c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cd9c4: goto entry;
    case kFlagged: goto flagged;
    case kRestored: goto restored;
    case kCommitted: goto done;
    case kChosen: goto chosen;
    case kActive: goto active;
    case kFirstKept: goto first_kept;
    case kFirstJoined: goto install_2;
    case kSecondKept: goto second_kept;
    case kSecondJoined: goto install_2;
    case kInstalled2: goto done;
    case kInstalled1: goto done;
    case kInstalled4: goto installed_4;
    case kCommitted4: goto committed_4;
    case kStates4: goto done;
    case kInstalled6: goto installed_6;
    case kInstalled7: goto installed_7;
    case kCommitted7: goto done;
    case kInstalled0: goto done;
    case kInstalled3: goto installed_3;
    case kCommitted3: goto committed_3;
    case kStates3: goto done;
    case kInstalledOther: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0cd9c4, ctx.pr);
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    f.call(0x8c095814, fn_8c095814, kFlagged);
flagged:
    if ((f.ld16(gs::kScene) & 0xffff) == sd::kSceneAfterWins) {
        r[4] = f.ld32(r[15] + 4);
        f.call(0x8c079b50, fn_8c079b50, kRestored);
        goto restored;
    }
    f.call(0x8c0cd84c, fn_8c0cd84c, kChosen);
    goto chosen;
restored:
    f.call(0x8c095568, fn_8c095568, kCommitted);
    goto done;
chosen:
    f.st16_at(kChosen, r[15], r[0]);
    switch (f.ld16(r[15]) & 0xffff) {
    case 1:
        r[4] = kScene308;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled1);
        goto done;
    case 2:
        f.call(0x8c0a3af0, fn_8c0a3af0, kActive);
        goto active;
    case 4:
        r[4] = kScene306;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled4);
        goto installed_4;
    case 6:
        r[4] = kScene307;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled6);
        goto installed_6;
    case 7:
        r[4] = kScene30c;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled7);
        goto installed_7;
    // The selector gives none of these; they install as the game's native dispatcher does.
    case 0:
        r[4] = kFightEntry;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled0);
        goto done;
    case 3:
        r[4] = kScene304;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalled3);
        goto installed_3;
    default:
        r[4] = kScene308;
        r[5] = f.ld32(r[15] + 4);
        f.call(0x8c079b32, fn_8c079b32, kInstalledOther);
        goto done;
    }
installed_3:
    f.call(0x8c095568, fn_8c095568, kCommitted3);
committed_3:
    f.call(0x8c095600, fn_8c095600, kStates3);
    goto done;
active:
    if ((r[0] & 1) != 0) {
        r[4] = 0;
        f.call(0x8c0cec3c, fn_8c0cec3c, kFirstKept);
        goto first_kept;
    }
    r[4] = 1;
    f.call(0x8c0cec3c, fn_8c0cec3c, kSecondKept);
    goto second_kept;
first_kept:
    r[4] = 1;
    f.call(0x8c0cec4a, fn_8c0cec4a, kFirstJoined);
    goto install_2;
second_kept:
    r[4] = 0;
    f.call(0x8c0cec4a, fn_8c0cec4a, kSecondJoined);
install_2:
    r[4] = kScene308Joined;
    r[5] = f.ld32(r[15] + 4);
    f.call(0x8c079b32, fn_8c079b32, kInstalled2);
    goto done;
installed_4:
    f.call(0x8c095568, fn_8c095568, kCommitted4);
committed_4:
    f.call(0x8c095668, fn_8c095668, kStates4);
    goto done;
installed_6:
    f.st8(gs::kRank, sd::kRankAfterSix);
    goto done;
installed_7:
    f.call(0x8c095568, fn_8c095568, kCommitted7);
done:
    r[15] += 8;
    ctx.pr = f.pop();
    return f.rts();
}

// End piece of the scene table routine, on that routine's 20-byte frame (task at +16, the saved
// pr at +20): dispatcher branch 4, then the return to that routine's caller.
TAVUN_FUNCTION(fn_8c0cebfa) {
    constexpr u32 kInstalled = 0x8c0cec0a, kCommitted = 0x8c0cec12, kStates = 0x8c0cec1a;
    Fn f(ctx, mem, resume_pc, 0x8c0cebfa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cebfa: goto entry;
    case kInstalled: goto installed;
    case kCommitted: goto committed;
    case kStates: goto states;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = kScene306;
    r[5] = f.ld32(r[15] + 16);
    f.call(0x8c079b32, fn_8c079b32, kInstalled);
installed:
    f.call(0x8c095568, fn_8c095568, kCommitted);
committed:
    f.call(0x8c095668, fn_8c095668, kStates);
states:
    r[15] += 20;
    ctx.pr = f.pop();
    return f.rts();
}

// Keeps its byte argument in a 4-byte frame and returns.
TAVUN_FUNCTION(fn_8c0cec3c) {
    Fn f(ctx, mem, resume_pc, 0x8c0cec3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cec3c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 4;
    f.st8(r[15], r[4]);
    r[15] += 4;
    return f.rts();
}

// Player p (r4, a signed byte) joins for the next match. Frame: pr pushed, then 4 bytes with p
// at +0 (u8).
TAVUN_FUNCTION(fn_8c0cec4a) {
    constexpr u32 kScored = 0x8c0cec86, kRecorded = 0x8c0cec90, kStated = 0x8c0cecb2;
    Fn f(ctx, mem, resume_pc, 0x8c0cec4a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cec4a: goto entry;
    case kScored: goto scored;
    case kRecorded: goto recorded;
    case kStated: goto stated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 4;
    f.st8(r[15], r[4]);
    r[1] = f.ld8(r[15]);
    f.st8(player::record(0) + player::kHuman + player::kRecordSize * r[1], 0);
    r[2] = 1u << (r[1] & 31);
    f.st8(gs::kJoinBits, f.ld8(gs::kJoinBits) & ~r[2]);
    f.st8(gs::kPlayersInGame, f.ld8(gs::kPlayersInGame) | r[2]);
    r[4] = f.ld8(r[15]);
    f.call(0x8c0cee14, fn_8c0cee14, kScored);
scored:
    r[4] = f.ld8(r[15]);
    f.call(0x8c0ceec4, fn_8c0ceec4, kRecorded);
recorded:
    f.st16(sd::kSceneTimerSec, 0);
    f.st16(sd::kSceneTimerFrame, 59);
    r[4] = f.ld8(r[15]);
    f.call(0x8c095732, fn_8c095732, kStated);
stated:
    r[1] = f.ld8(r[15]);
    r[2] = 1u << ((r[1] + 2) & 31);
    f.st8(gs::kPlayerBitsCa8c, f.ld8(gs::kPlayerBitsCa8c) | r[2]);
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cd84c, fn_8c0cd84c, 0x8c0cd9c4),
    TAVUN_ROW(0x8c0cd9c4, fn_8c0cd9c4, 0x8c0cdb98),
    TAVUN_ROW(0x8c0cebfa, fn_8c0cebfa, 0x8c0cec3c),
    TAVUN_ROW(0x8c0cec3c, fn_8c0cec3c, 0x8c0cec4a),
    TAVUN_ROW(0x8c0cec4a, fn_8c0cec4a, 0x8c0cecec),
};

}  // namespace orvex::gen
