// One-shot slots. The allocation runs masked so that the count byte and the slot change
// together; the ramp starts do not mask, the periodic tick may move the same parameter.
#include "gen/tavun_part_00/sound_one_shots.h"

#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_driver_tables.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_02/sound_slots.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;

namespace {
constexpr u32 kErrOneShotLimit = 0x05000001;
constexpr u32 kShotKind = 0x544f4853;  // "SHOT"
// `SoundRequestSystem` bytes.
constexpr u32 kOneShotLimit = 53;
constexpr u32 kOneShotCount = 56;
// `SoundSlot` parameter blocks: targets, current values, per-tick steps.
constexpr u32 kTargets = 4;
constexpr u32 kCurrents = 36;
constexpr u32 kSteps = 68;

struct Ramp {
    u32 param;  // byte offset of the parameter in each block
    u32 sender;
    GuestFn sender_fn;
};

// Ramp start: r13 = slot, r12 = duration, r14 = code.
template <u32 Self>
void ramp_start(Fn& f, const Ramp& k) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x30: goto stepped;
    case Self + 0x60: goto sent;
    case Self + 0x90: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    r[13] = r[4];
    r[12] = r[6];
    f.st32(r[13] + kTargets + k.param, u32(s32(s8(r[5])) * 256));
    if (r[12] == 0) {
        f.st32(r[13] + kCurrents + k.param, f.ld32(r[13] + kTargets + k.param));
        f.st32(r[13] + kSteps + k.param, 0);
        goto send;
    }
    if (s32(r[12]) < 0) {
        r[14] = kErrBadValue;
        goto done;
    }
    r[4] = f.ld32(r[13] + kCurrents + k.param);
    r[5] = f.ld32(r[13] + kTargets + k.param);
    r[6] = r[12];
    r[7] = r[13] + kSteps + k.param;
    f.call(0x8c0338cc, fn_8c0338cc, Self + 0x30);
stepped:
    r[1] = f.ld32(r[13] + kSteps + k.param);
    if (r[1] == 0) {
        f.st32(r[13] + kCurrents + k.param, f.ld32(r[13] + kTargets + k.param));
    } else {
        f.st32(r[13] + kCurrents + k.param, f.ld32(r[13] + kCurrents + k.param) + r[1]);
    }
send:
    r[1] = f.ld32(r[13] + kCurrents + k.param);
    r[4] = r[13];
    r[5] = u32(s32(r[1]) < 0 ? (s32(r[1]) + 255) >> 8 : s32(r[1]) >> 8);
    f.call(k.sender, k.sender_fn, Self + 0x60);
sent:
    r[14] = r[0];
done:
    if (r[14] != 0) report(f, r[14], Self + 0x90);
reported:
    r[0] = r[14];
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

// One-shot allocation: r14 = code; the count byte +56 counts up only on success.
TAVUN_FUNCTION(fn_8c01cdac) {
    Fn f(ctx, mem, resume_pc, 0x8c01cdac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01cdac: goto entry;
    case 0x8c01cde0: goto allocated;
    case 0x8c01ce30: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    mask_push(f);
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    if (r[4] == 0) {
        r[14] = kErrNullHandle;
        goto done;
    }
    if (f.ld8(r[1] + kOneShotCount) == f.ld8(r[1] + kOneShotLimit)) {
        r[14] = kErrOneShotLimit;
        goto done;
    }
    r[5] = kShotKind;
    f.call(0x8c0329c8, fn_8c0329c8, 0x8c01cde0);
allocated:
    r[14] = r[0];
    if (r[14] == 0) {
        r[1] = f.ld32(kSystemPointer);
        f.st8(r[1] + kOneShotCount, f.ld8(r[1] + kOneShotCount) + 1);
    }
done:
    mask_pop(f);
    if (r[14] != 0) report(f, r[14], 0x8c01ce30);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01d188) {
    Fn f(ctx, mem, resume_pc, 0x8c01d188);
    ramp_start<0x8c01d188>(f, Ramp{4, 0x8c032db0, fn_8c032db0});
}

TAVUN_FUNCTION(fn_8c01d23c) {
    Fn f(ctx, mem, resume_pc, 0x8c01d23c);
    ramp_start<0x8c01d23c>(f, Ramp{0, 0x8c032e28, fn_8c032e28});
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01cdac, fn_8c01cdac, 0x8c01ce54),
    TAVUN_ROW(0x8c01d188, fn_8c01d188, 0x8c01d23c),
    TAVUN_ROW(0x8c01d23c, fn_8c01d23c, 0x8c01d2f0),
};

}  // namespace orvex::gen
