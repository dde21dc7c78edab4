// The score tally of scene 0x308: characters of both sides in fighting order and four point
// values (remaining health, full health, a per-player count, the round clock) with their total.
// Variant 1 raises the side's counter, variant 0 adds the total to its accumulator.
#include "gen/tavun_part_12/score_tally.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/player.h"
#include "gen/records/scene_tasks.h"
#include "gen/tavun_part_01/fill_copy.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/side_accessors.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
namespace st = scene_tasks;
namespace tl = scene_tasks::score_tally;
// The tally's frame: the health sum H at +0 and the health maximum M at +4 (f32).
constexpr u32 kFrame = 8;
constexpr u32 kHealthSum = 0, kHealthMax = 4;

// Clock factor of round clock t.
s32 clock_factor(s32 t) {
    if (t >= 90) return 1000;
    if (t >= 80) return 600;
    if (t >= 60) return 400;
    if (t >= 40) return 300;
    if (t >= 20) return 2000;
    if (t >= 0) return 100;
    return 0;
}

}  // namespace

// Tally of side r4 (kept in r14); r13 its PlayerRecord.
TAVUN_FUNCTION(fn_8c0d2b24) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2b24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2b24: goto entry;
    case 0x8c0d2b40: goto cleared;
    case 0x8c0d2b50: goto counted;
    case 0x8c0d2b60: goto have_opponent;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    f.push(r[13]);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = player::record(r[14]);
    f.st32(r[15] + kHealthSum, fpu::bits(0.0f));
    f.st32(r[15] + kHealthMax, fpu::bits(0.0f));
    r[4] = tl::kBase;
    r[5] = 0;
    r[6] = tl::kSize;
    f.call(0x8c022be0, fn_8c022be0, 0x8c0d2b40);
cleared:
    f.st32(tl::kBase + tl::kControl, f.ld8(r[13] + player::kHuman) & 0xff);
    for (u32 j = 0; j < 3; ++j) {
        r[1] = f.ld8(r[13] + player::kOrder + j) & 0xff;
        r[2] = r[13] + player::kTeam + player::kSlotSize * r[1];
        f.st8(tl::kBase + tl::kOwnChars + j, f.ld8(r[2] + player::kSlotCharacter));
        r[2] = r[13] + player::kTeam + player::kSlotSize * j;
        f.st32(r[15] + kHealthSum,
               fpu::bits(fpu::from_bits(f.ld32(r[15] + kHealthSum)) +
                         float(s32(f.ld16(r[2] + player::kSlotHealth)))));
    }
    f.st8(tl::kBase + tl::kTeamSize, f.ld8(r[13] + player::kSize));
    if ((f.ld8(st::kScene308Variant) & 0xff) != 0) {
        r[4] = r[14];
        f.call(0x8c0a49ec, fn_8c0a49ec, 0x8c0d2b50);
    }
counted:
    f.st32(tl::kBase + tl::kCounter, f.ld16(r[13] + player::kCounter14) & 0xffff);
    f.st32(r[15] + kHealthMax,
           fpu::bits(float(s32((f.ld8(r[13] + player::kSize) & 0xff) * player::kFullHealth))));
    f.st32(tl::kBase + tl::kSide, r[14]);
    r[4] = r[14];
    f.call(0x8c0a3614, fn_8c0a3614, 0x8c0d2b60);
have_opponent:
    r[1] = player::record(r[0]);
    for (u32 j = 0; j < 3; ++j) {
        r[2] = f.ld8(r[1] + player::kOrder + j) & 0xff;
        f.st8(tl::kBase + tl::kOpponentChars + j,
              f.ld8(r[1] + player::kTeam + player::kSlotSize * r[2] + player::kSlotCharacter));
    }
    {
        const float h = fpu::from_bits(f.ld32(r[15] + kHealthSum));
        const float m = fpu::from_bits(f.ld32(r[15] + kHealthMax));
        const float k = fpu::from_bits(f.ld32(st::kTallyConstant));
        r[2] = fpu::ftrc_value(double((h / m) * k));
        f.st32(tl::kBase + tl::kHealthPoints, r[2] * 300);
        f.st32(tl::kBase + tl::kFullHealthPoints, h == m ? 900000 : 0);
    }
    f.st32(tl::kBase + tl::kCountPoints, u32(s32(s8(f.ld8(r[13] + player::kCount1f2))) * 100000));
    r[1] = f.ld16(game_state::kRoundClock);
    f.st32(tl::kBase + tl::kClockPoints, u32(s32(r[1]) * clock_factor(s32(r[1]))));
    r[0] = f.ld32(tl::kBase + tl::kFullHealthPoints) + f.ld32(tl::kBase + tl::kHealthPoints) +
           f.ld32(tl::kBase + tl::kCountPoints) + f.ld32(tl::kBase + tl::kClockPoints);
    f.st32(tl::kBase + tl::kTotalPoints, r[0]);
    if ((f.ld8(st::kScene308Variant) & 0xff) == 0)
        f.st32(r[13] + player::kAccumulator4c, f.ld32(r[13] + player::kAccumulator4c) + r[0]);
    r[15] += kFrame;
    r[13] = f.pop();
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

// Side choice: 0 or 1 by the selector, else every side whose control byte is 2 (r14 counts).
TAVUN_FUNCTION(fn_8c0d2dfa) {
    Fn f(ctx, mem, resume_pc, 0x8c0d2dfa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0d2dfa: goto entry;
    case 0x8c0d2e10: goto done;
    case 0x8c0d2e20: goto side_test;
    case 0x8c0d2e30: goto next_side;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[14]);
    r[1] = f.ld8(st::kTallySideSelector) & 0xff;
    if (r[1] == 0 || r[1] == 1) {
        r[4] = r[1];
        f.call(0x8c0d2b24, fn_8c0d2b24, 0x8c0d2e10);
        goto done;
    }
    r[14] = 0;
side_test:
    if (r[14] >= player::kRecordCount) goto done;
    if ((f.ld8(player::record(r[14]) + player::kHuman) & 0xff) == 2) {
        r[4] = r[14];
        f.call(0x8c0d2b24, fn_8c0d2b24, 0x8c0d2e30);
    }
next_side:
    r[14] += 1;
    f.loop_head(0x8c0d2e20);
    goto side_test;
done:
    r[14] = f.pop();
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0d2b24, fn_8c0d2b24, 0x8c0d2dfa),
    TAVUN_ROW(0x8c0d2dfa, fn_8c0d2dfa, 0x8c0d2e94),
};

}  // namespace orvex::gen
