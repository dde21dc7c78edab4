// Direct table entries. Neither routine takes the command lock; their callers (the kernel's
// trigger step after its service step, the input-system stop with interrupts masked) keep the
// table to themselves. The direct append takes no deferral of its own: the kernel runs it right
// after the service step has released the lock, so it never meets a half-written entry.
#include "gen/tavun_part_04/maple_direct.h"

#include "gen/records/maple.h"
#include "gen/tavun_part_04/maple_frame.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace maple;

namespace {

// A routine that passes r4 on to `Callee` and returns its r0.
template <u32 Self, u32 Callee, GuestFn CalleeFn>
void pass_through(Ctx& ctx, Memory& mem, u32 resume_pc) {
    constexpr u32 kReturned = Self + 0xa;
    Fn f(ctx, mem, resume_pc, Self);
    switch (f.at()) {
    case Self: goto entry;
    case kReturned: goto returned;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.call(Callee, CalleeFn, kReturned);
returned:
    ctx.pr = f.pop();
    return f.rts();
}

}  // namespace

// The queue's frame entry without its busy check, command byte and ticket. r0 = 0.
TAVUN_FUNCTION(fn_8c050f58) {
    Fn f(ctx, mem, resume_pc, 0x8c050f58);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c050f58: goto entry;
    case 0x8c050f58 + kGapWritten: goto gap_written;
    case 0x8c050f58 + kParameterLoop: goto parameter;
    case 0x8c050f58 + kBlockLoop: goto block_word;
    default: return f.miss();
    }
entry:
    f.enter();
    open_queue_frame(f);
    write_frame_entry(f, kWriteEntry);
    goto done;
gap_written:
    write_frame_entry(f, kGapWritten);
    goto done;
parameter:
    write_frame_entry(f, kParameterLoop);
    goto done;
block_word:
    write_frame_entry(f, kBlockLoop);
done:
    r[0] = 0;
    close_queue_frame(f);
    return f.rts();
}

// The word (r4 << 16) + 0x300 after the last entry, as a one-word entry. r0 = 0.
TAVUN_FUNCTION(fn_8c05128c) {
    Fn f(ctx, mem, resume_pc, 0x8c05128c);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c05128c: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[2] = f.ld32(kMapleStatePtr);
    r[1] = f.ld32(r[2] + kTableCursor) + 4 * f.ld32(r[2] + kLastEntryWords);
    f.st32(r[2] + kTableCursor, r[1]);
    f.st32(r[1], (r[4] << kEntryPortShift) + kPortStopPattern);
    f.st32(r[2] + kLastEntryWords, 1);
    f.st32(r[2] + kTableBytes, f.ld32(r[2] + kTableBytes) + 4);
    r[0] = 0;
    return f.rts();
}

TAVUN_FUNCTION(fn_8c052540) {
    pass_through<0x8c052540, 0x8c05128c, fn_8c05128c>(ctx, mem, resume_pc);
}
TAVUN_FUNCTION(fn_8c052524) {
    pass_through<0x8c052524, 0x8c052540, fn_8c052540>(ctx, mem, resume_pc);
}

TAVUN_ROWS(tavun_part_04) = {
    TAVUN_ROW(0x8c050f58, fn_8c050f58, 0x8c05128c),
    TAVUN_ROW(0x8c05128c, fn_8c05128c, 0x8c0513b8),
    TAVUN_ROW(0x8c052524, fn_8c052524, 0x8c052540),
    TAVUN_ROW(0x8c052540, fn_8c052540, 0x8c052564),
};

}  // namespace orvex::gen
