// The fight result: a team whose three positions are all out loses outright; else the round
// judgement decides, and when it is 0 the state of the fighter each team's b1 names.
#include "gen/tavun_part_12/fight_result.h"

#include "gen/records/actor.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

// The frame, for at most four players: out[i][j] at +4i+j (0x80 out), current[i] at +16+i (the
// out byte of the fighter b1 names), count[i] at +20+i (positions out).
constexpr u32 kOut = 0;
constexpr u32 kCurrent = 16;
constexpr u32 kCount = 20;
constexpr u32 kFrame = 24;
constexpr u32 kOutBit = 0x80;

}  // namespace

// A leaf: r1 the player, r2 its record, r3 the frame byte, r5-r7 scratch.
TAVUN_FUNCTION(fn_8c0cc254) {
    Fn f(ctx, mem, resume_pc, 0x8c0cc254);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cc254: goto entry;
    case 0x8c0cc270: goto clear_player;
    case 0x8c0cc2a0: goto fill_player;
    case 0x8c0cc340: goto count_player;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kFrame;
    r[1] = 0;
    if (r[1] >= (f.ld8(player::kPlayerCount) & 0xff)) goto filled_clear;
clear_player:
    for (u32 j = 0; j < 3; ++j) f.st8(r[15] + kOut + 4 * r[1] + j, 0);
    f.st8(r[15] + kCount + r[1], 0);
    f.st8(r[15] + kCurrent + r[1], 0);
    r[1] += 1;
    if (r[1] < (f.ld8(player::kPlayerCount) & 0xff)) {
        f.loop_head(0x8c0cc270);
        goto clear_player;
    }
filled_clear:
    r[1] = 0;
    if (r[1] >= (f.ld8(player::kPlayerCount) & 0xff)) goto filled;
fill_player:
    r[2] = player::record(r[1]);
    for (u32 j = 0; j < 3; ++j) {
        r[5] = f.ld8(r[2] + player::kOrder + j);
        r[3] = f.ld32(r[2] + player::kFighterContext + 4 * (r[5] & 0xff));
        r[6] = r[15] + kOut + 4 * r[1] + j;
        if (j >= (f.ld8(r[2] + player::kSize) & 0xff)) {
            f.st8(r[6], kOutBit);
        } else if (r[3] == 0) {
            f.st8(r[6], 0);
        } else {
            r[7] = f.ld8(f.ld32(r[3] + task::kData) + actor::kStatus4f0) & kOutBit;
            f.st8(r[6], r[7]);
            if (r[7] != 0 && r[5] == f.ld8(r[2] + player::kB1)) f.st8(r[15] + kCurrent + r[1], r[7]);
        }
    }
    r[1] += 1;
    if (r[1] < (f.ld8(player::kPlayerCount) & 0xff)) {
        f.loop_head(0x8c0cc2a0);
        goto fill_player;
    }
filled:
    r[1] = 0;
    if (r[1] >= (f.ld8(player::kPlayerCount) & 0xff)) goto decide;
count_player:
    r[3] = 0;
    for (u32 j = 0; j < 3; ++j)
        if (f.ld8(r[15] + kOut + 4 * r[1] + j) != 0) r[3] += 1;
    f.st8(r[15] + kCount + r[1], r[3]);
    r[1] += 1;
    if (r[1] < (f.ld8(player::kPlayerCount) & 0xff)) {
        f.loop_head(0x8c0cc340);
        goto count_player;
    }
decide:
    r[5] = f.ld8(r[15] + kCount) & 0xff;
    r[6] = f.ld8(r[15] + kCount + 1) & 0xff;
    if (r[5] > r[6] && r[5] >= 3) {
        r[0] = 1;
        goto done;
    }
    if (r[5] < r[6] && r[6] >= 3) {
        r[0] = 0;
        goto done;
    }
    if (r[5] == r[6] && r[5] >= 3) {
        r[0] = 2;
        goto done;
    }
    r[7] = f.ld16(fight_scene::kRoundJudgement);
    if (s32(r[7]) > 0) {
        r[0] = 0;
        goto done;
    }
    if (s32(r[7]) < 0) {
        r[0] = 1;
        goto done;
    }
    r[5] = f.ld8(r[15] + kCurrent);
    r[6] = f.ld8(r[15] + kCurrent + 1);
    r[0] = r[5] == r[6] ? 2 : r[5] != 0 ? 1 : 0;
done:
    r[15] += kFrame;
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cc254, fn_8c0cc254, 0x8c0cc5b6),
};

}  // namespace orvex::gen
