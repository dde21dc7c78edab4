// The emitter operation. Its scale factors are floats of the program image, read at every use;
// each random offset keeps only the low byte of the scaled rand().
#include "gen/tavun_part_11/effect_emitter.h"

#include "gen/records/a029.h"
#include "gen/records/task.h"
#include "gen/tavun_part_07/animation_state.h"
#include "gen/tavun_part_10/effect_objects.h"
#include "gen/tavun_part_11/a029_effect_step.h"
#include "gen/tavun_part_11/effect_handler.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

constexpr u32 kScaleX = 0x8c0bffec;      // f32 K1
constexpr u32 kScaleY = 0x8c0c0074;      // f32 K2
constexpr u32 kScaleWait = 0x8c0c007c;   // f32 K3
constexpr u32 kSparkProgram = 0x8c12ca18;
constexpr u32 kStandAlone = 0x10000;     // descriptor class of effects without owner
constexpr u32 kSpread = 40;

// Frame: [r15] the new actor, [r15 + 4] the owner, [r15 + 8] the emitter, then pr.
constexpr u32 kNew = 0;
constexpr u32 kOwnerSlot = 4;
constexpr u32 kEmitter = 8;
constexpr u32 kFrame = 12;

}  // namespace

TAVUN_FUNCTION(fn_8c0bfe54) {
    Fn f(ctx, mem, resume_pc, 0x8c0bfe54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0bfe54: goto entry;
    case 0x8c0bff40: goto allocated;
    case 0x8c0bff60: goto animated;
    case 0x8c0bff80: goto random_x;
    case 0x8c0bffa0: goto random_y;
    case 0x8c0bffc0: goto random_wait;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kEmitter, r[5]);
    r[1] = f.ld32(f.ld32(r[5] + kEffectTask) + task::kUser);
    f.st32(r[15] + kOwnerSlot, f.ld32(r[1] + task::kData));
    r[2] = side_record((f.ld32(f.ld32(r[15] + kOwnerSlot) + actor::kDescriptor) >> 2) & 3);
    if (f.ld32(r[2] + kSideTracked20) != f.ld32(r[5] + kEffectTask)) {
        f.st16(r[5] + kEffectState, f.ld16(r[5] + kEffectState) | kEndEffect);
        r[0] = 1;
        goto done;
    }
    if ((f.ld16(f.ld32(r[15] + kOwnerSlot) + kOwnerState292) & 0xffff) !=
        (f.ld8(r[5] + actor::kScriptByteF7) & 0xff) + 1) {
        f.st32(r[2] + kSideTracked20, 0);
        r[0] = 1;
        goto done;
    }
    r[0] = kStepStay;
    if (f.ld32(r[5] + actor::kStateFlags270) & kEffectBusyMask) goto done;
    r[1] = f.ld16(r[5] + kCountdown266) - 1;
    f.st16(r[5] + kCountdown266, r[1]);
    if ((r[1] & 0xffff) != 0) goto done;
    r[4] = 0;
    r[5] = 0;
    r[6] = 0x8c0c6056;
    r[7] = 0;
    r[15] -= 8;
    f.st32(r[15], 0);
    f.st32(r[15] + 4, 0);
    f.call(0x8c0b16d4, fn_8c0b16d4, 0x8c0bff40);
allocated:
    r[15] += 8;
    if (r[0] == 0) {
        r[0] = kStepStay;
        goto done;
    }
    f.st32(r[15] + kNew, f.ld32(r[0] + task::kData));
    r[4] = f.ld8(f.ld32(r[15] + kEmitter) + kSpawnAnim274) & 0xff;
    r[5] = f.ld32(r[15] + kNew) + kAnimRecord;
    f.call(0x8c0825e4, fn_8c0825e4, 0x8c0bff60);
animated:
    r[1] = f.ld32(r[15] + kNew);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    f.st32(r[1] + actor::kDescriptor, (f.ld32(r[2] + actor::kDescriptor) & 0x3f) | kStandAlone);
    f.st32(r[1] + kEffectProgram, kSparkProgram);
    f.st8(r[1] + kLayer298, f.ld8(f.ld32(r[15] + kEmitter) + kLayer298));
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0bff80);
random_x:
    scale_random(f, kScaleX);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    f.st16(f.ld32(r[15] + kNew) + actor::kX, f.ld16(r[2] + actor::kX) + (r[0] & 0xff) - kSpread);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0bffa0);
random_y:
    scale_random(f, kScaleY);
    r[2] = f.ld32(r[15] + kOwnerSlot);
    r[1] = f.ld32(r[15] + kNew);
    f.st16(r[1] + actor::kY, f.ld16(r[2] + actor::kY) - (r[0] & 0xff) - kSpread);
    f.st16(r[1] + actor::kSignalF2, 0xffff);
    f.st16(r[1] + kEffectState, 0);
    f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0bffc0);
random_wait:
    scale_random(f, kScaleWait);
    f.st16(f.ld32(r[15] + kEmitter) + kCountdown266, r[0] + 1);
    r[0] = kStepStay;
done:
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0bfe54, fn_8c0bfe54, 0x8c0c004e),
};

}  // namespace orvex::gen
