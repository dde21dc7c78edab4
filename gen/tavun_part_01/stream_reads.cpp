// Stream object reads: a read starts one sound-file record into a buffer object; the poll
// copies the record's state into the object's and ends the transfer; abort, seek and free
// stop a running read first. Every change of state, file and destination happens inside the
// critical section; the queries take none.
#include "gen/tavun_part_01/stream_reads.h"

#include "gen/records/stream_object.h"
#include "gen/tavun_part_00/sound_objects.h"
#include "gen/tavun_part_01/stream_call_trace.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_02/cache_maintenance.h"
#include "gen/tavun_part_02/ring_source.h"
#include "gen/tavun_part_02/sound_errors.h"
#include "gen/tavun_part_02/sound_files.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound::stream_object;

namespace {
constexpr u32 kNewStreamBuffer = 0x8c038308;
constexpr u32 kStartFile = 0x8c034c6e;
constexpr u32 kFileChunk = 0x8c035144;
constexpr u32 kFileArm = 0x8c034ebc;
constexpr u32 kFileCancel = 0x8c034ef0;
constexpr u32 kFileSectorsDone = 0x8c03510a;
constexpr u32 kFileRunState = 0x8c034e3a;
constexpr u32 kCacheRange = 0x8c035dc2;
constexpr u32 kMethodRelease = 12;
constexpr u32 kBadArgument = 0xfffffffd, kNoBufferObject = 0xfffffffe, kRefused = 0xffffffff;
}  // namespace

// Free: r14 object.
TAVUN_FUNCTION(fn_8c01f6cc) {
    Fn f(ctx, mem, resume_pc, 0x8c01f6cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f6cc: goto entry;
    case 0x8c01f6da: goto traced;
    case 0x8c01f6e6: goto entered;
    case 0x8c01f6f2: goto aborted;
    case 0x8c01f6fe: goto cleared;
    case 0x8c01f706: goto left;
    case 0x8c01f716: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    trace_call(f, kTraceFree, 0, r[14], 0xffffffff, 0xffffffff, 0x8c01f6da);
traced:
    pop_trace_word(f);
    if (r[14] == 0) goto leave;
    f.call(0x8c033c68, fn_8c033c68, 0x8c01f6e6);
entered:
    r[4] = r[14];
    if (s32(s8(f.ld8(r[14] + kState))) == s32(kStateRunning))
        f.call(0x8c01f97e, fn_8c01f97e, 0x8c01f6f2);
aborted:
    r[4] = r[14];
    r[5] = 0;
    r[6] = kSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01f6fe);
cleared:
    f.call(0x8c033c90, fn_8c033c90, 0x8c01f706);
left:
    trace_call(f, kTraceFree, 1, r[14], 0xffffffff, 0xffffffff, 0x8c01f716);
done:
    pop_trace_word(f);
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Free all: r14 walks the table.
TAVUN_FUNCTION(fn_8c01f734) {
    Fn f(ctx, mem, resume_pc, 0x8c01f734);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f734: goto entry;
    case 0x8c01f73c: goto record;
    case 0x8c01f74c: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = kTable;
record:
    r[4] = r[14];
    if (f.ld8(r[14] + kInUse) == 1) f.call(0x8c01f6cc, fn_8c01f6cc, 0x8c01f74c);
freed:
    r[14] += kSize;
    if (r[14] < kTableEnd) {
        f.loop_head(0x8c01f73c);
        goto record;
    }
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Read start: r14 object, r13 sectors, then the result, r12 buffer object.
TAVUN_FUNCTION(fn_8c01f764) {
    Fn f(ctx, mem, resume_pc, 0x8c01f764);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f764: goto entry;
    case 0x8c01f776: goto refused;
    case 0x8c01f77e: goto entered;
    case 0x8c01f7a6: goto started;
    case 0x8c01f7b2: goto leave_section;
    case 0x8c01f7c2: goto chunked;
    case 0x8c01f7ce: goto armed;
    case 0x8c01f7e0: goto left;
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
    r[12] = r[6];
    if (f.ld32(r[14] + kFile) == 0) goto enter_section;
    r[4] = 0x8c109964;
    f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f776);
refused:
    r[0] = kRefused;
    goto leave;
enter_section:
    f.call(0x8c033c68, fn_8c033c68, 0x8c01f77e);
entered:
    f.st32(r[14] + kTransferStart, f.ld32(r[14] + kBaseSector) + f.ld32(r[14] + kPosition));
    r[1] = f.ld32(r[14] + kSizeSectors) - f.ld32(r[14] + kPosition);
    f.st32(r[14] + kTransferSectors, s32(r[13]) < s32(r[1]) ? r[13] : r[1]);
    f.st32(r[14] + kTransferred, 0);
    f.push(r[12]);
    r[4] = r[14] + kName;
    r[5] = f.ld32(r[14] + kOpenArg);
    r[6] = f.ld32(r[14] + kTransferStart);
    r[7] = f.ld32(r[14] + kTransferSectors);
    f.call(kStartFile, fn_8c034c6e, 0x8c01f7a6);
started:
    r[15] += 4;
    if (r[0] == 0) {
        r[13] = kRefused;
        r[4] = 0x8c109998;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f7b2);
        goto leave_section;
    }
    f.st32(r[14] + kFile, r[0]);
    r[4] = r[0];
    r[5] = f.ld32(r[14] + kChunk);
    f.call(kFileChunk, fn_8c035144, 0x8c01f7c2);
chunked:
    f.st8(r[14] + kState, kStateRunning);
    r[4] = f.ld32(r[14] + kFile);
    f.call(kFileArm, fn_8c034ebc, 0x8c01f7ce);
armed:
    r[13] = f.ld32(r[14] + kTransferSectors);
leave_section:
    f.call(0x8c033c90, fn_8c033c90, 0x8c01f7e0);
left:
    r[0] = r[13];
leave:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Read into the caller's buffer object: r14 object, r13 sectors, r12 buffer object, then
// the result. No trace records.
TAVUN_FUNCTION(fn_8c01f7f8) {
    Fn f(ctx, mem, resume_pc, 0x8c01f7f8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f7f8: goto entry;
    case 0x8c01f82a: goto refused;
    case 0x8c01f83a: goto entered;
    case 0x8c01f846: goto started;
    case 0x8c01f852: goto left;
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
    r[12] = r[6];
    r[4] = r[14] == 0 ? 0x8c1099c4 : s32(r[13]) < 0 ? 0x8c1099ec : r[12] == 0 ? 0x8c109a18 : 0;
    if (r[4] != 0) {
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f82a);
        goto refused;
    }
    r[0] = 0;
    if (s32(s8(f.ld8(r[14] + kState))) == s32(kStateRunning)) goto leave;
    f.call(0x8c033c68, fn_8c033c68, 0x8c01f83a);
entered:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[12];
    f.call(0x8c01f764, fn_8c01f764, 0x8c01f846);
started:
    r[13] = r[0];
    f.st8(r[14] + kCallerDestination, 1);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01f852);
left:
    r[0] = r[13];
    goto leave;
refused:
    r[0] = kBadArgument;
leave:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Read into a buffer: r14 object, r13 sectors, r12 buffer, r11 the buffer object made for
// it, r10 the result. Early returns leave only the entry record.
TAVUN_FUNCTION(fn_8c01f892) {
    Fn f(ctx, mem, resume_pc, 0x8c01f892);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f892: goto entry;
    case 0x8c01f8a6: goto traced;
    case 0x8c01f8c6: goto bad_argument;
    case 0x8c01f8d6: goto busy_reported;
    case 0x8c01f8e6: goto made;
    case 0x8c01f8f6: goto entered;
    case 0x8c01f902: goto maintained;
    case 0x8c01f910: goto started;
    case 0x8c01f91e: goto kept;
    case 0x8c01f92c: goto left;
    case 0x8c01f93e: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (u32 n = 14; n >= 10; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    trace_call(f, kTraceRead, 0, r[14], r[13], r[12], 0x8c01f8a6);
traced:
    pop_trace_word(f);
    r[4] = r[14] == 0           ? 0x8c109a40
           : s32(r[13]) < 0     ? 0x8c109a68
           : r[12] == 0         ? 0x8c109a94
           : (r[12] & 31) != 0  ? 0x8c109abc
                                : 0;
    if (r[4] != 0) {
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f8c6);
        goto bad_argument;
    }
    r[0] = 0;
    if (s32(s8(f.ld8(r[14] + kState))) == s32(kStateRunning)) goto leave;
    if (f.ld32(r[14] + kDestination) != 0) {
        r[4] = 0x8c109af4;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f8d6);
        goto busy_reported;
    }
    r[4] = r[12];
    r[5] = r[13] * 2048;
    r[6] = 0;
    f.call(kNewStreamBuffer, fn_8c038308, 0x8c01f8e6);
made:
    r[11] = r[0];
    if (r[11] == 0) {
        r[0] = kNoBufferObject;
        goto leave;
    }
    f.st32(r[14] + kBuffer, r[12]);
    f.st32(r[14] + kBufferBytes, r[13] * 2048);
    f.call(0x8c033c68, fn_8c033c68, 0x8c01f8f6);
entered:
    if (f.ld32(kCacheMaintenance) != 1) goto maintained;
    r[4] = f.ld32(r[14] + kBuffer);
    r[5] = f.ld32(r[14] + kBufferBytes);
    f.call(kCacheRange, fn_8c035dc2, 0x8c01f902);
maintained:
    r[4] = r[14];
    r[5] = r[13];
    r[6] = r[11];
    f.call(0x8c01f764, fn_8c01f764, 0x8c01f910);
started:
    r[10] = r[0];
    if (s32(r[10]) >= 1) {
        f.st32(r[14] + kDestination, r[11]);
        goto kept;
    }
    r[4] = r[11];
    call_source_method(f, kMethodRelease, 0x8c01f91e);
kept:
    f.st8(r[14] + kCallerDestination, 0);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01f92c);
left:
    trace_call(f, kTraceRead, 1, r[14], r[13], r[12], 0x8c01f93e);
done:
    pop_trace_word(f);
    r[0] = r[10];
    goto leave;
bad_argument:
    r[0] = kBadArgument;
    goto leave;
busy_reported:
    r[0] = kRefused;
leave:
    ctx.pr = f.pop();
    for (u32 n = 10; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Abort: r14 object. A ready or completed object only answers its position; a running one
// has its record stopped, its delivered sectors kept and its transfer ended.
TAVUN_FUNCTION(fn_8c01f97e) {
    Fn f(ctx, mem, resume_pc, 0x8c01f97e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01f97e: goto entry;
    case 0x8c01f98c: goto traced;
    case 0x8c01f9a0: goto reported;
    case 0x8c01f9ba: goto entered;
    case 0x8c01f9c4: goto cancelled;
    case 0x8c01f9ce: goto counted;
    case 0x8c01f9d8: goto ended;
    case 0x8c01f9e4: goto left;
    case 0x8c01f9f4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[14] = r[4];
    trace_call(f, kTraceAbort, 0, r[14], 0xffffffff, 0xffffffff, 0x8c01f98c);
traced:
    pop_trace_word(f);
    if (r[14] == 0) {
        r[13] = kBadArgument;
        r[4] = 0x8c109b1c;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f9a0);
        goto reported;
    }
    r[1] = u32(s32(s8(f.ld8(r[14] + kState))));
    if (r[1] == kStateComplete) f.st8(r[14] + kState, kStateReady);
    if (r[1] == kStateReady || r[1] == kStateComplete) goto position;
    if (f.ld32(r[14] + kFile) == 0) {
        r[13] = kRefused;
        r[4] = 0x8c109b40;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01f9a0);
        goto reported;
    }
    f.call(0x8c033c68, fn_8c033c68, 0x8c01f9ba);
entered:
    r[4] = f.ld32(r[14] + kFile);
    f.call(kFileCancel, fn_8c034ef0, 0x8c01f9c4);
cancelled:
    r[4] = f.ld32(r[14] + kFile);
    r[5] = r[14] + kTransferred;
    f.call(kFileSectorsDone, fn_8c03510a, 0x8c01f9ce);
counted:
    r[4] = r[14];
    f.call(0x8c01f680, fn_8c01f680, 0x8c01f9d8);
ended:
    f.st8(r[14] + kState, kStateReady);
    f.call(0x8c033c90, fn_8c033c90, 0x8c01f9e4);
left:
    trace_call(f, kTraceAbort, 1, r[14], 0xffffffff, 0xffffffff, 0x8c01f9f4);
done:
    pop_trace_word(f);
position:
    r[0] = f.ld32(r[14] + kPosition);
    goto leave;
reported:
    r[0] = r[13];
leave:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Poll one object (the caller holds the critical section): r14 object.
TAVUN_FUNCTION(fn_8c01fa14) {
    Fn f(ctx, mem, resume_pc, 0x8c01fa14);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01fa14: goto entry;
    case 0x8c01fa30: goto state_read;
    case 0x8c01fa3c: goto counted;
    case 0x8c01fa5a: goto ended;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    if (s32(s8(f.ld8(r[14] + kState))) != s32(kStateRunning)) goto leave;
    r[4] = f.ld32(r[14] + kFile);
    f.call(kFileRunState, fn_8c034e3a, 0x8c01fa30);
state_read:
    f.st8(r[14] + kState, r[0]);
    r[4] = f.ld32(r[14] + kFile);
    r[5] = r[14] + kTransferred;
    f.call(kFileSectorsDone, fn_8c03510a, 0x8c01fa3c);
counted:
    r[1] = u32(s32(s8(f.ld8(r[14] + kState))));
    if (r[1] != kStateComplete && r[1] != kStateFailed) goto leave;
    f.st32(r[14] + kPosition, f.ld32(r[14] + kPosition) + f.ld32(r[14] + kTransferred));
    r[4] = r[14];
    f.call(0x8c01f680, fn_8c01f680, 0x8c01fa5a);
ended:
leave:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Poll all, inside one critical section: r14 walks the table.
TAVUN_FUNCTION(fn_8c01fa98) {
    Fn f(ctx, mem, resume_pc, 0x8c01fa98);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01fa98: goto entry;
    case 0x8c01faa4: goto entered;
    case 0x8c01faa8: goto record;
    case 0x8c01fab4: goto polled;
    case 0x8c01fabe: goto left;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    f.call(0x8c033c68, fn_8c033c68, 0x8c01faa4);
entered:
    r[14] = kTable;
record:
    r[4] = r[14];
    if (f.ld8(r[14] + kInUse) == 1) f.call(0x8c01fa14, fn_8c01fa14, 0x8c01fab4);
polled:
    r[14] += kSize;
    if (r[14] < kTableEnd) {
        f.loop_head(0x8c01faa8);
        goto record;
    }
    f.call(0x8c033c90, fn_8c033c90, 0x8c01fabe);
left:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Seek: r14 object, r13 offset, r12 origin. A running read is aborted first.
TAVUN_FUNCTION(fn_8c01fac8) {
    Fn f(ctx, mem, resume_pc, 0x8c01fac8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01fac8: goto entry;
    case 0x8c01fade: goto traced;
    case 0x8c01faee: goto bad_argument;
    case 0x8c01fafa: goto aborted;
    case 0x8c01fb40: goto done;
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
    r[12] = r[6];
    trace_call(f, kTraceSeek, 0, r[14], r[13], r[12], 0x8c01fade);
traced:
    pop_trace_word(f);
    if (r[14] == 0) {
        r[4] = 0x8c109b6c;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01faee);
        goto bad_argument;
    }
    r[4] = r[14];
    if (s32(s8(f.ld8(r[14] + kState))) == s32(kStateRunning))
        f.call(0x8c01f97e, fn_8c01f97e, 0x8c01fafa);
aborted:
    switch (r[12]) {
    case 0: f.st32(r[14] + kPosition, r[13]); break;
    case 1: f.st32(r[14] + kPosition, f.ld32(r[14] + kPosition) + r[13]); break;
    case 2: f.st32(r[14] + kPosition, f.ld32(r[14] + kSizeSectors) + r[13]); break;
    default:
        r[4] = 0x8c109b90;
        f.call(0x8c0340d2, fn_8c0340d2, 0x8c01faee);
        goto bad_argument;
    }
    if (s32(f.ld32(r[14] + kPosition)) < 0) f.st32(r[14] + kPosition, 0);
    if (s32(f.ld32(r[14] + kPosition)) > s32(f.ld32(r[14] + kSizeSectors)))
        f.st32(r[14] + kPosition, f.ld32(r[14] + kSizeSectors));
    trace_call(f, kTraceSeek, 1, r[14], r[13], r[12], 0x8c01fb40);
done:
    pop_trace_word(f);
    r[0] = f.ld32(r[14] + kPosition);
    goto leave;
bad_argument:
    r[0] = kBadArgument;
leave:
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

namespace {
// A query of `Self`: r0 = the field read by `read`, or the message `text` and -3 for a null
// object; `word` stores the transfer start into the word r5 (0 for a null object).
template <u32 Self>
void query(Fn& f, u32 text, u32 (*read)(Fn&, u32), bool word = false) {
    u32* r = f.r;
    switch (f.at()) {
    case Self: goto entry;
    case Self + 0x10: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) {
        if (word) f.st32(r[5], f.ld32(r[4] + kTransferStart));
        r[0] = read(f, r[4]);
        return f.rts();
    }
    if (word) f.st32(r[5], 0);
    f.push(f.c.pr);
    r[4] = text;
    f.call(0x8c0340d2, fn_8c0340d2, Self + 0x10);
reported:
    r[0] = kBadArgument;
    f.c.pr = f.pop();
    f.rts();
}
u32 read_position(Fn& f, u32 o) { return f.ld32(o + kPosition); }
u32 read_size_sectors(Fn& f, u32 o) { return f.ld32(o + kSizeSectors); }
u32 read_size_bytes(Fn& f, u32 o) { return f.ld32(o + kSizeBytes); }
u32 read_transfer_sectors(Fn& f, u32 o) { return f.ld32(o + kTransferSectors); }
u32 read_transferred(Fn& f, u32 o) { return f.ld32(o + kTransferred); }
u32 read_state(Fn& f, u32 o) { return u32(s32(s8(f.ld8(o + kState)))); }
}  // namespace

TAVUN_FUNCTION(fn_8c01fb5c) {
    Fn f(ctx, mem, resume_pc, 0x8c01fb5c);
    query<0x8c01fb5c>(f, 0x8c109bb8, read_position);
}

TAVUN_FUNCTION(fn_8c01fb9c) {
    Fn f(ctx, mem, resume_pc, 0x8c01fb9c);
    query<0x8c01fb9c>(f, 0x8c109bdc, read_size_sectors);
}

TAVUN_FUNCTION(fn_8c01fbb8) {
    Fn f(ctx, mem, resume_pc, 0x8c01fbb8);
    query<0x8c01fbb8>(f, 0x8c109c08, read_size_bytes);
}

TAVUN_FUNCTION(fn_8c01fbd4) {
    Fn f(ctx, mem, resume_pc, 0x8c01fbd4);
    query<0x8c01fbd4>(f, 0x8c109c34, read_transfer_sectors, true);
}

TAVUN_FUNCTION(fn_8c01fc04) {
    Fn f(ctx, mem, resume_pc, 0x8c01fc04);
    query<0x8c01fc04>(f, 0x8c109c60, read_transferred);
}

TAVUN_FUNCTION(fn_8c01fc20) {
    Fn f(ctx, mem, resume_pc, 0x8c01fc20);
    query<0x8c01fc20>(f, 0x8c109c90, read_state);
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01f6cc, fn_8c01f6cc, 0x8c01f734),
    TAVUN_ROW(0x8c01f734, fn_8c01f734, 0x8c01f764),
    TAVUN_ROW(0x8c01f764, fn_8c01f764, 0x8c01f7f8),
    TAVUN_ROW(0x8c01f7f8, fn_8c01f7f8, 0x8c01f892),
    TAVUN_ROW(0x8c01f892, fn_8c01f892, 0x8c01f97e),
    TAVUN_ROW(0x8c01f97e, fn_8c01f97e, 0x8c01fa14),
    TAVUN_ROW(0x8c01fa14, fn_8c01fa14, 0x8c01fa98),
    TAVUN_ROW(0x8c01fa98, fn_8c01fa98, 0x8c01fac8),
    TAVUN_ROW(0x8c01fac8, fn_8c01fac8, 0x8c01fb5c),
    TAVUN_ROW(0x8c01fb5c, fn_8c01fb5c, 0x8c01fb9c),
    TAVUN_ROW(0x8c01fb9c, fn_8c01fb9c, 0x8c01fbb8),
    TAVUN_ROW(0x8c01fbb8, fn_8c01fbb8, 0x8c01fbd4),
    TAVUN_ROW(0x8c01fbd4, fn_8c01fbd4, 0x8c01fc04),
    TAVUN_ROW(0x8c01fc04, fn_8c01fc04, 0x8c01fc20),
    TAVUN_ROW(0x8c01fc20, fn_8c01fc20, 0x8c01fc3c),
};

}  // namespace orvex::gen
