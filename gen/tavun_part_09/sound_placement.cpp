// Where a new sound plays and how it sounds from where its actor stands: the channel and stream
// slot choice by precedence, the muted-scene and character tests, the stage sound class and
// stage zone, and the pan and distance attenuation of an actor's screen position.
#include "gen/tavun_part_09/sound_placement.h"

#include "gen/fpu.h"
#include "gen/records/animation.h"
#include "gen/records/guest_main.h"
#include "gen/records/objects.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kNone = 255;
constexpr u32 kChoiceFrame = 4;  // [r15] u16 best index, [r15 + 2] u16 lowest precedence

// The choice over owners [r4, r5): r1 best, r2 lowest, r4 the entry looked at. `Owner` gives the
// SoundOwner of entry r4.
template <u32 Self, u32 Start, u32 (*Owner)(Fn&)>
void choose(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kCopied = Self + 0x12;
    constexpr u32 kLoop = Self + 0x20;
    Fn f(ctx, mem, resume_pc, Self);
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case kCopied: goto copied;
    case kLoop: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kChoiceFrame;
    r[1] = r[15];
    r[2] = Start;
    r[0] = kChoiceFrame;
    f.call(0x8c0fc658, libc_movmem_bytes, kCopied);
copied:
    r[1] = f.ld16(r[15]) & 0xffff;
    r[2] = f.ld16(r[15] + 2) & 0xffff;
    if (r[4] > r[5]) {
        r[0] = kNone;
        goto out;
    }
loop:
    if (r[4] < r[5]) {
        r[3] = Owner(f);
        if (f.ld32(r[3] + kOwnerTask) == 0) {
            r[0] = r[4];
            goto out;
        }
        r[3] = f.ld8(r[3] + kOwnerPrecedence) & 0xff;
        if (r[3] < r[2]) {
            r[1] = r[4];
            r[2] = r[3];
        }
        r[4] += 1;
        f.loop_head(kLoop);
        goto loop;
    }
    r[0] = (r[6] & 0xff) >= r[2] ? u32(s32(s16(r[1]))) : kNone;
out:
    r[15] += kChoiceFrame;
    ctx.pr = f.pop();
    return f.rts();
}

u32 stream_owner(Fn& f) { return f.ld32(kStreamSlotOwners + 4 * f.r[4]); }
u32 channel_owner(Fn& f) { return kGameSoundSlots + kOwnerSize * f.r[4]; }

// Byte offsets of the nine stage tables in the copied block.
constexpr u32 kClassTableStart[9] = {0, 9, 22, 29, 35, 54, 63, 70, 80};
constexpr u32 kClassFrame = 88;
}  // namespace

TAVUN_FUNCTION(fn_8c0a04a8) { choose<0x8c0a04a8, kStreamChoiceStart, stream_owner>(ctx, mem, resume_pc); }
TAVUN_FUNCTION(fn_8c0a0576) { choose<0x8c0a0576, kChannelChoiceStart, channel_owner>(ctx, mem, resume_pc); }

// r0 = 1 in the scenes whose sound events are muted.
TAVUN_FUNCTION(fn_8c0a0a84) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0a84);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0a84: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(guest_main::kScene) & 0xffff;
    switch (r[1]) {
    case 2: case 3: case 4: case 256: case 257: case 258: case 259: case 260: r[0] = 1; break;
    default: r[0] = 0;
    }
    return f.rts();
}

// r0 = 1 for the characters 14, 29, 36 and 37.
TAVUN_FUNCTION(fn_8c0a0ae8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0ae8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0ae8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(r[4] + kActorCharId) & 0xffff;
    r[0] = (r[1] == 14 || r[1] == 29 || r[1] == 36 || r[1] == 37) ? 1 : 0;
    return f.rts();
}

// Stage sound class of the sound number r4: the nine tables copied onto an 88-byte frame.
TAVUN_FUNCTION(fn_8c0a0b28) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0b28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0b28: goto entry;
    case 0x8c0a0b3e: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kClassFrame;
    r[14] = r[4] & 0xffff;
    r[1] = r[15];
    r[2] = kStageSoundClasses;
    r[0] = kStageSoundClassesBytes;
    f.call(0x8c0fc658, libc_movmem_bytes, 0x8c0a0b3e);
copied:
    r[1] = f.ld8(kStageNumber) & 0xff;
    if (r[1] > 8) {
        r[0] = 0;
    } else {
        r[0] = f.ld8(r[15] + kClassTableStart[r[1]] + r[14]) & 1;
    }
    r[15] += kClassFrame;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stage zone 0-3 of the x position at r4.
TAVUN_FUNCTION(fn_8c0a0d00) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0d00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0d00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld8(kStageNumber) & 0xff;
    switch (r[1]) {
    case 1:
        r[2] = f.ld16(r[4] + kActorX);
        r[0] = (s32(r[2]) >= 0 && s32(r[2]) <= 1057) ? 1 : 2;
        break;
    case 3:
    case 6: r[0] = 1; break;
    case 4:
        r[2] = f.ld16(r[4] + kActorX);
        r[0] = s32(r[2]) <= 392 ? 3 : s32(r[2]) <= 1285 ? 2 : 1;
        break;
    default: r[0] = 0;
    }
    return f.rts();
}

// fr0 = (screen centre - x) / stage width, clamped to [-1, 1]; NaN passes.
TAVUN_FUNCTION(fn_8c0a0dd6) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0dd6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0dd6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld16(animation::kCameraScrollX) + 320 - f.ld16(r[4] + kActorX);
    r[2] = f.ld16(objects::kStageWidth) & 0xffff;
    ctx.fr[0] = float(s32(r[1])) / float(s32(r[2]));
    if (ctx.fr[0] > 1.0f) ctx.fr[0] = 1.0f;
    else if (ctx.fr[0] < -1.0f) ctx.fr[0] = -1.0f;
    return f.rts();
}

// Pans channel r4 to -(fr4 x K), clamped to -127..127, when the gate allows panning.
TAVUN_FUNCTION(fn_8c0a0e28) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0e28);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0e28: goto entry;
    case 0x8c0a0e70: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if ((f.ld8(guest_main::kGate) & kGatePanBit) == 0) goto out;
    ctx.fpul = fpu::ftrc_value(-(ctx.fr[4] * fpu::from_bits(f.ld32(kPanScale))));
    r[5] = u32(s32(s16(ctx.fpul)));
    if (s32(r[5]) > 127) r[5] = 127;
    else if (s32(r[5]) < -127) r[5] = u32(-127);
    r[4] = f.ld32(kGameSoundHandles + 4 * (r[4] & 0xff));
    r[6] = 0;
    f.call(0x8c01d188, fn_8c01d188, 0x8c0a0e70);
out:
    ctx.pr = f.pop();
    return f.rts();
}

// fr0 = 1 - |fr4|, clamped to [0, 1].
TAVUN_FUNCTION(fn_8c0a0e9c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0e9c);
    switch (f.at()) {
    case 0x8c0a0e9c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    ctx.fr[0] = 1.0f - std::fabs(ctx.fr[4]);
    if (ctx.fr[0] < 0.0f) ctx.fr[0] = 0.0f;
    else if (ctx.fr[0] > 1.0f) ctx.fr[0] = 1.0f;
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a04a8, fn_8c0a04a8, 0x8c0a0576),
    TAVUN_ROW(0x8c0a0576, fn_8c0a0576, 0x8c0a0648),
    TAVUN_ROW(0x8c0a0a84, fn_8c0a0a84, 0x8c0a0ae8),
    TAVUN_ROW(0x8c0a0ae8, fn_8c0a0ae8, 0x8c0a0b28),
    TAVUN_ROW(0x8c0a0b28, fn_8c0a0b28, 0x8c0a0d00),
    TAVUN_ROW(0x8c0a0d00, fn_8c0a0d00, 0x8c0a0dd6),
    TAVUN_ROW(0x8c0a0dd6, fn_8c0a0dd6, 0x8c0a0e28),
    TAVUN_ROW(0x8c0a0e28, fn_8c0a0e28, 0x8c0a0e9c),
    TAVUN_ROW(0x8c0a0e9c, fn_8c0a0e9c, 0x8c0a0ed4),
};

}  // namespace orvex::gen
