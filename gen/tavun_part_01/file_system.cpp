// The file API's start-up: the state behind the cart I/O handles of the work area, the file
// objects cleared, the cart I/O layer started and the cartridge directory table copied into
// the directory record, 4096 bytes a pass.
#include "gen/tavun_part_01/file_system.h"

#include "gen/records/file_api.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_03/cart_queue.h"
#include "gen/tavun_part_03/cart_startup.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_api;

// r8 = state, r9 = chunk, r10 = capacity, r11 = directory, r12 = bytes of the table read,
// r13 = entries stored, r14 = 1 on the first pass. The block loop keeps the block in r1, the
// bytes left in r2, the entry in r6 and the name index in r3. A capacity of 0 still stores
// one entry: the count is compared after it is raised.
TAVUN_FUNCTION(fn_8c01fe6c) {
    Fn f(ctx, mem, resume_pc, 0x8c01fe6c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01fe6c: goto entry;
    case 0x8c01feb0: goto objects_cleared;
    case 0x8c01feba: goto label_copied;
    case 0x8c01fec6: goto cart_started;
    case 0x8c01fece: goto pass;
    case 0x8c01fed6: goto counted;
    case 0x8c01fef4: goto blocks_read;
    case 0x8c01ff20: goto block;
    case 0x8c01ff40: goto name;
    case 0x8c01ff8a: goto recounted;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[5] == 0 || r[7] == 0) {
        r[0] = kErrStartup;
        return f.rts();
    }
    if ((r[5] & 31) != 0 || (r[7] & 31) != 0) {
        r[0] = kErrAlign;
        return f.rts();
    }
    for (int n = 8; n <= 14; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[5] + kWorkBuffer + (r[4] + 1) * kHandleRecordSize;
    r[10] = r[6];
    r[11] = r[7];
    f.st32(kStatePtr, r[8]);
    f.st32(r[8] + kStateMaxFiles, r[4]);
    f.st32(r[8] + kStateWorkArea, r[5]);
    f.st32(r[8] + kStateErrorCallback, 0);
    f.st32(r[8] + kStateErrorCallbackArg, 0);
    f.st32(r[8] + kStateDirectory, r[11]);
    f.st32(r[11] + kDirCapacity, r[10]);
    r[6] = r[4] * kObjectSize;
    r[4] = r[8] + kStateFileObjects;
    r[5] = 0;
    f.call(0x8c0fc8a0, libc_memset, 0x8c01feb0);
objects_cleared:
    r[4] = r[11] + kDirLabel;
    r[5] = kLabelText;
    f.call(0x8c0fc990, fn_8c0fc990, 0x8c01feba);
label_copied:
    r[4] = f.ld32(r[8] + kStateMaxFiles);
    r[5] = f.ld32(r[8] + kStateWorkArea);
    f.call(cart::kStartup, fn_8c03e410, 0x8c01fec6);
cart_started:
    if (r[0] != 0) goto failed;
    r[12] = 0;
    r[13] = 0;
    r[14] = 1;
pass:
    f.call(cart::kRecordCount, cart_io_get_reader_context, 0x8c01fed6);
counted:
    r[0] = (r[0] + 1) * kTableBlock - r[12];
    r[9] = r[0] < kDirBufferSize ? r[0] : kDirBufferSize;
    r[4] = r[14] ? 0 : r[13] + 1;
    r[5] = r[8];
    r[6] = r[9] / kTableBlock;
    f.call(cart::kReadBlocks, fn_8c03ef54, 0x8c01fef4);
blocks_read:
    if (r[0] != 0) goto failed;
    r[12] += r[9];
    r[1] = r[8] + kStateDirBuffer;
    r[2] = r[9];
    if (r[14]) {
        f.st32(r[11] + kDirEntryCount, f.ld32(r[1] + kHeaderCount));
        r[1] += kTableBlock;
        r[2] -= kTableBlock;
        r[14] = 0;
    }
    if (r[2] == 0) goto blocks_done;
block:
    r[6] = r[11] + kDirEntries + r[13] * kEntrySize;
    f.st32(r[6] + kEntryStart, f.ld32(r[1] + kBlockStart));
    f.st32(r[6] + kEntryLength, f.ld32(r[1] + kBlockLength));
    r[3] = 0;
name:
    r[7] = f.ld8(r[1] + kBlockName + r[3]);
    f.st8(r[6] + kEntryName + r[3], r[7]);
    r[3] += 1;
    if (r[7] != 0 && r[3] < kNameMax) {
        f.loop_head(0x8c01ff40);
        goto name;
    }
    r[13] += 1;
    if (s32(r[13]) >= s32(r[10])) goto blocks_done;
    r[1] += kTableBlock;
    r[2] -= kTableBlock;
    if (r[2] != 0) {
        f.loop_head(0x8c01ff20);
        goto block;
    }
blocks_done:
    f.call(cart::kRecordCount, cart_io_get_reader_context, 0x8c01ff8a);
recounted:
    r[0] = (r[0] + 1) * kTableBlock;
    if (r[12] < r[0] && s32(r[13]) < s32(r[10])) {
        f.loop_head(0x8c01fece);
        goto pass;
    }
    r[0] = s32(r[10]) < s32(f.ld32(r[11] + kDirEntryCount)) ? kErrTooMany : 0;
    goto done;
failed:
    r[0] = kErrStartup;
done:
    ctx.pr = f.pop();
    for (int n = 14; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Shutdown: stops the cart I/O layer; open file objects stay as they are.
TAVUN_FUNCTION(fn_8c020144) {
    Fn f(ctx, mem, resume_pc, 0x8c020144);
    switch (f.at()) {
    case 0x8c020144: goto entry;
    case 0x8c02014c: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(cart::kShutdown, fn_8c03e678, 0x8c02014c);
stopped:
    ctx.pr = f.pop();
    return f.rts();
}

// One step of the cart I/O request queue.
TAVUN_FUNCTION(fn_8c020152) {
    Fn f(ctx, mem, resume_pc, 0x8c020152);
    switch (f.at()) {
    case 0x8c020152: goto entry;
    case 0x8c02015a: goto served;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(cart::kService, fn_8c03e69a, 0x8c02015a);
served:
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c01fe6c, fn_8c01fe6c, 0x8c020144),
    TAVUN_ROW(0x8c020144, fn_8c020144, 0x8c020152),
    TAVUN_ROW(0x8c020152, fn_8c020152, 0x8c020168),
};

}  // namespace orvex::gen
