// Opening files by name or by range, closing them and the queries on file objects. The
// directory searches stop at the entries the directory stores, even when the cartridge header
// counted more; close and position touch no handle record of a file that is not open.
#include "gen/tavun_part_01/file_open.h"

#include "gen/records/file_api.h"
#include "gen/tavun_part_03/cart_queue.h"
#include "gen/tavun_part_03/name_compare.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_api;

namespace {

u32 state(Fn& f) { return f.ld32(kStatePtr); }
u32 object_of(Fn& f, u32 handle) { return state(f) + kStateFileObjects + kObjectSize * (handle - 1); }
bool is_open(Fn& f, u32 object) { return s32(f.ld32(object + kObjCartHandle)) >= 1; }

// (b + 2047) / 2048 in signed arithmetic, rounded toward zero.
u32 to_sectors(u32 bytes) {
    s32 t = s32(bytes + 2047);
    if (t < 0) t += 2047;
    return u32(t >> kSectorShift);
}

// The directory search: r8 = directory, r9 = index, r10 = wanted name; leaves r9 at the first
// entry whose name matches, or at the number of stored entries. `compared` resumes after the
// compare call that returns to `ret`; the loop head is `loop_pc`.
void search(Fn& f, bool compared, u32 loop_pc, u32 ret) {
    u32* r = f.r;
    if (compared) goto compared;
loop:
    r[0] = f.ld32(r[8] + kDirEntryCount);
    r[1] = f.ld32(r[8] + kDirCapacity);
    if (s32(r[1]) < s32(r[0])) r[0] = r[1];
    if (s32(r[9]) >= s32(r[0])) return;
    r[4] = r[8] + kDirEntries + kEntrySize * r[9] + kEntryName;
    r[5] = r[10];
    r[6] = kNameMax;
    f.call(0x8c03f05c, libc_strncasecmp, ret);
compared:
    if (r[0] == 0) return;
    r[9] += 1;
    f.loop_head(loop_pc);
    goto loop;
}

bool found(Fn& f) {
    u32* r = f.r;
    r[0] = f.ld32(r[8] + kDirEntryCount);
    r[1] = f.ld32(r[8] + kDirCapacity);
    if (s32(r[1]) < s32(r[0])) r[0] = r[1];
    return s32(r[9]) < s32(r[0]);
}

// Fills the cleared file object r10 of handle r9 for the extent [start, start + size).
void fill(Fn& f, u32 start, u32 size) {
    const u32 obj = f.r[10];
    f.st32(obj + kObjStart, start);
    f.st32(obj + kObjSize, size);
    f.st32(obj + kObjTransferCount, 0);
    f.st32(obj + kObjErrorDetail, 0);
    f.st32(obj + kObjCartHandle, f.r[9]);
    f.st32(obj + kObjState, kOpened);
}

}  // namespace

// Open by name: r8 = directory, r9 = index and then the handle, r10 = name and then the file
// object, r11 = the entry found.
TAVUN_FUNCTION(fn_8c020168) {
    Fn f(ctx, mem, resume_pc, 0x8c020168);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020168: goto entry;
    case 0x8c02017c: search(f, false, 0x8c02017c, 0x8c020190); goto searched;
    case 0x8c020190: search(f, true, 0x8c02017c, 0x8c020190); goto searched;
    case 0x8c0201c0: goto opened;
    case 0x8c0201e0: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[10] = r[4];
    r[8] = r[5] != 0 ? r[5] : f.ld32(state(f) + kStateDirectory);
    r[9] = 0;
    search(f, false, 0x8c02017c, 0x8c020190);
searched:
    if (!found(f)) goto refused;
    r[11] = r[8] + kDirEntries + kEntrySize * r[9];
    r[4] = f.ld32(r[11] + kEntryStart);
    r[5] = f.ld32(r[11] + kEntryLength);
    f.call(cart::kOpenExtent, fn_8c03e8c0, 0x8c0201c0);
opened:
    if (s32(r[0]) < 1) goto refused;
    r[9] = r[0];
    r[10] = object_of(f, r[9]);
    r[4] = r[10];
    r[5] = 0;
    r[6] = kObjectSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c0201e0);
cleared:
    fill(f, f.ld32(r[11] + kEntryStart), f.ld32(r[11] + kEntryLength));
    r[0] = r[10];
    goto done;
refused:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Open by range: r8 = start, r11 = end, r9 = the handle, r10 = the file object.
TAVUN_FUNCTION(fn_8c020334) {
    Fn f(ctx, mem, resume_pc, 0x8c020334);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020334: goto entry;
    case 0x8c020344: goto opened;
    case 0x8c020364: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[11] = r[5];
    f.call(cart::kOpenExtent, fn_8c03e8c0, 0x8c020344);
opened:
    if (s32(r[0]) < 1) {
        r[0] = 0;
        goto done;
    }
    r[9] = r[0];
    r[10] = object_of(f, r[9]);
    r[4] = r[10];
    r[5] = 0;
    r[6] = kObjectSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c020364);
cleared:
    fill(f, r[8], r[11] - r[8]);
    r[0] = r[10];
done:
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Close: the handle goes back to the cart I/O layer, a request still queued stays queued.
TAVUN_FUNCTION(fn_8c020450) {
    Fn f(ctx, mem, resume_pc, 0x8c020450);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020450: goto entry;
    case 0x8c020464: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) return f.rts();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = f.ld32(r[8] + kObjCartHandle);
    f.call(cart::kRelease, fn_8c03e954, 0x8c020464);
released:
    f.st32(r[8] + kObjCartHandle, 0);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Error detail: -10 when not open, else the recorded detail or -27 for none.
TAVUN_FUNCTION(fn_8c020474) {
    Fn f(ctx, mem, resume_pc, 0x8c020474);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020474: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (!is_open(f, r[4])) {
        r[0] = kErrNotOpen;
        return f.rts();
    }
    r[0] = f.ld32(r[4] + kObjErrorDetail);
    if (r[0] == 0) r[0] = kErrNoDetail;
    return f.rts();
}

// Medium status: always 2.
TAVUN_FUNCTION(fn_8c0204a8) {
    Fn f(ctx, mem, resume_pc, 0x8c0204a8);
    switch (f.at()) {
    case 0x8c0204a8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 2;
    return f.rts();
}

// Size in bytes into the word at r5; 1, or 0 with nothing stored when not open.
TAVUN_FUNCTION(fn_8c0204fe) {
    Fn f(ctx, mem, resume_pc, 0x8c0204fe);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0204fe: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (is_open(f, r[4])) {
        f.st32(r[5], f.ld32(r[4] + kObjSize));
        r[0] = 1;
    }
    return f.rts();
}

// Name operation: not supported by the cartridge file system.
TAVUN_FUNCTION(fn_8c02058c) {
    Fn f(ctx, mem, resume_pc, 0x8c02058c);
    switch (f.at()) {
    case 0x8c02058c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kErrUnsupported;
    return f.rts();
}

// Look-up in the default directory: start and size into the record at r5, or -8. r8 =
// directory, r9 = index, r10 = name, r11 = the result record.
TAVUN_FUNCTION(fn_8c02059e) {
    Fn f(ctx, mem, resume_pc, 0x8c02059e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02059e: goto entry;
    case 0x8c0205b0: search(f, false, 0x8c0205b0, 0x8c0205c4); goto searched;
    case 0x8c0205c4: search(f, true, 0x8c0205b0, 0x8c0205c4); goto searched;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 11; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[10] = r[4];
    r[11] = r[5];
    r[8] = f.ld32(state(f) + kStateDirectory);
    r[9] = 0;
    search(f, false, 0x8c0205b0, 0x8c0205c4);
searched:
    if (found(f)) {
        r[1] = r[8] + kDirEntries + kEntrySize * r[9];
        f.st32(r[11], f.ld32(r[1] + kEntryStart));
        f.st32(r[11] + 4, f.ld32(r[1] + kEntryLength));
        r[0] = 0;
    } else {
        r[0] = kErrNoEntry;
    }
    ctx.pr = f.pop();
    for (int n = 11; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Position in sectors of the handle's read position; 0 for a file that is not open.
TAVUN_FUNCTION(fn_8c020660) {
    Fn f(ctx, mem, resume_pc, 0x8c020660);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020660: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (is_open(f, r[4])) {
        r[1] = f.ld32(cart::kHandleTable) + kHandleRecordSize * (f.ld32(r[4] + kObjCartHandle) - 1);
        r[0] = to_sectors(f.ld32(r[1] + cart::kHandlePosition));
    }
    return f.rts();
}

// Listing buffer preparation: the first 320 bytes cleared when r5 > 0; r4, or 0 for none.
TAVUN_FUNCTION(fn_8c02069c) {
    Fn f(ctx, mem, resume_pc, 0x8c02069c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c02069c: goto entry;
    case 0x8c0206b4: goto cleared;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] == 0) {
        r[0] = 0;
        return f.rts();
    }
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    if (s32(r[5]) > 0) {
        r[5] = 0;
        r[6] = 320;
        f.call(0x8c0fc8a0, libc_memset, 0x8c0206b4);
    }
cleared:
    r[0] = r[8];
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Directory listing: the cartridge file system has none.
TAVUN_FUNCTION(fn_8c0206f4) {
    Fn f(ctx, mem, resume_pc, 0x8c0206f4);
    switch (f.at()) {
    case 0x8c0206f4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kErrUnsupported;
    return f.rts();
}

// Size in sectors into the word at r5; 1, or 0 with nothing stored when not open.
TAVUN_FUNCTION(fn_8c020b00) {
    Fn f(ctx, mem, resume_pc, 0x8c020b00);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020b00: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = 0;
    if (is_open(f, r[4])) {
        f.st32(r[5], to_sectors(f.ld32(r[4] + kObjSize)));
        r[0] = 1;
    }
    return f.rts();
}

// Transfer count of the current or last read; 0 when not open.
TAVUN_FUNCTION(fn_8c020b3e) {
    Fn f(ctx, mem, resume_pc, 0x8c020b3e);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c020b3e: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = is_open(f, r[4]) ? f.ld32(r[4] + kObjTransferCount) : 0;
    return f.rts();
}

// Condition query: always 0.
TAVUN_FUNCTION(fn_8c020bd8) {
    Fn f(ctx, mem, resume_pc, 0x8c020bd8);
    switch (f.at()) {
    case 0x8c020bd8: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = 0;
    return f.rts();
}

TAVUN_ROWS(tavun_part_01) = {
    TAVUN_ROW(0x8c020168, fn_8c020168, 0x8c020334),
    TAVUN_ROW(0x8c020334, fn_8c020334, 0x8c020450),
    TAVUN_ROW(0x8c020450, fn_8c020450, 0x8c020474),
    TAVUN_ROW(0x8c020474, fn_8c020474, 0x8c0204a8),
    TAVUN_ROW(0x8c0204a8, fn_8c0204a8, 0x8c0204fe),
    TAVUN_ROW(0x8c0204fe, fn_8c0204fe, 0x8c02058c),
    TAVUN_ROW(0x8c02058c, fn_8c02058c, 0x8c02059e),
    TAVUN_ROW(0x8c02059e, fn_8c02059e, 0x8c020660),
    TAVUN_ROW(0x8c020660, fn_8c020660, 0x8c02069c),
    TAVUN_ROW(0x8c02069c, fn_8c02069c, 0x8c0206f4),
    TAVUN_ROW(0x8c0206f4, fn_8c0206f4, 0x8c02071a),
    TAVUN_ROW(0x8c020b00, fn_8c020b00, 0x8c020b3e),
    TAVUN_ROW(0x8c020b3e, fn_8c020b3e, 0x8c020bd8),
    TAVUN_ROW(0x8c020bd8, fn_8c020bd8, 0x8c020be4),
};

}  // namespace orvex::gen
