// Game-sound state: start-up (levels and mute from the board settings, the start-up sound set,
// six stream slots over fixed buffers, 32 one-shot channel objects), shutdown, and the level
// refresh from the game's level settings. Library results are not looked at, except the stream
// objects' creation, whose failure releases its group's objects and leaves the slot tables
// unfilled.
#include "gen/tavun_part_09/sound_state.h"

#include "gen/fpu.h"
#include "gen/records/sound_requests.h"
#include "gen/tavun_part_00/sound_driver_requests.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_09/sound_sets.h"
#include "gen/tavun_part_09/stream_slot_storage.h"
#include "gen/tavun_part_14/board_program.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
constexpr u32 kStreamCreate = 0x8c01d984, kStreamRelease = 0x8c01db56, kStreamClearFlag = 0x8c01e36e;
constexpr u32 kBoardSettingsBytes = 8;  // the frame: the five-byte board settings copy
constexpr u32 kMusicSetting = 0x8c369e17, kEffectSetting = 0x8c369e18;

}  // namespace

// Level refresh: each level is ceil(S / (4 - setting)) x 16 - 128, S the master volume. r14
// keeps S across the ceiling call.
TAVUN_FUNCTION(fn_8c0a007c) {
    Fn f(ctx, mem, resume_pc, 0x8c0a007c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a007c: goto entry;
    case 0x8c0a0090: goto copied;
    case 0x8c0a00b0: goto music_ceiled;
    case 0x8c0a00d8: goto effect_ceiled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= kBoardSettingsBytes;
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0a0090);
copied:
    r[14] = f.ld8(r[15] + 4) & 0xff;
    r[1] = 4 - (f.ld8(kMusicSetting) & 0xff);
    ctx.fr[4] = float(s32(r[14])) / float(s32(r[1]));
    f.call(0x8c0fc6f0, fn_8c0fc6f0, 0x8c0a00b0);
music_ceiled:
    f.st8(kMusicLevel, fpu::ftrc_value(ctx.fr[0]) * 16 - 128);
    r[1] = 4 - (f.ld8(kEffectSetting) & 0xff);
    ctx.fr[4] = float(s32(r[14])) / float(s32(r[1]));
    f.call(0x8c0fc6f0, fn_8c0fc6f0, 0x8c0a00d8);
effect_ceiled:
    f.st8(kEffectLevel, fpu::ftrc_value(ctx.fr[0]) * 16 - 128);
    r[15] += kBoardSettingsBytes;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Start-up; r0 = 1 when all six stream objects were made. r14 counts slots, channels, or (while
// a group is released) the objects left to release; r13 the group's first slot.
TAVUN_FUNCTION(fn_8c0a0118) {
    Fn f(ctx, mem, resume_pc, 0x8c0a0118);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a0118: goto entry;
    case 0x8c0a012c: goto copied;
    case 0x8c0a0150: goto set_loaded;
    case 0x8c0a015c: goto ready;
    case 0x8c0a0168: goto pumped;
    case 0x8c0a0178: goto counted;
    case 0x8c0a0180: goto slot;
    case 0x8c0a0198: goto created;
    case 0x8c0a01a8: goto cleared;
    case 0x8c0a01c0: goto release;
    case 0x8c0a01d0: goto released;
    case 0x8c0a0200: goto channel;
    case 0x8c0a0210: goto channel_made;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 13; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kBoardSettingsBytes;
    r[4] = r[15];
    f.call(0x8c0f91bc, fn_8c0f91bc, 0x8c0a012c);
copied:
    f.st8(kMasterLevel, (f.ld8(r[15] + 4) & 0xff) * 16 - 128);
    f.st8(kSceneMute, f.ld8(r[15]) == 1 ? 1 : 0);
    f.call(0x8c09fe8c, fn_8c09fe8c, 0x8c0a0150);
set_loaded:
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c01bcd8, fn_8c01bcd8, 0x8c0a015c);
ready:
    r[4] = 2;
    f.call(0x8c01d66c, fn_8c01d66c, 0x8c0a0168);
pumped:
    r[4] = 0;
    r[5] = 32;
    r[6] = 8;
    f.call(0x8c01d6f0, fn_8c01d6f0, 0x8c0a0178);
counted:
    r[14] = 0;
    r[13] = 0;
slot:
    // Slot r14: its object, its flag byte cleared, its owner's task cleared.
    r[4] = stream_slots::kind(r[14]);
    r[5] = stream_slots::buffer(r[14]);
    r[6] = stream_slots::buffer_bytes(r[14]);
    f.call(kStreamCreate, fn_8c01d984, 0x8c0a0198);
created:
    f.st32(stream_slots::object_word(r[14]), r[0]);
    if (r[0] == 0) {
        r[14] -= r[13];  // the group's objects made so far
        goto release;
    }
    r[4] = r[0];
    r[5] = 0;
    f.call(kStreamClearFlag, fn_8c01e36e, 0x8c0a01a8);
cleared:
    f.st32(stream_slots::owner(r[14]) + kOwnerTask, 0);
    r[14] += 1;
    if (r[14] == kFirstSmallSlot) r[13] = r[14];
    if (r[14] < kStreamSlots) {
        f.loop_head(0x8c0a0180);
        goto slot;
    }
    for (u32 s = 0; s < kStreamSlots; ++s) {
        f.st32(kStreamSlotObjects + 4 * s, stream_slots::object_word(s));
        f.st32(kStreamSlotOwners + 4 * s, stream_slots::owner(s));
        f.st32(kStreamSlotBuffers + 4 * s, stream_slots::buffer(s));
    }
    r[14] = 0;
channel:
    r[4] = kGameSoundHandles + 4 * r[14];
    f.call(0x8c01cdac, fn_8c01cdac, 0x8c0a0210);
channel_made:
    f.st32(kGameSoundSlots + kOwnerSize * r[14] + kOwnerTask, 0);
    r[14] += 1;
    if (r[14] < kChannels) {
        f.loop_head(0x8c0a0200);
        goto channel;
    }
    f.st8(kAlternateCounterA, 0);
    f.st8(kAlternateCounterB, 0);
    f.st8(kMusicPlaying, 0);
    r[0] = 1;
    goto out;
release:
    // r14 objects of the group from slot r13 are left, released newest first.
    if (r[14] == 0) {
        r[0] = 0;
        goto out;
    }
    r[14] -= 1;
    r[4] = f.ld32(stream_slots::object_word(r[13] + r[14]));
    f.call(kStreamRelease, fn_8c01db56, 0x8c0a01d0);
released:
    f.st32(stream_slots::object_word(r[13] + r[14]), 0);
    f.loop_head(0x8c0a01c0);
    goto release;
out:
    r[15] += kBoardSettingsBytes;
    ctx.pr = f.pop();
    for (int n = 13; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Shutdown: the stream objects released through the slot table (whose entries are cleared),
// the channel objects stopped and freed. r14 counts slots, then channels.
TAVUN_FUNCTION(fn_8c0a03f8) {
    Fn f(ctx, mem, resume_pc, 0x8c0a03f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a03f8: goto entry;
    case 0x8c0a0404: goto requested;
    case 0x8c0a0410: goto slot;
    case 0x8c0a0420: goto slot_released;
    case 0x8c0a0440: goto channel;
    case 0x8c0a0450: goto channel_freed;
    case 0x8c0a0470: goto ready;
    case 0x8c0a047c: goto out;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c01bc88, fn_8c01bc88, 0x8c0a0404);
requested:
    r[14] = 0;
slot:
    r[4] = f.ld32(f.ld32(kStreamSlotObjects + 4 * r[14]));
    f.call(kStreamRelease, fn_8c01db56, 0x8c0a0420);
slot_released:
    f.st32(kStreamSlotObjects + 4 * r[14], 0);
    r[14] += 1;
    if (r[14] < kStreamSlots) {
        f.loop_head(0x8c0a0410);
        goto slot;
    }
    r[14] = 0;
channel:
    r[4] = f.ld32(kGameSoundHandles + 4 * r[14]);
    f.call(0x8c01cc50, fn_8c01cc50, 0x8c0a0450);
channel_freed:
    r[14] += 1;
    if (r[14] < kChannels) {
        f.loop_head(0x8c0a0440);
        goto channel;
    }
    r[4] = 0;
    r[5] = 0;
    f.call(0x8c01bcd8, fn_8c01bcd8, 0x8c0a0470);
ready:
    r[4] = 2;
    f.call(0x8c01d66c, fn_8c01d66c, 0x8c0a047c);
out:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a007c, fn_8c0a007c, 0x8c0a0118),
    TAVUN_ROW(0x8c0a0118, fn_8c0a0118, 0x8c0a03f8),
    TAVUN_ROW(0x8c0a03f8, fn_8c0a03f8, 0x8c0a04a8),
};

}  // namespace orvex::gen
