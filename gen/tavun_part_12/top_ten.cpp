// Top-ten placement: a player's value classified against the score table (u32) or the record
// table (u16), the place stored where the following scenes look for it; and the outcome code a
// player's counters, the fight time and a random draw give.
#include "gen/tavun_part_12/top_ten.h"

#include "gen/fpu.h"
#include "gen/records/player.h"
#include "gen/records/scene_dispatch.h"
#include "gen/tavun_part_14/high_scores.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace gs = game_state;
namespace sd = scene_dispatch;

constexpr u32 kScoreClassifier = 0x8c0eb008;
constexpr u32 kRecordClassifier = 0x8c0eb054;

// Players 0-3 whose bit of join_bits is set; the score row (0x8c0cecec) and the record row
// (0x8c0ced80) differ in the table, the value read and the bytes written. Pushes r14 (the
// player index) and pr.
template <u32 kSelf>
void whole_game(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr bool kScore = kSelf == 0x8c0cecec;
    constexpr u32 kClassified = kSelf + 0x26;
    constexpr u32 kLoop = kSelf + 0x74;
    constexpr u32 kBit = kScore ? 1 : 2;
    constexpr u32 kPlace = kScore ? sd::kScorePlace : sd::kRecordPlace;
    constexpr u32 kLastPlace = kScore ? sd::kLastScorePlace : sd::kLastRecordPlace;
    Fn f(ctx, mem, resume_pc, kSelf);
    u32* r = f.r;
    switch (f.at()) {
    case kSelf: goto entry;
    case kClassified: goto classified;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.st16(sd::kSideBits, f.ld16(sd::kSideBits) & ~kBit);
    r[14] = 0;
loop:
    if (s32(r[14]) >= 4) goto done;
    if (((f.ld8(gs::kJoinBits) >> r[14]) & 1) == 0) goto next;
    if constexpr (kScore) {
        r[4] = f.ld32(player::record(r[14]) + player::kAccumulator44);
        f.call(kScoreClassifier, fn_8c0eb008, kClassified);
    } else {
        r[4] = f.ld16(player::record(r[14]) + player::kCount14);
        f.call(kRecordClassifier, fn_8c0eb054, kClassified);
    }
classified:
    if (s32(r[0]) > 9) goto next;
    f.st16(sd::kSideBits, f.ld16(sd::kSideBits) | kBit);
    f.st8(kPlace + r[14], r[0]);
    f.st8(kLastPlace, r[0] + 1);
next:
    r[14] += 1;
    f.loop_head(kLoop);
    goto loop;
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c0cecec) { whole_game<0x8c0cecec>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0ced80) { whole_game<0x8c0ced80>(ctx, mem, resume_pc); }

// Player r4 (low byte) in the score table: marked, place stored, its entry record cleared.
// Pushes r14 (the player) and pr.
TAVUN_FUNCTION(fn_8c0cee14) {
    constexpr u32 kClassified = 0x8c0cee32;
    Fn f(ctx, mem, resume_pc, 0x8c0cee14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cee14: goto entry;
    case kClassified: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xff;
    r[4] = f.ld32(player::record(r[14]) + player::kAccumulator44);
    f.call(kScoreClassifier, fn_8c0eb008, kClassified);
classified:
    if (s32(r[0]) > 9) goto done;
    f.st8(sd::kTableMarks + r[14], f.ld8(sd::kTableMarks + r[14]) | 1);
    f.st8(sd::kScorePlace + r[14], r[0]);
    f.st8(sd::kPlaceEntries + sd::kPlaceEntrySize * r[14], 0);
    f.st16(sd::kPlaceEntryW7c + 2 * r[14], 0);
    f.st16(sd::kPlaceEntryW74 + 2 * r[14], 0);
    f.st16(sd::kPlaceEntryW6c + 2 * r[14], 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Player r4 (low byte) in the record table: marked, place stored, entry byte +0 cleared.
// Pushes r14 (the player) and pr.
TAVUN_FUNCTION(fn_8c0ceec4) {
    constexpr u32 kClassified = 0x8c0ceee2;
    Fn f(ctx, mem, resume_pc, 0x8c0ceec4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ceec4: goto entry;
    case kClassified: goto classified;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4] & 0xff;
    r[4] = f.ld16(player::record(r[14]) + player::kCount14);
    f.call(kRecordClassifier, fn_8c0eb054, kClassified);
classified:
    if (s32(r[0]) > 9) goto done;
    f.st8(sd::kTableMarks + r[14], f.ld8(sd::kTableMarks + r[14]) | 2);
    f.st8(sd::kRecordPlace + r[14], r[0]);
    f.st8(sd::kPlaceEntries + sd::kPlaceEntrySize * r[14], 0);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Outcome code of player r4: r0 = 1-5. Pushes pr; fr1 holds the draw, fr0 the product.
TAVUN_FUNCTION(fn_8c0cef3c) {
    constexpr u32 kDrawn = 0x8c0cefce;
    Fn f(ctx, mem, resume_pc, 0x8c0cef3c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0cef3c: goto entry;
    case kDrawn: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = player::record(r[4]);
    r[2] = f.ld16(r[1] + player::kP20 + 2) & 0xffff;  // a
    r[3] = f.ld16(r[1] + player::kP20) & 0xffff;      // b
    r[5] = f.ld16(r[1] + player::kP20 + 4) & 0xffff;  // c
    r[6] = f.ld16(r[1] + player::kP20 + 6) & 0xffff;  // d
    r[7] = f.ld16(sd::kFightTime);                    // t, signed
    r[0] = f.ld8(sd::kPlayerTally + r[4]) & 0xff;     // k
    if (r[2] >= 2 && r[5] == 0 && r[6] == 0 && s32(r[7]) <= s32(sd::kThreeMinutes) && r[0] == 0) {
        r[0] = 2;
        goto done;
    }
    if (r[2] + r[3] > 5 && r[5] == 0 && r[6] == 0) {
        f.call(0x8c0fc8b8, fn_8c0fc8b8, kDrawn);
        goto drawn;
    }
    r[0] = (r[2] == 0 || s32(r[7]) > s32(sd::kThreeMinutes) || r[0] != 0) ? 3 : 1;
    goto done;
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    ctx.fr[0] = fpu::from_bits(f.ld32(sd::kOutcomeScale));
    fpu::fmul(ctx, 1, 0);
    fpu::ftrc(ctx, 0);
    r[0] = (s32(ctx.fpul) % 2 != 0) ? 4 : 5;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_12) = {
    TAVUN_ROW(0x8c0cecec, fn_8c0cecec, 0x8c0ced80),
    TAVUN_ROW(0x8c0ced80, fn_8c0ced80, 0x8c0cee14),
    TAVUN_ROW(0x8c0cee14, fn_8c0cee14, 0x8c0ceec4),
    TAVUN_ROW(0x8c0ceec4, fn_8c0ceec4, 0x8c0cef3c),
    TAVUN_ROW(0x8c0cef3c, fn_8c0cef3c, 0x8c0cf05c),
};

}  // namespace orvex::gen
