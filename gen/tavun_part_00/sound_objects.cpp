// Sound objects: creation over a caller's block, release, release of all, and the rearm that
// attaches a data source. A record is marked in use only once all its parts exist, so the tick
// pass never sees a half-built object.
#include "gen/tavun_part_00/sound_objects.h"

#include "gen/fpu.h"
#include "gen/records/sound_object.h"
#include "gen/tavun_part_01/sound_object_playback.h"
#include "gen/tavun_part_02/file_queue_records.h"
#include "gen/tavun_part_02/ring_source.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/sound_meters.h"
#include "gen/tavun_part_02/sound_stream_table.h"
#include "gen/tavun_part_02/sound_voice_stubs.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::object;

namespace {
constexpr u32 kNewStreamBuffer = 0x8c038308;
constexpr u32 kNewStreamSlot = 0x8c0343a0;
constexpr u32 kReleaseStreamSlot = 0x8c0344a0;
constexpr u32 kEndFileTransfer = 0x8c034e12;
constexpr u32 kNewTiming = 0x8c0360e8;
constexpr u32 kReleaseTiming = 0x8c036184;
constexpr u32 kSetSlotSource = 0x8c0344d8;
constexpr u32 kRestartSlot = 0x8c0344ec;
}  // namespace

// Create: r4 channels, r5 block, r6 size; r0 = the object or 0. r14 record, r13 aligned base,
// r12 usable bytes, r11 channel, r10 channels.
TAVUN_FUNCTION(fn_8c01d984) {
    Fn f(ctx, mem, resume_pc, 0x8c01d984);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01d984: goto entry;
    case 0x8c01d9a8: goto search;
    case 0x8c01d9c0: goto cleared;
    case 0x8c01d9f0: goto ring_made;
    case 0x8c01d9fa: goto channel;
    case 0x8c01da20: goto channel_made;
    case 0x8c01da40: goto slot_made;
    case 0x8c01da50: goto voice_made;
    case 0x8c01da60: goto timing_made;
    case 0x8c01da90: goto value;
    case 0x8c01db40: goto failed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[10] = r[4];
    r[13] = (r[5] + 31) & ~31u;
    r[12] = r[6] - (r[13] - r[5]);
    // The record has room for two channels and the ring for at least one sector: anything
    // else would overrun the record or the caller's block.
    if (r[10] != 1 && r[10] != 2) goto none;
    if (s32((r[12] - r[10] * kChannelArea - kRingGuard) & 0xfffff800u) < 2048) goto none;
    r[14] = kTable;
search:
    if (f.ld8(r[14] + kInUse) != 0) {
        r[14] += kSize;
        if (r[14] >= kTableEnd) goto none;
        f.loop_head(0x8c01d9a8);
        goto search;
    }
    r[4] = r[14];
    r[5] = 0;
    r[6] = kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01d9c0);
cleared:
    f.st8(r[14] + kChannels, r[10]);
    f.st32(r[14] + kRingBase, r[13] + r[10] * 257 * 64);
    f.st32(r[14] + kRingBytes, (r[12] - r[10] * kChannelArea - kRingGuard) & 0xfffff800u);
    f.st32(r[14] + kRingExtra, kRingGuard);
    f.st32(r[14] + kChannelBase, r[13]);
    f.st32(r[14] + kChannelSamples, 0x2000);
    f.st32(r[14] + kChannelStride, 0x2020);
    f.st32(r[14] + kSource, 0);
    r[4] = f.ld32(r[14] + kRingBase);
    r[5] = f.ld32(r[14] + kRingBytes);
    r[6] = f.ld32(r[14] + kRingExtra);
    f.call(kNewStreamBuffer, fn_8c038308, 0x8c01d9f0);
ring_made:
    f.st32(r[14] + kRing, r[0]);
    if (r[0] == 0) goto fail;
    r[11] = 0;
channel:
    if (s32(r[11]) >= s32(s8(f.ld8(r[14] + kChannels)))) goto channels_made;
    r[1] = f.ld32(r[14] + kChannelSamples);
    r[2] = f.ld32(r[14] + kChannelStride);
    r[4] = f.ld32(r[14] + kChannelBase) + r[11] * r[2] * 2;
    r[5] = r[1] * 2;
    r[6] = (r[2] - r[1]) * 2;
    f.call(kNewStreamBuffer, fn_8c038308, 0x8c01da20);
channel_made:
    f.st32(r[14] + kChannelBuffers + 4 * r[11], r[0]);
    if (r[0] == 0) goto fail;
    r[11] += 1;
    f.loop_head(0x8c01d9fa);
    goto channel;
channels_made:
    r[4] = f.ld32(r[14] + kRing);
    r[5] = u32(s32(s8(f.ld8(r[14] + kChannels))));
    r[6] = r[14] + kChannelBuffers;
    f.call(kNewStreamSlot, fn_8c0343a0, 0x8c01da40);
slot_made:
    f.st32(r[14] + kStream, r[0]);
    if (r[0] == 0) goto fail;
    r[4] = r[14] + kChannelBuffers;
    r[5] = u32(s32(s8(f.ld8(r[14] + kChannels))));
    f.call(0x8c034248, fn_8c034248, 0x8c01da50);
voice_made:
    f.st32(r[14] + kVoice, r[0]);
    if (r[0] == 0) goto fail;
    r[4] = f.ld32(r[14] + kRing);
    f.call(kNewTiming, fn_8c0360e8, 0x8c01da60);
timing_made:
    f.st32(r[14] + kTiming, r[0]);
    if (r[0] == 0) goto fail;
    f.st32(r[14] + kStallBase, 60);
    f.st16(r[14] + kRingSectors, u32(s32(f.ld32(r[14] + kRingBytes)) / 2048));
    ctx.fpul = u32(s32(s16(f.ld16(r[14] + kRingSectors))));
    fpu::float_(ctx, 0);
    ctx.fr[1] = fpu::from_bits(f.ld32(kPrebufferFactor));
    fpu::fmul(ctx, 1, 0);
    fpu::ftrc(ctx, 0);
    f.st16(r[14] + kPrebufferSectors, ctx.fpul);
    f.st16(r[14] + kVolume, 0);
    r[11] = 0;
value:
    if (s32(r[11]) < s32(s8(f.ld8(r[14] + kChannels)))) {
        f.st16(r[14] + kChannelValues + 2 * r[11], 0xff80);
        r[11] += 1;
        f.loop_head(0x8c01da90);
        goto value;
    }
    f.st8(r[14] + kLoopFlag, 1);
    f.st32(r[14] + kSpare84, 0);
    f.st32(r[14] + kSpare88, 0);
    f.st32(r[14] + kSpare92, 0);
    f.st16(r[14] + kStatus, 0);
    f.st32(r[14] + kLastProgress, 0);
    f.st16(r[14] + kStallCount, 0);
    f.st16(r[14] + kUnderrunCount, 0);
    f.st8(r[14] + kStallAction, 1);
    f.st8(r[14] + kPaused, 0);
    f.st32(r[14] + kPositionOffset, 0);
    f.st8(r[14] + kChaining, 1);
    f.st8(r[14] + kInUse, 1);
    r[0] = r[14];
    goto leave;
fail:
    r[4] = r[14];
    f.call(0x8c01db56, fn_8c01db56, 0x8c01db40);
failed:
none:
    r[0] = 0;
leave:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Release: r4 object or 0. r14 object, r13 channel. The fields are tested as they stand; the
// stop and the releases of the voice set, stream slot and file run outside the critical
// section, the rest inside it; the leave ends the function.
TAVUN_FUNCTION(fn_8c01db56) {
    Fn f(ctx, mem, resume_pc, 0x8c01db56);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01db56: goto entry;
    case 0x8c01db70: goto stopped;
    case 0x8c01db7c: goto voice_done;
    case 0x8c01db88: goto slot_done;
    case 0x8c01db94: goto file_done;
    case 0x8c01dba0: goto entered;
    case 0x8c01dbac: goto timing_done;
    case 0x8c01dbb8: goto ring_done;
    case 0x8c01dbd4: goto channel;
    case 0x8c01dbe0: goto buffer_done;
    case 0x8c01dbec: goto object_a_done;
    case 0x8c01dbf8: goto object_b_done;
    case 0x8c01dc10: goto meter_done;
    case 0x8c01dc1c: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (f.ld8(r[14] + kInUse) != 1) goto stopped;
    f.call(0x8c01dea0, fn_8c01dea0, 0x8c01db70);
stopped:
    r[4] = f.ld32(r[14] + kVoice);
    if (r[4] != 0) f.call(0x8c03424e, fn_8c03424e, 0x8c01db7c);
voice_done:
    r[4] = f.ld32(r[14] + kStream);
    if (r[4] != 0) f.call(kReleaseStreamSlot, fn_8c0344a0, 0x8c01db88);
slot_done:
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] != 0) f.call(kEndFileTransfer, fn_8c034e12, 0x8c01db94);
file_done:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01dba0);
entered:
    r[4] = f.ld32(r[14] + kTiming);
    if (r[4] != 0) f.call(kReleaseTiming, fn_8c036184, 0x8c01dbac);
timing_done:
    r[4] = f.ld32(r[14] + kRing);
    if (r[4] != 0) call_source_method(f, kMethodRelease, 0x8c01dbb8);
ring_done:
    r[13] = 0;
channel:
    if (s32(r[13]) >= s32(s8(f.ld8(r[14] + kChannels)))) goto channels_done;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[13]);
    if (r[4] != 0) call_source_method(f, kMethodRelease, 0x8c01dbe0);
buffer_done:
    r[4] = f.ld32(r[14] + kChannelObjectsA + 4 * r[13]);
    if (r[4] != 0) call_source_method(f, kMethodRelease, 0x8c01dbec);
object_a_done:
    r[4] = f.ld32(r[14] + kChannelObjectsB + 4 * r[13]);
    if (r[4] != 0) call_source_method(f, kMethodRelease, 0x8c01dbf8);
object_b_done:
    r[13] += 1;
    f.loop_head(0x8c01dbd4);
    goto channel;
channels_done:
    r[4] = f.ld32(r[14] + kMeterRecord);
    if (r[4] != 0) f.call(0x8c033a16, fn_8c033a16, 0x8c01dc10);
meter_done:
    r[4] = r[14];
    r[5] = 0;
    r[6] = kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01dc1c);
cleared:
    f.st8(r[14] + kInUse, 0);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.jump(0x8c033c90, fn_8c033c90);
}

// Release all: r14 walks the table; records whose in-use byte is 1 are released.
TAVUN_FUNCTION(fn_8c01dc7a) {
    Fn f(ctx, mem, resume_pc, 0x8c01dc7a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01dc7a: goto entry;
    case 0x8c01dc84: goto record;
    case 0x8c01dc94: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTable;
record:
    r[4] = r[14];
    if (f.ld8(r[14] + kInUse) == 1) f.call(0x8c01db56, fn_8c01db56, 0x8c01dc94);
released:
    r[14] += kSize;
    if (r[14] < kTableEnd) {
        f.loop_head(0x8c01dc84);
        goto record;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Rearm: r4 object, r5 source. r14 object, r13 source, r12 channel.
TAVUN_FUNCTION(fn_8c01dcac) {
    Fn f(ctx, mem, resume_pc, 0x8c01dcac);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01dcac: goto entry;
    case 0x8c01dcbc: goto channel;
    case 0x8c01dcc8: goto reset_done;
    case 0x8c01dcdc: goto source_set;
    case 0x8c01dcec: goto restarted;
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
    r[12] = 0;
channel:
    if (s32(r[12]) >= s32(s8(f.ld8(r[14] + kChannels)))) goto channels_done;
    r[4] = f.ld32(r[14] + kChannelBuffers + 4 * r[12]);
    call_source_method(f, kMethodReset, 0x8c01dcc8);
reset_done:
    r[12] += 1;
    f.loop_head(0x8c01dcbc);
    goto channel;
channels_done:
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    f.call(kSetSlotSource, fn_8c0344d8, 0x8c01dcdc);
source_set:
    f.st32(r[14] + kSource, r[13]);
    r[4] = f.ld32(r[14] + kStream);
    r[5] = r[13];
    f.call(kRestartSlot, fn_8c0344ec, 0x8c01dcec);
restarted:
    f.st8(r[14] + kState, 1);
    f.st32(r[14] + kLoopsPlayed, 0);
    f.st8(r[14] + kPrimed, 0);
    f.st32(r[14] + kLoopEndSector, 0x7fffffff);
    f.st32(r[14] + kLoopLength, 0xffffffff);
    f.st32(r[14] + kClockBase, 0);
    f.st32(r[14] + kClockTick, f.ld32(kTickCount));
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01d984, fn_8c01d984, 0x8c01db56),
    TAVUN_ROW(0x8c01db56, fn_8c01db56, 0x8c01dc7a),
    TAVUN_ROW(0x8c01dc7a, fn_8c01dc7a, 0x8c01dcac),
    TAVUN_ROW(0x8c01dcac, fn_8c01dcac, 0x8c01dd38),
};

}  // namespace orvex::gen
