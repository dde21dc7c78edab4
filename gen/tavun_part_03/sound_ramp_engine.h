#pragma once

// The per-tick ramp step shared by the "MIDI", "SHOT" and "PSTM" ramp engines, and the engine
// walk of the "MIDI" and "SHOT" slots. A ramp is a value word, a step word and a target word in
// 24.8 fixed point; the driver hears of the value's integer part whenever bits 8-31 change.

#include "gen/guest.h"
#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_15/libc_div.h"

namespace orvex::gen::sound {

// One ramp of an engine: word offsets and the request builder told of its changes.
struct Ramp {
    u32 value, step, target;
    u32 builder;
    GuestFn builder_fn;
};

// The ramp step on the words at `base` + the ramp's offsets: the value moves by the step and is
// clamped to the target (the step then cleared) once it reaches or passes it. True when the
// value's bits 8-31 changed, so the driver must be told.
inline bool ramp_moves(Fn& f, u32 base, const Ramp& ramp) {
    const u32 value = base + ramp.value, step = base + ramp.step, target = base + ramp.target;
    const u32 s = f.ld32(step);
    if (s == 0) return false;
    const u32 old = f.ld32(value);
    f.st32(value, old + s);
    if (s32(s) < 0 && s32(f.ld32(value)) <= s32(f.ld32(target))) {
        f.st32(value, f.ld32(target));
        f.st32(step, 0);
    }
    if (s32(f.ld32(step)) > 0 && s32(f.ld32(value)) >= s32(f.ld32(target))) {
        f.st32(value, f.ld32(target));
        f.st32(step, 0);
    }
    return ((old ^ f.ld32(value)) & 0xffffff00) != 0;
}

// The walk of the "MIDI" and "SHOT" engines over the in-use slots of one kind (`Count` slots
// from `Area` in the slot area), each ramp told to its builder with r4 = the slot and r5 = the
// integer part. Registers: r14 the slot index, r13 the slot, r12 the ramp index, r11 the code.
template <u32 Self, u32 Area, u32 Count, const Ramp* Ramps, u32 RampCount>
void slot_ramp_engine(Ctx& ctx, Memory& mem, u32 resume_pc) {
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x24: goto next_slot;
    case Self + 0x48: goto next_ramp;
    case Self + 0x6c: goto divided;
    case Self + 0x7c: goto told;
    case Self + 0x90: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[11] = f.ld32(kSystemPointer) == 0 ? 0x0d000001 : 0;
    if (r[11] != 0) goto report;
    r[14] = 0;
next_slot:
    if (r[14] >= Count) goto report;
    r[13] = f.ld32(f.ld32(kSystemPointer) + kDataSlots) + Area + 112 * r[14];
    if (f.ld32(r[13] + 108) != 1) goto slot_done;
    r[12] = 0;
next_ramp:
    if (r[12] >= RampCount) goto slot_done;
    if (!ramp_moves(f, r[13], Ramps[r[12]])) goto told;
    r[1] = f.ld32(r[13] + Ramps[r[12]].value);
    r[0] = 256;
    f.call(0x8c0fc218, libc_sdiv, Self + 0x6c);
divided:
    r[4] = r[13];
    r[5] = r[0];
    f.call(Ramps[r[12]].builder, Ramps[r[12]].builder_fn, Self + 0x7c);
told:
    r[12] += 1;
    f.loop_head(Self + 0x48);
    goto next_ramp;
slot_done:
    r[14] += 1;
    f.loop_head(Self + 0x24);
    goto next_slot;
report:
    if (r[11] != 0) sound::report(f, r[11], Self + 0x90);
reported:
    r[0] = r[11];
    ctx.pr = f.pop();
    for (u32 n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

}  // namespace orvex::gen::sound
