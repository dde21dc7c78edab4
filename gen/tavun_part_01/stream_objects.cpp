// Stream objects: the handles through which whole files, or entries of stream packs, are
// read sector by sector into guest RAM. The opens hold the critical section from allocation
// to the end of the fill-in, so the tick pass never sees a half-filled object.
#include "gen/tavun_part_01/stream_objects.h"

#include "gen/records/stream_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/stream_call_trace.h"
#include "gen/tavun_part_01/stream_pack_lookup.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_02/cache_maintenance.h"
#include "gen/tavun_part_02/ring_source.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_object;

namespace {
constexpr u32 kNewStreamBuffer = 0x8c038308;
constexpr u32 kOpenFile = 0x8c034d26;
constexpr u32 kFileBytes = 0x8c03514e;
constexpr u32 kFileEnd = 0x8c034e12;
constexpr u32 kSectorsByName = 0x8c035188;
constexpr u32 kBytesByName = 0x8c0351b0;
constexpr u32 kCacheRange = 0x8c035dc2;
// Message texts of the program image.
constexpr u32 kNoName = 0x8c109880;
constexpr u32 kSectorQueryFailed = 0x8c1098b4;
constexpr u32 kByteQueryFailed = 0x8c1098e4;
constexpr u32 kNoBuffer = 0x8c109914;
constexpr u32 kOpenFailed = 0x8c10993c;
constexpr u32 kMethodRelease = 12;

// name := 40 bytes of the text r5 (bounded copy), returning to `ret`.
void copy_name(Fn& f, u32 object, u32 text, u32 ret) {
    f.r[4] = object + kName;
    f.r[5] = text;
    f.r[6] = kNameSize;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, ret);
}
}  // namespace

// Find a free object: r0 walks the table.
TAVUN_FUNCTION(fn_8c01f382) {
    Fn f(ctx, mem, resume_pc, 0x8c01f382);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f382: goto entry;
    case 0x8c01f38e: goto record;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kTable;
record:
    if (f.ld8(r[0] + kInUse) == 0) return f.rts();
    r[0] += kSize;
    if (r[0] < kTableEnd) {
        f.loop_head(0x8c01f38e);
        goto record;
    }
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01f3a8) {
    Fn f(ctx, mem, resume_pc, 0x8c01f3a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f3a8: goto entry;
    case 0x8c01f3b4: goto found;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c01f382, fn_8c01f382, 0x8c01f3b4);
found:
    if (r[0] != 0) {
        f.st8(r[0] + kState, kStateReady);
        f.st32(r[0] + kFile, 0);
        f.st32(r[0] + kTransferStart, 0);
        f.st32(r[0] + kTransferSectors, 0);
        f.st32(r[0] + kTransferred, 0);
        f.st32(r[0] + kChunk, 512);
        f.st8(r[0] + kCallerDestination, 0);
        f.st32(r[0] + kDestination, 0);
        f.st8(r[0] + kInUse, 1);
    }
    ctx.pr = f.pop();
    return f.rts();
}

// Fill in from size queries: r14 object, r13 name, r12 the failing result; [sp] sectors,
// [sp+4] bytes.
TAVUN_FUNCTION(fn_8c01f3f4) {
    Fn f(ctx, mem, resume_pc, 0x8c01f3f4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f3f4: goto entry;
    case 0x8c01f40a: goto failed;
    case 0x8c01f41a: goto sectors_asked;
    case 0x8c01f432: goto bytes_asked;
    case 0x8c01f43c: goto failed;
    case 0x8c01f44a: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[13] = r[5];
    if (r[13] == 0) {
        r[12] = 0xffffffff;
        r[4] = kNoName;
        goto report;
    }
    r[4] = r[13];
    r[5] = r[15];
    f.call(kSectorsByName, fn_8c035188, 0x8c01f41a);
sectors_asked:
    if (s32(r[0]) < 0) {
        r[12] = r[0];
        r[4] = kSectorQueryFailed;
        goto report;
    }
    r[4] = r[13];
    r[5] = r[15] + 4;
    f.call(kBytesByName, fn_8c0351b0, 0x8c01f432);
bytes_asked:
    if (s32(r[0]) < 0) {
        r[12] = r[0];
        r[4] = kByteQueryFailed;
        goto report;
    }
    copy_name(f, r[14], r[13], 0x8c01f44a);
named:
    f.st32(r[14] + kSizeSectors, f.ld32(r[15]));
    f.st32(r[14] + kSizeBytes, f.ld32(r[15] + 4));
    r[0] = 0;
    goto leave;
report:
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f43c);
failed:
    r[0] = r[12];
leave:
    r[15] += 8;
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Fill in by name, opening the file: r14 object, r13 name, r12 open argument, r11 the
// scratch buffer object, r10 the file record, r9 its size in bytes; [sp] 32 scratch bytes.
TAVUN_FUNCTION(fn_8c01f466) {
    Fn f(ctx, mem, resume_pc, 0x8c01f466);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f466: goto entry;
    case 0x8c01f48a: goto buffer_made;
    case 0x8c01f496: goto failed;
    case 0x8c01f4a6: goto opened;
    case 0x8c01f4b2: goto open_reported;
    case 0x8c01f4be: goto failed;
    case 0x8c01f4ce: goto sized;
    case 0x8c01f4da: goto closed;
    case 0x8c01f4e6: goto released;
    case 0x8c01f4f6: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 32;
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    if (r[13] == 0) {
        r[4] = kNoName;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f496);
        goto failed;
    }
    r[4] = r[15];
    r[5] = 32;
    r[6] = 0;
    f.call(kNewStreamBuffer, fn_8c038308, 0x8c01f48a);
buffer_made:
    r[11] = r[0];
    if (r[11] == 0) {
        r[4] = kNoBuffer;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f496);
        goto failed;
    }
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[11];
    f.call(kOpenFile, fn_8c034d26, 0x8c01f4a6);
opened:
    r[10] = r[0];
    if (r[10] != 0) goto read_size;
    r[4] = kOpenFailed;
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f4b2);
open_reported:
    r[4] = r[11];
    call_source_method(f, kMethodRelease, 0x8c01f4be);
    goto failed;
read_size:
    r[4] = r[10];
    f.call(kFileBytes, fn_8c03514e, 0x8c01f4ce);
sized:
    r[9] = r[0];
    r[4] = r[10];
    f.call(kFileEnd, fn_8c034e12, 0x8c01f4da);
closed:
    r[4] = r[11];
    call_source_method(f, kMethodRelease, 0x8c01f4e6);
released:
    copy_name(f, r[14], r[13], 0x8c01f4f6);
named:
    f.st32(r[14] + kOpenArg, r[12]);
    f.st32(r[14] + kSizeSectors, u32((s32(r[9]) + 2047) / 2048));
    f.st32(r[14] + kSizeBytes, r[9]);
    r[0] = 0;
    goto leave;
failed:
    r[0] = 0xffffffff;
leave:
    r[15] += 32;
    ctx.pr = f.pop();
    for (u32 n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Fill in from a pack entry: r14 object. Frame: [sp], [sp+4] the lookup's stack words,
// [sp+8] open argument, [sp+12] first sector, [sp+16] size, [sp+20] 40 bytes of name.
TAVUN_FUNCTION(fn_8c01f5a2) {
    Fn f(ctx, mem, resume_pc, 0x8c01f5a2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f5a2: goto entry;
    case 0x8c01f5c6: goto resolved;
    case 0x8c01f5d6: goto named;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 60;
    r[14] = r[4];
    f.st32(r[15], r[15] + 12);
    f.st32(r[15] + 4, r[15] + 16);
    r[4] = r[5];
    r[5] = r[6];
    r[6] = r[15] + 20;
    r[7] = r[15] + 8;
    f.call(0x8c01fd6c, fn_8c01fd6c, 0x8c01f5c6);
resolved:
    if (s32(r[0]) < 0) {
        r[0] = 0xfffffffd;
        goto leave;
    }
    copy_name(f, r[14], r[15] + 20, 0x8c01f5d6);
named:
    f.st32(r[14] + kOpenArg, f.ld32(r[15] + 8));
    f.st32(r[14] + kBaseSector, f.ld32(r[15] + 12));
    f.st32(r[14] + kSizeSectors, f.ld32(r[15] + 16));
    f.st32(r[14] + kSizeBytes, f.ld32(r[15] + 16) * 2048);
    r[0] = 0;
leave:
    r[15] += 60;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// The two opens: trace `Code`, allocate and fill in with `fill` inside the critical section;
// an object whose fill-in fails is freed. r14, r13 the two arguments, r12 the object, then
// the result.
template <u32 Self, u32 Code>
void open_object(Fn& f, u32 fill_target, GuestFn fill) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto traced;
    case Self + 0x18: goto entered;
    case Self + 0x20: goto allocated;
    case Self + 0x2c: goto filled;
    case Self + 0x36: goto freed;
    case Self + 0x40: goto left;
    case Self + 0x52: goto done;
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
    trace_call(f, Code, 0, r[14], r[13], 0xffffffff, Self + 0x10);
traced:
    pop_trace_word(f);
    f.call(0x8c033c68, fn_8c033c68, Self + 0x18);
entered:
    f.call(0x8c01f3a8, fn_8c01f3a8, Self + 0x20);
allocated:
    r[12] = r[0];
    if (r[12] == 0) goto leave;
    r[4] = r[12];
    r[5] = r[14];
    r[6] = r[13];
    f.call(fill_target, fill, Self + 0x2c);
filled:
    if (s32(r[0]) >= 0) goto leave;
    r[4] = r[12];
    f.call(0x8c01f6cc, fn_8c01f6cc, Self + 0x36);
freed:
    r[12] = 0;
leave:
    f.call(0x8c033c90, fn_8c033c90, Self + 0x40);
left:
    trace_call(f, Code, 1, r[14], r[13], 0xffffffff, Self + 0x52);
done:
    pop_trace_word(f);
    r[0] = r[12];
    f.c.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.rts();
}
}  // namespace

TAVUN_FUNCTION(fn_8c01f542) {
    Fn f(ctx, mem, resume_pc, 0x8c01f542);
    open_object<0x8c01f542, kTraceOpenByName>(f, 0x8c01f466, fn_8c01f466);
}

TAVUN_FUNCTION(fn_8c01f620) {
    Fn f(ctx, mem, resume_pc, 0x8c01f620);
    open_object<0x8c01f620, kTraceOpenPackEntry>(f, 0x8c01f5a2, fn_8c01f5a2);
}

// End-of-transfer clean-up (its callers hold the critical section): r14 object.
TAVUN_FUNCTION(fn_8c01f680) {
    Fn f(ctx, mem, resume_pc, 0x8c01f680);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f680: goto entry;
    case 0x8c01f692: goto closed;
    case 0x8c01f6aa: goto maintained;
    case 0x8c01f6b6: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(r[14] + kFile);
    if (r[4] == 0) goto file_done;
    f.call(kFileEnd, fn_8c034e12, 0x8c01f692);
closed:
    f.st32(r[14] + kFile, 0);
file_done:
    if (f.ld32(r[14] + kDestination) == 0 || f.ld8(r[14] + kCallerDestination) != 0) goto leave;
    if (f.ld32(kCacheMaintenance) != 1) goto maintained;
    r[4] = f.ld32(r[14] + kBuffer);
    r[5] = f.ld32(r[14] + kBufferBytes);
    f.call(kCacheRange, fn_8c035dc2, 0x8c01f6aa);
maintained:
    r[4] = f.ld32(r[14] + kDestination);
    call_source_method(f, kMethodRelease, 0x8c01f6b6);
released:
    f.st32(r[14] + kDestination, 0);
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01f382, fn_8c01f382, 0x8c01f3a8),
    TAVUN_ROW(0x8c01f3a8, fn_8c01f3a8, 0x8c01f3f4),
    TAVUN_ROW(0x8c01f3f4, fn_8c01f3f4, 0x8c01f466),
    TAVUN_ROW(0x8c01f466, fn_8c01f466, 0x8c01f542),
    TAVUN_ROW(0x8c01f542, fn_8c01f542, 0x8c01f5a2),
    TAVUN_ROW(0x8c01f5a2, fn_8c01f5a2, 0x8c01f620),
    TAVUN_ROW(0x8c01f620, fn_8c01f620, 0x8c01f680),
    TAVUN_ROW(0x8c01f680, fn_8c01f680, 0x8c01f6cc),
};

}  // namespace orvex::gen
