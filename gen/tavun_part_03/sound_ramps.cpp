// The "MIDI" ramp engine and the ramp start, whose ramps the engine continues tick by tick.
#include "gen/tavun_part_03/sound_ramps.h"

#include "gen/tavun_part_02/sound_requests.h"
#include "gen/tavun_part_03/sound_ramp_engine.h"
#include "gen/tavun_part_04/sound_part_requests.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr sound::Ramp kMidiRamps[] = {
    {36, 68, 4, 0x8c055c14, fn_8c055c14},
    {40, 72, 8, 0x8c055b18, fn_8c055b18},
    {64, 96, 32, 0x8c055a90, fn_8c055a90},
    {60, 92, 28, 0x8c055b90, fn_8c055b90},
};
constexpr u32 kRampValue = 40, kRampStep = 72, kRampTarget = 8;
}  // namespace

TAVUN_FUNCTION(fn_8c04c328) {
    sound::slot_ramp_engine<0x8c04c328, 224, 8, kMidiRamps, 4>(ctx, mem, resume_pc);
}

// Ramp start: the target first; a duration of 0 sets the value at once, a positive one computes
// the step and takes its first tick; request 6 then carries the integer part. Registers: r14 the
// slot, r13 the duration, r12 the code.
TAVUN_FUNCTION(fn_8c04c544) {
    Fn f(ctx, mem, resume_pc, 0x8c04c544);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c04c544: goto entry;
    case 0x8c04c59a: goto step_set;
    case 0x8c04c5c4: goto sent;
    case 0x8c04c5dc: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[12] = f.ld32(sound::kSystemPointer) == 0 ? 0x0d000001 : r[4] == 0 ? 0x07000103 : 0;
    if (r[12] != 0) goto report;
    r[14] = r[4];
    r[13] = r[6];
    f.st32(r[14] + kRampTarget, u32(s32(s8(r[5])) * 256));
    if (r[13] == 0) {
        f.st32(r[14] + kRampValue, f.ld32(r[14] + kRampTarget));
        f.st32(r[14] + kRampStep, 0);
        goto send;
    }
    if (s32(r[13]) < 0) {
        r[12] = 0x03000001;
        goto report;
    }
    r[4] = f.ld32(r[14] + kRampValue);
    r[5] = f.ld32(r[14] + kRampTarget);
    r[6] = r[13];
    r[7] = r[14] + kRampStep;
    f.call(0x8c0338cc, fn_8c0338cc, 0x8c04c59a);
step_set:
    r[1] = f.ld32(r[14] + kRampStep);
    if (r[1] == 0) {
        f.st32(r[14] + kRampValue, f.ld32(r[14] + kRampTarget));
    } else {
        f.st32(r[14] + kRampValue, f.ld32(r[14] + kRampValue) + r[1]);
    }
send:
    r[1] = f.ld32(r[14] + kRampValue);
    r[5] = u32(s32(s32(r[1]) < 0 ? r[1] + 255 : r[1]) >> 8);
    r[4] = r[14];
    f.call(0x8c055b18, fn_8c055b18, 0x8c04c5c4);
sent:
    r[12] = r[0];
report:
    if (r[12] != 0) sound::report(f, r[12], 0x8c04c5dc);
reported:
    r[0] = r[12];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c04c328, fn_8c04c328, 0x8c04c544),
    TAVUN_ROW(0x8c04c544, fn_8c04c544, 0x8c04c5f8),
};

}  // namespace orvex::gen
