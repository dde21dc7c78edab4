// The fighter slide. Each call first applies the pending fighter shift, then a step of the
// remaining distance (place_dx_5ec) no larger than the image's step float, read at every use.
#include "gen/tavun_part_11/fighter_slide.h"

#include "gen/fpu.h"
#include "gen/records/a029.h"
#include "gen/records/camera.h"
#include "gen/records/player.h"
#include "gen/records/task.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {
constexpr u32 kLargestStep = 0x8c0c0598;  // f32 K2
constexpr u32 kViewOpen = 400;
constexpr u32 kSlots = 3;
constexpr u32 kPlayers = player::kRecordCount;
// r7 while shifting: which shift runs (the pending one, or the slide's step in r6).
constexpr u32 kPendingShift = 0;
constexpr u32 kSlideShift = 1;
}  // namespace

// Registers while shifting: r1 the player, r2 the team slot, r4 the distance, r6 the slide's
// step, r7 which shift; T (K2 > |distance|) says whether this step is the last.
TAVUN_FUNCTION(fn_8c0c04e4) {
    Fn f(ctx, mem, resume_pc, 0x8c0c04e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c04e4: goto entry;
    case 0x8c0c0520: goto player;
    case 0x8c0c0530: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[7] = kPendingShift;
shift:
    r[1] = 0;
player:
    r[2] = 0;
slot:
    r[3] = f.ld32(player::record(0) + player::kFighterContext + player::kRecordSize * r[1] +
                  4 * r[2]);
    if (r[3] != 0) {
        r[3] = f.ld32(r[3] + task::kData);
        r[0] = r[7] == kPendingShift ? f.ld16(camera::kFighterShiftX) : r[6];
        r[0] = f.ld16(r[3] + actor::kX) - r[0];
        f.st16(r[3] + actor::kX, r[0]);
        f.st16(r[3] + actor::kStartX, f.ld16(r[3] + actor::kX));
    }
    r[2] += 1;
    if (r[2] < kSlots) {
        f.loop_head(0x8c0c0530);
        goto slot;
    }
    r[1] += 1;
    if (r[1] < kPlayers) {
        f.loop_head(0x8c0c0520);
        goto player;
    }
    if (r[7] == kSlideShift) goto shifted;
    // fr1 = dx, fr2 = |dx|, fr3 = K2.
    r[4] = f.ld16(r[5] + kOffsetX);
    r[6] = r[4];
    ctx.fpul = r[4];
    fpu::float_(ctx, 1);
    ctx.fr[2] = ctx.fr[1];
    fpu::fabs_(ctx, 2);
    f.fld(3, kLargestStep);
    fpu::fcmp_gt(ctx, 2, 3);  // T: K2 > |dx|
    if (!ctx.t) {
        fpu::fdiv(ctx, 2, 1);
        fpu::fmul(ctx, 3, 1);
        fpu::ftrc(ctx, 1);
        r[6] = u32(s32(s16(ctx.fpul)));
    }
    r[7] = kSlideShift;
    goto shift;
shifted:
    if (ctx.t) f.st16(camera::kFighterShiftX, 0);
    f.st16(camera::kViewLeft, u32(-s32(kViewOpen)));
    f.st16(camera::kViewRight, kViewOpen);
    if (ctx.t) {
        f.st16(r[5] + kOffsetX, 0);
        r[0] = 1;
        return f.rts();
    }
    f.st16(r[5] + kOffsetX, r[4] - r[6]);
    r[0] = kStepStay;
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c04e4, fn_8c0c04e4, 0x8c0c06b6),
};

}  // namespace orvex::gen
