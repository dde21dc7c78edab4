// The stage order of a one-player run and the stage of the coming fight. The number and order
// of random draws is part of the behaviour: one per match of the order, one per random stage.
#include "gen/tavun_part_07/stage_choice.h"

#include "gen/fpu.h"
#include "gen/records/game_state.h"
#include "gen/records/guest_main.h"
#include "gen/records/stage_globals.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {

using namespace stage;

inline constexpr u32 kDebugStageBit = 0x100000;

}  // namespace

// Order draw: r14 = match i, r13 = its pool entry, r12 = the pool's start, r11 = j, r10 = the
// count n; pushed r14-r10 and pr. When no candidate is free, stage_order[i] keeps its value.
TAVUN_FUNCTION(fn_8c085704) {
    Fn f(ctx, mem, resume_pc, 0x8c085704);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c085704: goto entry;
    case 0x8c085730: goto match;
    case 0x8c085738: goto drawn;
    case 0x8c085750: goto candidate;
    case 0x8c085758: goto reduced;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    for (u32 a = kUsedFlags; a <= kOrder; ++a) f.st8(a, 0);  // a fixed run of ten stores
    r[14] = 0;
match:
    if (s32(r[14]) >= s32(kOrderLength)) goto done;
    r[13] = kPoolTable + kPoolSize * r[14];
    r[10] = f.ld8(r[13]);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c085738);
drawn:
    // start = trunc((float)n × (float)r × scale), low 16 bits signed, in single precision.
    ctx.fpul = r[10];
    fpu::float_(ctx, 1);
    ctx.fpul = r[0];
    fpu::float_(ctx, 2);
    fpu::fmul(ctx, 2, 1);
    f.fld(2, kPoolStartScale);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[12] = u32(s32(s16(ctx.fpul)));
    r[11] = 0;
candidate:
    if (s32(r[11]) >= s32(r[10])) goto next_match;
    r[1] = r[12] + r[11];
    r[0] = r[10];
    f.call(0x8c0fc374, libc_smod, 0x8c085758);
reduced:
    r[1] = f.ld8(r[13] + 1 + r[0]);
    if ((f.ld8(kUsedFlags + r[1]) & 0xff) == 0) {
        f.st8(kUsedFlags + r[1], 1);
        f.st8(kOrder + r[14], r[1]);
        goto next_match;
    }
    r[11] += 1;
    f.loop_head(0x8c085750);
    goto candidate;
next_match:
    r[14] += 1;
    f.loop_head(0x8c085730);
    goto match;
done:
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Stage of the coming fight; the loader's step is reset first, whatever the branch. A random
// stage leaves the scaled number in fr1 and fpul.
TAVUN_FUNCTION(fn_8c0857f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0857f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0857f4: goto entry;
    case 0x8c085884: goto drawn;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.st16(kLoadStep, 0);
    if (f.ld32(guest_main::kDebugFlagWords) & kDebugStageBit) {
        f.st8(kStageNumber, f.ld8(kDebugStageNumber));
        goto leave;
    }
    if ((f.ld16(guest_main::kScene) & 0xffff) == kSceneRandomStage) goto random;
    if ((f.ld8(game_state::kJoinBits) & 3) == 3) goto random;
    r[1] = f.ld8(kLadderMatch);
    if (s32(r[1]) >= s32(kOrderLength)) r[1] = 0;
    f.st8(kStageNumber, f.ld8(kOrder + r[1]));
    goto leave;
random:
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c085884);
drawn:
    ctx.fpul = r[0];
    fpu::float_(ctx, 1);
    f.fld(2, kRandomStageScale);
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    f.st8(kStageNumber, ctx.fpul & 0xff);
leave:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_07) = {
    TAVUN_ROW(0x8c085704, fn_8c085704, 0x8c0857f4),
    TAVUN_ROW(0x8c0857f4, fn_8c0857f4, 0x8c0858c4),
};

}  // namespace orvex::gen
