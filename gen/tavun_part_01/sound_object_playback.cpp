// Sound object playback. Every start stops the object first, then attaches its file record,
// source and state inside one critical section, so the tick pass never sees a half-attached
// object; messages go out after the section is left.
#include "gen/tavun_part_01/sound_object_playback.h"

#include "gen/records/sound_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/stream_pack_lookup.h"
#include "gen/tavun_part_02/block_source.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_labels.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kFileSizes = 0x8c03513c;
constexpr u32 kFileStopPosition = 0x8c034f26;
constexpr u32 kFileArm = 0x8c034ebc;
constexpr u32 kFileCancel = 0x8c034ef0;
constexpr u32 kFileEnd = 0x8c034e12;
constexpr u32 kOpenByPath = 0x8c034d98;
constexpr u32 kOpenRange = 0x8c034cca;
constexpr u32 kPackLookup = 0x8c01fd6c;
constexpr u32 kSetSlotSource = 0x8c0344d8;
constexpr u32 kStartSlot = 0x8c0344ec;
constexpr u32 kStopSlot = 0x8c034502;
constexpr u32 kNewMemorySource = 0x8c037ff4;
constexpr u32 kFinishTiming = 0x8c03638a;
constexpr u32 kPackName = 0x8c132a2c;  // `sound_object_pack_name`, 40 bytes
// Message texts of the program image.
constexpr u32 kPackOpenFailed = 0x8c109530;
constexpr u32 kFileOpenFailed = 0x8c109554;
constexpr u32 kMemorySourceFailed = 0x8c10957c;
constexpr u32 kBankSourceFailed = 0x8c1095a8;
// Source kinds.
constexpr u32 kKindFile = 0, kKindMemory = 2, kKindCaller = 3, kKindTimed = 4;

// A big-endian word, read byte by byte.
u32 ld_be32(Fn& f, u32 a) {
    u32 v = 0;
    for (u32 i = 0; i < 4; ++i) v = v << 8 | f.ld8(a + i);
    return v;
}

void pop_saved(Fn& f, int count) {
    f.c.pr = f.pop();
    for (int n = 15 - count; n < 15; ++n) f.r[n] = f.pop();
}
}  // namespace

// Prepare the file stream (called inside the critical section): r14 object.
TAVUN_FUNCTION(fn_8c01dd38) {
    Fn f(ctx, mem, resume_pc, 0x8c01dd38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01dd38: goto entry;
    case 0x8c01dd50: goto sized;
    case 0x8c01dd5a: goto stop_set;
    case 0x8c01dd62: goto armed;
    case 0x8c01dd6c: goto rearmed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kFile);
    r[5] = u32(s32(s16(f.ld16(r[14] + kPrebufferSectors)))) << 11;
    r[6] = u32(s32(s16(f.ld16(r[14] + kRingSectors)))) << 11;
    f.call(kFileSizes, fn_8c03513c, 0x8c01dd50);
sized:
    r[4] = f.ld32(r[14] + kFile);
    r[5] = 25;
    f.call(kFileStopPosition, fn_8c034f26, 0x8c01dd5a);
stop_set:
    r[4] = f.ld32(r[14] + kFile);
    f.call(kFileArm, fn_8c034ebc, 0x8c01dd62);
armed:
    r[4] = r[14];
    r[5] = f.ld32(r[14] + kRing);
    f.call(0x8c01dcac, fn_8c01dcac, 0x8c01dd6c);
rearmed:
    f.st8(r[14] + kSourceKind, kKindFile);
    r[0] = 0;
    pop_saved(f, 1);
    return f.rts();
}

// Play the caller's source: r14 object, r13 source, r12 channel.
TAVUN_FUNCTION(fn_8c01dd76) {
    Fn f(ctx, mem, resume_pc, 0x8c01dd76);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01dd76: goto entry;
    case 0x8c01dd84: goto stopped;
    case 0x8c01dd8c: goto entered;
    case 0x8c01dd94: goto channel;
    case 0x8c01dda4: goto reset_done;
    case 0x8c01ddb4: goto input_set;
    case 0x8c01ddc0: goto started;
    case 0x8c01ddec: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c01dea0, fn_8c01dea0, 0x8c01dd84);
stopped:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01dd8c);
entered:
    r[12] = 0;
channel:
    if (s32(r[12]) >= s32(s8(f.ld8(r[14] + kChannels)))) goto channels_done;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[12]);
    call_source_method(f, kMethodReset, 0x8c01dda4);
reset_done:
    r[12] += 1;
    f.loop_head(0x8c01dd94);
    goto channel;
channels_done:
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    f.call(kSetSlotSource, fn_8c0344d8, 0x8c01ddb4);
input_set:
    f.st32(r[14] + kSource, r[13]);
    r[4] = f.ld32(r[14] + kStream);
    f.call(kStartSlot, fn_8c0344ec, 0x8c01ddc0);
started:
    f.st8(r[14] + kState, 1);
    f.st8(r[14] + kSourceKind, kKindCaller);
    f.st32(r[14] + kLoopsPlayed, 0);
    f.st8(r[14] + kChaining, 1);
    f.st32(r[14] + kClockBase, 0);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
    f.call(0x8c033c90, fn_8c033c90, 0x8c01ddec);
left:
    pop_saved(f, 3);
    return f.rts();
}

// Inner stop, all inside the critical section: r14 object.
TAVUN_FUNCTION(fn_8c01ddf2) {
    Fn f(ctx, mem, resume_pc, 0x8c01ddf2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ddf2: goto entry;
    case 0x8c01ddfc: goto entered;
    case 0x8c01de08: goto voice_stopped;
    case 0x8c01de12: goto voices_held;
    case 0x8c01de1c: goto slot_stopped;
    case 0x8c01de2c: goto cancelled;
    case 0x8c01de36: goto file_ended;
    case 0x8c01de46: goto source_reset;
    case 0x8c01de60: goto source_released;
    case 0x8c01de90: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c033c68, fn_8c033c68, 0x8c01ddfc);
entered:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c03426c, fn_8c03426c, 0x8c01de08);
voice_stopped:
    r[4] = f.ld32(r[14] + kVoice);
    r[5] = 0;
    f.call(0x8c034272, fn_8c034272, 0x8c01de12);
voices_held:
    r[4] = f.ld32(r[14] + kStream);
    f.call(kStopSlot, fn_8c034502, 0x8c01de1c);
slot_stopped:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] == 0) goto file_done;
    f.call(kFileCancel, fn_8c034ef0, 0x8c01de2c);
cancelled:
    r[4] = f.ld32(r[14] + kFile);
    f.call(kFileEnd, fn_8c034e12, 0x8c01de36);
file_ended:
    r[4] = f.ld32(r[14] + kSource);
    if (r[4] != 0) call_source_method(f, kMethodReset, 0x8c01de46);
source_reset:
    f.st32(r[14] + kFile, 0);
file_done:
    if (f.ld8(r[14] + kSourceKind) == kKindMemory) {
        r[4] = f.ld32(r[14] + kSource);
        if (r[4] != 0) call_source_method(f, kMethodRelease, 0x8c01de60);
    }
source_released:
    f.st32(r[14] + kSource, 0);
    f.st8(r[14] + kState, 0);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01de90);
left:
    pop_saved(f, 1);
    return f.rts();
}

// Stop: a timed source (kind 4) first finishes its timing record's transfer and is reset,
// outside the critical section; then the inner stop.
TAVUN_FUNCTION(fn_8c01dea0) {
    Fn f(ctx, mem, resume_pc, 0x8c01dea0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01dea0: goto entry;
    case 0x8c01deb0: goto finished;
    case 0x8c01dec0: goto inner;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(r[14] + kSourceKind) != kKindTimed) goto inner;
    r[4] = f.ld32(r[14] + kTiming);
    f.call(kFinishTiming, fn_8c03638a, 0x8c01deb0);
finished:
    r[4] = f.ld32(r[14] + kSource);
    if (r[4] != 0) call_source_method(f, kMethodReset, 0x8c01dec0);
inner:
    r[4] = r[14];
    pop_saved(f, 1);
    return f.jump(0x8c01ddf2, fn_8c01ddf2);
}

// Play a pack entry: r14 object, r13 slot, r12 entry. Frame: [sp] and [sp+4] outgoing stack
// words, [sp+8] open argument, [sp+12] first sector, [sp+16] size in sectors, [sp+20] a
// 16-byte text buffer.
TAVUN_FUNCTION(fn_8c01e86c) {
    Fn f(ctx, mem, resume_pc, 0x8c01e86c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e86c: goto entry;
    case 0x8c01e87a: goto stopped;
    case 0x8c01e882: goto entered;
    case 0x8c01e8a0: goto resolved;
    case 0x8c01e8aa: goto leave;
    case 0x8c01e8b8: goto opened;
    case 0x8c01e8c4: goto left_failed;
    case 0x8c01e8d0: goto labelled;
    case 0x8c01e8da: goto leave;
    case 0x8c01e8e6: goto prepared;
    case 0x8c01e8f0: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 36;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(0x8c01dea0, fn_8c01dea0, 0x8c01e87a);
stopped:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01e882);
entered:
    f.st32(r[15], r[15] + 12);
    f.st32(r[15] + 4, r[15] + 16);
    r[4] = r[13];
    r[5] = r[12];
    r[6] = kPackName;
    r[7] = r[15] + 8;
    f.call(kPackLookup, fn_8c01fd6c, 0x8c01e8a0);
resolved:
    if (r[0] != 0) {
        f.call(0x8c033c90, fn_8c033c90, 0x8c01e8aa);
        goto leave;
    }
    f.st32(r[15], f.ld32(r[14] + kRing));
    r[4] = kPackName;
    r[5] = f.ld32(r[15] + 8);
    r[6] = f.ld32(r[15] + 12);
    r[7] = f.ld32(r[15] + 16);
    f.call(kOpenRange, fn_8c034cca, 0x8c01e8b8);
opened:
    f.st32(r[14] + kFile, r[0]);
    if (r[0] != 0) goto prepare;
    f.call(0x8c033c90, fn_8c033c90, 0x8c01e8c4);
left_failed:
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[15] + 20;
    r[7] = 16;
    f.call(0x8c0341e4, fn_8c0341e4, 0x8c01e8d0);
labelled:
    r[4] = kPackOpenFailed;
    r[5] = r[15] + 20;
    f.call(0x8c0340f8, fn_8c0340f8, 0x8c01e8da);
    goto leave;
prepare:
    r[4] = r[14];
    f.call(0x8c01dd38, fn_8c01dd38, 0x8c01e8e6);
prepared:
    f.st8(r[14] + kChaining, 0);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01e8f0);
leave:
    r[15] += 36;
    pop_saved(f, 3);
    return f.rts();
}

// Play a file by path: r14 object, r13 path.
TAVUN_FUNCTION(fn_8c01e8fc) {
    Fn f(ctx, mem, resume_pc, 0x8c01e8fc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01e8fc: goto entry;
    case 0x8c01e90a: goto stopped;
    case 0x8c01e912: goto entered;
    case 0x8c01e91e: goto opened;
    case 0x8c01e92a: goto left_failed;
    case 0x8c01e932: goto leave;
    case 0x8c01e93a: goto prepared;
    case 0x8c01e944: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c01dea0, fn_8c01dea0, 0x8c01e90a);
stopped:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01e912);
entered:
    r[4] = r[13];
    r[5] = f.ld32(r[14] + kRing);
    f.call(kOpenByPath, fn_8c034d98, 0x8c01e91e);
opened:
    f.st32(r[14] + kFile, r[0]);
    if (r[0] != 0) goto prepare;
    f.call(0x8c033c90, fn_8c033c90, 0x8c01e92a);
left_failed:
    r[4] = kFileOpenFailed;
    r[5] = r[13];
    f.call(0x8c0340f8, fn_8c0340f8, 0x8c01e932);
    goto leave;
prepare:
    r[4] = r[14];
    f.call(0x8c01dd38, fn_8c01dd38, 0x8c01e93a);
prepared:
    f.st8(r[14] + kChaining, 0);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01e944);
leave:
    pop_saved(f, 2);
    return f.rts();
}

// Play memory (r5 address, r6 length) or a bank entry (r5 bank, r6 index): a memory source
// made inside the critical section becomes the source. r14 object, r13 address or bank, r12
// length or index. A bank index outside 0 .. count - 1 leaves the object stopped.
template <u32 Self, bool Bank>
void play_memory(Fn& f, u32 failed_text) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x0e: goto stopped;
    case Self + 0x16: goto entered;
    case Self + 0x26: goto made;
    case Self + 0x36: goto rearmed;
    case Self + 0x46: goto leave;
    case Self + 0x56: goto left_failed;
    case Self + 0x66: goto leave;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(f.c.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    f.call(0x8c01dea0, fn_8c01dea0, Self + 0x0e);
stopped:
    if (Bank && (s32(r[12]) >= s32(ld_be32(f, r[13] + 4)) || s32(r[12]) < 0)) goto leave;
    f.call(0x8c033c68, fn_8c033c68, Self + 0x16);
entered:
    if (Bank) {
        r[4] = r[13] + ld_be32(f, r[13] + 8 + 8 * r[12]);
        r[5] = 0x40000000;
    } else {
        r[4] = r[13];
        r[5] = r[12];
    }
    f.call(kNewMemorySource, fn_8c037ff4, Self + 0x26);
made:
    if (r[0] == 0) goto failed;
    r[5] = r[0];
    r[4] = r[14];
    f.call(0x8c01dcac, fn_8c01dcac, Self + 0x36);
rearmed:
    f.st8(r[14] + kSourceKind, kKindMemory);
    f.st8(r[14] + kChaining, 0);
    f.call(0x8c033c90, fn_8c033c90, Self + 0x46);
    goto leave;
failed:
    f.call(0x8c033c90, fn_8c033c90, Self + 0x56);
left_failed:
    r[4] = failed_text;
    f.call(0x8c0340d2, fn_8c0340d2, Self + 0x66);
leave:
    pop_saved(f, 3);
    f.rts();
}

TAVUN_FUNCTION(fn_8c01e94a) {
    Fn f(ctx, mem, resume_pc, 0x8c01e94a);
    play_memory<0x8c01e94a, false>(f, kMemorySourceFailed);
}

TAVUN_FUNCTION(fn_8c01e9de) {
    Fn f(ctx, mem, resume_pc, 0x8c01e9de);
    play_memory<0x8c01e9de, true>(f, kBankSourceFailed);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01dd38, fn_8c01dd38, 0x8c01dd76),
    TAVUN_ROW(0x8c01dd76, fn_8c01dd76, 0x8c01ddf2),
    TAVUN_ROW(0x8c01ddf2, fn_8c01ddf2, 0x8c01dea0),
    TAVUN_ROW(0x8c01dea0, fn_8c01dea0, 0x8c01ded2),
    TAVUN_ROW(0x8c01e86c, fn_8c01e86c, 0x8c01e8fc),
    TAVUN_ROW(0x8c01e8fc, fn_8c01e8fc, 0x8c01e94a),
    TAVUN_ROW(0x8c01e94a, fn_8c01e94a, 0x8c01e9de),
    TAVUN_ROW(0x8c01e9de, fn_8c01e9de, 0x8c01ead8),
};

}  // namespace orvex::gen
