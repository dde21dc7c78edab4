// The sound task handler, once per frame for each started sound: it ends the task when the sound
// has finished or was stopped from outside, lets class-1 channel sounds follow their actor (pan
// and distance attenuation; such a run ends there), restarts a zone-dependent sound when its
// actor enters another stage zone, and stops the sound on the actor conditions of the event.
#include "gen/tavun_part_09/sound_task.h"

#include "gen/fpu.h"
#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/sound_driver_requests.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/event_dispatch.h"
#include "gen/tavun_part_09/sound_placement.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kStreamState = 0x8c01ded2;
// The frame: the channel's 28-byte status record, then the pan value or the attenuation.
constexpr u32 kFrame = 32, kStatusPlaying = 12, kStatusState = 24, kFollowValue = 28;
constexpr u32 kStatusEnded = 128;
constexpr u32 kGraceBit = 2;
constexpr u32 kStreamRunning = 2, kStreamEnded = 5;
constexpr u32 kRingFull = 0x0a000001;
constexpr u32 kFollowAction = 1u << 29, kFollowFlag = 1u << 30;
constexpr u32 kActorState = 0x286, kActionId = 0xec, kActionFlags = 0x494;

u32 work8(Fn& f, u32 off) { return f.ld8(f.r[13] + off) & 0xff; }
u32 channel_handle(Fn& f) { return f.ld32(kGameSoundHandles + 4 * work8(f, kWorkChannel)); }
// -128 when a is 0, else a x (effect_level + 128) toward zero, less 128.
u32 attenuated_level(Fn& f, float a) {
    if (a == 0.0f) return u32(-128);
    return fpu::ftrc_value(a * float(s32(f.ld8(kEffectLevel)) + 128)) - 128;
}
}  // namespace

// r4 the task record. r14 the record, r13 its SoundTaskWork, r12 the actor.
TAVUN_FUNCTION(fn_8c0a0ed4) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0ed4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0ed4: goto entry;
    case 0x8c0a0f14: goto status_read;
    case 0x8c0a0f64: goto stream_state;
    case 0x8c0a0fa4: goto pan_value;
    case 0x8c0a0fb4: goto pan_applied;
    case 0x8c0a0fc4: goto attenuated;
    case 0x8c0a0fd4: goto level_sent;
    case 0x8c0a0fe4: goto pumped;
    case 0x8c0a0ff4: goto out;
    case 0x8c0a1024: goto zoned;
    case 0x8c0a1034: goto zone_stopped;
    case 0x8c0a1044: goto redispatched;
    case 0x8c0a1054: goto out;
    case 0x8c0a10a4: goto finish_stopped;
    case 0x8c0a10b4: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kFrame;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    if (work8(f, kWorkStopMark) != 0) goto finish;
    if (work8(f, kWorkKind) != 0) goto stream;
    // --- a sound channel ----------------------------------------------------------------------
    r[4] = channel_handle(f);
    r[5] = r[15];
    f.call(0x8c01d02c, fn_8c01d02c, 0x8c0a0f14);
status_read:
    if (f.ld32(r[15] + kStatusState) == kStatusEnded) goto finish;
    if (work8(f, kWorkFlags) & kGraceBit) {
        f.st8(r[13] + kWorkGrace, f.ld8(r[13] + kWorkGrace) - 1);
        if (s32(f.ld8(r[13] + kWorkGrace)) < 0) f.st8(r[13] + kWorkFlags, work8(f, kWorkFlags) & ~kGraceBit);
    } else if (f.ld32(r[15] + kStatusPlaying) != 0 && f.ld32(r[15] + kStatusState) == 0) {
        goto finish;
    }
    if (work8(f, kWorkClass) == 1 && f.ld32(r[13] + kWorkActor) != 0) goto follow;
    goto conditions;
stream:
    // --- a stream slot ------------------------------------------------------------------------
    r[4] = f.ld32(f.ld32(kStreamSlotObjects + 4 * work8(f, kWorkChannel)));
    f.call(kStreamState, fn_8c01ded2, 0x8c0a0f64);
stream_state:
    if (work8(f, kWorkFlags) & kGraceBit) {
        if (r[0] == kStreamRunning) f.st8(r[13] + kWorkFlags, work8(f, kWorkFlags) & ~kGraceBit);
    } else if (r[0] == kStreamEnded) {
        goto finish;
    }
    goto conditions;
follow:
    // --- a class-1 channel follows its actor ------------------------------------------------------
    r[4] = f.ld32(r[13] + kWorkActor);
    f.call(0x8c0a0dd6, fn_8c0a0dd6, 0x8c0a0fa4);
pan_value:
    f.st32(r[15] + kFollowValue, fpu::bits(ctx.fr[0]));
    if (f.ld32(r[13] + kWorkEvent) & kFollowFlag) {
        r[4] = work8(f, kWorkChannel);
        ctx.fr[4] = fpu::from_bits(f.ld32(r[15] + kFollowValue));
        f.call(0x8c0a0e28, fn_8c0a0e28, 0x8c0a0fb4);
    }
pan_applied:
    if ((f.ld32(r[13] + kWorkEvent) & kFollowAction) == 0) goto out;
    ctx.fr[4] = fpu::from_bits(f.ld32(r[15] + kFollowValue));
    f.call(0x8c0a0e9c, fn_8c0a0e9c, 0x8c0a0fc4);
attenuated:
    f.st32(r[15] + kFollowValue, fpu::bits(ctx.fr[0]));
    r[4] = channel_handle(f);
    r[5] = attenuated_level(f, fpu::from_bits(f.ld32(r[15] + kFollowValue)));
    r[6] = 0;
    f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a0fd4);
level_sent:
    if (r[0] != kRingFull) goto out;
    r[4] = 2;
    f.call(0x8c01d66c, fn_8c01d66c, 0x8c0a0fe4);
pumped:
    r[4] = channel_handle(f);
    r[5] = attenuated_level(f, fpu::from_bits(f.ld32(r[15] + kFollowValue)));
    r[6] = 0;
    f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a0ff4);
    goto out;
conditions:
    // --- the actor's conditions -------------------------------------------------------------------
    r[12] = f.ld32(r[13] + kWorkActor);
    if (r[12] == 0) goto out;
    if (work8(f, kWorkStartZone) != 255) {
        r[4] = r[12];
        f.call(0x8c0a0d00, fn_8c0a0d00, 0x8c0a1024);
    zoned:
        f.st8(r[13] + kWorkLastZone, r[0]);
        if ((r[0] & 0xff) != work8(f, kWorkStartZone)) {
            r[4] = f.ld8(r[13] + kWorkKind);
            r[5] = f.ld8(r[13] + kWorkChannel);
            f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a1034);
        zone_stopped:
            r[4] = f.ld32(r[13] + kWorkZoneEvent);
            r[5] = f.ld32(r[13] + kWorkActor);
            f.call(0x8c0a2060, fn_8c0a2060, 0x8c0a1044);
        redispatched:
            r[4] = r[14];
            f.call(0x8c079a54, fn_8c079a54, 0x8c0a1054);
            goto out;
        }
    }
    r[1] = f.ld32(r[13] + kWorkEvent);
    if (((r[1] >> 16) & 0xf) & f.ld8(r[12] + kActorState)) goto finish;
    if ((r[1] & kFollowAction) && (f.ld16(r[12] + kActionId) & 0xffff) != (f.ld16(r[13] + kWorkStartAction) & 0xffff))
        goto finish;
    if ((r[1] & kFollowFlag) && (f.ld32(r[12] + kActionFlags) & 1)) goto finish;
    goto out;
finish:
    r[4] = f.ld8(r[13] + kWorkKind);
    r[5] = f.ld8(r[13] + kWorkChannel);
    f.call(0x8c0a082e, fn_8c0a082e, 0x8c0a10a4);
finish_stopped:
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0a10b4);
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    for (int n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a0ed4, fn_8c0a0ed4, 0x8c0a1334),
};

}  // namespace orvex::gen
