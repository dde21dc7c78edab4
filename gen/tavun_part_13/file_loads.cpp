// Whole-file loads. Buffers come from the guest heap, sized in the file API's 2048-byte units;
// they belong to the caller. Only one background load runs at a time: its open file and status
// bits lie in the background state block, and a list-1 task polls the transfer until it ends.
#include "gen/tavun_part_13/file_loads.h"

#include "gen/records/background_state.h"
#include "gen/records/task.h"
#include "gen/tavun_part_01/file_open.h"
#include "gen/tavun_part_01/file_transfer.h"
#include "gen/tavun_part_01/kernel_heap.h"
#include "gen/tavun_part_06/tasks.h"
#include "gen/tavun_part_14/packed_block.h"
#include "gen/units.h"

namespace orvex::gen {

namespace {

namespace bg = background_state;

constexpr u32 kLoadFile = bg::kBlock + bg::kLoadFile;
constexpr u32 kLoadStatus = bg::kBlock + bg::kLoadStatus;
constexpr u32 kFinishTaskName = 0x8c113040;
constexpr u32 kFinishTaskList = 1;
constexpr u32 kFinishWorkSize = 16;
constexpr u32 kTransferComplete = 1;

// The finishing task's work record.
constexpr u32 kWorkFlag = 0, kWorkName = 4, kWorkBuffer = 12;

// 2048-byte units of a file of `size` bytes (the size taken as signed).
u32 units_of(u32 size) { return u32((s32(size) + 2047) >> 11); }

void status_or(Fn& f, u32 bits) {
    f.r[1] = f.ld8(kLoadStatus) | bits;
    f.st8(kLoadStatus, f.r[1]);
}

}  // namespace

// Whole-file load. r14 = the open file, r13 = the buffer; the file's size in the word at r15.
TAVUN_FUNCTION(fn_8c0ddffc) {
    Fn f(ctx, mem, resume_pc, 0x8c0ddffc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0ddffc: goto entry;
    case 0x8c0de010: goto opened;
    case 0x8c0de020: goto sized;
    case 0x8c0de034: goto allocated;
    case 0x8c0de040: goto refused;
    case 0x8c0de050: goto sought;
    case 0x8c0de060: goto read;
    case 0x8c0de070: goto closed;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 4;
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c0de010);
opened:
    r[14] = r[0];
    if (r[14] == 0) goto done;
    r[4] = r[14];
    r[5] = r[15];
    f.call(0x8c0204fe, fn_8c0204fe, 0x8c0de020);
sized:
    r[4] = units_of(f.ld32(r[15])) << 11;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0de034);
allocated:
    r[13] = r[0];
    if (r[13] != 0) goto whole;
    r[4] = r[14];
    f.call(0x8c020450, fn_8c020450, 0x8c0de040);
refused:
    r[0] = 0;
    goto done;
whole:
    r[4] = r[14];
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0208b8, fn_8c0208b8, 0x8c0de050);
sought:
    r[4] = r[14];
    r[5] = units_of(f.ld32(r[15]));
    r[6] = r[13];
    f.call(0x8c02071a, fn_8c02071a, 0x8c0de060);
read:
    r[4] = r[14];
    f.call(0x8c020450, fn_8c020450, 0x8c0de070);
closed:
    r[0] = r[13];
done:
    r[15] += 4;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Load and unpack. r14 = the packed file, r13 = the unpacked block. A file that does not load
// gives 0 without an unpack or a release.
TAVUN_FUNCTION(fn_8c0de090) {
    Fn f(ctx, mem, resume_pc, 0x8c0de090);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de090: goto entry;
    case 0x8c0de0a0: goto loaded;
    case 0x8c0de0b0: goto unpacked;
    case 0x8c0de0c0: goto released;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    f.call(0x8c0ddffc, fn_8c0ddffc, 0x8c0de0a0);
loaded:
    r[14] = r[0];
    if (r[14] == 0) goto done;
    r[4] = r[14];
    f.call(0x8c0ebeec, fn_8c0ebeec, 0x8c0de0b0);
unpacked:
    r[13] = r[0];
    r[4] = r[14];
    f.call(0x8c021a08, fn_8c021a08, 0x8c0de0c0);
released:
    r[0] = r[13];
done:
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Background load start. r14 = the name, r13 = the buffer. Frame: +0 the task's user word (the
// fifth argument of task create), +4 the file's size.
TAVUN_FUNCTION(fn_8c0de0cc) {
    Fn f(ctx, mem, resume_pc, 0x8c0de0cc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de0cc: goto entry;
    case 0x8c0de0f0: goto opened;
    case 0x8c0de120: goto sized;
    case 0x8c0de140: goto allocated;
    case 0x8c0de150: goto refused;
    case 0x8c0de180: goto sought;
    case 0x8c0de190: goto started;
    case 0x8c0de1c0: goto created;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[15] -= 8;
    r[14] = r[4];
    r[0] = 0;
    if (f.ld8(kLoadStatus) & bg::kLoadBusy) goto done;
    r[1] = 0;
    f.st8(kLoadStatus, r[1]);
    r[4] = r[14];
    r[5] = 0;
    f.call(0x8c020168, fn_8c020168, 0x8c0de0f0);
opened:
    f.st32(kLoadFile, r[0]);
    if (r[0] != 0) goto size;
    status_or(f, bg::kLoadOpenFailed);
    r[0] = 0;
    goto done;
size:
    r[4] = f.ld32(kLoadFile);
    r[5] = r[15] + 4;
    f.call(0x8c0204fe, fn_8c0204fe, 0x8c0de120);
sized:
    r[4] = units_of(f.ld32(r[15] + 4)) << 11;
    f.call(0x8c02193a, fn_8c02193a, 0x8c0de140);
allocated:
    r[13] = r[0];
    if (r[13] != 0) goto busy;
    r[4] = f.ld32(kLoadFile);
    f.call(0x8c020450, fn_8c020450, 0x8c0de150);
refused:
    r[1] = 0;
    f.st32(kLoadFile, r[1]);
    status_or(f, bg::kLoadNoBuffer);
    r[0] = 0;
    goto done;
busy:
    status_or(f, bg::kLoadBusy);
    r[4] = f.ld32(kLoadFile);
    r[5] = 0;
    r[6] = 0;
    f.call(0x8c0208b8, fn_8c0208b8, 0x8c0de180);
sought:
    r[4] = f.ld32(kLoadFile);
    r[5] = units_of(f.ld32(r[15] + 4));
    r[6] = r[13];
    f.call(0x8c0209a0, fn_8c0209a0, 0x8c0de190);
started:
    r[4] = 0x8c0de220;
    r[5] = kFinishTaskName;
    r[6] = kFinishTaskList;
    r[7] = kFinishWorkSize;
    r[1] = 0;
    f.st32(r[15], r[1]);
    f.call(0x8c079918, fn_8c079918, 0x8c0de1c0);
created:
    // A task that could not be created has no work record to fill.
    if (r[0] == 0) goto handed_over;
    r[2] = f.ld32(r[0] + task::kData);
    r[1] = 0;
    f.st8(r[2] + kWorkFlag, r[1]);
    f.st32(r[2] + kWorkName, r[14]);
    f.st32(r[2] + kWorkBuffer, r[13]);
handed_over:
    r[0] = r[13];
done:
    r[15] += 8;
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Background load finish, once per frame. r14 = its own task.
TAVUN_FUNCTION(fn_8c0de220) {
    Fn f(ctx, mem, resume_pc, 0x8c0de220);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0de220: goto entry;
    case 0x8c0de230: goto polled;
    case 0x8c0de250: goto closed;
    case 0x8c0de280: goto done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = r[4];
    r[4] = f.ld32(kLoadFile);
    f.call(0x8c02084c, fn_8c02084c, 0x8c0de230);
polled:
    if (r[0] != kTransferComplete) goto done;
    r[4] = f.ld32(kLoadFile);
    f.call(0x8c020450, fn_8c020450, 0x8c0de250);
closed:
    r[1] = 0;
    f.st32(kLoadFile, r[1]);
    status_or(f, bg::kLoadDone);
    r[1] = f.ld8(kLoadStatus) & ~bg::kLoadBusy;
    f.st8(kLoadStatus, r[1]);
    r[4] = r[14];
    f.call(0x8c079a54, fn_8c079a54, 0x8c0de280);
done:
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_13) = {
    TAVUN_ROW(0x8c0ddffc, fn_8c0ddffc, 0x8c0de090),
    TAVUN_ROW(0x8c0de090, fn_8c0de090, 0x8c0de0cc),
    TAVUN_ROW(0x8c0de0cc, fn_8c0de0cc, 0x8c0de220),
    TAVUN_ROW(0x8c0de220, fn_8c0de220, 0x8c0de2ac),
};

}  // namespace orvex::gen
