// The sound event dispatcher: a SoundEvent and its actor become a sound effect on a game sound
// channel or a stream on a stream slot, with a sound task that follows it, or nothing (-1).
// Steps: scene gate, variant chooser, sound table and entry, stage sound class, conditions and
// a029 redirections, the chance gate, channel or slot choice, the start, the sound task.
//
// One native body with the guest's frame: r8 and pr pushed, then 148 bytes in which every value
// that crosses a call lives (offsets below), so a resumed run reads them back from guest memory.
// The chance gate draws one rand value, scaled by the chance scale of the mask's lowest set bit;
// the loop that finds that bit polls at its head. The sound task's start action is the actor's
// actionID for every sound, positional ones included.
#include "gen/tavun_part_09/event_dispatch.h"

#include "gen/fpu.h"
#include "gen/records/guest_main.h"
#include "gen/records/sound_requests.h"
#include "gen/records/task.h"
#include "gen/tavun_part_00/sound_driver_requests.h"
#include "gen/tavun_part_00/sound_one_shots.h"
#include "gen/tavun_part_00/sound_slot_requests.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/sound_object_params.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_09/actor_context.h"
#include "gen/tavun_part_09/one_shot_extraction.h"
#include "gen/tavun_part_09/sound_placement.h"
#include "gen/tavun_part_09/sound_stops.h"
#include "gen/tavun_part_09/team_queries.h"
#include "gen/tavun_part_11/a029_dispatch.h"
#include "gen/tavun_part_11/char_getters.h"
#include "gen/tavun_part_11/resource_loaders.h"
#include "gen/tavun_part_15/libc_math.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_print.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound_requests;

namespace {
// The frame, from r15 after the 148 bytes are reserved.
constexpr u32 kFrame = 148;
constexpr u32 kEvent = 144, kPoster = 140, kChanceStep = 136, kActor = 132, kStageActor = 124,
              kWork = 120, kCharacter = 117, kEntry = 112, kSound = 110, kChance = 104,
              kLowChannel = 103, kHighChannel = 102, kSlot = 101, kBank = 100, kIndex = 99,
              kName = 32, kStreamFlag = 31, kClass = 30, kFixedEvent = 24, kChanceMask = 20,
              kRedirected = 16, kStreamLevel = 8, kFile = 4, kPan = 0;

constexpr u32 kChoosers = 0x8c12b328;
constexpr u32 kTable0 = 0x8c0bc688, kTable1 = 0x8c0bc694, kTable4 = 0x8c0bc6d4, kTable67 = 0x8c0bc714,
              kCharTable2 = 0x8c0bca98, kCharTable3 = 0x8c0bcad0, kFighterSound = 0x8c0bcb58,
              kSideSound = 0x8c0bcb90, kSharedSound = 0x8c0bc734;
constexpr u32 kFighterActor = 0x8c0a3806, kTeamHealth = 0x8c0a3a18, kFighterTask = 0x8c0a377a,
              kA029 = 0x8c0c6338;
constexpr u32 kStreamOpenStart = 0x8c01e8fc, kStreamSetLevel = 0x8c01e202;
constexpr u32 kNameFormat = 0x8c111480, kTaskName = 0x8c11148c, kTaskHandler = 0x8c0a0ed4;
constexpr u32 kChanceScales[4] = {0x8c0a25e8, 0x8c0a25ec, 0x8c0a26a4, 0x8c0a26a8};
constexpr u32 kChanceHead = 0x8c0a2578;
constexpr u32 kFighterBits = 0x1e08000;
constexpr u32 kActorSuppress = 0x27b, kOwnerSuppress = 0x135, kA029Flags = 0x59c, kA029Event = 0x5a4,
              kOwnTask = 0x5dc, kActionFlags = 0x494, kActionId = 0xec;
constexpr u32 kNeedsGate = 1u << 24, kRedirectA029 = 1u << 25, kRecordA029 = 1u << 27,
              kSuppressible = 1u << 28, kFollowAction = 1u << 29, kFollowFlag = 1u << 30;
constexpr u32 kEntryKind = 2, kEntryPrecedence = 3, kEntryChannel = 5;
constexpr u32 kDrop = 0xffffffff;

u32 frame32(Fn& f, u32 off) { return f.ld32(f.r[15] + off); }
u32 frame8(Fn& f, u32 off) { return f.ld8(f.r[15] + off) & 0xff; }
u32 entry8(Fn& f, u32 off) { return f.ld8(frame32(f, kEntry) + off) & 0xff; }
u32 event_type(u32 event) { return (event >> kEventTypeShift) & kEventTypeMask; }
// The channel's SoundOwner, or the slot's.
u32 owner_of(Fn& f) {
    const u32 n = frame8(f, kSlot);
    return frame8(f, kStreamFlag) ? f.ld32(kStreamSlotOwners + 4 * n) : kGameSoundSlots + kOwnerSize * n;
}
u32 channel_handle(Fn& f) { return f.ld32(kGameSoundHandles + 4 * frame8(f, kSlot)); }
u32 slot_object(Fn& f) { return f.ld32(f.ld32(kStreamSlotObjects + 4 * frame8(f, kSlot))); }
// (S + 128) x a toward zero, less 128; -128 when a is 0.
u32 attenuated_level(Fn& f, float a) {
    if (a == 0.0f) return u32(-128);
    return fpu::ftrc_value(float(s32(f.ld8(kEffectLevel)) + 128) * a) - 128;
}
}  // namespace

TAVUN_FUNCTION(fn_8c0a2060) {
    Fn f(ctx, mem, resume_pc, 0x8c0a2060);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a2060: goto entry;
    case 0x8c0a2084: goto scene_tested;
    case 0x8c0a20c4: goto chosen;
    case 0x8c0a2114: goto fighter_found;
    case 0x8c0a2164: goto table_read;
    case 0x8c0a2174: goto table_read;
    case 0x8c0a2184: goto table_read;
    case 0x8c0a2194: goto table_read;
    case 0x8c0a21a4: goto table_read;
    case 0x8c0a21b4: goto table_read;
    case 0x8c0a21c4: goto table_read;
    case 0x8c0a21e4: goto health_read;
    case 0x8c0a2244: goto classified;
    case 0x8c0a22a4: goto target_found;
    case 0x8c0a22c4: goto redirected;
    case 0x8c0a2574: goto chance_drawn;
    case kChanceHead: goto chance_pass;
    case 0x8c0a2604: goto channel_chosen;
    case 0x8c0a2654: goto sound_data;
    case 0x8c0a2664: goto sound_data;
    case 0x8c0a2674: goto sound_data;
    case 0x8c0a2684: goto sound_loaded;
    case 0x8c0a2704: goto cut_stopped;
    case 0x8c0a2714: goto cut_reset;
    case 0x8c0a2724: goto cut_silenced;
    case 0x8c0a2734: goto cut_pumped;
    case 0x8c0a2744: goto cut_deleted;
    case 0x8c0a2754: goto played;
    case 0x8c0a2764: goto centred;
    case 0x8c0a2784: goto panned_value;
    case 0x8c0a2794: goto positional_voiced;
    case 0x8c0a27a4: goto pan_applied;
    case 0x8c0a27b4: goto attenuated;
    case 0x8c0a27c4: goto levelled;
    case 0x8c0a27d4: goto levelled;
    case 0x8c0a27e4: goto plain_voiced;
    case 0x8c0a27f4: goto levelled;
    case 0x8c0a2804: goto task;
    case 0x8c0a2a04: goto named;
    case 0x8c0a2a14: goto slot_chosen;
    case 0x8c0a2a24: goto slot_stopped;
    case 0x8c0a2a34: goto slot_freed;
    case 0x8c0a2a44: goto opened;
    case 0x8c0a2a54: goto closed;
    case 0x8c0a2a64: goto stream_started;
    case 0x8c0a2a74: goto stream_logged;
    case 0x8c0a2a84: goto task;
    case 0x8c0a2e04: goto task_made;
    case 0x8c0a2e14: goto started;
    case 0x8c0a2e24: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push_at(0x8c0a2060, r[8]);
    f.push_at(0x8c0a2062, ctx.pr);
    r[15] -= kFrame;
    f.st32(r[15] + kEvent, r[4]);
    f.st32(r[15] + kPoster, r[5]);
    f.st32(r[15] + kStageActor, 0);
    f.st8(r[15] + kStreamFlag, 0);
    f.st8(r[15] + kClass, 0);
    f.call(0x8c0a0a84, fn_8c0a0a84, 0x8c0a2084);
scene_tested:
    // --- scene gate, the zone record, the variant chooser ---------------------------------
    if (r[0] != 0 && f.ld8(kSceneMute) != 0) goto drop;
    f.st32(kSoundZoneEvent, 0);
    f.st32(r[15] + kActor, frame32(f, kPoster));
    f.st8(kSoundZone, 255);
    r[4] = frame32(f, kEvent);
    if (event_type(r[4]) == 5) {
        r[5] = r[15] + kActor;
        f.call_reg(f.ld32(kChoosers + 4 * (r[4] & kEventEntryMask)), 0x8c0a20c4);
    chosen:
        if (r[0] == kDrop) goto drop;
        f.st32(r[15] + kEvent, r[0]);
    }
    // --- the sound table ----------------------------------------------------------------------
    switch (event_type(frame32(f, kEvent))) {
    case 0: f.call(kTable0, fn_8c0bc688, 0x8c0a2164); goto table_read;
    case 1: f.call(kTable1, fn_8c0bc694, 0x8c0a2174); goto table_read;
    case 4: f.call(kTable4, fn_8c0bc6d4, 0x8c0a2184); goto table_read;
    case 6: f.call(kTable67, fn_8c0bc714, 0x8c0a2194); goto table_read;
    case 7: f.call(kTable67, fn_8c0bc714, 0x8c0a21a4); goto table_read;
    case 2:
    case 3: break;
    default: goto drop;
    }
    // Types 2 and 3: the character of the event, the actor's or its fighter's.
    r[4] = f.ld32(frame32(f, kActor) + kActorDescriptor);
    if (r[4] & kFighterBits) {
        f.call(kFighterActor, fn_8c0a3806, 0x8c0a2114);
    fighter_found:
        f.st8(r[15] + kCharacter, f.ld8(r[0] + kActorCharId));
    } else {
        f.st8(r[15] + kCharacter, f.ld8(frame32(f, kActor) + kActorCharId));
    }
    r[4] = frame8(f, kCharacter);
    if (event_type(frame32(f, kEvent)) == 2) f.call(kCharTable2, fn_8c0bca98, 0x8c0a21b4);
    else f.call(kCharTable3, fn_8c0bcad0, 0x8c0a21c4);
table_read:
    f.st32(r[15] + kEntry, r[0]);
    if (event_type(frame32(f, kEvent)) == 2) {
        if ((frame32(f, kEvent) & kEventEntryMask) == 0xff) {
            f.st32(r[15] + kEvent, (frame32(f, kEvent) & 0xff0fff00) | 0x2f);
        } else {
            r[4] = f.ld32(frame32(f, kActor) + kActorDescriptor);
            f.call(kTeamHealth, fn_8c0a3a18, 0x8c0a21e4);
        health_read:
            if (s16(r[0]) < 0 && (f.ld32(frame32(f, kActor) + kActionFlags) & 1)) goto drop;
        }
    }
    // --- the entry and the stage sound class --------------------------------------------------
    if (frame32(f, kEntry) == 0) goto drop;
    f.st32(r[15] + kEntry, frame32(f, kEntry) + kEntrySize * (frame32(f, kEvent) & kEventEntryMask));
    f.st32(r[15] + kFixedEvent, frame32(f, kEvent));
    f.st16(r[15] + kSound, entry8(f, kEntrySoundLow) + 256 * entry8(f, kEntrySoundHigh));
    if (event_type(frame32(f, kFixedEvent)) == 6) {
        r[4] = f.ld16(r[15] + kSound);
        f.call(0x8c0a0b28, fn_8c0a0b28, 0x8c0a2244);
    classified:
        f.st8(r[15] + kClass, r[0]);
        if ((r[0] & 0xff) != 0) f.st32(r[15] + kStageActor, frame32(f, kPoster));
    }
    // --- conditions and redirections ----------------------------------------------------------
    r[1] = frame32(f, kFixedEvent);
    if (frame32(f, kStageActor) != 0) {
        if ((r[1] & kSuppressible) && f.ld8(frame32(f, kStageActor) + kOwnerSuppress) != 0) goto drop;
        goto chance;
    }
    r[2] = frame32(f, kActor);
    if (r[2] == 0) goto chance;
    if (r[1] & kRecordA029) {
        f.st32(r[15] + kRedirected, r[1] & ~kRecordA029);
        f.st8(r[2] + kA029Flags, f.ld8(r[2] + kA029Flags) | 2);
        f.st32(r[2] + kA029Event, frame32(f, kRedirected));
        r[0] = 0x1104;
        goto redirect;
    }
    if ((r[1] & kNeedsGate) && (f.ld8(r[2] + kA029Flags) & 8) == 0) goto drop;
    if (r[1] & kRedirectA029) {
        f.st32(r[15] + kRedirected, r[1] & ~kRedirectA029);
        r[0] = 0x1107;
        goto redirect;
    }
    if ((r[1] & kSuppressible) && f.ld8(r[2] + kActorSuppress) != 0) goto drop;
    goto chance;
redirect:
    // The a029 operation in r0 (kept in r8 across the target look-up).
    r[8] = r[0];
    r[0] = f.ld32(frame32(f, kActor) + kOwnTask);
    if (r[0] == 0) {
        r[4] = f.ld32(frame32(f, kActor) + kActorDescriptor);
        f.call(kFighterTask, fn_8c0a377a, 0x8c0a22a4);
    }
target_found:
    f.push(frame32(f, kRedirected) & 0xffff);
    f.push(0);
    f.push(r[0]);
    r[4] = r[8];
    f.call(kA029, fn_8c0c6338, 0x8c0a22c4);
redirected:
    r[15] += 12;
    goto drop;
chance:
    // --- the chance gate ------------------------------------------------------------------------
    f.st32(r[15] + kChanceMask, (frame32(f, kFixedEvent) >> 20) & 0xf);
    if (frame32(f, kChanceMask) == 0) goto kind;
    f.st32(r[15] + kChance, fpu::bits(0.0f));
    f.st32(r[15] + kChanceStep, 0);
chance_head:
    f.loop_head(kChanceHead);
chance_pass:
    if ((frame32(f, kChanceMask) >> frame32(f, kChanceStep)) & 1) {
        f.call(0x8c0fc8b8, fn_8c0fc8b8, 0x8c0a2574);
    chance_drawn:
        ctx.fr[1] = float(s32(r[0]));
        ctx.fr[0] = fpu::from_bits(f.ld32(kChanceScales[frame32(f, kChanceStep) & 3]));
        ctx.fr[2] = fpu::from_bits(frame32(f, kChance));
        fpu::fmac(ctx, 1, 2);
        f.st32(r[15] + kChance, fpu::bits(ctx.fr[2]));
        if (fpu::ftrc_value(fpu::from_bits(frame32(f, kChance))) & 0xffff) goto drop;
        goto kind;
    }
    f.st32(r[15] + kChanceStep, frame32(f, kChanceStep) + 1);
    goto chance_head;
kind:
    // --- channel or slot by the entry's kind ----------------------------------------------------
    r[1] = entry8(f, kEntryKind);
    if (r[1] == 0) goto stream;
    r[2] = entry8(f, kEntryChannel) >> 5;  // range class
    switch (r[1]) {
    case 1:
    case 2:
    case 7:
        f.st8(r[15] + kLowChannel, r[2] == 1 ? 20 : r[2] == 2 ? 24 : 14);
        f.st8(r[15] + kHighChannel, r[2] == 1 ? 23 : r[2] == 2 ? 27 : 19);
        break;
    case 3:
        r[3] = f.ld32(frame32(f, kActor) + kActorDescriptor);
        f.st8(r[15] + kLowChannel, 8 + 3 * ((r[3] >> 2) & 3) + ((r[3] >> 4) & 3));
        f.st8(r[15] + kHighChannel, frame8(f, kLowChannel));
        break;
    case 4:
        r[3] = f.ld32(frame32(f, kActor) + kActorDescriptor);
        f.st8(r[15] + kLowChannel, r[3] & 0xc);
        f.st8(r[15] + kHighChannel, (r[3] & 0xc) + 3);
        break;
    case 8:
        f.st8(r[15] + kLowChannel, 8);
        f.st8(r[15] + kHighChannel, 13);
        break;
    default: goto drop;
    }
    r[3] = entry8(f, kEntryChannel) & 0x1f;
    if (r[3] != 31) {
        r[2] = frame8(f, kHighChannel) - frame8(f, kLowChannel);
        if (s32(r[3]) > s32(r[2])) r[3] = r[2];
        f.st8(r[15] + kLowChannel, frame8(f, kLowChannel) + r[3]);
        f.st8(r[15] + kHighChannel, frame8(f, kLowChannel));
    }
    r[4] = frame8(f, kLowChannel);
    r[5] = frame8(f, kHighChannel) + 1;
    r[6] = entry8(f, kEntryPrecedence);
    f.call(0x8c0a0576, fn_8c0a0576, 0x8c0a2604);
channel_chosen:
    if ((r[0] & 0xff) == 255) goto drop;
    f.st8(r[15] + kSlot, r[0]);
    r[1] = entry8(f, kEntryKind);
    if (r[1] == 1 || r[1] == 2 || r[1] == 7) {
        f.st8(r[15] + kBank, r[1] == 2 ? 0 : 1);
        f.st8(r[15] + kIndex, f.ld16(r[15] + kSound));
        goto voice;
    }
    // Kinds 3, 4 and 8: the sound is loaded into the channel's own bank first.
    f.st8(r[15] + kBank, frame8(f, kSlot) + 2);
    if (frame8(f, kBank) > 16) goto drop;
    f.st8(r[15] + kIndex, 0);
    r[4] = frame8(f, kCharacter);
    if (r[1] == 3) f.call(kFighterSound, fn_8c0bcb58, 0x8c0a2654);
    else if (r[1] == 4) f.call(kSideSound, fn_8c0bcb90, 0x8c0a2664);
    else f.call(kSharedSound, fn_8c0bc734, 0x8c0a2674);
sound_data:
    r[4] = r[0];
    r[5] = f.ld16(r[15] + kSound);
    r[6] = frame8(f, kBank);
    f.call(0x8c09f0ac, fn_8c09f0ac, 0x8c0a2684);
sound_loaded:
    if (r[0] == 0) goto drop;
voice:
    // --- the sound effect start -----------------------------------------------------------------
    if (f.ld32(owner_of(f) + kOwnerTask) != 0) {
        r[4] = channel_handle(f);
        f.call(0x8c01cfa8, fn_8c01cfa8, 0x8c0a2704);
    cut_stopped:
        r[4] = channel_handle(f);
        f.call(0x8c01cf44, fn_8c01cf44, 0x8c0a2714);
    cut_reset:
        r[4] = channel_handle(f);
        r[5] = 0;
        f.call(0x8c01d114, fn_8c01d114, 0x8c0a2724);
    cut_silenced:
        r[4] = 2;
        f.call(0x8c01d66c, fn_8c01d66c, 0x8c0a2734);
    cut_pumped:
        r[4] = f.ld32(owner_of(f) + kOwnerTask);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0a2744);
    cut_deleted:
        f.st32(owner_of(f) + kOwnerTask, 0);
        f.st8(owner_of(f) + kOwnerPrecedence, 0);
    }
    r[4] = channel_handle(f);
    r[5] = frame8(f, kBank);
    r[6] = frame8(f, kIndex);
    r[7] = 0;
    f.call(0x8c01ce54, fn_8c01ce54, 0x8c0a2754);
played:
    r[4] = channel_handle(f);
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c01d188, fn_8c01d188, 0x8c0a2764);
centred:
    if (frame8(f, kClass) == 1 && frame32(f, kActor) != 0) {
        r[4] = frame32(f, kActor);
        f.call(0x8c0a0dd6, fn_8c0a0dd6, 0x8c0a2784);
    panned_value:
        f.st32(r[15] + kPan, fpu::bits(ctx.fr[0]));
        r[4] = channel_handle(f);
        r[5] = (entry8(f, kEntryVolume) >> 1) - 127;
        f.call(0x8c01d114, fn_8c01d114, 0x8c0a2794);
    positional_voiced:
        if (frame32(f, kFixedEvent) & kFollowFlag) {
            r[4] = frame8(f, kSlot);
            ctx.fr[4] = fpu::from_bits(frame32(f, kPan));
            f.call(0x8c0a0e28, fn_8c0a0e28, 0x8c0a27a4);
        }
    pan_applied:
        if (frame32(f, kFixedEvent) & kFollowAction) {
            ctx.fr[4] = fpu::from_bits(frame32(f, kPan));
            f.call(0x8c0a0e9c, fn_8c0a0e9c, 0x8c0a27b4);
        attenuated:
            r[4] = channel_handle(f);
            r[5] = attenuated_level(f, ctx.fr[0]);
            r[6] = 0;
            f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a27c4);
            goto levelled;
        }
        r[4] = channel_handle(f);
        r[5] = f.ld8(kEffectLevel);
        r[6] = 0;
        f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a27d4);
        goto levelled;
    }
    r[4] = channel_handle(f);
    r[5] = (entry8(f, kEntryVolume) >> 1) - 127;
    f.call(0x8c01d114, fn_8c01d114, 0x8c0a27e4);
plain_voiced:
    r[4] = channel_handle(f);
    r[5] = f.ld8(kEffectLevel);
    r[6] = 0;
    f.call(0x8c01d23c, fn_8c01d23c, 0x8c0a27f4);
levelled:
    if ((f.ld8(guest_main::kGate) & kGatePanBit) == 0) {
        r[4] = channel_handle(f);
        r[5] = u32(-127);
        r[6] = 0;
        f.call(0x8c01d188, fn_8c01d188, 0x8c0a2804);
    }
    goto task;
stream:
    // --- the stream start -------------------------------------------------------------------------
    f.st8(r[15] + kStreamFlag, 1);
    f.push(f.ld16(r[15] + kSound) & 0xffff);
    f.push(kNameFormat);
    r[4] = r[15] + 8 + kName;
    f.call(0x8c0fc934, fn_8c0fc934, 0x8c0a2a04);
named:
    r[15] += 8;
    r[1] = event_type(frame32(f, kFixedEvent));
    if (r[1] == 4 || r[1] == 1) {
        r[0] = r[1] == 4 ? 0 : 1;
    } else {
        r[0] = entry8(f, kEntryChannel) & 0x1f;
        if (r[0] < 2 || r[0] > 5) {
            r[4] = 2;
            r[5] = 6;
            r[6] = entry8(f, kEntryPrecedence);
            f.call(0x8c0a04a8, fn_8c0a04a8, 0x8c0a2a14);
        }
    }
slot_chosen:
    if ((r[0] & 0xff) == 255) goto drop;
    f.st8(r[15] + kSlot, r[0]);
    if (f.ld32(owner_of(f) + kOwnerTask) != 0) {
        r[4] = slot_object(f);
        f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a2a24);
    slot_stopped:
        r[4] = f.ld32(owner_of(f) + kOwnerTask);
        f.call(0x8c079a54, fn_8c079a54, 0x8c0a2a34);
    slot_freed:
        f.st32(owner_of(f) + kOwnerTask, 0);
        f.st8(owner_of(f) + kOwnerPrecedence, 0);
    }
    r[4] = r[15] + kName;
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c0a2a44);
opened:
    f.st32(r[15] + kFile, r[0]);
    if (r[0] == 0) goto drop;
    r[4] = r[0];
    f.call(0x8c020450, fn_8c020450, 0x8c0a2a54);
closed:
    r[4] = slot_object(f);
    r[5] = r[15] + kName;
    f.call(kStreamOpenStart, fn_8c01e8fc, 0x8c0a2a64);
stream_started:
    r[1] = (frame8(f, kSlot) == 0 ? f.ld8(kMusicLevel) : f.ld8(kEffectLevel)) + 144;
    r[1] *= entry8(f, kEntryVolume);
    ctx.fr[4] = float(s32(r[1])) / fpu::from_bits(f.ld32(frame8(f, kSlot) == 0 ? 0x8c0a30b8 : 0x8c0a2fc4));
    f.call(0x8c0fc790, fn_8c0fc790, 0x8c0a2a74);
stream_logged:
    f.st32(r[15] + kStreamLevel,
           fpu::ftrc_value(ctx.fr[0] * fpu::from_bits(f.ld32(frame8(f, kSlot) == 0 ? 0x8c0a30c0 : 0x8c0a2fcc))));
    r[4] = slot_object(f);
    r[5] = frame32(f, kStreamLevel);
    f.call(kStreamSetLevel, fn_8c01e202, 0x8c0a2a84);
task:
    // --- the sound task ---------------------------------------------------------------------------
    f.push(0);  // the user word
    r[4] = kTaskHandler;
    r[5] = kTaskName;
    r[6] = 57;
    r[7] = kWorkSize;
    f.call(0x8c079918, fn_8c079918, 0x8c0a2e04);
task_made:
    r[15] += 4;
    f.st32(owner_of(f) + kOwnerTask, r[0]);
    if (r[0] == 0) {
        // No task: the sound just started is stopped again.
        if (frame8(f, kStreamFlag)) {
            r[4] = slot_object(f);
            f.call(0x8c0a0648, fn_8c0a0648, 0x8c0a2e14);
        } else {
            r[4] = channel_handle(f);
            f.call(0x8c01cfa8, fn_8c01cfa8, 0x8c0a2e24);
        }
        goto started;
    }
    f.st8(owner_of(f) + kOwnerPrecedence, entry8(f, kEntryPrecedence));
    f.st32(r[15] + kWork, f.ld32(r[0] + task::kData));
    r[2] = frame32(f, kWork);
    if (r[2] == 0) goto started;
    f.st32(r[2] + kWorkActor, frame32(f, kActor));
    f.st8(r[2] + kWorkKind, frame8(f, kStreamFlag));
    f.st8(r[2] + kWorkChannel, frame8(f, kSlot));
    f.st8(r[2] + kWorkFlags, 2);
    f.st32(r[2] + kWorkEvent, frame32(f, kFixedEvent));
    f.st8(r[2] + kWorkZone, f.ld8(kSoundZone));
    f.st8(r[2] + kWorkStartZone, f.ld8(kSoundZone));
    f.st8(r[2] + kWorkClass, frame8(f, kClass));
    f.st16(r[2] + kWorkVolume, entry8(f, kEntryVolume));
    f.st32(r[2] + kWorkZoneEvent, f.ld32(kSoundZoneEvent));
    f.st8(r[2] + kWorkGrace, 10);
    f.st8(r[2] + kWorkStopMark, 0);
    r[3] = frame32(f, kActor);
    if (r[3] != 0) {
        if (frame32(f, kFixedEvent) & kFollowAction) f.st16(r[2] + kWorkStartAction, f.ld16(r[3] + kActionId));
        if (frame32(f, kFixedEvent) & kFollowFlag) f.st16(r[2] + kWorkStartAction, f.ld16(r[3] + kActionId));
    }
started:
    r[0] = u32(s32(s8(frame8(f, kSlot))));
    goto out;
drop:
    r[0] = kDrop;
out:
    r[15] += kFrame;
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a2060, fn_8c0a2060, 0x8c0a3614),
};

}  // namespace orvex::gen
