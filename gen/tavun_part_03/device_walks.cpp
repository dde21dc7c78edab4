// The device layer's walks over the device table, in index order. A record is present when
// its table word is set (a removed device keeps it), a method when its slot is set; a name
// matches the records whose names begin with it, compared as given.
#include "gen/tavun_part_03/device_walks.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_03/device_registry.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace device_layer;

namespace {
u32 record(u32 i) { return kDeviceTable + kDeviceRecordSize * i; }
// The method at `slot` of record i's table, or 0 when the record or the method is missing.
u32 method_of(Fn& f, u32 i, u32 slot) {
    const u32 table = f.ld32(record(i) + kDeviceMethods);
    return table == 0 ? 0 : f.ld32(table + slot);
}
}  // namespace

// Broadcast of slot +0: r8 = record index.
TAVUN_FUNCTION(fn_8c03d5c4) {
    Fn f(ctx, mem, resume_pc, 0x8c03d5c4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d5c4: goto entry;
    case 0x8c03d5cc: goto loop;
    case 0x8c03d5de: goto next;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = 0;
loop:
    r[2] = method_of(f, r[8], kMethodBroadcast);
    if (r[2] != 0) f.call_reg(r[2], 0x8c03d5de);
next:
    r[8] += 1;
    if (r[8] < kDevices) {
        f.loop_head(0x8c03d5cc);
        goto loop;
    }
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Broadcast of slot +12 to the devices the name (or the current device name) begins: the
// last call's result, 0 when there was none. A name over 35 characters is refused like an
// empty one. r8 = the 36-byte buffer on the stack, r9 = record index, r10 = the kept result,
// r11 = the name's length.
TAVUN_FUNCTION(fn_8c03d750) {
    Fn f(ctx, mem, resume_pc, 0x8c03d750);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d750: goto entry;
    case 0x8c03d76c: goto measured;
    case 0x8c03d77c: goto copied;
    case 0x8c03d788: goto copied;
    case 0x8c03d794: goto have_length;
    case 0x8c03d7a0: goto refused;
    case 0x8c03d7a4: goto loop;
    case 0x8c03d7b4: goto compared;
    case 0x8c03d7c4: goto refused;
    case 0x8c03d7d4: goto called;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= kPathPartSize;
    r[8] = r[15];
    r[10] = 0;
    if (r[4] != 0 && f.ld8(r[4]) != 0) {
        r[11] = r[4];
        f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d76c);
    measured:
        if (r[0] > kPathPartMax) goto empty;
        r[6] = r[0] + 1;
        r[4] = r[8];
        r[5] = r[11];
        f.call(0x8c0fc7e0, libc_memmove, 0x8c03d77c);
    } else {
        r[4] = r[8];
        f.call(0x8c03d408, fn_8c03d408, 0x8c03d788);
    }
copied:
    if (f.ld8(r[8]) == 0) goto empty;
    r[4] = r[8];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03d794);
have_length:
    r[11] = r[0];
    r[9] = 0;
loop:
    r[4] = r[8];
    r[5] = record(r[9]) + kDeviceName;
    r[6] = r[11];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03d7b4);
compared:
    if (r[0] == 0) {
        r[1] = f.ld32(record(r[9]) + kDeviceMethods);
        if (r[1] == 0) {
            r[4] = 0x8c10b514;
            f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d7c4);
            goto refused;
        }
        r[2] = f.ld32(r[1] + kNamedBroadcast);
        if (r[2] != 0) {
            f.call_reg(r[2], 0x8c03d7d4);
        called:
            r[10] = r[0];
        }
    }
    r[9] += 1;
    if (r[9] < kDevices) {
        f.loop_head(0x8c03d7a4);
        goto loop;
    }
    r[0] = r[10];
    goto done;
empty:
    r[4] = 0x8c10b4f0;
    f.call(0x8c03cecc, fn_8c03cecc, 0x8c03d7a0);
refused:
    r[0] = 0;
done:
    r[15] += kPathPartSize;
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// File count: of all devices (r4 = 0) or of the first matching one; 0 is reported.
TAVUN_FUNCTION(fn_8c03d9de) {
    Fn f(ctx, mem, resume_pc, 0x8c03d9de);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03d9de: goto entry;
    case 0x8c03d9ea:
    case 0x8c03d9f2: goto counted;
    case 0x8c03da02: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0)
        f.call(0x8c03da30, fn_8c03da30, 0x8c03d9ea);
    else
        f.call(0x8c03da6e, fn_8c03da6e, 0x8c03d9f2);
counted:
    if (r[0] == 0) {
        r[4] = 0x8c10b70c;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03da02);
    reported:
        r[0] = 0;
    }
    ctx.pr = f.pop();
    return f.rts();
}

// File count of all devices: the sum of their dev_count_files, wrapping. r8 = record index,
// r9 = the sum.
TAVUN_FUNCTION(fn_8c03da30) {
    Fn f(ctx, mem, resume_pc, 0x8c03da30);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03da30: goto entry;
    case 0x8c03da38: goto loop;
    case 0x8c03da4a: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = 0;
    r[9] = 0;
loop:
    r[2] = method_of(f, r[8], kCountFiles);
    if (r[2] != 0) {
        f.call_reg(r[2], 0x8c03da4a);
    counted:
        r[9] += r[0];
    }
    r[8] += 1;
    if (r[8] < kDevices) {
        f.loop_head(0x8c03da38);
        goto loop;
    }
    r[0] = r[9];
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// File count of the first device that matches the name and has dev_count_files, else 0.
// r8 = name, r9 = its length, r10 = record index.
TAVUN_FUNCTION(fn_8c03da6e) {
    Fn f(ctx, mem, resume_pc, 0x8c03da6e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03da6e: goto entry;
    case 0x8c03da7a: goto measured;
    case 0x8c03da7e: goto loop;
    case 0x8c03da8e: goto compared;
    case 0x8c03daa2: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03da7a);
measured:
    r[9] = r[0];
    r[10] = 0;
loop:
    r[4] = r[8];
    r[5] = record(r[10]) + kDeviceName;
    r[6] = r[9];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03da8e);
compared:
    if (r[0] == 0) {
        r[2] = method_of(f, r[10], kCountFiles);
        if (r[2] != 0) {
            f.call_reg(r[2], 0x8c03daa2);
            goto done;
        }
    }
    r[10] += 1;
    if (r[10] < kDevices) {
        f.loop_head(0x8c03da7e);
        goto loop;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Listing: the refusals, then the named or the all-device listing; no record filled is
// reported.
TAVUN_FUNCTION(fn_8c03dadc) {
    Fn f(ctx, mem, resume_pc, 0x8c03dadc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03dadc: goto entry;
    case 0x8c03daea:
    case 0x8c03daf6: goto refused;
    case 0x8c03db06:
    case 0x8c03db0e: goto listed;
    case 0x8c03db1e: goto refused;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[5] == 0) {
        r[4] = 0x8c10b730;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03daea);
        goto refused;
    }
    if (s32(r[6]) < 0) {
        r[4] = 0x8c10b754;
        f.call(0x8c03cecc, fn_8c03cecc, 0x8c03daf6);
        goto refused;
    }
    if (r[6] == 0) goto refused;
    if (r[4] != 0) {
        f.call(0x8c03dbb8, fn_8c03dbb8, 0x8c03db06);
    } else {
        r[4] = r[5];
        r[5] = r[6];
        f.call(0x8c03db4a, fn_8c03db4a, 0x8c03db0e);
    }
listed:
    if (r[0] != 0) goto done;
    r[4] = 0x8c10b774;
    f.call(0x8c03cecc, fn_8c03cecc, 0x8c03db1e);
refused:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    return f.rts();
}

// Listing of all devices: each present device with dev_list_files fills from the next free
// record, its records labelled with its name, until the room is used up. r8 = buffer, r9 =
// room, r10 = total, r11 = record index, r12 = the records the device filled.
TAVUN_FUNCTION(fn_8c03db4a) {
    Fn f(ctx, mem, resume_pc, 0x8c03db4a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03db4a: goto entry;
    case 0x8c03db56: goto loop;
    case 0x8c03db6a: goto filled;
    case 0x8c03db7a: goto labelled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 12; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = 0;
    r[11] = 0;
loop:
    r[2] = method_of(f, r[11], kListFiles);
    if (r[2] != 0) {
        r[4] = r[8] + kListRecordSize * r[10];
        r[5] = r[9];
        f.call_reg(r[2], 0x8c03db6a);
    filled:
        r[12] = r[0];
        r[4] = r[8];
        r[5] = r[10];
        r[6] = r[12];
        r[7] = record(r[11]) + kDeviceName;
        f.call(0x8c03dc5c, fn_8c03dc5c, 0x8c03db7a);
    labelled:
        r[9] -= r[12];
        r[10] += r[12];
    }
    r[11] += 1;
    if (s32(r[9]) > 0 && r[11] < kDevices) {
        f.loop_head(0x8c03db56);
        goto loop;
    }
    r[0] = r[10];
    ctx.pr = f.pop();
    for (int n = 12; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Listing of the first device that matches the name and has dev_list_files, labelled from
// record 0; 0 when none. r8 = name, r9 = buffer, r10 = records, r11 = record index, r12 = the
// name's length and then the records filled.
TAVUN_FUNCTION(fn_8c03dbb8) {
    Fn f(ctx, mem, resume_pc, 0x8c03dbb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03dbb8: goto entry;
    case 0x8c03dbc4: goto measured;
    case 0x8c03dbc8: goto loop;
    case 0x8c03dbd8: goto compared;
    case 0x8c03dbec: goto filled;
    case 0x8c03dbfc: goto labelled;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 12; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03dbc4);
measured:
    r[12] = r[0];
    r[11] = 0;
loop:
    r[4] = r[8];
    r[5] = record(r[11]) + kDeviceName;
    r[6] = r[12];
    f.call(0x8c0fc9b4, fn_8c0fc9b4, 0x8c03dbd8);
compared:
    if (r[0] == 0) {
        r[2] = method_of(f, r[11], kListFiles);
        if (r[2] != 0) {
            r[4] = r[9];
            r[5] = r[10];
            f.call_reg(r[2], 0x8c03dbec);
        filled:
            r[12] = r[0];
            r[4] = r[9];
            r[5] = 0;
            r[6] = r[12];
            r[7] = record(r[11]) + kDeviceName;
            f.call(0x8c03dc5c, fn_8c03dc5c, 0x8c03dbfc);
        labelled:
            r[0] = r[12];
            goto done;
        }
    }
    r[11] += 1;
    if (r[11] < kDevices) {
        f.loop_head(0x8c03dbc8);
        goto loop;
    }
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 12; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Labelling: the label with its zero at the start of records r5 to r5 + r6 - 1. r8 = buffer,
// r9 = first, r10 = count, r11 = label, r12 = i.
TAVUN_FUNCTION(fn_8c03dc5c) {
    Fn f(ctx, mem, resume_pc, 0x8c03dc5c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03dc5c: goto entry;
    case 0x8c03dc6c: goto loop;
    case 0x8c03dc74: goto measured;
    case 0x8c03dc84: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 12; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[11] = r[7];
    r[12] = 0;
loop:
    if (s32(r[12]) >= s32(r[10])) goto done;
    r[4] = r[11];
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03dc74);
measured:
    r[6] = r[0] + 1;
    r[4] = r[8] + kListRecordSize * (r[9] + r[12]);
    r[5] = r[11];
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03dc84);
copied:
    r[12] += 1;
    f.loop_head(0x8c03dc6c);
    goto loop;
done:
    ctx.pr = f.pop();
    for (int n = 12; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03d5c4, fn_8c03d5c4, 0x8c03d5f6),
    TAVUN_ROW(0x8c03d750, fn_8c03d750, 0x8c03d822),
    TAVUN_ROW(0x8c03d9de, fn_8c03d9de, 0x8c03da30),
    TAVUN_ROW(0x8c03da30, fn_8c03da30, 0x8c03da6e),
    TAVUN_ROW(0x8c03da6e, fn_8c03da6e, 0x8c03dadc),
    TAVUN_ROW(0x8c03dadc, fn_8c03dadc, 0x8c03db4a),
    TAVUN_ROW(0x8c03db4a, fn_8c03db4a, 0x8c03dbb8),
    TAVUN_ROW(0x8c03dbb8, fn_8c03dbb8, 0x8c03dc5c),
    TAVUN_ROW(0x8c03dc5c, fn_8c03dc5c, 0x8c03dcba),
};

}  // namespace orvex::gen
