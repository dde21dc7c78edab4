// The music stream on stream slot 0 (start, stop, a fade step under the caller's control), the
// fade task that serves any stream slot, and the release of a game sound channel with its
// owner task. Released owners' tasks are deleted directly, without the stop mark. Library
// results are not looked at.
#include "gen/tavun_part_09/music_fades.h"

#include "gen/fpu.h"
#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/sound_placement.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kTable0 = 0x8c0bc688, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4;
constexpr u32 kStreamState = 0x8c01ded2, kStreamLevel = 0x8c01e214, kStreamSetLevel = 0x8c01e202,
              kStreamOpenStart = 0x8c01e8fc;
constexpr u32 kNameFormat = 0x8c111480, kFadeTaskName = 0x8c111474;
constexpr u32 kLevelDivisor = 0x8c0a2024, kLevelScale = 0x8c0a202c;  // f32 K1 and K2
constexpr u32 kPlaying = 3;             // the stream state the fades step in
constexpr u32 kFadeStep = 5;
constexpr s32 kFadeFloor = -800;
constexpr s32 kFramesWithoutPlaying = 60;
constexpr u32 kSoundTaskList = 57;
constexpr u32 kFadeSlot = 8, kFadeFrames = 32;  // fade task work bytes
constexpr u32 kNameBytes = 64;

u32 slot_object(Fn& f, u32 s) { return f.ld32(f.ld32(kStreamSlotObjects + 4 * s)); }
}  // namespace

// Fade task: r4 its record. r14 the record, r13 the work record, r12 the stream object, r11 the
// level read.
TAVUN_FUNCTION(fn_8c0a1b30) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1b30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1b30: goto entry;
    case 0x8c0a1b50: goto stated;
    case 0x8c0a1b60: goto level_read;
    case 0x8c0a1b70: goto level_set;
    case 0x8c0a1b90: goto stopped;
    case 0x8c0a1ba0: goto owner_deleted;
    case 0x8c0a1bb0: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = f.ld32(r[14] + task::kData);
    r[12] = slot_object(f, f.ld8(r[13] + kFadeSlot) & 0xff);
    r[4] = r[12];
    f.call(kStreamState, fn_8c01ded2, 0x8c0a1b50);
stated:
    if (r[0] != kPlaying) {
        f.st8(r[13] + kFadeFrames, f.ld8(r[13] + kFadeFrames) + 1);
        if (s32(f.ld8(r[13] + kFadeFrames)) <= kFramesWithoutPlaying) goto out;
        goto finish;
    }
    r[4] = r[12];
    f.call(kStreamLevel, fn_8c01e214, 0x8c0a1b60);
level_read:
    r[11] = r[0];
    r[4] = r[12];
    r[5] = r[11] - kFadeStep;
    f.call(kStreamSetLevel, fn_8c01e202, 0x8c0a1b70);
level_set:
    if (s32(r[11]) >= kFadeFloor) goto out;
finish:
    r[4] = r[12];
    f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a1b90);
stopped:
    r[1] = f.ld32(kStreamSlotOwners + 4 * (f.ld8(r[13] + kFadeSlot) & 0xff));
    r[4] = f.ld32(r[1] + kOwnerTask);
    if (r[4] != 0) {
        f.call(0x8c079a54, fn_8c079a54, 0x8c0a1ba0);
    owner_deleted:
        r[1] = f.ld32(kStreamSlotOwners + 4 * (f.ld8(r[13] + kFadeSlot) & 0xff));
        f.st32(r[1] + kOwnerTask, 0);
        f.st8(r[1] + kOwnerPrecedence, 0);
    }
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0a1bb0);
out:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Release: r4 mode (0 channel, 1 fade task for a stream slot), r5 index. r14 the index.
TAVUN_FUNCTION(fn_8c0a1cb0) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1cb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1cb0: goto entry;
    case 0x8c0a1cd0: goto ramped;
    case 0x8c0a1ce0: goto owner_deleted;
    case 0x8c0a1d00: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[5] & 0xff;
    r[4] &= 0xff;
    if (r[4] == 0) {
        if (r[14] >= kChannels) goto out;
        r[4] = f.ld32(kGameSoundHandles + 4 * r[14]);
        r[5] = 0;
        r[6] = 500;
        f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a1cd0);
    ramped:
        r[4] = f.ld32(kGameSoundSlots + kOwnerSize * r[14] + kOwnerTask);
        if (r[4] == 0) goto out;
        f.call(0x8c079a54, fn_8c079a54, 0x8c0a1ce0);
    owner_deleted:
        f.st32(kGameSoundSlots + kOwnerSize * r[14] + kOwnerTask, 0);
        f.st8(kGameSoundSlots + kOwnerSize * r[14] + kOwnerPrecedence, 0);
        goto out;
    }
    if (r[4] != 1 || r[14] >= kStreamSlots) goto out;
    f.push(0);  // the user word
    r[4] = 0x8c0a1b30;
    r[5] = kFadeTaskName;
    r[6] = kSoundTaskList;
    r[7] = kWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0a1d00);
created:
    r[15] += 4;
    if (r[0] == 0) goto out;  // no task: no work record to fill
    r[1] = f.ld32(r[0] + task::kData);
    f.st8(r[1] + kFadeFrames, 0);
    f.st8(r[1] + kFadeSlot, r[14]);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// The fade task for stream slot 0.
TAVUN_FUNCTION(fn_8c0a1d8e) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1d8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1d8e: goto entry;
    case 0x8c0a1d9c: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 1;
    r[5] = 0;
    f.call(0x8c0a1cb0, fn_8c0a1cb0, 0x8c0a1d9c);
out:
    ctx.pr = f.pop();
    return f.rts();
}

// Fade step of slot 0: r0 0 while the fade goes on, 1 once stopped. r14 the stream object, r13
// the level read.
TAVUN_FUNCTION(fn_8c0a1dac) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1dac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1dac: goto entry;
    case 0x8c0a1dc0: goto stated;
    case 0x8c0a1dd0: goto level_read;
    case 0x8c0a1de0: goto level_set;
    case 0x8c0a1e00: goto stopped;
    case 0x8c0a1e10: goto owner_deleted;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = slot_object(f, 0);
    r[4] = r[14];
    f.call(kStreamState, fn_8c01ded2, 0x8c0a1dc0);
stated:
    if (r[0] != kPlaying) goto finish;
    r[4] = r[14];
    f.call(kStreamLevel, fn_8c01e214, 0x8c0a1dd0);
level_read:
    r[13] = r[0];
    r[4] = r[14];
    r[5] = r[13] - kFadeStep;
    f.call(kStreamSetLevel, fn_8c01e202, 0x8c0a1de0);
level_set:
    if (s32(r[13]) >= kFadeFloor) {
        r[0] = 0;
        goto out;
    }
finish:
    r[4] = r[14];
    f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a1e00);
stopped:
    r[1] = f.ld32(kStreamSlotOwners);
    r[4] = f.ld32(r[1] + kOwnerTask);
    if (r[4] != 0) {
        f.call(0x8c079a54, fn_8c079a54, 0x8c0a1e10);
    owner_deleted:
        r[1] = f.ld32(kStreamSlotOwners);
        f.st32(r[1] + kOwnerTask, 0);
        f.st8(r[1] + kOwnerPrecedence, 0);
    }
    r[0] = 1;
out:
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Starts the entry of the event r4 as the music on slot 0. r14 the event, then its entry; the
// name buffer is the frame.
TAVUN_FUNCTION(fn_8c0a1e8c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a1e8c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a1e8c: goto entry;
    case 0x8c0a1ea4: goto scene_tested;
    case 0x8c0a1ec0: goto table;
    case 0x8c0a1ec8: goto table;
    case 0x8c0a1ed0: goto table;
    case 0x8c0a1ef0: goto named;
    case 0x8c0a1f00: goto opened;
    case 0x8c0a1f10: goto closed;
    case 0x8c0a1f20: goto started;
    case 0x8c0a1f50: goto logged;
    case 0x8c0a1f60: goto leveled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kNameBytes;
    r[14] = r[4];
    f.call(0x8c0a0a84, fn_8c0a0a84, 0x8c0a1ea4);
scene_tested:
    if (r[0] != 0 && f.ld8(kSceneMute) != 0) goto out;
    if (f.ld8(kMusicPlaying) != 0) goto out;
    switch ((r[14] >> kEventTypeShift) & kEventTypeMask) {
    case 0: f.call(kTable0, fn_8c0bc688, 0x8c0a1ec0); break;
    case 1: f.call(kTable1, fn_8c0bc694, 0x8c0a1ec8); break;
    case 4: f.call(kTable4, fn_8c0bc6d4, 0x8c0a1ed0); break;
    default: goto out;
    }
table:
    if (r[0] == 0) goto out;
    r[14] = r[0] + kEntrySize * (r[14] & kEventEntryMask);
    f.push((f.ld8(r[14] + kEntrySoundLow) & 0xff) + 256 * (f.ld8(r[14] + kEntrySoundHigh) & 0xff));
    f.push(kNameFormat);
    r[4] = r[15] + 8;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0a1ef0);
named:
    r[15] += 8;
    r[4] = r[15];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c0a1f00);
opened:
    if (r[0] == 0) goto out;
    r[4] = r[0];
    f.call(0x8c020450, fn_8c020450, 0x8c0a1f10);
closed:
    r[4] = slot_object(f, 0);
    r[5] = r[15];
    f.call(kStreamOpenStart, fn_8c01e8fc, 0x8c0a1f20);
started:
    r[1] = (f.ld8(r[14] + kEntryVolume) & 0xff) * (f.ld8(kMusicLevel) + 144);
    ctx.fr[4] = float(s32(r[1])) / fpu::from_bits(f.ld32(kLevelDivisor));
    f.call(0x8c0fc790, fn_8c0fc790, 0x8c0a1f50);
logged:
    r[4] = slot_object(f, 0);
    r[5] = fpu::ftrc_value(ctx.fr[0] * fpu::from_bits(f.ld32(kLevelScale)));
    f.call(kStreamSetLevel, fn_8c01e202, 0x8c0a1f60);
leveled:
    f.st8(kMusicPlaying, 1);
out:
    r[15] += kNameBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Stops the music on slot 0; the slot's owner is kept.
TAVUN_FUNCTION(fn_8c0a2038) {
    Fn f(ctx, mem, resume_pc, 0x8c0a2038);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a2038: goto entry;
    case 0x8c0a2048: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = slot_object(f, 0);
    f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a2048);
stopped:
    f.st8(kMusicPlaying, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a1b30, fn_8c0a1b30, 0x8c0a1cb0),
    TAVUN_ROW(0x8c0a1cb0, fn_8c0a1cb0, 0x8c0a1d8e),
    TAVUN_ROW(0x8c0a1d8e, fn_8c0a1d8e, 0x8c0a1dac),
    TAVUN_ROW(0x8c0a1dac, fn_8c0a1dac, 0x8c0a1e8c),
    TAVUN_ROW(0x8c0a1e8c, fn_8c0a1e8c, 0x8c0a2038),
    TAVUN_ROW(0x8c0a2038, fn_8c0a2038, 0x8c0a2060),
};

}  // namespace orvex::gen
