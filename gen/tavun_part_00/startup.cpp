// Boot entry and C run-time entry. Everything here runs with SR.BL set, so loop heads charge
// their cycle but no interrupt is taken before the kernel clears BL; the two spins at the end of
// the boot entry and the run-time entry still poll, as the guest's own loops would.
#include "gen/tavun_part_00/startup.h"

#include "gen/records/startup.h"
#include "gen/tavun_part_04/guest_main.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_movmem.h"
#include "gen/units.h"
#include "runtime/sh4_ops.h"

namespace orvex::gen {

using namespace startup;

TAVUN_FUNCTION(tavun_start) {
    Fn f(ctx, mem, resume_pc, 0x8c010000);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010000: goto entry;
    case 0x8c01001c: goto configured;
    case 0x8c010038: goto disabled;
    case 0x8c010048: goto cleared;
    case 0x8c0100c8: goto spin;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0xff;
    f.st32(kPtAlphaRef, r[1]);
    f.call(0xac0100f0, startup_configure_cache, 0x8c01001c);
configured:
    sh4::write_sr(ctx, (ctx.architectural_sr() & 0xffffff0f) | 0xf0);
    r[15] = kVectorBaseUncached;
    f.call(0xac0100e4, startup_disable_cache, 0x8c010038);
disabled:
    r[4] = kLowWorkArea;
    r[5] = 0;
    r[6] = kLowWorkSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c010048);
cleared:
    sh4::write_sr(ctx, kStartSr);  // T clear with it
    for (int i = 0; i < 15; ++i) r[i] = 0;
    r[15] = kVectorBase;
    ctx.vbr = kVectorBase;
    sh4::write_fpscr(ctx, kStartFpscr);
    f.call(0x8c010200, startup_vector_entry, 0x8c0100c8);
spin:
    f.loop_head(0x8c0100c8);
    goto spin;
}

TAVUN_FUNCTION(startup_disable_cache) {
    Fn f(ctx, mem, resume_pc, 0x8c0100e4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0100e4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kCcr;
    r[2] = 0;
    f.st32(r[1], r[2]);
    return f.rts();
}

// Leaves r1 = the value written and r2 = 0x800.
TAVUN_FUNCTION(startup_configure_cache) {
    Fn f(ctx, mem, resume_pc, 0x8c0100f0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0100f0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kCcr;
    r[1] = f.ld32(r[0]) & kCcrKeep;
    r[2] = kCcrIci;
    r[1] |= r[2];
    f.st32(r[0], r[1]);
    return f.rts();
}

TAVUN_FUNCTION(startup_vector_entry) {
    Fn f(ctx, mem, resume_pc, 0x8c010200);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010200: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kCcr;
    r[1] = f.ld32(r[0]) & kCcrKeep;
    r[2] = kCcrIci;
    r[1] |= r[2];
    f.st32(r[0], r[1]);
    r[15] = f.ld32(kStackTopWord);
    return f.jump(0x8c010268, crt_entry);
}

// r1 walks the fill, r3 holds the fill word, r2 the end word read again on every pass.
TAVUN_FUNCTION(crt_entry) {
    Fn f(ctx, mem, resume_pc, 0x8c010268);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c010268: goto entry;
    case 0x8c010270: goto stack_fill;
    case 0x8c01027e: goto second_fill;
    case 0x8c01028c: goto vectors_done;
    case 0x8c010294: goto sections_done;
    case 0x8c01029c: goto spin;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = kStackFillStart;
    r[3] = kStackFillWord;
stack_fill:
    r[2] = f.ld32(kStackTopWord);
    if (r[1] < r[2]) {
        f.st32(r[1], r[3]);
        r[1] += 4;
        f.loop_head(0x8c010270);
        goto stack_fill;
    }
    r[1] = f.ld32(kFill2Start);
second_fill:
    r[2] = f.ld32(kFill2End);
    if (r[1] < r[2]) {
        f.st32(r[1], r[3]);
        r[1] += 4;
        f.loop_head(0x8c01027e);
        goto second_fill;
    }
    f.call(0x8c0102fa, startup_install_vectors, 0x8c01028c);
vectors_done:
    f.call(0x8c0102a0, crt_init_sections, 0x8c010294);
sections_done:
    f.call(0x8c05aa44, fn_8c05aa44, 0x8c01029c);
spin:
    f.loop_head(0x8c01029c);
    goto spin;
}

// r4 = 0 is the value stored; r1 walks the destination, r2 the source, r3 holds the end.
TAVUN_FUNCTION(crt_init_sections) {
    Fn f(ctx, mem, resume_pc, 0x8c0102a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0102a0: goto entry;
    case 0x8c0102aa: goto zero1;
    case 0x8c0102bc: goto data_a;
    case 0x8c0102d0: goto zero2;
    case 0x8c0102e4: goto data_b;
    default: return f.miss();
    }
entry:
    f.enter();
    r[4] = 0;
    r[1] = f.ld32(kZero1Start);
zero1:
    r[3] = f.ld32(kZero1End);
    if (r[1] < r[3]) {
        f.st32(r[1], r[4]);
        r[1] += 4;
        f.loop_head(0x8c0102aa);
        goto zero1;
    }
    r[2] = f.ld32(kDataALoad);
    r[1] = f.ld32(kDataAStart);
data_a:
    r[3] = f.ld32(kDataAEnd);
    if (r[1] < r[3]) {
        r[0] = f.ld8(r[2]);
        f.st8(r[1], r[0]);
        r[1] += 1;
        r[2] += 1;
        f.loop_head(0x8c0102bc);
        goto data_a;
    }
    r[1] = f.ld32(kZero2Start);
zero2:
    r[3] = f.ld32(kZero2End);
    if (r[1] < r[3]) {
        f.st8(r[1], r[4]);
        r[1] += 1;
        f.loop_head(0x8c0102d0);
        goto zero2;
    }
    r[2] = f.ld32(kDataBLoad);
    r[1] = f.ld32(kDataBStart);
data_b:
    r[3] = f.ld32(kDataBEnd);
    if (r[1] < r[3]) {
        r[0] = f.ld8(r[2]);
        f.st8(r[1], r[0]);
        r[1] += 1;
        r[2] += 1;
        f.loop_head(0x8c0102e4);
        goto data_b;
    }
    return f.rts();
}

// The 32 bytes go through a stack buffer (the block move's r1, r2, r0 convention).
TAVUN_FUNCTION(startup_install_vectors) {
    Fn f(ctx, mem, resume_pc, 0x8c0102fa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0102fa: goto entry;
    case 0x8c01030c: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= 32;
    r[1] = r[15];
    r[2] = kBootBlockSource;
    r[0] = 32;
    f.call(0x8c0fc4f4, libc_movmem_words, 0x8c01030c);
copied:
    for (u32 i = 0; i < 8; ++i) {
        r[1] = f.ld32(r[15] + 4 * i);
        f.st32(kBootArea + 4 * i, r[1]);
    }
    r[2] = f.ld32(kBootProbe);
    if (r[2] == kBootProbeValue) {
        f.st32(kBootArea + 0x10, 0x002b003b);
        f.st32(kBootArea + 0x18, 0x402b9401);
        f.st32(kBootArea + 0x1c, 0x0100e501);
    }
    r[15] += 32;
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

// The array loop shared by the four runners: r14 walks the array from its start word while it is
// below the end word (read again on every pass); entries 0 and 0xffffffff are skipped.
// `head` is the loop head and `ret` the return address of the entry call.
void run_array(Fn& f, u32 end_word, u32 head, u32 ret, bool resumed_after_call) {
    u32* r = f.r;
    if (resumed_after_call) goto next;
loop:
    r[13] = f.ld32(end_word);
    if (r[14] >= r[13]) return;
    r[0] = f.ld32(r[14]);
    if (r[0] != 0 && r[0] != 0xffffffff) f.call_reg(r[0], ret);
next:
    r[14] += 4;
    f.loop_head(head);
    goto loop;
}

void save_frame(Fn& f) {
    f.push(f.r[14]);
    f.push(f.r[13]);
    f.push(f.c.pr);
}

void restore_frame(Fn& f) {
    f.c.pr = f.pop();
    f.r[13] = f.pop();
    f.r[14] = f.pop();
}

}  // namespace

TAVUN_FUNCTION(crt_run_init_array_0) {
    Fn f(ctx, mem, resume_pc, 0x8c010344);
    switch (f.at()) {
    case 0x8c010344: goto entry;
    case 0x8c010352: goto loop;
    case 0x8c01035e: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    save_frame(f);
    f.r[14] = f.ld32(kInitArray0Start);
loop:
    run_array(f, kInitArray0End, 0x8c010352, 0x8c01035e, false);
    goto done;
called:
    run_array(f, kInitArray0End, 0x8c010352, 0x8c01035e, true);
done:
    restore_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(crt_run_init_arrays) {
    Fn f(ctx, mem, resume_pc, 0x8c010374);
    switch (f.at()) {
    case 0x8c010374: goto entry;
    case 0x8c01037e: goto first_done;
    case 0x8c010384: goto loop;
    case 0x8c010390: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    save_frame(f);
    f.call(0x8c010344, crt_run_init_array_0, 0x8c01037e);
first_done:
    f.r[14] = f.ld32(kInitArray1Start);
loop:
    run_array(f, kInitArray1End, 0x8c010384, 0x8c010390, false);
    goto done;
called:
    run_array(f, kInitArray1End, 0x8c010384, 0x8c010390, true);
done:
    restore_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(crt_run_fini_array_0) {
    Fn f(ctx, mem, resume_pc, 0x8c0103a8);
    switch (f.at()) {
    case 0x8c0103a8: goto entry;
    case 0x8c0103b6: goto loop;
    case 0x8c0103c2: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    save_frame(f);
    f.r[14] = f.ld32(kFiniArray0Start);
loop:
    run_array(f, kFiniArray0End, 0x8c0103b6, 0x8c0103c2, false);
    goto done;
called:
    run_array(f, kFiniArray0End, 0x8c0103b6, 0x8c0103c2, true);
done:
    restore_frame(f);
    return f.rts();
}

TAVUN_FUNCTION(crt_run_fini_arrays) {
    Fn f(ctx, mem, resume_pc, 0x8c0103d8);
    switch (f.at()) {
    case 0x8c0103d8: goto entry;
    case 0x8c0103e2: goto first_done;
    case 0x8c0103e8: goto loop;
    case 0x8c0103f4: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    save_frame(f);
    f.call(0x8c0103a8, crt_run_fini_array_0, 0x8c0103e2);
first_done:
    f.r[14] = f.ld32(kFiniArray1Start);
loop:
    run_array(f, kFiniArray1End, 0x8c0103e8, 0x8c0103f4, false);
    goto done;
called:
    run_array(f, kFiniArray1End, 0x8c0103e8, 0x8c0103f4, true);
done:
    restore_frame(f);
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c010000, tavun_start, 0x8c0100e4),
    TAVUN_ROW(0x8c0100e4, startup_disable_cache, 0x8c0100f0),
    TAVUN_ROW(0x8c0100f0, startup_configure_cache, 0x8c010200),
    TAVUN_ROW(0x8c010200, startup_vector_entry, 0x8c010268),
    TAVUN_ROW(0x8c010268, crt_entry, 0x8c0102a0),
    TAVUN_ROW(0x8c0102a0, crt_init_sections, 0x8c0102fa),
    TAVUN_ROW(0x8c0102fa, startup_install_vectors, 0x8c010344),
    TAVUN_ROW(0x8c010344, crt_run_init_array_0, 0x8c010374),
    TAVUN_ROW(0x8c010374, crt_run_init_arrays, 0x8c0103a8),
    TAVUN_ROW(0x8c0103a8, crt_run_fini_array_0, 0x8c0103d8),
    TAVUN_ROW(0x8c0103d8, crt_run_fini_arrays, 0x8c010408),
};

}  // namespace orvex::gen
