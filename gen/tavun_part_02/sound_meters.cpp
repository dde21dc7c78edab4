// Sound peak meters. A buffer object's first word is its routine table: +36 bytes available
// (r5 = 1 readable, 0 writable), +24 acquire (r5 = 1 read / 0 write, r6 = bytes, r7 = grant),
// +32 give back (r5 = 0 after a read, 1 after a write, r6 = grant). The allocation and the
// release run inside the library's critical section; the processing does not.
#include "gen/tavun_part_02/sound_meters.h"

#include "gen/fpu.h"
#include "gen/records/sound.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_15/libc_div.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {
constexpr u32 kMeters = sound::kPeakMeters;
constexpr u32 kMeterUsers = sound::kPeakMeterUsers;
constexpr u32 kMeterSize = 48;
constexpr u32 kMeterCount = 8;
constexpr u32 kTickPeriod = 0x8c033a64;  // program image
constexpr u32 kDefaultRate = 44100;

// SoundPeakMeter fields.
constexpr u32 kInUse = 0, kRunState = 1, kPairCountByte = 2, kSources = 4, kDestinations = 12,
              kPositions = 20, kPairCount = 28, kSampleRate = 32, kTickPeriodField = 36,
              kTickPeriodCopy = 40, kReportCount = 44;
// Buffer routine table slots.
constexpr u32 kAcquire = 24, kGiveBack = 32, kAvailable = 36;

// r4 = object, r5 = `arg`; the object's routine at `slot` called with return address `ret`.
void buffer_call(Fn& f, u32 object, u32 slot, u32 arg, u32 ret) {
    f.r[4] = object;
    f.r[5] = arg;
    f.call_reg(f.ld32(f.ld32(object) + slot), ret);
}
}  // namespace

TAVUN_FUNCTION(fn_8c033924) {
    Fn f(ctx, mem, resume_pc, 0x8c033924);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033924: goto entry;
    case 0x8c033946: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (f.ld32(kMeterUsers) == 0) {
        r[4] = kMeters;
        r[5] = 0;
        r[6] = kMeterSize * kMeterCount;
        f.call(0x8c0fc8a0, libc_memset, 0x8c033946);
    }
cleared:
    f.st32(kMeterUsers, f.ld32(kMeterUsers) + 1);
    ctx.pr = f.pop();
    return f.rts();
}

// Allocation: r14 = meter, r13 = pairs, r12 = sources, r11 = destinations; r2 / r3 walk the
// search, r1 counts the pairs filled.
TAVUN_FUNCTION(fn_8c033962) {
    Fn f(ctx, mem, resume_pc, 0x8c033962);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033962: goto entry;
    case 0x8c033970: goto search;
    case 0x8c033996: goto locked;
    case 0x8c0339a0: goto pair;
    case 0x8c0339f2: goto unlocked;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 11; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[2] = kMeters;
    r[3] = kMeterCount;
search:
    if (f.ld8(r[2] + kInUse) != 0) {
        r[2] += kMeterSize;
        r[3] -= 1;
        if (r[3] == 0) {
            r[0] = 0;
            goto leave;
        }
        f.loop_head(0x8c033970);
        goto search;
    }
    r[14] = r[2];
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    f.call(0x8c033c68, fn_8c033c68, 0x8c033996);
locked:
    f.st8(r[14] + kPairCountByte, r[13]);
    r[1] = 0;
pair:
    if (s32(r[1]) < s32(r[13])) {
        f.st32(r[14] + kSources + 4 * r[1], f.ld32(r[12] + 4 * r[1]));
        f.st32(r[14] + kDestinations + 4 * r[1], f.ld32(r[11] + 4 * r[1]));
        f.st32(r[14] + kPositions + 4 * r[1], 0);
        r[1] += 1;
        f.loop_head(0x8c0339a0);
        goto pair;
    }
    f.st8(r[14] + kRunState, 0);
    f.st32(r[14] + kReportCount, 0);
    f.st32(r[14] + kPairCount, r[13]);
    f.st32(r[14] + kSampleRate, kDefaultRate);
    r[1] = f.ld32(kTickPeriod);
    f.st32(r[14] + kTickPeriodField, r[1]);
    f.st32(r[14] + kTickPeriodCopy, r[1]);
    f.st8(r[14] + kInUse, 1);
    f.call(0x8c033c90, fn_8c033c90, 0x8c0339f2);
unlocked:
    r[0] = r[14];
leave:
    ctx.pr = f.pop();
    for (int n = 11; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033a16) {
    Fn f(ctx, mem, resume_pc, 0x8c033a16);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033a16: goto entry;
    case 0x8c033a2a: goto locked;
    case 0x8c033a38: goto cleared;
    case 0x8c033a40: goto unlocked;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) return f.rts();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    f.call(0x8c033c68, fn_8c033c68, 0x8c033a2a);
locked:
    r[4] = r[14];
    r[5] = 0;
    r[6] = kMeterSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c033a38);
cleared:
    f.call(0x8c033c90, fn_8c033c90, 0x8c033a40);
unlocked:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Processing: r14 = meter, r13 = samples per tick s, r12 = pair, r11 = reports left,
// r10 = peak, r9 = samples done, r8 = samples granted; the grant lies at r15. r2 and r3 walk
// the granted samples.
TAVUN_FUNCTION(fn_8c033a8e) {
    Fn f(ctx, mem, resume_pc, 0x8c033a8e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033a8e: goto entry;
    case 0x8c033ab0: goto pair;
    case 0x8c033aca: goto readable;
    case 0x8c033ad4: goto ticks;
    case 0x8c033ae4: goto writable;
    case 0x8c033ae8: goto report;
    case 0x8c033af4: goto fill;
    case 0x8c033b10: goto granted;
    case 0x8c033b20: goto sample;
    case 0x8c033b44: goto given_back;
    case 0x8c033b5c: goto room;
    case 0x8c033b80: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 8; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    ctx.fpul = f.ld32(r[14] + kSampleRate);
    fpu::float_(ctx, 1);
    ctx.fr[2] = fpu::from_bits(f.ld32(r[14] + kTickPeriodField));
    fpu::fmul(ctx, 2, 1);
    fpu::ftrc(ctx, 1);
    r[13] = ctx.fpul;
    r[12] = 0;
pair:
    if (s32(r[12]) >= s32(f.ld32(r[14] + kPairCount))) goto done;
    buffer_call(f, f.ld32(r[14] + kSources + 4 * r[12]), kAvailable, 1, 0x8c033aca);
readable:
    r[1] = r[0] >> 1;
    r[0] = r[13];
    f.call(0x8c0fc218, libc_sdiv, 0x8c033ad4);
ticks:
    r[11] = r[0];
    buffer_call(f, f.ld32(r[14] + kDestinations + 4 * r[12]), kAvailable, 0, 0x8c033ae4);
writable:
    if (s32(r[0] >> 4) < s32(r[11])) r[11] = r[0] >> 4;
report:
    if (s32(r[11]) <= 0) {
        r[12] += 1;
        f.loop_head(0x8c033ab0);
        goto pair;
    }
    r[10] = 0;
    r[9] = 0;
fill:
    if (s32(r[9]) >= s32(r[13])) goto write_report;
    r[6] = (r[13] - r[9]) * 2;
    r[7] = r[15];
    buffer_call(f, f.ld32(r[14] + kSources + 4 * r[12]), kAcquire, 1, 0x8c033b10);
granted:
    r[8] = f.ld32(r[15] + 4) >> 1;
    r[2] = f.ld32(r[15]);
    r[3] = r[8];
    if (s32(r[3]) < 1) goto give_back;
sample:
    r[1] = f.ld16(r[2]);
    if (s32(r[1]) < 0) r[1] = 0 - r[1];
    if (s32(r[1]) > s32(r[10])) r[10] = r[1];
    r[2] += 2;
    r[3] -= 1;
    if (r[3] != 0) {
        f.loop_head(0x8c033b20);
        goto sample;
    }
give_back:
    r[6] = r[15];
    buffer_call(f, f.ld32(r[14] + kSources + 4 * r[12]), kGiveBack, 0, 0x8c033b44);
given_back:
    r[9] += r[8];
    f.loop_head(0x8c033af4);
    goto fill;
write_report:
    r[6] = 16;
    r[7] = r[15];
    buffer_call(f, f.ld32(r[14] + kDestinations + 4 * r[12]), kAcquire, 0, 0x8c033b5c);
room:
    r[1] = f.ld32(r[15]);
    f.st32(r[1], r[10]);
    f.st32(r[1] + 4, f.ld32(r[14] + kPositions + 4 * r[12]));
    f.st32(r[1] + 8, f.ld32(r[14] + kSampleRate));
    f.st32(r[1] + 12, r[13]);
    r[6] = r[15];
    buffer_call(f, f.ld32(r[14] + kDestinations + 4 * r[12]), kGiveBack, 1, 0x8c033b80);
written:
    r[1] = r[14] + kPositions + 4 * r[12];
    f.st32(r[1], f.ld32(r[1]) + r[13]);
    f.st32(r[14] + kReportCount, f.ld32(r[14] + kReportCount) + 1);
    r[11] -= 1;
    f.loop_head(0x8c033ae8);
    goto report;
done:
    r[15] += 8;
    ctx.pr = f.pop();
    for (int n = 8; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033bf8) {
    Fn f(ctx, mem, resume_pc, 0x8c033bf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033bf8: goto entry;
    case 0x8c033c06: goto processed;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld8(r[4] + kRunState) != 2) return f.rts();
    f.push(ctx.pr);
    f.call(0x8c033a8e, fn_8c033a8e, 0x8c033c06);
processed:
    ctx.pr = f.pop();
    return f.rts();
}

// Tick: r14 walks the eight records, r13 counts them.
TAVUN_FUNCTION(fn_8c033c0c) {
    Fn f(ctx, mem, resume_pc, 0x8c033c0c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033c0c: goto entry;
    case 0x8c033c18: goto meter;
    case 0x8c033c24: goto ticked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = kMeters;
    r[13] = kMeterCount;
meter:
    if (f.ld8(r[14] + kInUse) == 1) {
        r[4] = r[14];
        f.call(0x8c033bf8, fn_8c033bf8, 0x8c033c24);
    }
ticked:
    r[14] += kMeterSize;
    r[13] -= 1;
    if (r[13] != 0) {
        f.loop_head(0x8c033c18);
        goto meter;
    }
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c033c38) {
    Fn f(ctx, mem, resume_pc, 0x8c033c38);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c033c38: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kSampleRate, r[5]);
    return f.rts();
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c033924, fn_8c033924, 0x8c033962),
    TAVUN_ROW(0x8c033962, fn_8c033962, 0x8c033a16),
    TAVUN_ROW(0x8c033a16, fn_8c033a16, 0x8c033a8e),
    TAVUN_ROW(0x8c033a8e, fn_8c033a8e, 0x8c033bf8),
    TAVUN_ROW(0x8c033bf8, fn_8c033bf8, 0x8c033c0c),
    TAVUN_ROW(0x8c033c0c, fn_8c033c0c, 0x8c033c38),
    TAVUN_ROW(0x8c033c38, fn_8c033c38, 0x8c033c60),
};

}  // namespace orvex::gen
