// The transfer descriptor rings. The pool lock is the interrupt mask: the first allocation
// saves SR.IMASK and raises it to 15, each allocation nests one level, and the submission that
// brings the depth back to 0 runs the scheduling pass before it puts the mask back, so no
// completion lands between a fill and its start.
#include "gen/tavun_part_01/ta_descriptors.h"

#include "gen/records/gfx_descriptor_pool.h"
#include "gen/tavun_part_01/kernel_sr.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "gen/tavun_part_03/gfx_lists.h"
#include "gen/tavun_part_03/render_start.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace pool = gfx_descriptor_pool;

constexpr u32 kTaCtxListInit = 0x8c044320;  // TA reset and list set-up of a render context

// SH-4 DMAC channel 2 and the Holly registers behind both engines.
constexpr u32 kSar2 = 0xffa00020, kDmatcr2 = 0xffa00028, kChcr2 = 0xffa0002c, kDmaor = 0xffa00040;
constexpr u32 kC2dstat = 0xa05f6800, kC2dlen = 0xa05f6804, kC2dst = 0xa05f6808;
constexpr u32 kPdstap = 0xa05f7c00, kPdstar = 0xa05f7c04, kPdlen = 0xa05f7c08, kPddir = 0xa05f7c0c;
constexpr u32 kPdtsel = 0xa05f7c10, kPden = 0xa05f7c14, kPdst = 0xa05f7c18, kPdapro = 0xa05f7c80;
constexpr u32 kTcnt0 = 0xffd8000c;
constexpr u32 kSoftReset = 0x008, kYuvTexCtrl = 0x14c, kYuvTexBase = 0x148;

// Releases one level of the pool lock; the last one puts the saved mask back.
void release_lock(Fn& f) {
    f.r[1] = f.ld32(pool::kBase + pool::kLockDepth) - 1;
    f.st32(pool::kBase + pool::kLockDepth, f.r[1]);
    if (f.r[1] == 0) kernel::set_imask(f.c, f.ld32(pool::kBase + pool::kSavedImask));
}

// Channel 2 moves byte_count / 32 blocks from system_address to device_address.
void channel2_sequence(Fn& f, u32 desc) {
    f.r[0] = f.ld32(kChcr2);  // read and discarded
    f.st32(kChcr2, 0);
    f.st32(kSar2, f.ld32(desc + pool::kSystemAddress));
    f.st32(kDmatcr2, f.ld32(desc + pool::kByteCount) >> 5);
    f.st32(kChcr2, 0x12c1);
    f.st32(kDmaor, 0x8201);
    f.st32(kC2dstat, f.ld32(desc + pool::kDeviceAddress));
    f.st32(kC2dlen, f.ld32(desc + pool::kByteCount));
    f.st32(kC2dst, 1);
}

void pvr_dma_sequence(Fn& f, u32 desc, u32 direction) {
    f.st32(kPdapro, 0x6702007f);
    f.st32(kPdstap, f.ld32(desc + pool::kDeviceAddress));
    f.st32(kPdstar, f.ld32(desc + pool::kSystemAddress));
    f.st32(kPdlen, f.ld32(desc + pool::kByteCount));
    f.st32(kPddir, direction);
    f.st32(kPdtsel, 0);
    f.st32(kPden, 1);
    f.st32(kPdst, 1);
}

}  // namespace

// Allocation: r13 keeps the ring, r14 the descriptor across the clear.
TAVUN_FUNCTION(gfx_ta_desc_alloc) {
    Fn f(ctx, mem, resume_pc, 0x8c025f00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c025f00: goto entry;
    case 0x8c025f7c: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = r[4];
    r[1] = f.ld32(pool::kBase + pool::kLockDepth);
    if (r[1] == 0) {
        f.st32(pool::kBase + pool::kSavedImask, kernel::imask(ctx));
        kernel::set_imask(ctx, 15);
    }
    f.st32(pool::kBase + pool::kLockDepth, r[1] + 1);
    if (r[13] >= pool::kRingCount) goto refused;
    r[2] = pool::ring_indexes(r[13]);
    r[3] = f.ld16(r[2] + pool::kCount);
    if (s32(r[3]) >= s32(pool::kRingSlots)) goto refused;
    f.st16(r[2] + pool::kCount, r[3] + 1);
    r[3] = f.ld16(r[2] + pool::kTail);
    f.st16(r[2] + pool::kTail, (r[3] + 1) & 31);
    r[14] = pool::slot(r[13], r[3] & 31);
    r[4] = r[14];
    r[5] = pool::kDescBytes;
    f.call(0x8c040694, gfx_mem_zero, 0x8c025f7c);
cleared:
    f.st32(r[14] + pool::kState, pool::kStateAllocated);
    f.st32(r[14] + pool::kRing, r[13]);
    r[1] = f.ld32(pool::kBase + pool::kNextSerial);
    f.st32(r[14] + pool::kSerial, r[1]);
    r[1] += 1;
    if (r[1] >= 0x80000000u) r[1] = 1;
    f.st32(pool::kBase + pool::kNextSerial, r[1]);
    r[0] = r[14];
    goto done;
refused:
    release_lock(f);
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0260c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0260c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0260c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(r[4] + pool::kTime);
    return f.rts();
}

// Serial query with interrupts masked for the scan: r1 ring, r2 slots left, r3 slot index,
// r7 the mask found.
TAVUN_FUNCTION(fn_8c0260e0) {
    Fn f(ctx, mem, resume_pc, 0x8c0260e0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0260e0: goto entry;
    case 0x8c026140: goto slot;
    case 0x8c026180: goto ring;
    default: return f.miss();
    }
entry:
    f.enter();
    if (s32(r[4]) < 0) {
        r[0] = pool::kNotInRing;
        return f.rts();
    }
    r[7] = kernel::imask(ctx);
    kernel::set_imask(ctx, 15);
    r[1] = 0;
ring:
    r[2] = f.ld16(pool::ring_indexes(r[1]) + pool::kCount);
    r[3] = f.ld16(pool::ring_indexes(r[1]) + pool::kHead);
slot:
    if (s32(r[2]) > 0) {
        r[0] = f.ld32(pool::slot(r[1], r[3] & 31) + pool::kSerial);
        if (r[0] == r[4]) {
            r[0] = pool::kInRing;
            kernel::set_imask(ctx, r[7]);
            return f.rts();
        }
        r[3] = (r[3] + 1) & 31;
        r[2] -= 1;
        f.loop_head(0x8c026140);
        goto slot;
    }
    r[1] += 1;
    if (r[1] < pool::kRingCount) {
        f.loop_head(0x8c026180);
        goto ring;
    }
    r[0] = pool::kNotInRing;
    kernel::set_imask(ctx, r[7]);
    return f.rts();
}

// Engine start: r14 keeps the descriptor across the set-up calls of modes 1 to 3.
TAVUN_FUNCTION(gfx_ta_xfer_start) {
    Fn f(ctx, mem, resume_pc, 0x8c026260);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026260: goto entry;
    case 0x8c0262a4: goto channel2;  // after the list set-up of mode 1
    case 0x8c0262b4: goto channel2;  // after the list continuation of mode 2
    case 0x8c0262cc: goto reset_low;
    case 0x8c0262d8: goto yuv_ctrl;
    case 0x8c0262e4: goto yuv_base;
    case 0x8c0262f0: goto channel2;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[0] = f.ld32(r[14] + pool::kMode);
    switch (r[0]) {
    case 0: goto channel2;
    case 1:
        r[4] = f.ld32(r[14] + pool::kParam0);
        f.call(kTaCtxListInit, gfx_ta_ctx_list_init, 0x8c0262a4);
        goto channel2;
    case 2:
        r[4] = f.ld32(r[14] + pool::kParam0);
        f.call(0x8c040e20, gfx_ta_ctx_list_cont, 0x8c0262b4);
        goto channel2;
    case 3:
        r[4] = kSoftReset;
        r[5] = 1;
        f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0262cc);
        goto reset_low;
    case 4:
        if (f.ld32(r[14] + pool::kEngine) & pool::kEngineCh2) goto channel2;
        pvr_dma_sequence(f, r[14], f.ld32(r[14] + pool::kParam3));
        goto stamp;
    case 5:
    case 6:
    case 7: pvr_dma_sequence(f, r[14], f.ld32(r[14] + pool::kParam0)); goto stamp;
    default: goto stamp;  // no hardware programmed
    }
reset_low:
    r[4] = kSoftReset;
    r[5] = 0;
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0262d8);
yuv_ctrl:
    r[4] = kYuvTexCtrl;
    r[5] = f.ld32(r[14] + pool::kParam1);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0262e4);
yuv_base:
    r[4] = kYuvTexBase;
    r[5] = f.ld32(r[14] + pool::kParam0);
    f.call(0x8c040700, gfx_pvr_write_reg, 0x8c0262f0);
channel2:
    channel2_sequence(f, r[14]);
stamp:
    f.st32(r[14] + pool::kTime, f.ld32(kTcnt0));
    f.st32(r[14] + pool::kState, pool::kStateTransferring);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Scheduling pass: r1 and r2 hold the owners read at the start (PVR-DMA, channel 2), r4 the
// candidate, r5 its ring.
TAVUN_FUNCTION(gfx_ta_xfer_schedule) {
    Fn f(ctx, mem, resume_pc, 0x8c026500);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026500: goto entry;
    case 0x8c026590: goto ring2;
    case 0x8c026620: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(pool::kBase + pool::kLockDepth) != 0) {
        r[0] = pool::kLocked;
        return f.rts();
    }
    f.push(ctx.pr);
    r[1] = f.ld32(pool::kBase + pool::kPvrDmaOwner);
    r[2] = f.ld32(pool::kBase + pool::kCh2Owner);
    // The candidate: ring 0's head when it waits, else ring 1's.
    r[5] = 0;
    if (s32(f.ld16(pool::ring_indexes(0) + pool::kCount)) <= 0 ||
        f.ld32(pool::kBase + pool::kInFlight) != 0) {
        r[5] = 1;
        if (s32(f.ld16(pool::ring_indexes(1) + pool::kCount)) <= 0 ||
            f.ld32(pool::kBase + pool::kInFlight + 4) != 0)
            goto ring2;
    }
    r[4] = pool::slot(r[5], f.ld16(pool::ring_indexes(r[5]) + pool::kHead) & 31);
    r[3] = (f.ld32(r[4] + pool::kEngine) & pool::kEngineCh2) ? pool::kCh2Owner : pool::kPvrDmaOwner;
    if ((r[3] == pool::kCh2Owner ? r[2] : r[1]) != 0) goto ring2;
    f.st32(pool::kBase + r[3], r[4]);
    f.st32(pool::kBase + pool::kInFlight + 4 * r[5], r[4]);
    f.call(0x8c026260, gfx_ta_xfer_start, 0x8c026590);
ring2:
    if (s32(f.ld16(pool::ring_indexes(2) + pool::kCount)) <= 0) goto done;
    if (f.ld32(pool::kBase + pool::kInFlight + 8) != 0) goto done;
    r[4] = pool::slot(2, f.ld16(pool::ring_indexes(2) + pool::kHead) & 31);
    r[3] = (f.ld32(r[4] + pool::kEngine) & pool::kEngineCh2) ? pool::kCh2Owner : pool::kPvrDmaOwner;
    if (f.ld32(pool::kBase + r[3]) != 0) goto done;
    f.st32(pool::kBase + r[3], r[4]);
    f.st32(pool::kBase + pool::kInFlight + 8, r[4]);
    f.call(0x8c026260, gfx_ta_xfer_start, 0x8c026620);
done:
    ctx.pr = f.pop();
    r[0] = 0;
    return f.rts();
}

// Submission: r14 keeps the serial across the pass.
TAVUN_FUNCTION(gfx_ta_desc_submit) {
    Fn f(ctx, mem, resume_pc, 0x8c026640);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026640: goto entry;
    case 0x8c026668: goto scheduled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(r[4] + pool::kSerial);
    f.st32(r[4] + pool::kState, pool::kStateQueued);
    f.st32(pool::kBase + pool::kLockDepth, f.ld32(pool::kBase + pool::kLockDepth) - 1);
    f.call(0x8c026500, gfx_ta_xfer_schedule, 0x8c026668);
scheduled:
    if (f.ld32(pool::kBase + pool::kLockDepth) == 0)
        kernel::set_imask(ctx, f.ld32(pool::kBase + pool::kSavedImask));
    r[0] = r[14];
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(gfx_ta_desc_set_callback) {
    Fn f(ctx, mem, resume_pc, 0x8c0269a0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0269a0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + pool::kCallback, r[5]);
    return f.rts();
}

// PVR-DMA fill: r5 is the destination and r6 the source in either direction; the video-memory
// side is an offset.
TAVUN_FUNCTION(fn_8c0269c0) {
    Fn f(ctx, mem, resume_pc, 0x8c0269c0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0269c0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.stack_word(0);
    f.st32(r[4] + pool::kParam0, r[0]);
    if (r[0] != 0) {
        f.st32(r[4] + pool::kSystemAddress, r[5]);
        f.st32(r[4] + pool::kDeviceAddress, r[6] | 0x05000000);
    } else {
        f.st32(r[4] + pool::kSystemAddress, r[6]);
        f.st32(r[4] + pool::kDeviceAddress, r[5] | 0x05000000);
    }
    f.st32(r[4] + pool::kByteCount, r[7]);
    f.st32(r[4] + pool::kMode, 6);
    f.st32(r[4] + pool::kEngine, 1);
    f.st16(r[4] + pool::kExpectedEvents, 0x4000);
    f.st16(r[4] + pool::kSeenEvents, 0);
    r[0] = 0;
    return f.rts();
}

// Channel-2 fill for the direct texture path at texture-memory offset r5.
TAVUN_FUNCTION(fn_8c026a20) {
    Fn f(ctx, mem, resume_pc, 0x8c026a20);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c026a20: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + pool::kSystemAddress, r[6]);
    f.st32(r[4] + pool::kDeviceAddress, r[5] | 0x11000000);
    f.st32(r[4] + pool::kByteCount, r[7]);
    f.st32(r[4] + pool::kMode, 0);
    f.st32(r[4] + pool::kEngine, pool::kEngineCh2);
    f.st16(r[4] + pool::kExpectedEvents, 0x8000);
    f.st16(r[4] + pool::kSeenEvents, 0);
    r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c025f00, gfx_ta_desc_alloc, 0x8c0260c0),
    TAVUN_ROW(0x8c0260c0, fn_8c0260c0, 0x8c0260e0),
    TAVUN_ROW(0x8c0260e0, fn_8c0260e0, 0x8c026260),
    TAVUN_ROW(0x8c026260, gfx_ta_xfer_start, 0x8c026500),
    TAVUN_ROW(0x8c026500, gfx_ta_xfer_schedule, 0x8c026640),
    TAVUN_ROW(0x8c026640, gfx_ta_desc_submit, 0x8c0266a0),
    TAVUN_ROW(0x8c0269a0, gfx_ta_desc_set_callback, 0x8c0269c0),
    TAVUN_ROW(0x8c0269c0, fn_8c0269c0, 0x8c026a20),
    TAVUN_ROW(0x8c026a20, fn_8c026a20, 0x8c026a60),
};

}  // namespace orvex::gen
