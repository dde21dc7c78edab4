// The device layer's open: the path split into a device part and a file name (each at most 35
// characters, in two 36-byte buffers on the stack), the device found, a handle slot taken and
// the device's dev_open called; the handle is the slot's guest address. Close and the
// operations on an open file forward to the device's methods.
#include "gen/tavun_part_03/device_open.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_03/device_forward.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace device_layer;

namespace {
constexpr Forward kTellOp = {kTell, 0x8c10b31c, 0x8c10b338, 0, false, 0x8c03d49a, 0x8c03d4aa};
constexpr Forward kSeekOp = {kSeek, 0x8c10b350, 0x8c10b36c, 0, false, 0x8c03d4d4, 0x8c03d4e4};
constexpr Forward kReadOp = {kReadAsync, 0x8c10b384, 0x8c10b3a0, 0, false, 0x8c03d50e, 0x8c03d51e};
constexpr Forward kSlot36Op = {kSlot36, 0x8c10b3b8, 0x8c10b3d4, 0, false, 0x8c03d548, 0x8c03d558};
constexpr Forward kStopOp = {kStop, 0x8c10b3ec, 0x8c10b408, 0, true, 0x8c03d586, 0};
}  // namespace

// Take slot: the first slot whose device handle is 0; r0 walks the slots.
TAVUN_FUNCTION(fn_8c03d324) {
    Fn f(ctx, mem, resume_pc, 0x8c03d324);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d324: goto entry;
    case 0x8c03d32a: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kSlotTable;
loop:
    if (f.ld32(r[0] + kSlotHandle) == 0) return f.rts();
    r[0] += kSlotSize;
    if (r[0] < kSlotTable + kSlots * kSlotSize) {
        f.loop_head(0x8c03d32a);
        goto loop;
    }
    r[0] = 0;
    return f.rts();
}

// Release slot: the device handle, then the method table.
TAVUN_FUNCTION(fn_8c03d352) {
    Fn f(ctx, mem, resume_pc, 0x8c03d352);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d352: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kSlotHandle, 0);
    f.st32(r[4] + kSlotMethods, 0);
    return f.rts();
}

// Open: r8 and r9 = the caller's r5 and r6, r10 = the slot, r11 = the frame with the device
// part (+0) and the file name (+36).
TAVUN_FUNCTION(fn_8c03d24e) {
    Fn f(ctx, mem, resume_pc, 0x8c03d24e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d24e: goto entry;
    case 0x8c03d27a: goto split;
    case 0x8c03d286: goto current_copied;
    case 0x8c03d292: goto slot_taken;
    case 0x8c03d29e: goto found;
    case 0x8c03d2b6: goto opened;
    case 0x8c03d2c6: goto released;
    case 0x8c03d2d6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 2 * kPathPartSize;
    r[11] = r[15];
    r[8] = r[5];
    r[9] = r[6];
    if (r[4] == 0) {
        r[1] = text::kOpenNoName;
        goto fail;
    }
    r[6] = r[4];
    r[4] = r[11];
    r[5] = r[11] + kPathPartSize;
    f.call(0x8c03d35a, fn_8c03d35a, 0x8c03d27a);
split:
    if (f.ld8(r[11] + kPathPartSize) == 0) {
        r[1] = text::kOpenNoName;
        goto fail;
    }
    if (f.ld8(r[11]) == 0) {
        r[4] = r[11];
        f.call(0x8c03d408, fn_8c03d408, 0x8c03d286);
    }
current_copied:
    if (f.ld8(r[11]) == 0) {
        r[1] = text::kOpenNoDevice;
        goto fail;
    }
    f.call(0x8c03d324, fn_8c03d324, 0x8c03d292);
slot_taken:
    r[10] = r[0];
    if (r[10] == 0) {
        r[1] = text::kOpenNoSlot;
        goto fail;
    }
    r[4] = r[11];
    f.call(0x8c03d068, fn_8c03d068, 0x8c03d29e);
found:
    f.st32(r[10] + kSlotMethods, r[0]);
    if (r[0] == 0) {
        r[1] = text::kOpenUnknownDevice;
        goto release;
    }
    r[2] = f.ld32(r[0] + kOpen);
    if (r[2] == 0) {
        r[1] = text::kOpenNoMethod;
        goto release;
    }
    r[4] = r[11] + kPathPartSize;
    r[5] = r[8];
    r[6] = r[9];
    f.call_reg(r[2], 0x8c03d2b6);
opened:
    f.st32(r[10] + kSlotHandle, r[0]);
    if (r[0] == 0) {
        r[1] = text::kOpenFailed;
        goto release;
    }
    r[0] = r[10];
    goto done;
release:
    // The text waits in r8, which the caller's r5 no longer needs.
    r[8] = r[1];
    r[4] = r[10];
    f.call(0x8c03d352, fn_8c03d352, 0x8c03d2c6);
released:
    r[1] = r[8];
fail:
    r[4] = r[1];
    f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d2d6);
reported:
    r[0] = 0;
done:
    r[15] += 2 * kPathPartSize;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Close: dev_close of the slot's device, then the slot released; its result is dev_close's. A
// null handle or a device without dev_close ends with the report (the slot stays in use).
// r8 = the slot, r9 = dev_close's result.
TAVUN_FUNCTION(fn_8c03d448) {
    Fn f(ctx, mem, resume_pc, 0x8c03d448);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d448: goto entry;
    case 0x8c03d464: goto closed;
    case 0x8c03d46c: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[4] = text::kCloseNoHandle;
        return f.jump(0x8c03cecc, fn_8c03cecc);
    }
    r[2] = f.ld32(f.ld32(r[4] + kSlotMethods) + kClose);
    if (r[2] == 0) {
        r[4] = text::kCloseNoMethod;
        return f.jump(0x8c03cecc, fn_8c03cecc);
    }
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = f.ld32(r[8] + kSlotHandle);
    f.call_reg(r[2], 0x8c03d464);
closed:
    r[9] = r[0];
    r[4] = r[8];
    f.call(0x8c03d352, fn_8c03d352, 0x8c03d46c);
released:
    r[0] = r[9];
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Position: dev_tell, 0 on a failure.
TAVUN_FUNCTION(fn_8c03d47a) {
    Fn f(ctx, mem, resume_pc, 0x8c03d47a);
    switch (f.at()) {
    case 0x8c03d47a: return forward(f, kTellOp, ForwardAt::entry);
    case kTellOp.method_ret: return forward(f, kTellOp, ForwardAt::method_returned);
    case kTellOp.report_ret: return forward(f, kTellOp, ForwardAt::reported);
    default: return f.miss();
    }
}

// Seek: dev_seek with r5 = position in 2048-byte units, r6 = mode; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d4b4) {
    Fn f(ctx, mem, resume_pc, 0x8c03d4b4);
    switch (f.at()) {
    case 0x8c03d4b4: return forward(f, kSeekOp, ForwardAt::entry);
    case kSeekOp.method_ret: return forward(f, kSeekOp, ForwardAt::method_returned);
    case kSeekOp.report_ret: return forward(f, kSeekOp, ForwardAt::reported);
    default: return f.miss();
    }
}

// Asynchronous read: dev_read_async with r5 = units, r6 = destination; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d4ee) {
    Fn f(ctx, mem, resume_pc, 0x8c03d4ee);
    switch (f.at()) {
    case 0x8c03d4ee: return forward(f, kReadOp, ForwardAt::entry);
    case kReadOp.method_ret: return forward(f, kReadOp, ForwardAt::method_returned);
    case kReadOp.report_ret: return forward(f, kReadOp, ForwardAt::reported);
    default: return f.miss();
    }
}

// The operation of slot +36; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d528) {
    Fn f(ctx, mem, resume_pc, 0x8c03d528);
    switch (f.at()) {
    case 0x8c03d528: return forward(f, kSlot36Op, ForwardAt::entry);
    case kSlot36Op.method_ret: return forward(f, kSlot36Op, ForwardAt::method_returned);
    case kSlot36Op.report_ret: return forward(f, kSlot36Op, ForwardAt::reported);
    default: return f.miss();
    }
}

// Stop: hands control to dev_stop, or to the report.
TAVUN_FUNCTION(fn_8c03d562) {
    Fn f(ctx, mem, resume_pc, 0x8c03d562);
    switch (f.at()) {
    case 0x8c03d562: return forward(f, kStopOp, ForwardAt::entry);
    default: return f.miss();
    }
}
TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03d24e, fn_8c03d24e, 0x8c03d324),
    TAVUN_ROW(0x8c03d324, fn_8c03d324, 0x8c03d352),
    TAVUN_ROW(0x8c03d352, fn_8c03d352, 0x8c03d35a),
    TAVUN_ROW(0x8c03d448, fn_8c03d448, 0x8c03d47a),
    TAVUN_ROW(0x8c03d47a, fn_8c03d47a, 0x8c03d4b4),
    TAVUN_ROW(0x8c03d4b4, fn_8c03d4b4, 0x8c03d4ee),
    TAVUN_ROW(0x8c03d4ee, fn_8c03d4ee, 0x8c03d528),
    TAVUN_ROW(0x8c03d528, fn_8c03d528, 0x8c03d562),
    TAVUN_ROW(0x8c03d562, fn_8c03d562, 0x8c03d5c4),
};

}  // namespace orvex::gen
