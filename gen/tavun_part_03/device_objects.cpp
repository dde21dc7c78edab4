// The device layer's remaining forwarding operations on an open file, and the device-name
// query, which finds the first record holding the slot's method table.
#include "gen/tavun_part_03/device_objects.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_03/device_forward.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace device_layer;

namespace {
constexpr Forward kStatusOp = {kStatus, 0x8c10b424, 0x8c10b440, 3, false, 0x8c03d616, 0x8c03d626};
constexpr Forward kSlot48Op = {48, 0x8c10b534, 0x8c10b554, 0, false, 0x8c03d842, 0x8c03d852};
constexpr Forward kSlot52Op = {52, 0x8c10b570, 0x8c10b590, 0, true, 0x8c03d87a, 0};
constexpr Forward kSlot56Op = {56, 0x8c10b5ac, 0x8c10b5cc, 0, false, 0x8c03d8a4, 0x8c03d8b4};
constexpr Forward kSlot76Op = {76, 0x8c10b798, 0x8c10b7bc, 0, false, 0x8c03dcda, 0x8c03dcea};
constexpr Forward kSlot96Op = {96, 0x8c10b9a8, 0x8c10b9c4, 0, false, 0x8c03df26, 0x8c03df36};
constexpr Forward kSlot100Op = {100, 0x8c10b9e0, 0x8c10b9fc, 0, false, 0x8c03df68, 0x8c03df78};
}  // namespace

// Status: dev_status, 3 (failed) on a failure.
TAVUN_FUNCTION(fn_8c03d5f6) {
    Fn f(ctx, mem, resume_pc, 0x8c03d5f6);
    switch (f.at()) {
    case 0x8c03d5f6: return forward(f, kStatusOp, ForwardAt::entry);
    case kStatusOp.method_ret: return forward(f, kStatusOp, ForwardAt::method_returned);
    case kStatusOp.report_ret: return forward(f, kStatusOp, ForwardAt::reported);
    default: return f.miss();
    }
}

// Slot +48; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d822) {
    Fn f(ctx, mem, resume_pc, 0x8c03d822);
    switch (f.at()) {
    case 0x8c03d822: return forward(f, kSlot48Op, ForwardAt::entry);
    case kSlot48Op.method_ret: return forward(f, kSlot48Op, ForwardAt::method_returned);
    case kSlot48Op.report_ret: return forward(f, kSlot48Op, ForwardAt::reported);
    default: return f.miss();
    }
}

// Slot +52: hands control to the method, or to the report.
TAVUN_FUNCTION(fn_8c03d85e) {
    Fn f(ctx, mem, resume_pc, 0x8c03d85e);
    switch (f.at()) {
    case 0x8c03d85e: return forward(f, kSlot52Op, ForwardAt::entry);
    default: return f.miss();
    }
}

// Slot +56; 0 on a failure.
TAVUN_FUNCTION(fn_8c03d884) {
    Fn f(ctx, mem, resume_pc, 0x8c03d884);
    switch (f.at()) {
    case 0x8c03d884: return forward(f, kSlot56Op, ForwardAt::entry);
    case kSlot56Op.method_ret: return forward(f, kSlot56Op, ForwardAt::method_returned);
    case kSlot56Op.report_ret: return forward(f, kSlot56Op, ForwardAt::reported);
    default: return f.miss();
    }
}

// Slot +76; 0 on a failure.
TAVUN_FUNCTION(fn_8c03dcba) {
    Fn f(ctx, mem, resume_pc, 0x8c03dcba);
    switch (f.at()) {
    case 0x8c03dcba: return forward(f, kSlot76Op, ForwardAt::entry);
    case kSlot76Op.method_ret: return forward(f, kSlot76Op, ForwardAt::method_returned);
    case kSlot76Op.report_ret: return forward(f, kSlot76Op, ForwardAt::reported);
    default: return f.miss();
    }
}

// Slot +96; 0 on a failure.
TAVUN_FUNCTION(fn_8c03df06) {
    Fn f(ctx, mem, resume_pc, 0x8c03df06);
    switch (f.at()) {
    case 0x8c03df06: return forward(f, kSlot96Op, ForwardAt::entry);
    case kSlot96Op.method_ret: return forward(f, kSlot96Op, ForwardAt::method_returned);
    case kSlot96Op.report_ret: return forward(f, kSlot96Op, ForwardAt::reported);
    default: return f.miss();
    }
}

// Slot +100; 0 on a failure.
TAVUN_FUNCTION(fn_8c03df48) {
    Fn f(ctx, mem, resume_pc, 0x8c03df48);
    switch (f.at()) {
    case 0x8c03df48: return forward(f, kSlot100Op, ForwardAt::entry);
    case kSlot100Op.method_ret: return forward(f, kSlot100Op, ForwardAt::method_returned);
    case kSlot100Op.report_ret: return forward(f, kSlot100Op, ForwardAt::reported);
    default: return f.miss();
    }
}
// Device name of an open file: the name of the first record whose method table is the slot's.
// With no such record the search ends past the table, at the current device name + 4, as the
// guest's does. r1 walks the records, r2 = the slot's table.
TAVUN_FUNCTION(fn_8c03deb0) {
    Fn f(ctx, mem, resume_pc, 0x8c03deb0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03deb0: goto entry;
    case 0x8c03debe: goto reported;
    case 0x8c03dec8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        f.push(ctx.pr);
        r[4] = 0x8c10b988;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03debe);
    reported:
        ctx.pr = f.pop();
        r[0] = 0;
        return f.rts();
    }
    r[2] = f.ld32(r[4] + kSlotMethods);
    r[1] = 0;
loop:
    if (s32(r[1]) < s32(kDevices) && f.ld32(kDeviceTable + kDeviceRecordSize * r[1]) != r[2]) {
        r[1] += 1;
        f.loop_head(0x8c03dec8);
        goto loop;
    }
    r[0] = kDeviceTable + kDeviceRecordSize * r[1] + kDeviceName;
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03d5f6, fn_8c03d5f6, 0x8c03d632),
    TAVUN_ROW(0x8c03d822, fn_8c03d822, 0x8c03d85e),
    TAVUN_ROW(0x8c03d85e, fn_8c03d85e, 0x8c03d884),
    TAVUN_ROW(0x8c03d884, fn_8c03d884, 0x8c03d8e4),
    TAVUN_ROW(0x8c03dcba, fn_8c03dcba, 0x8c03dcf8),
    TAVUN_ROW(0x8c03deb0, fn_8c03deb0, 0x8c03df06),
    TAVUN_ROW(0x8c03df06, fn_8c03df06, 0x8c03df48),
    TAVUN_ROW(0x8c03df48, fn_8c03df48, 0x8c03dfb8),
};

}  // namespace orvex::gen
