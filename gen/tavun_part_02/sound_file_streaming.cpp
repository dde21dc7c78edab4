// The sound-file streaming step: completes an outstanding read into the buffer, then starts
// the next one while the buffer wants data, never past the stop position. The walk steps the
// records that stream; the queries read sizes from the file layer.
#include "gen/records/sound_file.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_02/voice_source_pools.h"
#include "gen/tavun_part_03/device_objects.h"
#include "gen/tavun_part_03/device_open.h"
#include "gen/tavun_part_03/device_paths.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::file;

namespace {
constexpr u32 kSplitRegion = 0x8c038bd4;
constexpr u32 kAcquire = 24, kGiveBack = 28, kHandOver = 32, kLevel = 36;
constexpr u32 kSideFree = 0, kSideData = 1;
constexpr u32 kReadDone = 1, kReadFailed = 3;

u32 sectors_up(u32 bytes) { return u32((s32(bytes) + 2047) / 2048); }
}  // namespace

// Streaming step: r14 record, r13 buffer, r12 bytes read, then the position. Frame: [sp]
// the head pair, [sp+8] the rest.
TAVUN_FUNCTION(fn_8c034f64) {
    Fn f(ctx, mem, resume_pc, 0x8c034f64);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c034f64: goto entry;
    case 0x8c034f82: goto status_read;
    case 0x8c034f9a: goto split;
    case 0x8c034fa6: goto handed;
    case 0x8c034fb2: goto given;
    case 0x8c034fc4: goto positioned;
    case 0x8c034fd0: goto called_back;
    case 0x8c034fe4: goto positioned_again;
    case 0x8c035000: goto failed_given;
    case 0x8c03502a: goto leave;
    case 0x8c03503a: goto level_read;
    case 0x8c03504a: goto acquired;
    case 0x8c035056: goto read_position;
    case 0x8c035072: goto leave;
    case 0x8c035080: goto started;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 12; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 20;
    r[14] = r[4];
    r[13] = f.ld32(r[14] + kBuffer);
    if (f.ld8(r[14] + kReadPending) != 1) goto start_read;
    r[4] = f.ld32(r[14] + kFile);
    f.call(0x8c03d5f6, fn_8c03d5f6, 0x8c034f82);
status_read:
    if (r[0] == kReadFailed) goto read_failed;
    if (r[0] != kReadDone) goto leave;
    r[12] = f.ld32(r[14] + kReadSectors) * 2048;
    r[4] = r[14] + kReadRegion;
    r[5] = r[12];
    r[6] = r[15];
    r[7] = r[15] + 8;
    f.call(kSplitRegion, fn_8c038bd4, 0x8c034f9a);
split:
    r[4] = r[13];
    call_buffer_op(f, kHandOver, kSideData, r[15], 0, 0x8c034fa6);
handed:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideFree, r[15] + 8, 0, 0x8c034fb2);
given:
    r[4] = r[14];
    f.call(0x8c034e68, fn_8c034e68, 0x8c034fc4);
positioned:
    r[1] = f.ld32(r[14] + kEndCallback);
    if (r[0] != f.ld32(r[14] + kStopPosition) || r[1] == 0) goto called_back;
    r[4] = f.ld32(r[14] + kEndArgument);
    f.call_reg(r[1], 0x8c034fd0);
called_back:
    f.st32(r[14] + kBytesStreamed, f.ld32(r[14] + kBytesStreamed) + r[12]);
    f.st8(r[14] + kReadPending, 0);
    r[4] = r[14];
    f.call(0x8c034e68, fn_8c034e68, 0x8c034fe4);
positioned_again:
    if (s32(r[0]) >= s32(sectors_up(f.ld32(r[14] + kDataBytes)))) f.st8(r[14] + kRunState, kStateEnd);
    f.st8(r[14] + kErrorCount, 0);
    goto start_read;
read_failed:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideFree, r[14] + kReadRegion, 0, 0x8c035000);
failed_given:
    r[1] = u32(s32(s8(f.ld8(r[14] + kErrorCount))));
    if (s32(r[1]) > 10) {
        f.st8(r[14] + kRunState, kStateFailed);
    } else {
        f.st8(r[14] + kErrorCount, r[1] + 1);
    }
    f.st8(r[14] + kReadPending, 0);
start_read:
    if (f.ld8(r[14] + kReadPending) != 0) goto leave;
    if (r[13] == 0 || f.ld32(r[13]) == 0) {
        f.call(0x8c034f46, fn_8c034f46, 0x8c03502a);
        goto leave;
    }
    r[4] = r[13];
    call_buffer_op(f, kLevel, kSideData, 0, 0, 0x8c03503a);
level_read:
    if (s32(r[0]) >= s32(f.ld32(r[14] + kRefillThreshold))) goto leave;
    r[4] = r[13];
    call_buffer_op(f, kAcquire, kSideFree, f.ld32(r[14] + kRegionBytes), r[14] + kReadRegion, 0x8c03504a);
acquired:
    r[4] = r[14];
    f.call(0x8c034e68, fn_8c034e68, 0x8c035056);
read_position:
    r[1] = u32(s32(f.ld32(r[14] + kReadRegion + 4)) / 2048);
    r[2] = f.ld32(r[14] + kStopPosition) - r[0];
    if (s32(r[2]) < s32(r[1])) r[1] = r[2];
    r[2] = f.ld32(r[14] + kSectorsPerRead);
    if (s32(r[2]) < s32(r[1])) r[1] = r[2];
    if (r[1] == 0) goto give_back;
    r[4] = f.ld32(r[14] + kFile);
    r[5] = r[1];
    r[6] = f.ld32(r[14] + kReadRegion);
    f.call(0x8c03d4ee, fn_8c03d4ee, 0x8c035080);
started:
    f.st32(r[14] + kReadSectors, r[0]);
    if (s32(r[0]) >= 1) {
        f.st8(r[14] + kReadPending, 1);
        goto leave;
    }
give_back:
    r[4] = r[13];
    call_buffer_op(f, kGiveBack, kSideFree, r[14] + kReadRegion, 0, 0x8c035072);
leave:
    r[15] += 20;
    ctx.pr = f.pop();
    for (u32 n = 12; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0350d4) {
    Fn f(ctx, mem, resume_pc, 0x8c0350d4);
    switch (f.at()) {
    case 0x8c0350d4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(s8(f.ld8(f.r[4] + kRunState))) == s32(kStateStreaming))
        return f.jump(0x8c034f64, fn_8c034f64);
    return f.rts();
}

// Walk: r14 visits the records in table order.
TAVUN_FUNCTION(fn_8c0350e2) {
    Fn f(ctx, mem, resume_pc, 0x8c0350e2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0350e2: goto entry;
    case 0x8c0350ec: goto record;
    case 0x8c0350fa: goto stepped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTable;
record:
    r[4] = r[14];
    if (f.ld8(r[14] + kInUse) == 1) f.call(0x8c0350d4, fn_8c0350d4, 0x8c0350fa);
stepped:
    r[14] += kSize;
    if (r[14] < kTableEnd) {
        f.loop_head(0x8c0350ec);
        goto record;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Sectors streamed since the record was armed: r14 record, r13 the word.
TAVUN_FUNCTION(fn_8c03510a) {
    Fn f(ctx, mem, resume_pc, 0x8c03510a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03510a: goto entry;
    case 0x8c03511a: goto positioned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    f.call(0x8c034e68, fn_8c034e68, 0x8c03511a);
positioned:
    f.st32(r[13], r[0] - f.ld32(r[14] + kArmedPosition));
    r[0] = 1;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03513c) {
    Fn f(ctx, mem, resume_pc, 0x8c03513c);
    switch (f.at()) {
    case 0x8c03513c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + kRefillThreshold, f.r[5]);
    f.st32(f.r[4] + kRegionBytes, f.r[6]);
    f.r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c035144) {
    Fn f(ctx, mem, resume_pc, 0x8c035144);
    switch (f.at()) {
    case 0x8c035144: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(f.r[4] + kSectorsPerRead, f.r[5]);
    f.r[0] = 1;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c03514e) {
    Fn f(ctx, mem, resume_pc, 0x8c03514e);
    switch (f.at()) {
    case 0x8c03514e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = f.ld32(f.r[4] + kDataBytes);
    return f.rts();
}

namespace {
// A query whose answer also goes into the word r5: `Self` calls `query` with r4 = `arg`
// (the record's file for the read status, the path for the sizes); `sectors` rounds the
// answer up to sectors; `one` makes r0 = 1. r14 the word.
template <u32 Self>
void query_into(Fn& f, u32 query, GuestFn fn, bool of_file, bool sectors, bool one) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x12: goto answered;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(f.c.pr);
    r[14] = r[5];
    if (of_file) r[4] = f.ld32(r[4] + kFile);
    f.call(query, fn, Self + 0x12);
answered:
    f.st32(r[14], sectors ? sectors_up(r[0]) : r[0]);
    if (one) r[0] = 1;
    f.c.pr = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c035152) {
    Fn f(ctx, mem, resume_pc, 0x8c035152);
    query_into<0x8c035152>(f, 0x8c03d5f6, fn_8c03d5f6, true, false, false);
}

TAVUN_FUNCTION(fn_8c035188) {
    Fn f(ctx, mem, resume_pc, 0x8c035188);
    query_into<0x8c035188>(f, 0x8c03d632, fn_8c03d632, false, true, true);
}

TAVUN_FUNCTION(fn_8c0351b0) {
    Fn f(ctx, mem, resume_pc, 0x8c0351b0);
    query_into<0x8c0351b0>(f, 0x8c03d632, fn_8c03d632, false, false, true);
}

TAVUN_ROWS(tavun_part_02) = {
    TAVUN_ROW(0x8c034f64, fn_8c034f64, 0x8c0350d4),
    TAVUN_ROW(0x8c0350d4, fn_8c0350d4, 0x8c0350e2),
    TAVUN_ROW(0x8c0350e2, fn_8c0350e2, 0x8c03510a),
    TAVUN_ROW(0x8c03510a, fn_8c03510a, 0x8c03513c),
    TAVUN_ROW(0x8c03513c, fn_8c03513c, 0x8c035144),
    TAVUN_ROW(0x8c035144, fn_8c035144, 0x8c03514e),
    TAVUN_ROW(0x8c03514e, fn_8c03514e, 0x8c035152),
    TAVUN_ROW(0x8c035152, fn_8c035152, 0x8c035188),
    TAVUN_ROW(0x8c035188, fn_8c035188, 0x8c0351b0),
    TAVUN_ROW(0x8c0351b0, fn_8c0351b0, 0x8c0351d0),
};

}  // namespace orvex::gen
