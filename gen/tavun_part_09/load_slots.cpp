// Load slots: release, reset and range status.
#include "gen/tavun_part_09/load_slots.h"

#include "gen/records/load_slots.h"
#include "gen/tavun_part_01/stream_reads.h"
#include "gen/units.h"

namespace orvex::gen {
namespace {
namespace ls = load_slots;
}  // namespace

// Release: r14 = the stack entry; every non-zero handle is released (entry 0 first) and cleared.
TAVUN_FUNCTION(fn_8c0a9c54) {
    constexpr u32 kEntry = 0x8c0a9c60;
    constexpr u32 kReleased = 0x8c0a9c70;
    constexpr u32 kReset = 0x8c0a9c9c;
    Fn f(ctx, mem, resume_pc, 0x8c0a9c54);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9c54: goto entry;
    case kEntry: goto stack_entry;
    case kReleased: goto released;
    case kReset: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(r[14]);
    f.push(ctx.pr);
    r[14] = 0;
stack_entry:
    r[4] = f.ld32(ls::kLoadStreams + 4 * r[14]);
    if (r[4] != 0) {
        f.call(0x8c01f6cc, fn_8c01f6cc, kReleased);
    released:
        f.st32(ls::kLoadStreams + 4 * r[14], 0);
    }
    r[14] += 1;
    if (r[14] < ls::kSlotCount) {
        f.loop_head(kEntry);
        goto stack_entry;
    }
    f.call(0x8c0a9cb8, fn_8c0a9cb8, kReset);
reset:
    f.st32(ls::kLoadBusy, 0);
    ctx.pr = f.pop();
    r[14] = f.pop();
    return f.rts();
}

// Reset: -1 into every slot (slot 0 first), then 0 into the stack and its count; r1 counts.
TAVUN_FUNCTION(fn_8c0a9cb8) {
    constexpr u32 kSlots = 0x8c0a9cc4;
    constexpr u32 kStack = 0x8c0a9cd4;
    Fn f(ctx, mem, resume_pc, 0x8c0a9cb8);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9cb8: goto entry;
    case kSlots: goto slots;
    case kStack: goto stack;
    default: return f.miss();
    }
entry:
    f.enter();
    r[1] = 0;
slots:
    f.st32(ls::status_word(r[1]), ls::kFree);
    r[1] += 1;
    if (r[1] < ls::kSlotCount) {
        f.loop_head(kSlots);
        goto slots;
    }
    r[1] = 0;
stack:
    f.st32(ls::kLoadStreams + 4 * r[1], 0);
    r[1] += 1;
    if (r[1] < ls::kSlotCount) {
        f.loop_head(kStack);
        goto stack;
    }
    f.st32(ls::kLoadBusy, 0);
    return f.rts();
}

// Range status: r1 = slot i, r2 = its status, r0 = the result so far; the first failed slot
// decides at once, otherwise pending beats finished beats free.
TAVUN_FUNCTION(fn_8c0a9d9c) {
    constexpr u32 kSlot = 0x8c0a9da8;
    Fn f(ctx, mem, resume_pc, 0x8c0a9d9c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0a9d9c: goto entry;
    case kSlot: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[0] = ls::kFree;
    r[1] = r[4] & 0xff;
    r[5] &= 0xff;
slot:
    if (s32(r[1]) > s32(r[5])) return f.rts();
    r[2] = f.ld32(ls::status_word(r[1]));
    if (r[2] == ls::kPending) {
        r[0] = ls::kPending;
    } else if (r[2] == ls::kNotStarted || r[2] == ls::kOpenFailed || r[2] == ls::kNoMemory) {
        r[0] = r[2];
        return f.rts();
    } else if (r[0] != ls::kPending && r[2] != ls::kFree) {
        r[0] = ls::kRangeDone;
    }
    r[1] += 1;
    f.loop_head(kSlot);
    goto slot;
}

TAVUN_ROWS(tavun_part_09) = {
    TAVUN_ROW(0x8c0a9c54, fn_8c0a9c54, 0x8c0a9cb8),
    TAVUN_ROW(0x8c0a9cb8, fn_8c0a9cb8, 0x8c0a9d9c),
    TAVUN_ROW(0x8c0a9d9c, fn_8c0a9d9c, 0x8c0a9f0e),
};

}  // namespace orvex::gen
