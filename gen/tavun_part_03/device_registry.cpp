// The device layer's registry. Devices are found by prefix: a name finds the first record
// whose name begins with it. Registered names keep at most 11 characters and the current name
// at most 8, the sizes of their fields; a getter that yields no table refuses the registration.
// The path split keeps each part within the 35 characters of its callers' buffers: a longer
// part leaves both parts empty, so every caller refuses it as it refuses an empty file name.
#include "gen/tavun_part_03/device_registry.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace device_layer;

namespace {
u32 record(u32 i) { return kDeviceTable + kDeviceRecordSize * i; }
u32 slot(u32 i) { return kSlotTable + kSlotSize * i; }
}  // namespace

// Hook call: the error hook with r4 = its argument, r5 and r6 as received; r0 as it was when
// there is no hook.
TAVUN_FUNCTION(fn_8c03ceb4) {
    Fn f(ctx, mem, resume_pc, 0x8c03ceb4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ceb4: goto entry;
    case 0x8c03cec4: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kErrorHook);
    if (r[1] == 0) return f.rts();
    f.push(ctx.pr);
    r[4] = f.ld32(kErrorHookArg);
    f.call_reg(r[1], 0x8c03cec4);
called:
    ctx.pr = f.pop();
    return f.rts();
}

// Error report: the hook call with r5 = the message and detail 0.
TAVUN_FUNCTION(fn_8c03cecc) {
    Fn f(ctx, mem, resume_pc, 0x8c03cecc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cecc: goto entry;
    case 0x8c03ced6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[5] = r[4];
    r[6] = 0;
    f.call(0x8c03ceb4, fn_8c03ceb4, 0x8c03ced6);
reported:
    ctx.pr = f.pop();
    return f.rts();
}

// Start-up: the first one clears the slots, the record names and the current name; r1 counts.
TAVUN_FUNCTION(fn_8c03ceda) {
    Fn f(ctx, mem, resume_pc, 0x8c03ceda);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ceda: goto entry;
    case 0x8c03cee6: goto slots;
    case 0x8c03cef6: goto names;
    case 0x8c03cf06: goto current;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld32(kInitCount) != 0) goto counted;
    r[1] = 0;
slots:
    f.st32(slot(r[1]) + kSlotMethods, 0);
    f.st32(slot(r[1]) + kSlotHandle, 0);
    r[1] += 1;
    if (r[1] < kSlots) {
        f.loop_head(0x8c03cee6);
        goto slots;
    }
    r[1] = 0;
names:
    f.st8(record(r[1]) + kDeviceName, 0);
    r[1] += 1;
    if (r[1] < kDevices) {
        f.loop_head(0x8c03cef6);
        goto names;
    }
    r[1] = 0;
current:
    f.st8(kCurrentName + r[1], 0);
    r[1] += 1;
    if (r[1] < kCurrentNameSize) {
        f.loop_head(0x8c03cf06);
        goto current;
    }
counted:
    f.st32(kInitCount, f.ld32(kInitCount) + 1);
    return f.rts();
}

// Shut-down: the one that ends the last start-up closes every slot with a table (a device
// without dev_close is skipped) and clears the slots, the record names and the current name.
// r8 = slot index.
TAVUN_FUNCTION(fn_8c03cf2a) {
    Fn f(ctx, mem, resume_pc, 0x8c03cf2a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cf2a: goto entry;
    case 0x8c03cf3a: goto slots;
    case 0x8c03cf4c: goto closed;
    case 0x8c03cf6a: goto names;
    case 0x8c03cf7a: goto current;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kInitCount);
    f.st32(kInitCount, r[1] - 1);
    if (r[1] != 1) return f.rts();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = 0;
slots:
    r[1] = f.ld32(slot(r[8]) + kSlotMethods);
    if (r[1] != 0) {
        r[2] = f.ld32(r[1] + kClose);
        if (r[2] != 0) {
            r[4] = f.ld32(slot(r[8]) + kSlotHandle);
            f.call_reg(r[2], 0x8c03cf4c);
        }
    }
closed:
    f.st32(slot(r[8]) + kSlotMethods, 0);
    f.st32(slot(r[8]) + kSlotHandle, 0);
    r[8] += 1;
    if (r[8] < kSlots) {
        f.loop_head(0x8c03cf3a);
        goto slots;
    }
    r[1] = 0;
names:
    f.st8(record(r[1]) + kDeviceName, 0);
    r[1] += 1;
    if (r[1] < kDevices) {
        f.loop_head(0x8c03cf6a);
        goto names;
    }
    r[1] = 0;
current:
    f.st8(kCurrentName + r[1], 0);
    r[1] += 1;
    if (r[1] < kCurrentNameSize) {
        f.loop_head(0x8c03cf7a);
        goto current;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Register: the step files the device, then dev_set_report gets the hook call. r8 = the table.
TAVUN_FUNCTION(fn_8c03cf9e) {
    Fn f(ctx, mem, resume_pc, 0x8c03cf9e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cf9e: goto entry;
    case 0x8c03cfae:
    case 0x8c03cfba:
    case 0x8c03cfd2: goto done;
    case 0x8c03cfc6: goto filed;
    case 0x8c03cfe6: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[4] = text::kRegisterNoName;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03cfae);
        goto done;
    }
    if (r[5] == 0) {
        r[4] = text::kRegisterNoGetter;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03cfba);
        goto done;
    }
    f.call(0x8c03cffe, fn_8c03cffe, 0x8c03cfc6);
filed:
    r[8] = r[0];
    if (r[8] == 0) {
        r[4] = text::kRegisterNoGetter;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03cfd2);
        goto done;
    }
    r[1] = f.ld32(r[8] + kSetReport);
    if (r[1] == 0) goto done;
    r[4] = kHookCall;
    r[5] = 0;
    f.call_reg(r[1], 0x8c03cfe6);
done:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Registration step: the name upper-cased, the getter's table T; a name not found yet takes
// the first free record (nothing when all are taken). r8 = name, r9 = getter, r10 = T, r11 =
// the record.
TAVUN_FUNCTION(fn_8c03cffe) {
    Fn f(ctx, mem, resume_pc, 0x8c03cffe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cffe: goto entry;
    case 0x8c03d00a: goto upper;
    case 0x8c03d012: goto got_table;
    case 0x8c03d01e: goto looked_up;
    case 0x8c03d026: goto free_record;
    case 0x8c03d036: goto measured;
    case 0x8c03d04a: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    f.call(0x8c03d0d4, fn_8c03d0d4, 0x8c03d00a);
upper:
    f.call_reg(r[9], 0x8c03d012);
got_table:
    r[10] = r[0];
    if (r[10] == 0) goto done;
    r[4] = r[8];
    f.call(0x8c03d068, fn_8c03d068, 0x8c03d01e);
looked_up:
    if (r[0] != 0) goto done;
    r[1] = 0;
free_record:
    if (f.ld8(record(r[1]) + kDeviceName) != 0) {
        r[1] += 1;
        if (r[1] >= kDevices) goto done;
        f.loop_head(0x8c03d026);
        goto free_record;
    }
    r[11] = record(r[1]);
    f.st32(r[11] + kDeviceMethods, r[10]);
    r[4] = r[8];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d036);
measured:
    r[6] = r[0] < kDeviceNameMax ? r[0] : kDeviceNameMax;
    f.st8(r[11] + kDeviceName + r[6], 0);
    r[4] = r[11] + kDeviceName;
    r[5] = r[8];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03d04a);
copied:
done:
    r[0] = r[10];
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Find: the method table of the first record whose name begins with the given one, or 0.
// r8 = name, r9 = its length, r10 = record index.
TAVUN_FUNCTION(fn_8c03d068) {
    Fn f(ctx, mem, resume_pc, 0x8c03d068);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d068: goto entry;
    case 0x8c03d074: goto measured;
    case 0x8c03d078: goto loop;
    case 0x8c03d088: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d074);
measured:
    r[9] = r[0];
    r[10] = 0;
loop:
    if (r[10] >= kDevices) {
        r[0] = 0;
        goto done;
    }
    r[4] = r[8];
    r[5] = record(r[10]) + kDeviceName;
    r[6] = r[9];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03d088);
compared:
    if (r[0] == 0) {
        r[0] = f.ld32(record(r[10]) + kDeviceMethods);
        goto done;
    }
    r[10] += 1;
    f.loop_head(0x8c03d078);
    goto loop;
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Upper-case in place: signed bytes 'a' to 'z' lowered by 32, up to the terminating zero.
TAVUN_FUNCTION(fn_8c03d0d4) {
    Fn f(ctx, mem, resume_pc, 0x8c03d0d4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d0d4: goto entry;
    case 0x8c03d0d8: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
loop:
    r[1] = f.ld8(r[4]);
    if (s32(r[1]) >= 'a' && s32(r[1]) <= 'z') f.st8(r[4], r[1] - 32);
    r[4] += 1;
    if (r[1] != 0) {
        f.loop_head(0x8c03d0d8);
        goto loop;
    }
    return f.rts();
}

// Remove: the first record whose name begins with the given one is freed (0), else the last
// compare's result. r8 = name, r9 = length, r10 = record index.
TAVUN_FUNCTION(fn_8c03d116) {
    Fn f(ctx, mem, resume_pc, 0x8c03d116);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d116: goto entry;
    case 0x8c03d124: goto done;
    case 0x8c03d130: goto measured;
    case 0x8c03d134: goto loop;
    case 0x8c03d144: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[4] = text::kRemoveNoName;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d124);
        goto done;
    }
    r[8] = r[4];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d130);
measured:
    r[9] = r[0];
    r[10] = 0;
loop:
    r[4] = r[8];
    r[5] = record(r[10]) + kDeviceName;
    r[6] = r[9];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03d144);
compared:
    if (r[0] == 0) {
        f.st8(record(r[10]) + kDeviceName, 0);
        goto done;
    }
    r[10] += 1;
    if (r[10] < kDevices) {
        f.loop_head(0x8c03d134);
        goto loop;
    }
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Set current device: an empty name clears it; a name no registered name begins with is
// reported and changes nothing. r8 = name, r9 = length.
TAVUN_FUNCTION(fn_8c03d18a) {
    Fn f(ctx, mem, resume_pc, 0x8c03d18a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d18a: goto entry;
    case 0x8c03d198: goto done;
    case 0x8c03d1a4: goto measured;
    case 0x8c03d1b4: goto upper;
    case 0x8c03d1c0: goto tested;
    case 0x8c03d1cc: goto done;
    case 0x8c03d1e4: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[4] = text::kCurrentNoName;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d198);
        goto done;
    }
    r[8] = r[4];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d1a4);
measured:
    r[9] = r[0];
    if (s32(r[9]) < 1) {
        f.st8(kCurrentName, 0);
        goto done;
    }
    r[4] = r[8];
    f.call(0x8c03d0d4, fn_8c03d0d4, 0x8c03d1b4);
upper:
    r[4] = r[8];
    r[5] = r[9];
    f.call(0x8c03d206, fn_8c03d206, 0x8c03d1c0);
tested:
    if (r[0] != 1) {
        r[4] = text::kCurrentUnknown;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d1cc);
        goto done;
    }
    r[6] = r[9] < kCurrentNameMax ? r[9] : kCurrentNameMax;
    f.st8(kCurrentName + r[6], 0);
    r[4] = kCurrentName;
    r[5] = r[8];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03d1e4);
done:
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Name test: 1 when a record's name begins with the first r5 bytes of the name, else 0.
// r8 = name, r9 = length, r10 = record index.
TAVUN_FUNCTION(fn_8c03d206) {
    Fn f(ctx, mem, resume_pc, 0x8c03d206);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d206: goto entry;
    case 0x8c03d212: goto loop;
    case 0x8c03d222: goto compared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = 0;
loop:
    r[4] = r[8];
    r[5] = record(r[10]) + kDeviceName;
    r[6] = r[9];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03d222);
compared:
    if (r[0] == 0) {
        r[0] = 1;
        goto done;
    }
    r[10] += 1;
    if (r[10] < kDevices) {
        f.loop_head(0x8c03d212);
        goto loop;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Split path: r8 = device part D, r9 = file name F, r10 = path, r11 = index. The device part
// (before the first colon) is upper-cased; without a colon the whole path is the file name.
TAVUN_FUNCTION(fn_8c03d35a) {
    Fn f(ctx, mem, resume_pc, 0x8c03d35a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d35a: goto entry;
    case 0x8c03d366: goto device_part;
    case 0x8c03d38a: goto copied_whole;
    case 0x8c03d3a6: goto file_part;
    case 0x8c03d3f2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = 0;
device_part:
    r[1] = f.ld8(r[10] + r[11]);
    if (r[1] != ':' && r[1] != 0 && r[11] < kSplitLimit) {
        if (r[11] < kPathPartMax) f.st8(r[8] + r[11], r[1]);
        r[11] += 1;
        f.loop_head(0x8c03d366);
        goto device_part;
    }
    if (r[11] > kPathPartMax) goto too_long;
    f.st8(r[8] + r[11], 0);
    if (r[1] == 0) {
        // No colon: the whole path is the file name.
        r[4] = r[9];
        r[5] = r[8];
        r[6] = r[11] + 1;
        f.call(0x8c0fc7e0, libc_memmove, 0x8c03d38a);
    copied_whole:
        f.st8(r[8], 0);
        goto done;
    }
    r[11] += 1;
    r[2] = r[11];
file_part:
    r[1] = r[11] < kSplitLimit ? f.ld8(r[10] + r[11]) : 0;
    if (r[1] != ':' && r[1] != 0) {
        if (r[11] - r[2] >= kPathPartMax) goto too_long;
        f.st8(r[9] + r[11] - r[2], r[1]);
        r[11] += 1;
        f.loop_head(0x8c03d3a6);
        goto file_part;
    }
    f.st8(r[9] + r[11] - r[2], 0);
    r[4] = r[8];
    f.call(0x8c03d0d4, fn_8c03d0d4, 0x8c03d3f2);
    goto done;
too_long:
    f.st8(r[8], 0);
    f.st8(r[9], 0);
done:
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Copy current device name: with its terminating zero, or a single 0 when there is none.
// r8 = destination.
TAVUN_FUNCTION(fn_8c03d408) {
    Fn f(ctx, mem, resume_pc, 0x8c03d408);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d408: goto entry;
    case 0x8c03d41c: goto measured;
    case 0x8c03d42c: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    if (f.ld8(kCurrentName) == 0) {
        f.st8(r[4], 0);
        return f.rts();
    }
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = kCurrentName;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d41c);
measured:
    r[6] = r[0] + 1;
    r[4] = r[8];
    r[5] = kCurrentName;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03d42c);
done:
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03ceb4, fn_8c03ceb4, 0x8c03cecc),
    TAVUN_ROW(0x8c03cecc, fn_8c03cecc, 0x8c03ceda),
    TAVUN_ROW(0x8c03ceda, fn_8c03ceda, 0x8c03cf2a),
    TAVUN_ROW(0x8c03cf2a, fn_8c03cf2a, 0x8c03cf9e),
    TAVUN_ROW(0x8c03cf9e, fn_8c03cf9e, 0x8c03cffe),
    TAVUN_ROW(0x8c03cffe, fn_8c03cffe, 0x8c03d068),
    TAVUN_ROW(0x8c03d068, fn_8c03d068, 0x8c03d0d4),
    TAVUN_ROW(0x8c03d0d4, fn_8c03d0d4, 0x8c03d116),
    TAVUN_ROW(0x8c03d116, fn_8c03d116, 0x8c03d18a),
    TAVUN_ROW(0x8c03d18a, fn_8c03d18a, 0x8c03d206),
    TAVUN_ROW(0x8c03d206, fn_8c03d206, 0x8c03d24e),
    TAVUN_ROW(0x8c03d35a, fn_8c03d35a, 0x8c03d408),
    TAVUN_ROW(0x8c03d408, fn_8c03d408, 0x8c03d448),
};

}  // namespace orvex::gen
