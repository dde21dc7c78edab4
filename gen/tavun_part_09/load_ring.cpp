// Load request ring: queueing, one service step per call, and the step with a vertical-blank
// wait. A request whose buffer cannot be allocated ends with -3 and its stream is released, so
// the ring moves on instead of polling a read that was never issued.
#include "gen/tavun_part_09/load_ring.h"

#include "gen/records/load_slots.h"
#include "gen/tavun_part_00/frame.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_01/stream_objects.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace lr = load_ring;

constexpr u32 kSector = 2048;

// The index byte after `index` (signed byte), 0 after 15.
u32 next_index(u32 index) { return index + 1 == lr::kRequestCount ? 0 : index + 1; }

void advance_read(Fn& f) { f.st8(lr::kRequestRead, next_index(f.ld8(lr::kRequestRead))); }
}  // namespace

// Serve once, then wait: the wait is a thread switch point, its return a resume point.
TAVUN_FUNCTION(fn_8c0a9a64) {
    Fn f(ctx, mem, resume_pc, 0x8c0a9a64);
    switch (f.at()) {
    case 0x8c0a9a64: goto entry;
    case 0x8c0a9a6c: goto served;
    case 0x8c0a9a74: goto waited;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(0x8c0a9a7c, fn_8c0a9a7c, 0x8c0a9a6c);
served:
    f.call(0x8c0115b6, fn_8c0115b6, 0x8c0a9a74);
waited:
    ctx.pr = f.pop();
    return f.rts();
}

// Serve once: r14 = the entry being served, r13 = its sector count while the read is set up.
TAVUN_FUNCTION(fn_8c0a9a7c) {
    constexpr u32 kOpened = 0x8c0a9a98;
    constexpr u32 kSized = 0x8c0a9aa8;
    constexpr u32 kAllocated = 0x8c0a9ab4;
    constexpr u32 kRequested = 0x8c0a9ac8;
    constexpr u32 kDropped = 0x8c0a9ad4;
    constexpr u32 kPolled = 0x8c0a9ae4;
    constexpr u32 kCounted = 0x8c0a9af4;
    constexpr u32 kReleased = 0x8c0a9b04;
    Fn f(ctx, mem, resume_pc, 0x8c0a9a7c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9a7c: goto entry;
    case kOpened: goto opened;
    case kSized: goto sized;
    case kAllocated: goto allocated;
    case kRequested: goto poll;
    case kDropped: goto moved_on;
    case kPolled: goto polled;
    case kCounted: goto counted;
    case kReleased: goto moved_on;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[0] = f.ld8(lr::kRequestRead);
    if (r[0] == f.ld8(lr::kRequestWrite)) goto done;
    r[14] = lr::request(r[0]);
    if (f.ld32(r[14] + lr::kStream) != 0) goto poll;
    r[4] = r[14] + lr::kName;
    r[5] = 0;
    f.call(0x8c01f542, fn_8c01f542, kOpened);
opened:
    f.st32(r[14] + lr::kStream, r[0]);
    if (r[0] == 0) {
        r[1] = f.ld32(r[14] + lr::kStatus);
        if (r[1] != 0) f.st32(r[1], lr::kFailed);
        advance_read(f);
        goto done;
    }
    r[4] = r[0];
    f.call(0x8c01fb9c, fn_8c01fb9c, kSized);
sized:
    r[13] = r[0];
    r[4] = r[0] * kSector;
    f.call(0x8c02193a, fn_8c02193a, kAllocated);
allocated:
    f.st32(f.ld32(r[14] + lr::kDest), r[0]);
    if (r[0] == 0) {
        r[1] = f.ld32(r[14] + lr::kStatus);
        if (r[1] != 0) f.st32(r[1], lr::kFailed);
        r[4] = f.ld32(r[14] + lr::kStream);
        f.call(0x8c01f6cc, fn_8c01f6cc, kDropped);
        goto moved_on;
    }
    r[6] = r[0];
    r[4] = f.ld32(r[14] + lr::kStream);
    r[5] = r[13];
    f.call(0x8c01f892, fn_8c01f892, kRequested);
poll:
    r[4] = f.ld32(r[14] + lr::kStream);
    f.call(0x8c01fc20, fn_8c01fc20, kPolled);
polled:
    if (r[0] != lr::kReadDone) goto done;
    r[4] = f.ld32(r[14] + lr::kStream);
    f.call(0x8c01fb9c, fn_8c01fb9c, kCounted);
counted:
    r[1] = f.ld32(r[14] + lr::kStatus);
    if (r[1] != 0) f.st32(r[1], r[0] * kSector);
    r[4] = f.ld32(r[14] + lr::kStream);
    f.call(0x8c01f6cc, fn_8c01f6cc, kReleased);
moved_on:
    advance_read(f);
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Queue: r14 = name, r13 = status pointer, r12 = destination, r11 = the entry filled.
TAVUN_FUNCTION(fn_8c0a9ba4) {
    constexpr u32 kCopied = 0x8c0a9c10;
    Fn f(ctx, mem, resume_pc, 0x8c0a9ba4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9ba4: goto entry;
    case kCopied: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[13] = r[5];
    r[12] = r[6];
    r[1] = f.ld8(lr::kRequestWrite);
    r[2] = next_index(r[1]);
    f.st8(lr::kRequestWrite, r[2]);
    if (r[2] == f.ld8(lr::kRequestRead)) {
        f.st8(lr::kRequestWrite, r[1]);
        if (r[13] != 0) f.st32(r[13], lr::kRefused);
        goto done;
    }
    if (r[13] != 0) f.st32(r[13], lr::kQueued);
    r[11] = lr::request(r[1]);
    f.st32(r[11] + lr::kStream, 0);
    r[4] = r[11] + lr::kName;
    r[5] = r[14];
    f.call(0x8c0fc990, fn_8c0fc990, kCopied);
copied:
    f.st32(r[11] + lr::kDest, r[12]);
    f.st32(r[11] + lr::kStatus, r[13]);
done:
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a9a64, fn_8c0a9a64, 0x8c0a9a7c),
    TAVUN_ROW(0x8c0a9a7c, fn_8c0a9a7c, 0x8c0a9ba4),
    TAVUN_ROW(0x8c0a9ba4, fn_8c0a9ba4, 0x8c0a9c54),
};

}  // namespace orvex::gen
