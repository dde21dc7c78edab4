// Frame begin and end. Frame begin opens the lists (and, with a capture buffer, reads a slice
// of the frame buffer back into it); frame end finishes the passes, closes the list phase and
// sends the captured slice into texture memory. A capture transfer is skipped for the frame
// when the graphics library has no free descriptor.
#include "gen/tavun_part_00/frame.h"

#include "gen/records/display_setup.h"
#include "gen/records/ta_header.h"
#include "gen/tavun_part_00/materials.h"
#include "gen/tavun_part_01/display_timing.h"
#include "gen/tavun_part_01/frame_lists.h"
#include "gen/tavun_part_01/frame_slots.h"
#include "gen/tavun_part_01/gfx_phase_hooks.h"
#include "gen/tavun_part_01/gfx_startup.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_01/pipeline_controls.h"
#include "gen/tavun_part_01/render_params.h"
#include "gen/tavun_part_01/ta_descriptors.h"
#include "gen/units.h"

namespace orvex::gen {

namespace ds = display_setup;
namespace th = ta_header;

namespace {
// Graphics library.
constexpr u32 kQuery = 0x8c02a0a0, kQueued = 0x8c0260e0, kDescAlloc = 0x8c025f00;
constexpr u32 kFillReadBack = 0x8c0269c0, kFillUpload = 0x8c026a20, kSetCallback = 0x8c0269a0;
constexpr u32 kSubmit = 0x8c026640, kListSetUp = 0x8c027720, kStartPass = 0x8c0275e0;
constexpr u32 kNextPass = 0x8c027940, kFinishPass = 0x8c027980, kFrameCounter = 0x8c027540;
constexpr u32 kListClose = 0x8c027b60, kBusRegister = 0x8c025ea0, kElapsed = 0x8c0260c0;
constexpr u32 kPhase0 = 0x8c026da0, kPhase5 = 0x8c026de0, kPhase2 = 0x8c026e60;
constexpr u32 kMachineryOff = 0x8c0273a0, kPendingList = 0x8c026d50, kSlotAlloc = 0x8c0281ae;
constexpr u32 kSlotBusy = 0x8c027f8c, kHblank = 0x8c02678c, kFrameSync = 0x8c027400;
constexpr u32 kSlotState = 0x8c0274a0, kBufferSize = 0x8c02b960;

constexpr u32 kStillQueued = 256;
constexpr u32 kRing = 2;
constexpr u32 kQueryRecordSize = 488, kQueryFrameBuffers = 8, kQuerySelector = 424;
constexpr u32 kFrameBufferOffset = 28;  // frame-buffer record: its offset in texture memory
constexpr u32 kSizeRequest = 56;        // 44 bytes of request, three result words
}  // namespace

// r14 the frame buffer's offset, r13 the descriptor; the query record at r15.
TAVUN_FUNCTION(fn_8c011688) {
    Fn f(ctx, mem, resume_pc, 0x8c011688);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011688: goto entry;
    case 0x8c0116a0: goto hooked;
    case 0x8c0116b4: goto queried;
    case 0x8c0116b8: goto wait_upload;
    case 0x8c0116c0: goto upload_asked;
    case 0x8c0116d4: goto bus_set;
    case 0x8c0116dc: goto allocated;
    case 0x8c0116f0: goto filled;
    case 0x8c0116fc: goto callback_set;
    case 0x8c011704: goto submitted;
    case 0x8c011714: goto lists_set;
    case 0x8c01171c: goto pass_started;
    case 0x8c01172c: goto material_selected;
    case 0x8c011734: goto stamped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kQueryRecordSize;
    if (f.ld32(th::kFrameBusy) != 0) goto list_set_up;
    r[1] = f.ld32(th::kFrameBeginHook);
    if (r[1] != 0) f.call_reg(r[1], 0x8c0116a0);
hooked:
    if (f.ld32(th::kCaptureBuffer) == 0) goto list_set_up;
    f.st32(r[15], kQueryFrameBuffers);
    r[4] = r[15];
    f.call(kQuery, fn_8c02a0a0, 0x8c0116b4);
queried:
wait_upload:
    r[4] = f.ld32(th::kUploadHandle);
    f.call(kQueued, fn_8c0260e0, 0x8c0116c0);
upload_asked:
    if (r[0] == kStillQueued) {
        f.loop_head(0x8c0116b8);
        goto wait_upload;
    }
    r[1] = f.ld32(r[15] + kQuerySelector) != 0 ? ds::kFrameBufferPair + 4 : ds::kFrameBufferPair;
    r[14] = f.ld32(f.ld32(r[1]) + kFrameBufferOffset);
    r[4] = f.ld32(th::kCaptureBusMode);
    f.call(0x8c011946, fn_8c011946, 0x8c0116d4);
bus_set:
    r[4] = kRing;
    f.call(kDescAlloc, gfx_ta_desc_alloc, 0x8c0116dc);
allocated:
    if (r[0] == 0) goto list_set_up;
    r[13] = r[0];
    f.push(1);  // direction: texture memory to main RAM
    r[4] = r[13];
    r[5] = f.ld32(th::kCaptureBuffer);
    r[6] = f.ld32(th::kCaptureOffset) + r[14];
    r[7] = f.ld32(th::kCaptureLength);
    f.call(kFillReadBack, fn_8c0269c0, 0x8c0116f0);
filled:
    r[15] += 4;
    r[4] = r[13];
    r[5] = 0x8c01160c;
    f.call(kSetCallback, gfx_ta_desc_set_callback, 0x8c0116fc);
callback_set:
    r[4] = r[13];
    f.call(kSubmit, gfx_ta_desc_submit, 0x8c011704);
submitted:
    f.st32(th::kReadBackHandle, r[0]);
list_set_up:
    r[4] = ds::kDisplaySetup;
    f.call(kListSetUp, fn_8c027720, 0x8c011714);
lists_set:
    f.call(0x8c0118aa, fn_8c0118aa, 0x8c01171c);
pass_started:
    if (f.ld32(th::kFrameBusy) != 0) goto done;
    r[4] = 0;
    f.call(0x8c01049c, fn_8c01049c, 0x8c01172c);
material_selected:
    f.call(0x8c021dfe, timer_get_ticks, 0x8c011734);
stamped:
    f.st32(th::kFrameBeginStamp, r[0]);
    f.st32(th::kFrameWords, 0);
    f.st32(th::kFrameWords + 4, 0);
    f.st32(th::kFrameWords + 8, 0);
    f.st32(th::kFrameBusy, 1);
done:
    r[15] += kQueryRecordSize;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the upload descriptor; the result waits at [r15].
TAVUN_FUNCTION(fn_8c0117c8) {
    Fn f(ctx, mem, resume_pc, 0x8c0117c8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0117c8: goto entry;
    case 0x8c0117d4: goto stamped;
    case 0x8c0117dc: goto finished;
    case 0x8c0117e6: goto counted;
    case 0x8c0117f6: goto capture;
    case 0x8c011806: goto closed_with_bit;
    case 0x8c011810: goto wait_read_back;
    case 0x8c011818: goto read_back_asked;
    case 0x8c011820: goto allocated;
    case 0x8c011832: goto filled;
    case 0x8c01183a: goto submitted;
    case 0x8c01184e: goto hooked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[15] -= 4;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c0117d4);
stamped:
    f.st32(th::kFrameEndStamp, r[0]);
    f.call(0x8c011914, fn_8c011914, 0x8c0117dc);
finished:
    r[4] = 0;
    f.call(kFrameCounter, fn_8c027540, 0x8c0117e6);
counted:
    f.st32(r[15], r[0]);
    r[4] = ds::kDisplaySetup;
    r[1] = f.ld32(th::kSetUpFlags);
    if (r[1] & th::kSetUpNoRenderStart) {
        f.call(kListClose, fn_8c027b60, 0x8c0117f6);
        goto capture;
    }
    f.st32(th::kSetUpFlags, r[1] | th::kSetUpNoRenderStart);
    f.call(kListClose, fn_8c027b60, 0x8c011806);
closed_with_bit:
    f.st32(th::kSetUpFlags, f.ld32(th::kSetUpFlags) & ~th::kSetUpNoRenderStart);
capture:
    if (f.ld32(th::kCaptureBuffer) == 0) goto close_frame;
wait_read_back:
    r[4] = f.ld32(th::kReadBackHandle);
    f.call(kQueued, fn_8c0260e0, 0x8c011818);
read_back_asked:
    if (r[0] == kStillQueued) {
        f.loop_head(0x8c011810);
        goto wait_read_back;
    }
    r[4] = kRing;
    f.call(kDescAlloc, gfx_ta_desc_alloc, 0x8c011820);
allocated:
    if (r[0] == 0) goto close_frame;
    r[14] = r[0];
    r[4] = r[14];
    r[5] = f.ld32(th::kCaptureTarget);
    r[6] = f.ld32(th::kCaptureBuffer);
    r[7] = f.ld32(th::kCaptureLength);
    f.call(kFillUpload, fn_8c026a20, 0x8c011832);
filled:
    r[4] = r[14];
    f.call(kSubmit, gfx_ta_desc_submit, 0x8c01183a);
submitted:
    f.st32(th::kUploadHandle, r[0]);
close_frame:
    f.st32(th::kFrameBusy, 0);
    r[1] = f.ld32(th::kFrameEndHook);
    if (r[1] != 0) f.call_reg(r[1], 0x8c01184e);
hooked:
    r[0] = f.ld32(r[15]);
    r[15] += 4;
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// r14 the current pass index; the last pass stays current.
TAVUN_FUNCTION(fn_8c01186e) {
    Fn f(ctx, mem, resume_pc, 0x8c01186e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01186e: goto entry;
    case 0x8c011886: goto swapped;
    case 0x8c01188e: goto next_started;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = f.ld32(ds::kPassTableIndex);
    if (f.ld32(ds::kPassTable) - 1 == r[14]) goto done;
    r[4] = 0;
    f.call(0x8c01197e, fn_8c01197e, 0x8c011886);
swapped:
    r[4] = th::kWritePositionPtr;
    f.call(kNextPass, fn_8c027940, 0x8c01188e);
next_started:
    r[14] += 1;
    f.st32(ds::kPassTableEntry, ds::kPassTableSizes + ds::kPassTableStride * r[14]);
    f.st32(ds::kPassTableIndex, r[14]);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0118aa) {
    Fn f(ctx, mem, resume_pc, 0x8c0118aa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0118aa: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(ds::kPassTableIndex, 0);
    f.st32(ds::kPassTableEntry, ds::kPassTableSizes);
    r[4] = th::kWritePositionPtr;
    f.jump_reg(0x8c0118ba, kStartPass);
}

// r14 the pass index, r13 the last pass; the table's words stay as they are.
TAVUN_FUNCTION(fn_8c011914) {
    Fn f(ctx, mem, resume_pc, 0x8c011914);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011914: goto entry;
    case 0x8c011922: goto swapped;
    case 0x8c011930: goto pass;
    case 0x8c011934: goto pass_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[4] = 0;
    f.call(0x8c01197e, fn_8c01197e, 0x8c011922);
swapped:
    r[14] = f.ld32(ds::kPassTableIndex);
    r[13] = f.ld32(ds::kPassTable) - 1;
pass:
    if (s32(r[14]) < s32(r[13])) {
        r[4] = th::kWritePositionPtr;
        f.call(kNextPass, fn_8c027940, 0x8c011934);
        goto pass_done;
    }
    r[4] = th::kWritePositionPtr;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    f.jump_reg(0x8c011942, kFinishPass);
    return;
pass_done:
    r[14] += 1;
    f.loop_head(0x8c011930);
    goto pass;
}

TAVUN_FUNCTION(fn_8c01197e) {
    Fn f(ctx, mem, resume_pc, 0x8c01197e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01197e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == f.ld32(th::kListSwapState)) return f.rts();
    f.st32(th::kListSwapState, r[4]);
    r[3] = f.ld32(th::kWritePositionPtr);
    r[1] = f.ld32(r[3] + th::kTranslucentPosition);
    r[2] = f.ld32(r[3] + th::kPunchThroughPosition);
    f.st32(r[3] + th::kTranslucentPosition, r[2]);
    f.st32(r[3] + th::kPunchThroughPosition, r[1]);
    return f.rts();
}

// r14 the value for the three system-bus registers.
TAVUN_FUNCTION(fn_8c011946) {
    Fn f(ctx, mem, resume_pc, 0x8c011946);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011946: goto entry;
    case 0x8c011958: goto first;
    case 0x8c011962: goto second;
    case 0x8c01196c: goto third;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4] != 0 ? 1 : 0;
    r[4] = 1;
    r[5] = r[14];
    f.call(kBusRegister, fn_8c025ea0, 0x8c011958);
first:
    r[4] = 3;
    r[5] = r[14];
    f.call(kBusRegister, fn_8c025ea0, 0x8c011962);
second:
    r[4] = 2;
    r[5] = r[14];
    f.call(kBusRegister, fn_8c025ea0, 0x8c01196c);
third:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01160c) {
    Fn f(ctx, mem, resume_pc, 0x8c01160c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01160c: goto entry;
    case 0x8c011614: goto timed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kElapsed, fn_8c0260c0, 0x8c011614);
timed:
    f.st32(th::kReadBackTime, r[0]);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01155a) {
    Fn f(ctx, mem, resume_pc, 0x8c01155a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01155a: goto entry;
    case 0x8c011564: goto phase0_off;
    case 0x8c01156c: goto phase5_off;
    case 0x8c011574: goto phase2_off;
    case 0x8c011580: goto frame_ended;
    case 0x8c011588: goto machinery_off;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = 0;
    r[5] = 0;
    f.call(kPhase0, fn_8c026da0, 0x8c011564);
phase0_off:
    r[4] = 0;
    r[5] = 0;
    f.call(kPhase5, fn_8c026de0, 0x8c01156c);
phase5_off:
    r[4] = 0;
    r[5] = 0;
    f.call(kPhase2, fn_8c026e60, 0x8c011574);
phase2_off:
    if (f.ld32(th::kFrameBusy) == 1) f.call(0x8c0117c8, fn_8c0117c8, 0x8c011580);
frame_ended:
    f.call(kMachineryOff, fn_8c0273a0, 0x8c011588);
machinery_off:
    f.st32(th::kFrameworkReady, 0);
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0115bc) {
    Fn f(ctx, mem, resume_pc, 0x8c0115bc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0115bc: goto entry;
    case 0x8c0115cc: goto list_asked;
    case 0x8c0115da: goto slot_taken;
    case 0x8c0115f0: goto slot_asked;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (!(f.ld32(th::kSetUpFlags) & th::kSetUpDirect)) {
        r[4] = f.ld32(f.ld32(th::kListContextSlot));
        f.call(kSlotBusy, fn_8c027f8c, 0x8c0115f0);
        goto slot_asked;
    }
    f.call(kPendingList, fn_8c026d50, 0x8c0115cc);
list_asked:
    if (r[0] != 0) {
        r[0] = 1;
        goto done;
    }
    f.call(kSlotAlloc, gfx_slot_alloc, 0x8c0115da);
slot_taken:
    r[0] = r[0] == u32(-1) ? 2 : 0;
    goto done;
slot_asked:
    r[0] = r[0] != 0 ? 2 : 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c011534) {
    Fn f(ctx, mem, resume_pc, 0x8c011534);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011534: goto entry;
    case 0x8c01153c: goto written;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kHblank, fn_8c02678c, 0x8c01153c);
written:
    r[0] = r[0] == 0 ? 1 : u32(-1);
    ctx.pr = f.pop();
    return f.rts();
}

// r14 the configuration, r13 the total, r5 the pass index; the size request at r15.
TAVUN_FUNCTION(fn_8c011476) {
    Fn f(ctx, mem, resume_pc, 0x8c011476);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011476: goto entry;
    case 0x8c01148a: goto pass;
    case 0x8c0114fa: goto sized;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= kSizeRequest;
    r[14] = r[4];
    r[13] = 0;
    r[5] = 0;
pass:
    if (s32(r[5]) < s32(f.ld32(r[14] + 16))) {
        for (u32 k = 0; k < 5; ++k) {
            r[1] = f.ld32(r[14] + 32 + 24 * r[5] + 4 * k);
            if (s32(r[1]) > 0) r[13] += 4 * r[1];
        }
        r[5] += 1;
        f.loop_head(0x8c01148a);
        goto pass;
    }
    f.st32(r[15] + 0, 2);
    f.st32(r[15] + 4, 2);
    f.st32(r[15] + 8, f.ld32(r[14] + 20));
    for (u32 off = 12; off <= 36; off += 4) f.st32(r[15] + off, 0);
    f.st32(r[15] + 40, f.ld32(r[14] + 24));
    r[4] = r[15];
    f.call(kBufferSize, fn_8c02b960, 0x8c0114fa);
sized:
    r[13] += f.ld32(r[15] + 52);
    r[0] = (r[13] + 31) & ~31u;
    r[15] += kSizeRequest;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_FUNCTION(fn_8c01151c) {
    Fn f(ctx, mem, resume_pc, 0x8c01151c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01151c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(ds::pass_record(0) + ds::kRemainderList + ds::kPassRecordSize * r[4]);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c011554) {
    Fn f(ctx, mem, resume_pc, 0x8c011554);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c011554: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(th::kImageWord);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0115a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0115a8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0115a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = f.ld32(th::kDisplayMode);
    return f.rts();
}

TAVUN_FUNCTION(fn_8c0115b6) {
    Fn f(ctx, mem, resume_pc, 0x8c0115b6);
    switch (f.at()) {
    case 0x8c0115b6: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.jump_reg(0x8c0115b6, kFrameSync);
}

TAVUN_FUNCTION(fn_8c011868) {
    Fn f(ctx, mem, resume_pc, 0x8c011868);
    switch (f.at()) {
    case 0x8c011868: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.jump_reg(0x8c011868, kSlotState);
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c011476, fn_8c011476, 0x8c01151c),
    TAVUN_ROW(0x8c01151c, fn_8c01151c, 0x8c011528),
    TAVUN_ROW(0x8c011534, fn_8c011534, 0x8c01154e),
    TAVUN_ROW(0x8c011554, fn_8c011554, 0x8c01155a),
    TAVUN_ROW(0x8c01155a, fn_8c01155a, 0x8c011590),
    TAVUN_ROW(0x8c0115a8, fn_8c0115a8, 0x8c0115ae),
    TAVUN_ROW(0x8c0115b6, fn_8c0115b6, 0x8c0115bc),
    TAVUN_ROW(0x8c0115bc, fn_8c0115bc, 0x8c01160c),
    TAVUN_ROW(0x8c01160c, fn_8c01160c, 0x8c01161c),
    TAVUN_ROW(0x8c011688, fn_8c011688, 0x8c01175e),
    TAVUN_ROW(0x8c0117c8, fn_8c0117c8, 0x8c011868),
    TAVUN_ROW(0x8c011868, fn_8c011868, 0x8c01186e),
    TAVUN_ROW(0x8c01186e, fn_8c01186e, 0x8c0118aa),
    TAVUN_ROW(0x8c0118aa, fn_8c0118aa, 0x8c0118be),
    TAVUN_ROW(0x8c011914, fn_8c011914, 0x8c011946),
    TAVUN_ROW(0x8c011946, fn_8c011946, 0x8c011978),
    TAVUN_ROW(0x8c01197e, fn_8c01197e, 0x8c01199e),
};

}  // namespace orvex::gen
