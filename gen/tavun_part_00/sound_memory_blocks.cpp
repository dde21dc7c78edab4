// Sound memory blocks. Every entry point holds SR.IMASK at 15 from its first to its last step
// and reports a nonzero result under its own address after the level is restored.
#include "gen/tavun_part_00/sound_memory_blocks.h"

#include "gen/records/sound_memory_block.h"
#include "gen/tavun_part_02/sound_blocks.h"
#include "gen/tavun_part_02/sound_common.h"
#include "gen/tavun_part_02/sound_requests.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace sound;
namespace mb = sound::memory_block;

namespace {
constexpr u32 kBlockCount = 64;
constexpr u32 kQueueBytes = 0x200;  // 64 entries of 8 bytes

// Common tail: restore the level, report r14 when nonzero (return address `ret`), r0 = r14.
void unmask_and_report(Fn& f, u32 ret) {
    mask_pop(f);
    if (f.r[14] != 0) report(f, f.r[14], ret);
}
// The parameter set-up's four values and the stacked argument, passed on to a setter.
void pass_parameters(Fn& f) {
    u32* r = f.r;
    r[4] = r[13];
    r[5] = r[12];
    r[6] = r[11];
    r[7] = r[10];
    f.push(r[9]);
}
}  // namespace

// Allocate: r13 = output word, r12 = record, r11 = records passed, r14 = code.
TAVUN_FUNCTION(fn_8c01b868) {
    Fn f(ctx, mem, resume_pc, 0x8c01b868);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b868: goto entry;
    case 0x8c01b8a0: goto scan;
    case 0x8c01b8c4: goto state_set;
    case 0x8c01b8d8: goto params_set;
    case 0x8c01b910: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    r[1] = f.ld32(kSystemPointer);
    if (r[1] == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    r[12] = f.ld32(r[1] + kMemoryBlocks);
    r[11] = 0;
scan:
    if (r[11] >= kBlockCount) {
        f.st32(r[13], 0);
        r[14] = kErrNoFreeEntry;
        goto done;
    }
    if (f.ld32(r[12] + mb::kTag) != mb::kTagAllocated) goto take;
    r[12] += mb::kRecordSize;
    r[11] += 1;
    f.loop_head(0x8c01b8a0);
    goto scan;
take:
    f.st32(r[12] + mb::kTag, mb::kTagAllocated);
    f.st32(r[13], r[12]);
    r[4] = r[12];
    r[5] = mb::kStateReady;
    f.call(0x8c032510, fn_8c032510, 0x8c01b8c4);
state_set:
    r[4] = r[12];
    r[5] = 0;
    r[6] = 0;
    r[7] = 0;
    f.push(0);  // the callback argument
    f.call(0x8c01bb58, fn_8c01bb58, 0x8c01b8d8);
params_set:
    r[15] += 4;
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kMemoryBlocksAllocated, f.ld32(r[1] + kMemoryBlocksAllocated) + 1);
    r[14] = 0;
done:
    unmask_and_report(f, 0x8c01b910);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Free: r13 = handle, r12 = transfer queue, r11 = queue offset, r14 = code, [r15] = the state.
// A busy block (state 2, or state 0 while queued) is refused with 0x07000102 and left as it is.
TAVUN_FUNCTION(fn_8c01b92c) {
    Fn f(ctx, mem, resume_pc, 0x8c01b92c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01b92c: goto entry;
    case 0x8c01b944: goto validated;
    case 0x8c01b954: goto queried;
    case 0x8c01b970: goto queue_scan;
    case 0x8c01ba00: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(r[11]);
    f.push(ctx.pr);
    mask_push(f);
    r[15] -= 4;
    r[13] = r[4];
    f.call(0x8c031f78, fn_8c031f78, 0x8c01b944);
validated:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[4] = r[13];
    r[5] = r[15];
    f.call(0x8c01bae0, fn_8c01bae0, 0x8c01b954);
queried:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    r[0] = f.ld32(r[15]);
    if (r[0] == mb::kStateRunning) goto busy;
    if (r[0] != mb::kStateReady) goto release;
    r[12] = f.ld32(f.ld32(kSystemPointer) + kTransferQueue);
    r[11] = 0;
queue_scan:
    if (r[11] >= kQueueBytes) goto release;
    if (f.ld32(r[12] + r[11]) == r[13]) goto busy;
    r[11] += 8;
    f.loop_head(0x8c01b970);
    goto queue_scan;
busy:
    r[14] = kErrBadHandle;
    goto done;
release:
    if (f.ld32(r[13] + mb::kTag) != mb::kTagAllocated) {
        r[14] = kErrBadHandle;
        goto done;
    }
    f.st32(r[13] + mb::kTag, mb::kTagFree);
    r[1] = f.ld32(kSystemPointer);
    f.st32(r[1] + kMemoryBlocksAllocated, f.ld32(r[1] + kMemoryBlocksAllocated) - 1);
    r[14] = 0;
done:
    r[15] += 4;
    unmask_and_report(f, 0x8c01ba00);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[11] = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Free all: r13 = record index, r12 = record; the library's own blocks (+1124, +1080, +48) stay.
TAVUN_FUNCTION(fn_8c01ba1c) {
    Fn f(ctx, mem, resume_pc, 0x8c01ba1c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01ba1c: goto entry;
    case 0x8c01ba70: goto next;
    case 0x8c01ba80: goto walk;
    case 0x8c01bab8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
    r[13] = 0;
walk:
    if (r[13] >= kBlockCount) {
        r[14] = 0;
        goto done;
    }
    r[1] = f.ld32(kSystemPointer);
    r[12] = f.ld32(r[1] + kMemoryBlocks) + r[13] * mb::kRecordSize;
    if (f.ld32(r[12] + mb::kTag) != mb::kTagAllocated) goto next;
    if (r[12] == f.ld32(r[1] + kMultiBankBlock) || r[12] == f.ld32(r[1] + kBankBlock) ||
        r[12] == f.ld32(r[1] + kPort))
        goto next;
    r[4] = r[12];
    f.call(0x8c01b92c, fn_8c01b92c, 0x8c01ba70);
next:
    r[13] += 1;
    f.loop_head(0x8c01ba80);
    goto walk;
done:
    unmask_and_report(f, 0x8c01bab8);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// State query: r13 = handle, r12 = destination, r14 = code.
TAVUN_FUNCTION(fn_8c01bae0) {
    Fn f(ctx, mem, resume_pc, 0x8c01bae0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bae0: goto entry;
    case 0x8c01baf8: goto validated;
    case 0x8c01bb3c: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(r[12]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    r[12] = r[5];
    f.call(0x8c031f78, fn_8c031f78, 0x8c01baf8);
validated:
    r[14] = r[0];
    if (r[14] == 0) {
        if (r[12] == 0) {
            r[14] = kErrNullResult;
        } else {
            f.st32(r[12], f.ld32(r[13] + mb::kState));
        }
    }
    unmask_and_report(f, 0x8c01bb3c);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[12] = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Parameter set-up: r13 handle, r12 address, r11 count, r10 callback, r9 the callback argument
// (the fifth argument, at r15 on entry), r14 code. Both sets get the same four values.
TAVUN_FUNCTION(fn_8c01bb58) {
    Fn f(ctx, mem, resume_pc, 0x8c01bb58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bb58: goto entry;
    case 0x8c01bb80: goto validated;
    case 0x8c01bb98: goto transfer_set;
    case 0x8c01bbb4: goto definition_set;
    case 0x8c01bbd8: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    for (int n = 14; n >= 9; --n) f.push(r[n]);
    f.push(ctx.pr);
    r[9] = f.ld32(r[15] + 28);
    mask_push(f);
    r[13] = r[4];
    r[12] = r[5];
    r[11] = r[6];
    r[10] = r[7];
    f.call(0x8c031f78, fn_8c031f78, 0x8c01bb80);
validated:
    r[14] = r[0];
    if (r[14] != 0) goto done;
    pass_parameters(f);
    f.call(0x8c032480, fn_8c032480, 0x8c01bb98);
transfer_set:
    r[15] += 4;
    r[14] = r[0];
    if (r[14] != 0) goto done;
    pass_parameters(f);
    f.call(0x8c032538, fn_8c032538, 0x8c01bbb4);
definition_set:
    r[15] += 4;
    r[14] = r[0];
done:
    unmask_and_report(f, 0x8c01bbd8);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    for (int n = 9; n <= 14; ++n) r[n] = f.pop();
    return f.rts();
}

// Transfer mode: r13 = mode, r14 = code. Runs the server step while a transfer is under way,
// then stores the mode as given.
TAVUN_FUNCTION(fn_8c01bbf8) {
    Fn f(ctx, mem, resume_pc, 0x8c01bbf8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c01bbf8: goto entry;
    case 0x8c01bc20: goto wait;
    case 0x8c01bc34: goto stepped;
    case 0x8c01bc70: goto reported;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    mask_push(f);
    r[13] = r[4];
    if (f.ld32(kSystemPointer) == 0) {
        r[14] = kErrNotOpen;
        goto done;
    }
wait:
    r[1] = f.ld32(kSystemPointer);
    if (f.ld32(r[1] + kDmaBusy) == 0) goto set;
    f.call(0x8c0336e0, fn_8c0336e0, 0x8c01bc34);
stepped:
    f.loop_head(0x8c01bc20);
    goto wait;
set:
    f.st32(r[1] + kTransferMode, r[13]);
    r[14] = 0;
done:
    unmask_and_report(f, 0x8c01bc70);
reported:
    r[0] = r[14];
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_00) = {
    TAVUN_ROW(0x8c01b868, fn_8c01b868, 0x8c01b92c),
    TAVUN_ROW(0x8c01b92c, fn_8c01b92c, 0x8c01ba1c),
    TAVUN_ROW(0x8c01ba1c, fn_8c01ba1c, 0x8c01bae0),
    TAVUN_ROW(0x8c01bae0, fn_8c01bae0, 0x8c01bb58),
    TAVUN_ROW(0x8c01bb58, fn_8c01bb58, 0x8c01bbf8),
    TAVUN_ROW(0x8c01bbf8, fn_8c01bbf8, 0x8c01bc88),
};

}  // namespace orvex::gen
