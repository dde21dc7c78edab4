// The open-by-name request step: the cartridge's file table is read straight from the
// cartridge, up to 512 blocks a chunk through the work area, and searched from block 3 for the
// request's name; the first match fills the handle record. One bounded piece of work per call.
#include "gen/records/cart_io.h"
#include "gen/tavun_part_01/kernel_timers.h"
#include "gen/tavun_part_03/cart_bus.h"
#include "gen/tavun_part_03/cart_steps.h"
#include "gen/tavun_part_03/name_compare.h"
#include "gen/tavun_part_15/libc_mem.h"
#include "gen/tavun_part_15/libc_string.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace cart_io;

// r8 = request, r9 = handle record, r10 = entry index in the chunk (r1 while copying the
// name). The name copy keeps at most 47 characters and the terminator.
TAVUN_FUNCTION(fn_8c03f406) {
    Fn f(ctx, mem, resume_pc, 0x8c03f406);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c03f406: goto entry;
    case 0x8c03f446: goto copy_name;
    case 0x8c03f466: goto measured;
    case 0x8c03f4a6: goto have_start;
    case 0x8c03f4ba: goto started;
    case 0x8c03f4d6: goto polled;
    case 0x8c03f4de: goto have_now;
    case 0x8c03f4e6: goto have_elapsed;
    case 0x8c03f4ee: goto scaled;
    case 0x8c03f502: goto timed_out;
    case 0x8c03f516: goto scan;
    case 0x8c03f52a: goto compared;
    case 0x8c03f57a: goto head_copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[8]);
    f.push(r[9]);
    f.push(r[10]);
    f.push(ctx.pr);
    r[8] = r[4];
    r[9] = f.ld32(kHandleTable) + kHandleSize * (f.ld32(r[8] + kRequestHandle) - 1);
    if (f.ld32(r[9] + kInUse) == 0) goto finish_quietly;
    switch (f.ld32(r[8] + kStep)) {
    case 0: break;
    case 1: goto start_chunk;
    case 2: goto in_flight;
    default: goto again;
    }
    // Step 0: begin.
    f.st32(kScanTotal, f.ld32(kRecordCount) - 2);
    r[1] = 0;
copy_name:
    r[2] = f.ld8(r[8] + kName + r[1]);
    if (r[1] == kScanNameMax) r[2] = 0;
    f.st8(kScanName + r[1], r[2]);
    r[1] += 1;
    if (r[2] != 0) {
        f.loop_head(0x8c03f446);
        goto copy_name;
    }
    r[4] = kScanName;
    f.call(0x8c0fc9a4, fn_8c0fc9a4, 0x8c03f466);
measured:
    if (r[0] == 0) goto not_found;
    f.st32(kScanPosition, 0);
    f.st32(r[8] + kStep, 1);
    goto again;
start_chunk:
    r[1] = f.ld32(kScanPosition);
    r[2] = f.ld32(kScanTotal);
    f.st32(kScanChunk, r[1] + kScanChunkMax > r[2] ? r[2] - r[1] : kScanChunkMax);
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03f4a6);
have_start:
    f.st32(kScanStartTick, r[0]);
    r[4] = f.ld32(kWorkArea);
    r[5] = kScanFirstBlock + f.ld32(kScanPosition);
    r[6] = f.ld32(kScanChunk);
    f.call(0x8c03f12a, cart_io_start_mpr_record_dma, 0x8c03f4ba);
started:
    if (r[0] != 0) goto again;
    f.st32(r[8] + kStep, 2);
    goto again;
in_flight:
    f.call(0x8c03f374, cart_io_dma_abort_if_idle, 0x8c03f4d6);
polled:
    if (r[0] != 0) goto arrived;
    f.call(0x8c021dfe, timer_get_ticks, 0x8c03f4de);
have_now:
    r[4] = f.ld32(kScanStartTick);
    r[5] = r[0];
    f.call(0x8c021e08, timer_elapsed_ticks, 0x8c03f4e6);
have_elapsed:
    r[4] = r[0];
    f.call(0x8c021e0e, timer_scale_ticks, 0x8c03f4ee);
scaled:
    if (r[0] <= f.ld32(kScanChunk) * 6400) goto again;
    f.call(0x8c03f364, cart_io_dma_abort, 0x8c03f502);
timed_out:
    f.st32(r[9] + kStatus, kTimeOut);
    goto finish;
arrived:
    r[10] = 0;
scan:
    if (r[10] >= f.ld32(kScanChunk)) goto chunk_searched;
    r[4] = f.ld32(kWorkArea) + kHandleSize * r[10] + kEntryName;
    r[5] = r[8] + kName;
    r[6] = 48;
    f.call(0x8c03f05c, libc_strncasecmp, 0x8c03f52a);
compared:
    if (r[0] != 0) {
        r[10] += 1;
        f.loop_head(0x8c03f516);
        goto scan;
    }
    r[1] = f.ld32(kWorkArea) + kHandleSize * r[10];
    if ((f.ld8(r[1] + kEntryFlags) & kEntryNotByName) != 0) goto not_found;
    f.st32(r[9] + kStatus, 0);
    f.st32(r[9] + kFileIndex, f.ld32(kScanPosition) + r[10] + 2);
    f.st32(r[9] + kSize, f.ld32(r[1] + kEntrySize));
    r[4] = r[9] + kEntryHead;
    r[5] = r[1];
    r[6] = 8;
    f.call(0x8c0fc7e0, libc_memmove, 0x8c03f57a);
head_copied:
    f.st32(r[9] + kIsOpen, 1);
    goto finish;
chunk_searched:
    f.st32(kScanPosition, f.ld32(kScanPosition) + f.ld32(kScanChunk));
    if (f.ld32(kScanPosition) >= f.ld32(kScanTotal)) goto not_found;
    f.st32(r[8] + kStep, 1);
    goto again;
not_found:
    f.st32(r[9] + kStatus, kNotFound);
finish:
finish_quietly:
    f.st32(r[8] + kStep, 0);
    r[0] = 1;
    goto done;
again:
    r[0] = 0;
done:
    ctx.pr = f.pop();
    r[10] = f.pop();
    r[9] = f.pop();
    r[8] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_03) = {
    TAVUN_ROW(0x8c03f406, fn_8c03f406, 0x8c03f664),
};

}  // namespace orvex::gen
