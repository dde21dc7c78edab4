// The file-API device. Its methods serve cartridge files through the file API; the device's
// handle is the address of one of its 8 file records. Every failure composes a message (the
// operation text, a separator, the error kind's text, a separator and the case's descriptor
// text, cut at 128 characters) and reports it with a detail (0 or the record). The directory
// object of the count and the listing is 0 as the file API leaves it; both then answer 0
// without reading through it.
#include "gen/tavun_part_03/file_device.h"

#include "gen/records/device_layer.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_02/file_device.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace file_device;

namespace {
u32 file(u32 k) { return kFiles + kFileSize * k; }
u32 object_of(Fn& f, u32 record) { return f.ld32(record + kObject); }
}  // namespace

// No-effect pass: reads each record's in_use word; r1 counts.
TAVUN_FUNCTION(fn_8c03c94a) {
    Fn f(ctx, mem, resume_pc, 0x8c03c94a);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c94a: goto entry;
    case 0x8c03c94e: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
loop:
    r[2] = f.ld32(file(r[1]) + kInUse);
    r[1] += 1;
    if (r[1] < kFileCount) {
        f.loop_head(0x8c03c94e);
        goto loop;
    }
    return f.rts();
}

// dev_set_report: non-zero arguments replace the report function and its argument.
TAVUN_FUNCTION(fn_8c03c964) {
    Fn f(ctx, mem, resume_pc, 0x8c03c964);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c964: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    if (r[4] != 0) f.st32(kReportFn, r[4]);
    if (r[5] != 0) f.st32(kReportArg, r[5]);
    return f.rts();
}

// dev_size_by_name_in: opened in the given directory, sized, closed. r8 = name, r9 = the
// file object, r10 = the frame's size word.
TAVUN_FUNCTION(fn_8c03c978) {
    Fn f(ctx, mem, resume_pc, 0x8c03c978);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03c978: goto entry;
    case 0x8c03c990: goto composed_null;
    case 0x8c03c994: goto done;
    case 0x8c03c99a: goto opened;
    case 0x8c03c9a6: goto sized;
    case 0x8c03c9ae: goto composed;
    case 0x8c03c9b2: goto reported;
    case 0x8c03c9c0: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[10] = r[15];
    f.st32(r[10], 0);
    if (r[4] == 0) {
        r[4] = op::kSizeIn;
        r[5] = descriptor::kNoName;
        r[6] = 1;
        f.call(0x8c03ce34, fn_8c03ce34, 0x8c03c990);
    composed_null:
        r[4] = 0;
        f.call(0x8c03cdde, fn_8c03cdde, 0x8c03c994);
        goto done;
    }
    r[8] = r[4];
    f.call(0x8c020168, fn_8c020168, 0x8c03c99a);
opened:
    r[9] = r[0];
    r[0] = 0;
    if (r[9] != 0) {
        r[4] = r[9];
        r[5] = r[10];
        f.call(0x8c0204fe, fn_8c0204fe, 0x8c03c9a6);
    }
sized:
    if (r[0] == 0) {
        f.st32(r[10], 0);
        r[4] = op::kSizeIn;
        r[5] = descriptor::kNotFound;
        r[6] = 2;
        f.call(0x8c03ce34, fn_8c03ce34, 0x8c03c9ae);
    composed:
        r[4] = 0;
        f.call(0x8c03cdde, fn_8c03cdde, 0x8c03c9b2);
    }
reported:
    if (r[9] != 0) {
        r[4] = r[9];
        f.call(0x8c020450, fn_8c020450, 0x8c03c9c0);
    }
closed:
done:
    r[0] = f.ld32(r[10]);
    r[15] += 4;
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

namespace {

// dev_size_by_name and the existence test: the default directory's entry, found without
// opening the file; `found` is the result of a match (the size, or 1). r8 = the frame's
// look-up record.
void look_up(Fn& f, u32 op_text, bool size, u32 at, u32 composed_ret, u32 reported_ret, u32 looked_ret) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    if (at == composed_ret) goto composed;
    if (at == reported_ret) goto reported;
    if (at == looked_ret) goto looked;
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[15] -= 12;
    r[8] = r[15];
    if (r[4] == 0) {
        r[5] = descriptor::kNoName;
        r[6] = 1;
        goto fail;
    }
    r[5] = r[8];
    f.call(0x8c02059e, fn_8c02059e, looked_ret);
looked:
    if (r[0] == 0) {
        r[0] = size ? f.ld32(r[8] + 4) : 1;
        goto done;
    }
    r[5] = descriptor::kNotFound;
    r[6] = 2;
fail:
    r[4] = op_text;
    f.call(0x8c03ce34, fn_8c03ce34, composed_ret);
composed:
    r[4] = 0;
    f.call(0x8c03cdde, fn_8c03cdde, reported_ret);
reported:
    r[0] = 0;
done:
    r[15] += 12;
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace

// dev_size_by_name: the entry's size in bytes, or 0.
TAVUN_FUNCTION(fn_8c03c9c8) {
    Fn f(ctx, mem, resume_pc, 0x8c03c9c8);
    switch (f.at()) {
    case 0x8c03c9c8: return look_up(f, op::kSize, true, 0, 0x8c03c9ec, 0x8c03c9f4, 0x8c03c9e0);
    case 0x8c03c9e0: return look_up(f, op::kSize, true, 0x8c03c9e0, 0x8c03c9ec, 0x8c03c9f4, 0x8c03c9e0);
    case 0x8c03c9ec: return look_up(f, op::kSize, true, 0x8c03c9ec, 0x8c03c9ec, 0x8c03c9f4, 0x8c03c9e0);
    case 0x8c03c9f4: return look_up(f, op::kSize, true, 0x8c03c9f4, 0x8c03c9ec, 0x8c03c9f4, 0x8c03c9e0);
    default: return f.miss();
    }
}

// Existence test: 1 when the default directory has the name, else 0.
TAVUN_FUNCTION(fn_8c03cc88) {
    Fn f(ctx, mem, resume_pc, 0x8c03cc88);
    switch (f.at()) {
    case 0x8c03cc88: return look_up(f, op::kExists, false, 0, 0x8c03ccac, 0x8c03ccb4, 0x8c03cca0);
    case 0x8c03cca0: return look_up(f, op::kExists, false, 0x8c03cca0, 0x8c03ccac, 0x8c03ccb4, 0x8c03cca0);
    case 0x8c03ccac: return look_up(f, op::kExists, false, 0x8c03ccac, 0x8c03ccac, 0x8c03ccb4, 0x8c03cca0);
    case 0x8c03ccb4: return look_up(f, op::kExists, false, 0x8c03ccb4, 0x8c03ccac, 0x8c03ccb4, 0x8c03cca0);
    default: return f.miss();
    }
}

// dev_open: a free record for the file the file API opens. r8 = name, r9 = the directory,
// r10 = the record.
TAVUN_FUNCTION(fn_8c03ca26) {
    Fn f(ctx, mem, resume_pc, 0x8c03ca26);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ca26: goto entry;
    case 0x8c03ca4a: goto taken;
    case 0x8c03ca56: goto opened;
    case 0x8c03ca62: goto freed;
    case 0x8c03ca86: goto composed;
    case 0x8c03ca8e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 10; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    if (r[8] == 0) {
        r[5] = descriptor::kNoName;
        r[6] = 1;
        goto fail;
    }
    if (r[6] != 0) {
        r[5] = descriptor::kBadArgument;
        r[6] = 2;
        goto fail;
    }
    f.call(0x8c03cdb2, fn_8c03cdb2, 0x8c03ca4a);
taken:
    r[10] = r[0];
    if (r[10] == 0) {
        r[5] = descriptor::kNoRecord;
        r[6] = 3;
        goto fail;
    }
    r[4] = r[8];
    r[5] = r[9];
    f.call(0x8c020168, fn_8c020168, 0x8c03ca56);
opened:
    if (r[0] == 0) {
        r[4] = r[10];
        f.call(0x8c03cdd4, fn_8c03cdd4, 0x8c03ca62);
    freed:
        r[5] = descriptor::kNotFound;
        r[6] = 4;
        goto fail;
    }
    f.st32(r[10] + kInUse, 1);
    f.st32(r[10] + kObject, r[0]);
    f.st32(r[10] + kTransferState, kNoTransfer);
    r[0] = r[10];
    goto done;
fail:
    r[4] = op::kOpen;
    f.call(0x8c03ce34, fn_8c03ce34, 0x8c03ca86);
composed:
    r[4] = 0;
    f.call(0x8c03cdde, fn_8c03cdde, 0x8c03ca8e);
reported:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    for (int n = 10; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// dev_close: a transfer still marked is stopped first; the file API close's result. r8 = the
// record, r9 = the result.
TAVUN_FUNCTION(fn_8c03cab2) {
    Fn f(ctx, mem, resume_pc, 0x8c03cab2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cab2: goto entry;
    case 0x8c03cabe: goto stopped;
    case 0x8c03cac6: goto closed;
    case 0x8c03cace: goto freed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    if (f.ld32(r[8] + kTransferState) != kNoTransfer) f.call(0x8c03cb94, fn_8c03cb94, 0x8c03cabe);
stopped:
    r[4] = object_of(f, r[8]);
    f.call(0x8c020450, fn_8c020450, 0x8c03cac6);
closed:
    r[9] = r[0];
    r[4] = r[8];
    f.call(0x8c03cdd4, fn_8c03cdd4, 0x8c03cace);
freed:
    r[0] = r[9];
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

namespace {

enum class SeekAt { entry, sought, composed, reported, join, told };

// dev_seek's body; the join at 0x8c03caf8 is a row of its own, which also serves the method's
// resumptions there. There r8 = the record and the stack holds the method's saved pr and r8,
// newest first.
void seek_body(Fn& f, SeekAt at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case SeekAt::entry: break;
    case SeekAt::sought: goto sought;
    case SeekAt::composed: goto composed;
    case SeekAt::reported: goto join;
    case SeekAt::join: goto join;
    case SeekAt::told: goto told;
    }
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = object_of(f, r[8]);
    f.call(0x8c0208b8, fn_8c0208b8, 0x8c03cae0);
sought:
    if (r[0] != 0) {
        r[4] = op::kSeek;
        r[5] = descriptor::kSeek;
        r[6] = 1;
        f.call(0x8c03ce34, fn_8c03ce34, 0x8c03caec);
    composed:
        r[4] = r[8];
        f.call(0x8c03cdde, fn_8c03cdde, 0x8c03caf4);
    }
join:
    r[4] = r[8];
    f.call(0x8c03cb02, fn_8c03cb02, 0x8c03cb00);
told:
    ctx.pr = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace

// dev_seek: a failed seek is reported, and in every case the position is the result.
TAVUN_FUNCTION(fn_8c03cad0) {
    Fn f(ctx, mem, resume_pc, 0x8c03cad0);
    switch (f.at()) {
    case 0x8c03cad0: return seek_body(f, SeekAt::entry);
    case 0x8c03cae0: return seek_body(f, SeekAt::sought);
    case 0x8c03caec: return seek_body(f, SeekAt::composed);
    case 0x8c03caf4: return seek_body(f, SeekAt::reported);
    default: return f.miss();
    }
}

// dev_seek's join, entered as a fresh call.
TAVUN_FUNCTION(fn_8c03caf8) {
    Fn f(ctx, mem, resume_pc, 0x8c03caf8);
    switch (f.at()) {
    case 0x8c03caf8: f.enter(); return seek_body(f, SeekAt::join);
    case 0x8c03cb00: return seek_body(f, SeekAt::told);
    default: return f.miss();
    }
}

// dev_tell: the position in sectors.
TAVUN_FUNCTION(fn_8c03cb02) {
    Fn f(ctx, mem, resume_pc, 0x8c03cb02);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cb02: goto entry;
    case 0x8c03cb0e: goto told;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = object_of(f, r[4]);
    f.call(0x8c020660, fn_8c020660, 0x8c03cb0e);
told:
    ctx.pr = f.pop();
    return f.rts();
}

namespace {

enum class ReadAt { entry, started, composed, failed, exit };

// dev_read_async's body; its two joins are rows of their own, entered at the failure's result
// and at the exit. At both r8 = the record and the stack
// holds the method's saved pr, r9 and r8, newest first; at 0x8c03cb88 r9 is the result.
void read_body(Fn& f, ReadAt at) {
    u32* r = f.r;
    Ctx& ctx = f.c;
    switch (at) {
    case ReadAt::entry: break;
    case ReadAt::started: goto started;
    case ReadAt::composed: goto composed;
    case ReadAt::failed: goto failed;
    case ReadAt::exit: goto exit;
    }
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = object_of(f, r[8]);
    f.call(0x8c0209a0, fn_8c0209a0, 0x8c03cb6c);
started:
    if (s32(r[0]) >= 0) {
        f.st32(r[8] + kTransferState, kTransferRunning);
        r[9] = r[0];
        goto exit;
    }
    r[4] = op::kRead;
    r[5] = descriptor::kRead;
    r[6] = 1;
    f.call(0x8c03ce34, fn_8c03ce34, 0x8c03cb78);
composed:
    r[4] = r[8];
    f.call(0x8c03cdde, fn_8c03cdde, 0x8c03cb7e);
failed:
    r[9] = 0;
exit:
    r[0] = r[9];
    ctx.pr = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    f.rts();
}

}  // namespace

// dev_read_async: the file API's result (the sectors, or 0 when the cartridge layer refused),
// which marks the transfer running; a negative one is reported and gives 0.
TAVUN_FUNCTION(fn_8c03cb5c) {
    Fn f(ctx, mem, resume_pc, 0x8c03cb5c);
    switch (f.at()) {
    case 0x8c03cb5c: return read_body(f, ReadAt::entry);
    case 0x8c03cb6c: return read_body(f, ReadAt::started);
    case 0x8c03cb78: return read_body(f, ReadAt::composed);
    case 0x8c03cb7e: return read_body(f, ReadAt::failed);
    default: return f.miss();
    }
}

// dev_read_async's failure join, entered as a fresh call: the result 0.
TAVUN_FUNCTION(fn_8c03cb80) {
    Fn f(ctx, mem, resume_pc, 0x8c03cb80);
    switch (f.at()) {
    case 0x8c03cb80: f.enter(); return read_body(f, ReadAt::failed);
    default: return f.miss();
    }
}

// dev_read_async's exit, entered as a fresh call: the result r9.
TAVUN_FUNCTION(fn_8c03cb88) {
    Fn f(ctx, mem, resume_pc, 0x8c03cb88);
    switch (f.at()) {
    case 0x8c03cb88: f.enter(); return read_body(f, ReadAt::exit);
    default: return f.miss();
    }
}

// dev_stop: the file API's stop, then no transfer whatever it gave. r8 = the record.
TAVUN_FUNCTION(fn_8c03cb94) {
    Fn f(ctx, mem, resume_pc, 0x8c03cb94);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cb94: goto entry;
    case 0x8c03cba2: goto stopped;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = object_of(f, r[8]);
    f.call(0x8c020a20, fn_8c020a20, 0x8c03cba2);
stopped:
    f.st32(r[8] + kTransferState, kNoTransfer);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// dev_status: the poll's done (1) or failed (5) becomes the transfer state 1 or 3.
TAVUN_FUNCTION(fn_8c03cbaa) {
    Fn f(ctx, mem, resume_pc, 0x8c03cbaa);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cbaa: goto entry;
    case 0x8c03cbb8: goto polled;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[4] = object_of(f, r[8]);
    f.call(0x8c02084c, fn_8c02084c, 0x8c03cbb8);
polled:
    if (r[0] == 1) f.st32(r[8] + kTransferState, kTransferDone);
    else if (r[0] == 5) f.st32(r[8] + kTransferState, kTransferFailed);
    r[0] = f.ld32(r[8] + kTransferState);
    ctx.pr = f.pop();
    r[8] = f.pop();
    return f.rts();
}

// Unit size: 2048.
TAVUN_FUNCTION(fn_8c03cbde) {
    Fn f(ctx, mem, resume_pc, 0x8c03cbde);
    switch (f.at()) {
    case 0x8c03cbde: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kUnitSize;
    return f.rts();
}

// Transfer count of the record's file object.
TAVUN_FUNCTION(fn_8c03cbe4) {
    Fn f(ctx, mem, resume_pc, 0x8c03cbe4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cbe4: goto entry;
    case 0x8c03cbec: goto counted;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[4] = object_of(f, r[4]);
    f.call(0x8c020b3e, fn_8c020b3e, 0x8c03cbec);
counted:
    ctx.pr = f.pop();
    return f.rts();
}

// Refused name operation: the file API always refuses; -1 after the report.
TAVUN_FUNCTION(fn_8c03cbf0) {
    Fn f(ctx, mem, resume_pc, 0x8c03cbf0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cbf0: goto entry;
    case 0x8c03cc00: goto asked;
    case 0x8c03cc12: goto composed;
    case 0x8c03cc1a: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    if (r[4] == 0) {
        r[5] = descriptor::kNoNameOp;
        r[6] = 1;
        goto fail;
    }
    f.call(0x8c02058c, fn_8c02058c, 0x8c03cc00);
asked:
    if (r[0] == 0) goto done;
    r[5] = descriptor::kNameOpRefused;
    r[6] = 2;
fail:
    r[4] = op::kNameOp;
    f.call(0x8c03ce34, fn_8c03ce34, 0x8c03cc12);
composed:
    r[4] = 0;
    f.call(0x8c03cdde, fn_8c03cdde, 0x8c03cc1a);
reported:
    r[0] = u32(-1);
done:
    ctx.pr = f.pop();
    return f.rts();
}

// dev_count_files: the entries of the directory table without flag 0x02. r1 = the table,
// r2 = index, r3 = count.
TAVUN_FUNCTION(fn_8c03cc24) {
    Fn f(ctx, mem, resume_pc, 0x8c03cc24);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cc24: goto entry;
    case 0x8c03cc2e: goto have_directory;
    case 0x8c03cc40: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(kDirectoryRoutine, fn_8c03c92a, 0x8c03cc2e);
have_directory:
    r[3] = 0;
    if (r[0] == 0) goto done;
    r[1] = f.ld32(r[0] + 16);
    if (r[1] == 0) goto done;
    r[2] = 0;
loop:
    if (s32(r[2]) < s32(f.ld32(r[1]))) {
        if ((f.ld8(r[1] + 16 + 44 * r[2] + 8) & 0x02) == 0) r[3] += 1;
        r[2] += 1;
        f.loop_head(0x8c03cc40);
        goto loop;
    }
done:
    r[0] = r[3];
    ctx.pr = f.pop();
    return f.rts();
}

// dev_list_files: a record per listable entry, name (at most 33 characters) at +9 and size at
// +44, until N records. r8 = buffer, r9 = N, r10 = the table, r11 = index, r12 = records
// filled, r13 = the record being filled.
TAVUN_FUNCTION(fn_8c03cce6) {
    Fn f(ctx, mem, resume_pc, 0x8c03cce6);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cce6: goto entry;
    case 0x8c03cd0a: goto have_directory;
    case 0x8c03cd1a: goto loop;
    case 0x8c03cd36: goto cleared;
    case 0x8c03cd42: goto measured;
    case 0x8c03cd56: goto copied;
    case 0x8c03cd86: goto composed;
    case 0x8c03cd8e: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 13; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    if (r[8] == 0) {
        r[5] = descriptor::kBadArgument;
        r[6] = 1;
        goto fail;
    }
    if (r[9] == 0) {
        r[5] = descriptor::kNoRoom;
        r[6] = 2;
        goto fail;
    }
    r[12] = 0;
    f.call(kDirectoryRoutine, fn_8c03c92a, 0x8c03cd0a);
have_directory:
    if (r[0] == 0) goto done;
    r[10] = f.ld32(r[0] + 16);
    if (r[10] == 0) goto done;
    r[11] = 0;
loop:
    if (s32(r[11]) >= s32(f.ld32(r[10]))) goto done;
    if ((f.ld8(r[10] + 16 + 44 * r[11] + 8) & 0x02) != 0) goto next;
    r[13] = r[8] + device_layer::kListRecordSize * r[12];
    r[4] = r[13] + 9;
    r[5] = 0;
    r[6] = kListNameMax;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03cd36);
cleared:
    r[4] = r[10] + 16 + 44 * r[11] + 10;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03cd42);
measured:
    r[6] = r[0] < kListNameMax ? r[0] : kListNameMax;
    r[4] = r[13] + 9;
    r[5] = r[10] + 16 + 44 * r[11] + 10;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03cd56);
copied:
    f.st32(r[13] + 44, f.ld32(r[10] + 16 + 44 * r[11] + 4));
    r[12] += 1;
    if (s32(r[12]) >= s32(r[9])) goto done;
next:
    r[11] += 1;
    f.loop_head(0x8c03cd1a);
    goto loop;
fail:
    r[4] = op::kList;
    f.call(0x8c03ce34, fn_8c03ce34, 0x8c03cd86);
composed:
    r[4] = 0;
    f.call(0x8c03cdde, fn_8c03cdde, 0x8c03cd8e);
reported:
    r[12] = 0;
done:
    r[0] = r[12];
    ctx.pr = f.pop();
    for (int n = 13; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

// Fixed value: 0x1ccccc.
TAVUN_FUNCTION(fn_8c03cdac) {
    Fn f(ctx, mem, resume_pc, 0x8c03cdac);
    switch (f.at()) {
    case 0x8c03cdac: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.r[0] = kFixedValue;
    return f.rts();
}

// Take a record: the first free one, or 0; r0 walks the records.
TAVUN_FUNCTION(fn_8c03cdb2) {
    Fn f(ctx, mem, resume_pc, 0x8c03cdb2);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cdb2: goto entry;
    case 0x8c03cdb6: goto loop;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = kFiles;
loop:
    if (f.ld32(r[0] + kInUse) == 0) return f.rts();
    r[0] += kFileSize;
    if (r[0] < kFiles + kFileCount * kFileSize) {
        f.loop_head(0x8c03cdb6);
        goto loop;
    }
    r[0] = 0;
    return f.rts();
}

// Free a record: its three words 0.
TAVUN_FUNCTION(fn_8c03cdd4) {
    Fn f(ctx, mem, resume_pc, 0x8c03cdd4);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cdd4: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st32(r[4] + kInUse, 0);
    f.st32(r[4] + kObject, 0);
    f.st32(r[4] + kTransferState, 0);
    return f.rts();
}

// Report: the composed message to the report function with r4 = its argument, r6 = detail.
TAVUN_FUNCTION(fn_8c03cdde) {
    Fn f(ctx, mem, resume_pc, 0x8c03cdde);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03cdde: goto entry;
    case 0x8c03cdf6: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = f.ld32(kReportFn);
    if (r[1] == 0) return f.rts();
    f.push(ctx.pr);
    r[6] = r[4];
    r[4] = f.ld32(kReportArg);
    r[5] = kMessage;
    f.call_reg(r[1], 0x8c03cdf6);
reported:
    ctx.pr = f.pop();
    return f.rts();
}

// Compose: the message cleared, then the five texts appended while it has room for 128
// characters. r8 = operation text, r9 = descriptor, r10 = kind, r11 = length, r12 = piece,
// r13 = the piece's next byte.
TAVUN_FUNCTION(fn_8c03ce34) {
    Fn f(ctx, mem, resume_pc, 0x8c03ce34);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03ce34: goto entry;
    case 0x8c03ce4c: goto cleared;
    case 0x8c03ce5a: goto piece;
    case 0x8c03ce70: goto copy;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 8; n <= 13; ++n) f.push(r[n]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = r[5];
    r[10] = r[6];
    r[4] = kMessage;
    r[5] = 0;
    r[6] = kMessageSize;
    f.call(0x8c0fc8a0, libc_memset, 0x8c03ce4c);
cleared:
    r[11] = 0;
    r[12] = 0;
piece:
    switch (r[12]) {
    case 0: r[13] = r[8]; break;
    case 1: r[13] = kSeparator1; break;
    case 2: r[13] = f.ld32(kKindTexts + 4 * r[10]); break;
    case 3: r[13] = kSeparator2; break;
    default: r[13] = f.ld32(r[9] + 4); break;
    }
copy:
    r[1] = f.ld8(r[13]);
    if (r[1] != 0 && r[11] < kMessageMax) {
        f.st8(kMessage + r[11], r[1]);
        r[11] += 1;
        r[13] += 1;
        f.loop_head(0x8c03ce70);
        goto copy;
    }
    r[12] += 1;
    if (r[12] < 5) {
        f.loop_head(0x8c03ce5a);
        goto piece;
    }
    ctx.pr = f.pop();
    for (int n = 13; n >= 8; --n) r[n] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03c94a, fn_8c03c94a, 0x8c03c964),
    TAVUN_ROW(0x8c03c964, fn_8c03c964, 0x8c03c978),
    TAVUN_ROW(0x8c03c978, fn_8c03c978, 0x8c03c9c8),
    TAVUN_ROW(0x8c03c9c8, fn_8c03c9c8, 0x8c03ca26),
    TAVUN_ROW(0x8c03ca26, fn_8c03ca26, 0x8c03cab2),
    TAVUN_ROW(0x8c03cab2, fn_8c03cab2, 0x8c03cad0),
    TAVUN_ROW(0x8c03cad0, fn_8c03cad0, 0x8c03caf8),
    TAVUN_ROW(0x8c03caf8, fn_8c03caf8, 0x8c03cb02),
    TAVUN_ROW(0x8c03cb02, fn_8c03cb02, 0x8c03cb5c),
    TAVUN_ROW(0x8c03cb5c, fn_8c03cb5c, 0x8c03cb80),
    TAVUN_ROW(0x8c03cb80, fn_8c03cb80, 0x8c03cb88),
    TAVUN_ROW(0x8c03cb88, fn_8c03cb88, 0x8c03cb94),
    TAVUN_ROW(0x8c03cb94, fn_8c03cb94, 0x8c03cbaa),
    TAVUN_ROW(0x8c03cbaa, fn_8c03cbaa, 0x8c03cbde),
    TAVUN_ROW(0x8c03cbde, fn_8c03cbde, 0x8c03cbe4),
    TAVUN_ROW(0x8c03cbe4, fn_8c03cbe4, 0x8c03cbf0),
    TAVUN_ROW(0x8c03cbf0, fn_8c03cbf0, 0x8c03cc24),
    TAVUN_ROW(0x8c03cc24, fn_8c03cc24, 0x8c03cc88),
    TAVUN_ROW(0x8c03cc88, fn_8c03cc88, 0x8c03cce6),
    TAVUN_ROW(0x8c03cce6, fn_8c03cce6, 0x8c03cdac),
    TAVUN_ROW(0x8c03cdac, fn_8c03cdac, 0x8c03cdb2),
    TAVUN_ROW(0x8c03cdb2, fn_8c03cdb2, 0x8c03cdd4),
    TAVUN_ROW(0x8c03cdd4, fn_8c03cdd4, 0x8c03cdde),
    TAVUN_ROW(0x8c03cdde, fn_8c03cdde, 0x8c03ce34),
    TAVUN_ROW(0x8c03ce34, fn_8c03ce34, 0x8c03ceb4),
};

}  // namespace orvex::gen
