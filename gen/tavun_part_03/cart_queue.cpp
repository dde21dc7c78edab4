// Cart I/O handles and the eight-entry request queue. The appending routines raise SR.IMASK to
// 15 for the whole append, so the service (an interrupt handler too) never sees half an entry;
// the service advances only the head request, by one step per call.
#include "gen/tavun_part_03/cart_queue.h"

#include "gen/records/cart_io.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_03/cart_handles.h"
#include "gen/tavun_part_03/cart_steps.h"
#include "gen/tavun_part_04/dcache_ranges.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

namespace {

u32 record_of(Fn& f, u32 handle) { return f.ld32(kHandleTable) + kHandleSize * (handle - 1); }
u32 tail_entry(Fn& f) { return kQueue + kRequestSize * f.ld32(kQueueCount); }

// Steps 1 to 4 of both reads: the refusal code, or 1 when the read goes on. Stores the
// handle's status 0 for a read of nothing.
u32 check_read(Fn& f) {
    u32* r = f.r;
    r[1] = record_of(f, r[4]);
    if (f.ld32(r[1] + kInUse) == 0 || f.ld32(r[1] + kIsOpen) == 0) return kNotOpen;
    if (r[5] == 0 || r[7] == 0) return kBadArgument;
    if (s32(r[6]) <= 0) {
        f.st32(r[1] + kStatus, 0);
        return 0;
    }
    if (s32(f.ld32(kQueueCount)) >= s32(kQueueEntries)) return kQueueFull;
    return 1;
}

// The append of a read request of `kind`, interrupts masked: r8 = record, r9 = destination,
// r10 = bytes, r11 = progress word, r12 = handle.
void append_read(Fn& f, u32 kind) {
    u32* r = f.r;
    f.st32(r[8] + kStatus, kQueued);
    r[1] = tail_entry(f);
    f.st32(r[1] + kKind, kind);
    f.st32(r[1] + kRequestHandle, r[12]);
    f.st32(r[1] + kStep, 0);
    f.st32(r[1] + kRemaining, r[10]);
    f.st32(r[1] + kDestination, r[9]);
    f.st32(r[1] + kProgress, r[11]);
    f.st32(r[11], 0);
    f.st32(kQueueCount, f.ld32(kQueueCount) + 1);
}

void save_read_arguments(Fn& f) {
    u32* r = f.r;
    for (int n = 8; n <= 13; ++n) f.push(r[n]);
    f.push(f.c.pr);
    r[8] = record_of(f, r[4]);
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    r[12] = r[4];
}

void restore_read_registers(Fn& f) {
    f.c.pr = f.pop();
    for (int n = 13; n >= 8; --n) f.r[n] = f.pop();
}

}  // namespace

// Queue service: r8 = the index of the entry being moved down.
TAVUN_FUNCTION(fn_8c03e69a) {
    Fn f(ctx, mem, resume_pc, 0x8c03e69a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e69a: goto entry;
    case 0x8c03e6ca:
    case 0x8c03e6d2:
    case 0x8c03e6da: goto stepped;
    case 0x8c03e6e6: goto shift;
    case 0x8c03e6f6: goto moved;
    case 0x8c03e710: goto vacated;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kQueueBusy) != 0) return f.rts();
    f.push(r[8]);
    f.push(ctx.pr);
    f.st32(kQueueBusy, 1);
    if (s32(f.ld32(kQueueCount)) <= 0) goto done;
    r[4] = kQueue;
    switch (f.ld32(kQueue + kKind)) {
    case kKindOpenByName: f.call(0x8c03f406, fn_8c03f406, 0x8c03e6ca); break;
    case kKindBuffered: f.call(0x8c03f664, fn_8c03f664, 0x8c03e6d2); break;
    case kKindDirect: f.call(0x8c03f92a, fn_8c03f92a, 0x8c03e6da); break;
    default: goto done;
    }
stepped:
    if (r[0] == 0) goto done;
    r[8] = 0;
shift:
    if (s32(r[8]) < s32(f.ld32(kQueueCount) - 1)) {
        r[4] = kQueue + kRequestSize * r[8];
        r[5] = r[4] + kRequestSize;
        r[6] = kRequestSize;
        f.call(0x8c0fc7e0, libc_memmove, 0x8c03e6f6);
    moved:
        r[8] += 1;
        f.loop_head(0x8c03e6e6);
        goto shift;
    }
    r[4] = kQueue + kRequestSize * (f.ld32(kQueueCount) - 1);
    r[5] = 0;
    r[6] = kRequestSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03e710);
vacated:
    f.st32(kQueueCount, f.ld32(kQueueCount) - 1);
done:
    f.st32(kQueueBusy, 0);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Open by name: queues a kind-1 request. r8 = name, r9 = record index, r10 = the kept mask.
// The name is copied with at most 255 characters, so a long one cannot run into the next
// entry.
TAVUN_FUNCTION(fn_8c03e7a6) {
    Fn f(ctx, mem, resume_pc, 0x8c03e7a6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e7a6: goto entry;
    case 0x8c03e7b6: goto allocated;
    case 0x8c03e7d4: goto given_back;
    case 0x8c03e7e4: goto masked;
    case 0x8c03e80c: goto copied;
    case 0x8c03e838: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c03f3a6, fn_8c03f3a6, 0x8c03e7b6);
allocated:
    if (s32(r[0]) < 0) goto done;
    r[9] = r[0];
    if (s32(f.ld32(kQueueCount)) >= s32(kQueueEntries)) {
        r[4] = record_of(f, r[9] + 1);
        r[5] = 0;
        r[6] = kHandleSize;
        f.call(0x8c0fc8a0, libc_memset, 0x8c03e7d4);
    given_back:
        r[0] = kQueueFull;
        goto done;
    }
    r[4] = 15;
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03e7e4);
masked:
    r[10] = r[0];
    r[1] = record_of(f, r[9] + 1);
    f.st32(r[1] + kStatus, kQueued);
    f.st32(r[1] + kPosition, 0);
    f.st32(r[1] + kIsOpen, 0);
    f.st32(r[1] + kStart, 0);
    r[4] = tail_entry(f) + kName;
    r[5] = r[8];
    r[6] = 255;
    f.call(0x8c0fc9f4, fn_8c0fc9f4, 0x8c03e80c);
copied:
    r[1] = tail_entry(f);
    f.st8(r[1] + kName + 255, 0);
    f.st32(r[1] + kKind, kKindOpenByName);
    f.st32(r[1] + kRequestHandle, r[9] + 1);
    f.st32(r[1] + kStep, 0);
    f.st32(kQueueCount, f.ld32(kQueueCount) + 1);
    r[4] = r[10];
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03e838);
unmasked:
    r[0] = r[9] + 1;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Open extent: r8 = start, r9 = size.
TAVUN_FUNCTION(fn_8c03e8c0) {
    Fn f(ctx, mem, resume_pc, 0x8c03e8c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e8c0: goto entry;
    case 0x8c03e8d0: goto allocated;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    f.call(0x8c03f3a6, fn_8c03f3a6, 0x8c03e8d0);
allocated:
    if (s32(r[0]) >= 0) {
        r[1] = record_of(f, r[0] + 1);
        f.st32(r[1] + kStatus, 0);
        f.st32(r[1] + kPosition, 0);
        f.st32(r[1] + kStart, r[8]);
        f.st32(r[1] + kFileIndex, u32(-1));
        f.st32(r[1] + kSize, r[9]);
        f.st32(r[1] + kIsOpen, 1);
        r[0] += 1;
    }
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Release: the record zeroed, whatever is queued for it; r8 keeps its address.
TAVUN_FUNCTION(fn_8c03e954) {
    Fn f(ctx, mem, resume_pc, 0x8c03e954);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e954: goto entry;
    case 0x8c03e968: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = record_of(f, r[4]);
    r[4] = r[8];
    r[5] = 0;
    r[6] = kHandleSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03e968);
cleared:
    r[0] = r[8];
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// State query: r8 = the status, r9 = the record, r10 = the handle. A failed open by name and
// the extra record, once no longer pending, are zeroed as they report.
TAVUN_FUNCTION(fn_8c03e984) {
    Fn f(ctx, mem, resume_pc, 0x8c03e984);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03e984: goto entry;
    case 0x8c03e9c8: goto failed_open_cleared;
    case 0x8c03e9e4: goto extra_cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] > f.ld32(kHandleCount) + 1) {
        r[0] = kNotOpen;
        return f.rts();
    }
    r[1] = record_of(f, r[4]);
    if (f.ld32(r[1] + kInUse) == 0) {
        r[0] = kNotOpen;
        return f.rts();
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[9] = r[1];
    r[10] = r[4];
    r[8] = f.ld32(r[9] + kStatus);
    if (s32(r[8]) < -1 && f.ld32(r[9] + kIsOpen) == 0) {
        r[4] = r[9];
        r[5] = 0;
        r[6] = kHandleSize;
        f.call(0x8c0fc8a0, libc_memset, 0x8c03e9c8);
    }
failed_open_cleared:
    if (r[10] == f.ld32(kHandleCount) + 1 && r[8] != kQueued) {
        r[4] = r[9];
        r[5] = 0;
        r[6] = kHandleSize;
        f.call(0x8c0fc8a0, libc_memset, 0x8c03e9e4);
    }
extra_cleared:
    r[0] = r[8];
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Read: aligned reads go on as the direct read; others are queued as buffered reads after the
// destination's cache lines are made safe.
TAVUN_FUNCTION(fn_8c03ea58) {
    Fn f(ctx, mem, resume_pc, 0x8c03ea58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ea58: goto entry;
    case 0x8c03eab0: goto cache_safe;
    case 0x8c03eab8: goto masked;
    case 0x8c03eae0: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = check_read(f);
    if (r[0] != 1) return f.rts();
    if (((r[5] | r[6]) & 31) == 0) return f.jump(0x8c03ec10, fn_8c03ec10);
    save_read_arguments(f);
    r[4] = r[9] & ~31u;
    r[5] = (r[10] + 63) & ~31u;
    f.call(kCacheLinesBeforeDma, fn_8c04edf6, 0x8c03eab0);
cache_safe:
    r[4] = 15;
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03eab8);
masked:
    r[13] = r[0];
    append_read(f, kKindBuffered);
    r[4] = r[13];
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03eae0);
unmasked:
    r[0] = kQueued;
    restore_read_registers(f);
    return f.rts();
}

// Direct read: a kind-4 request; the callers pass aligned destinations and counts.
TAVUN_FUNCTION(fn_8c03ec10) {
    Fn f(ctx, mem, resume_pc, 0x8c03ec10);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ec10: goto entry;
    case 0x8c03ec60: goto masked;
    case 0x8c03ec88: goto unmasked;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = check_read(f);
    if (r[0] != 1) return f.rts();
    save_read_arguments(f);
    r[4] = 15;
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03ec60);
masked:
    r[13] = r[0];
    append_read(f, kKindDirect);
    r[4] = r[13];
    f.call(0x8c03f0fa, cart_io_set_irq_mask, 0x8c03ec88);
unmasked:
    r[0] = kQueued;
    restore_read_registers(f);
    return f.rts();
}

// Stop request: only marks the handle; the next read step of it ends the request.
TAVUN_FUNCTION(fn_8c03ed94) {
    Fn f(ctx, mem, resume_pc, 0x8c03ed94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ed94: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = record_of(f, r[4]);
    if (f.ld32(r[1] + kInUse) == 0 || f.ld32(r[1] + kIsOpen) == 0) {
        r[0] = kNotOpen;
        return f.rts();
    }
    f.st32(r[1] + kAbortRequest, 1);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03e69a, fn_8c03e69a, 0x8c03e7a6),
    TAVUN_ROW(0x8c03e7a6, fn_8c03e7a6, 0x8c03e8c0),
    TAVUN_ROW(0x8c03e8c0, fn_8c03e8c0, 0x8c03e954),
    TAVUN_ROW(0x8c03e954, fn_8c03e954, 0x8c03e984),
    TAVUN_ROW(0x8c03e984, fn_8c03e984, 0x8c03ea58),
    TAVUN_ROW(0x8c03ea58, fn_8c03ea58, 0x8c03ec10),
    TAVUN_ROW(0x8c03ec10, fn_8c03ec10, 0x8c03ed94),
    TAVUN_ROW(0x8c03ed94, fn_8c03ed94, 0x8c03edfc),
};

}  // namespace orvex::gen
