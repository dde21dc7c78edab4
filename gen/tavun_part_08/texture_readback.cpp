// The texture read-back queue. Only the append checks anything: a full queue or an entry index of
// 0x40000 and up enters the stop loop (the index only after the entry was stored and counted).
#include "gen/tavun_part_08/texture_readback.h"

#include "gen/records/texture_load.h"
#include "gen/tavun_part_00/texture_registry.h"
#include "gen/tavun_part_00/texture_transfer.h"
#include "gen/tavun_part_08/stop_loop.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace texture_load;

namespace {
constexpr u32 kStopLoop = 0x8c0950ee;
}

// Clear: r1 walks the entries.
TAVUN_FUNCTION(fn_8c092a60) {
    Fn f(ctx, mem, resume_pc, 0x8c092a60);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092a60: goto entry;
    case 0x8c092a70: goto entry_words;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(kReadbackCount, 0);
    r[1] = kReadbackQueue;
entry_words:
    f.st32(r[1] + kReadSet, 0);
    f.st32(r[1] + kReadEntry, 0);
    f.st32(r[1] + kReadDestination, 0);
    f.st32(r[1] + kReadOffset, 0);
    f.st32(r[1] + kReadSize, 0);
    r[1] += kReadEntrySize;
    if (r[1] != readback(kReadbackCapacity)) {
        f.loop_head(0x8c092a70);
        goto entry_words;
    }
    return f.rts();
}

TAVUN_FUNCTION(fn_8c092ab0) {
    Fn f(ctx, mem, resume_pc, 0x8c092ab0);
    switch (f.at()) {
    case 0x8c092ab0: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    f.st16(kReadbackCount, 0);
    return f.rts();
}

// Append: r1 = count, r2 = the entry, r3 = the size from the stack. Should the stop loop ever
// return, a full queue stays unwritten and the answer is 0 as on every other path.
TAVUN_FUNCTION(fn_8c092aba) {
    Fn f(ctx, mem, resume_pc, 0x8c092aba);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092aba: goto entry;
    case 0x8c092ad0: goto after_full_stop;
    case 0x8c092b08: goto after_index_stop;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[1] = f.ld16(kReadbackCount);
    if (s32(r[1]) >= s32(kReadbackCapacity)) {
        f.call(kStopLoop, fn_8c0950ee, 0x8c092ad0);
        goto done;
    }
    r[2] = readback(r[1]);
    r[3] = f.stack_word(4);
    f.st32(r[2] + kReadSet, r[4]);
    f.st32(r[2] + kReadEntry, r[5]);
    f.st32(r[2] + kReadDestination, r[6]);
    f.st32(r[2] + kReadOffset, r[7]);
    f.st32(r[2] + kReadSize, r[3]);
    f.st16(kReadbackCount, r[1] + 1);
    if (s32(r[5]) >= s32(kReadbackEntryLimit)) {
        f.call(kStopLoop, fn_8c0950ee, 0x8c092b08);
    }
    goto done;
after_full_stop:
after_index_stop:
done:
    r[0] = 0;
    ctx.pr = f.pop();
    return f.rts();
}

// Perform: r14 walks the entries, r13 counts down the entries left of the count read once.
TAVUN_FUNCTION(fn_8c092b80) {
    Fn f(ctx, mem, resume_pc, 0x8c092b80);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c092b80: goto entry;
    case 0x8c092ba4: goto next_entry;
    case 0x8c092bb4: goto selected;
    case 0x8c092bc8: goto copied;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(r[13]);
    f.push(ctx.pr);
    r[13] = f.ld16(kReadbackCount);
    r[14] = kReadbackQueue;
    if (s32(r[13]) <= 0) goto emptied;
next_entry:
    r[4] = f.ld32(r[14] + kReadSet);
    f.call(0x8c01306a, fn_8c01306a, 0x8c092bb4);
selected:
    r[4] = f.ld32(r[14] + kReadEntry);
    r[5] = f.ld32(r[14] + kReadDestination);
    r[6] = f.ld32(r[14] + kReadOffset);
    r[7] = f.ld32(r[14] + kReadSize);
    f.call(0x8c01281c, fn_8c01281c, 0x8c092bc8);
copied:
    r[14] += kReadEntrySize;
    r[13] -= 1;
    if (r[13] != 0) {
        f.loop_head(0x8c092ba4);
        goto next_entry;
    }
emptied:
    f.st16(kReadbackCount, 0);
    ctx.pr = f.pop();
    r[13] = f.pop();
    r[14] = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_08) = {
    TAVUN_ROW(0x8c092a60, fn_8c092a60, 0x8c092aa6),
    TAVUN_ROW(0x8c092ab0, fn_8c092ab0, 0x8c092aba),
    TAVUN_ROW(0x8c092aba, fn_8c092aba, 0x8c092b56),
    TAVUN_ROW(0x8c092b80, fn_8c092b80, 0x8c092c06),
};

}  // namespace orvex::gen
