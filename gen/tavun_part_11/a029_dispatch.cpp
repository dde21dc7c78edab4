// The a029 dispatcher and the deferred queue. A request runs a handler from the flagged, the
// character or the common table, or is queued in the target actor to be replayed later; the
// actor a handler creates is marked with the request word. Stores carry the function's own
// address. A zero target on the character and common paths runs nothing and gives 0.
#include "gen/tavun_part_11/a029_dispatch.h"

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "gen/tavun_part_11/a029_operand.h"
#include "gen/units.h"

namespace orvex::gen {

using namespace a029;

namespace {

// Dispatcher frame: pr pushed, then 36 bytes; the caller's words start at +40.
constexpr u32 kFrame = 36;
constexpr u32 kRequest = 34;       // u16
constexpr u32 kResult = 24;        // u32
constexpr u32 kTargetActor = 20;   // u32
constexpr u32 kResultActor = 16;   // u32
constexpr u32 kIndex = 14;         // u16
constexpr u32 kHigh = 12;          // u16: request & 0xff00
constexpr u32 kLow = 10;           // u16
constexpr u32 kCursor = 4;         // u32
constexpr u32 kFirst = 2;          // u16
constexpr u32 kSecond = 0;         // u16
constexpr u32 kTargetTask = kFrame + 4;  // the caller's stack word 0
constexpr u32 kSlots = kFrame + 8;       // its operand slots

// Enqueue frame: 20 bytes.
constexpr u32 kQueueFrame = 20;
constexpr u32 kQRequest = 18;  // u16
constexpr u32 kQTarget = 12;   // u32
constexpr u32 kQFirst = 10;    // u16
constexpr u32 kQSecond = 8;    // u16
constexpr u32 kQSide = 7;      // u8, stored only
constexpr u32 kQCount = 6;     // u8
constexpr u32 kQActor = 0;     // u32

// r2 = entry n's address in the actor at [r15 + kQActor].
u32 entry_address(Fn& f) {
    u32* r = f.r;
    r[1] = f.ld8(r[15] + kQCount) & 0xff;
    r[2] = f.ld32(r[15] + kQActor) + kQueue + kEntrySize * r[1];
    return r[2];
}

}  // namespace

// Frame: pr pushed, then 36 bytes (see above). r0 = the handler's task, or 0.
TAVUN_FUNCTION(fn_8c0c6338) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6338);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c6338: goto entry;
    case 0x8c0c63a4: goto done;
    case 0x8c0c63ce: goto handled;
    case 0x8c0c6426: goto handled;
    case 0x8c0c6470: goto common_done;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    r[15] -= kFrame;
    f.st16(r[15] + kRequest, r[4]);
    f.st32(r[15] + kResult, 0);
    f.st16(r[15] + kIndex, r[4] & 0xff);
    f.st16(r[15] + kHigh, r[4] & kHighPart);
    f.st16(r[15] + kLow, r[4] & 0xff);
    f.st32(r[15] + kCursor, r[15] + kSlots);
    r[1] = f.ld16(r[15] + kRequest);
    if (r[1] & kDeferred) {
        read_operand(f, kCursor);
        f.st16(r[15] + kFirst, r[1]);
        read_operand(f, kCursor);
        f.st16(r[15] + kSecond, r[1]);
        r[1] = f.ld16(r[15] + kRequest) & ~kDeferred;
        f.st16(r[15] + kRequest, r[1]);
        r[4] = f.ld16(r[15] + kRequest);
        r[5] = f.ld32(r[15] + kTargetTask);
        r[6] = f.ld16(r[15] + kFirst);
        r[7] = f.ld16(r[15] + kSecond);
        f.call(0x8c0c6200, fn_8c0c6200, 0x8c0c63a4);
        goto done;
    }
    if (r[1] & kFlagged) {
        r[4] = f.ld16(r[15] + kIndex) & 0xffff;
        r[2] = f.ld32(kFlaggedTable + 4 * r[4]);
        r[5] = f.ld32(r[15] + kTargetTask);
        r[6] = f.ld32(r[15] + kCursor);
        f.call_reg(r[2], 0x8c0c63ce);
        goto handled;
    }
    r[5] = f.ld32(r[15] + kTargetTask);
    if (r[5] == 0) goto done;
    r[2] = f.ld32(r[5] + actor_context::kTaskData);
    f.st32(r[15] + kTargetActor, r[2]);
    r[1] = f.ld16(r[15] + kLow) & 0xffff;
    if (r[1] >= kCharacterFirst) {
        f.st16(r[15] + kIndex, r[1] - kCharacterFirst);
        r[3] = f.ld16(r[2] + actor::kCharId) & 0xffff;
        r[3] = f.ld32(kCharacterTables + 4 * r[3]);
        r[4] = f.ld16(r[15] + kIndex) & 0xffff;
        r[2] = f.ld32(r[3] + 4 * r[4]);
        r[6] = f.ld32(r[15] + kCursor);
        f.call_reg(r[2], 0x8c0c6426);
        goto handled;
    }
    r[1] = f.ld16(r[15] + kHigh);
    if (r[1] & kBusy) {
        r[3] = f.ld8(r[2] + kFlags59c) | kFlagBusy;
        f.st8(r[2] + kFlags59c, r[3]);
    }
    r[4] = f.ld16(r[15] + kIndex) & 0xffff;
    if (r[4] >= kCommonCount) goto clear_busy;
    r[2] = f.ld32(kCommonTable + 4 * r[4]);
    r[5] = f.ld32(r[15] + kTargetTask);
    r[6] = f.ld32(r[15] + kCursor);
    f.call_reg(r[2], 0x8c0c6470);
common_done:
    f.st32(r[15] + kResult, r[0]);
clear_busy:
    r[2] = f.ld32(r[15] + kTargetActor);
    r[3] = f.ld8(r[2] + kFlags59c) & ~kFlagBusy;
    f.st8(r[2] + kFlags59c, r[3]);
    goto mark;
handled:
    f.st32(r[15] + kResult, r[0]);
mark:
    r[0] = f.ld32(r[15] + kResult);
    if (r[0] != 0) {
        r[1] = f.ld32(r[0] + actor_context::kTaskData);
        f.st32(r[15] + kResultActor, r[1]);
        r[3] = f.ld16(r[15] + kRequest);
        f.st16(r[1] + kParam, r[3]);
    }
done:
    r[0] = f.ld32(r[15] + kResult);
    r[15] += kFrame;
    ctx.pr = f.pop();
    return f.rts();
}

// Frame: 20 bytes (see above). A fourth request while three are pending is dropped. r0 =
// 0x5a8, or as found for a zero target.
TAVUN_FUNCTION(fn_8c0c6200) {
    Fn f(ctx, mem, resume_pc, 0x8c0c6200);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c6200: goto entry;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= kQueueFrame;
    f.st16(r[15] + kQRequest, r[4]);
    f.st32(r[15] + kQTarget, r[5]);
    f.st16(r[15] + kQFirst, r[6]);
    f.st16(r[15] + kQSecond, r[7]);
    r[1] = f.ld32(r[15] + kQTarget);
    if (r[1] == 0) goto done;
    r[2] = f.ld32(r[1] + actor_context::kTaskData);
    f.st32(r[15] + kQActor, r[2]);
    r[3] = f.ld32(r[2] + actor::kDescriptor);
    f.st8(r[15] + kQSide, actor_context::descriptor_side(r[3]));
    r[3] = f.ld8(r[2] + kQueueCount);
    f.st8(r[15] + kQCount, r[3]);
    r[0] = kQueueCount;
    if ((f.ld8(r[15] + kQCount) & 0xff) >= kQueueLimit) goto done;
    r[2] = f.ld32(r[15] + kQActor);
    r[3] = f.ld8(r[2] + kFlags59c) | kFlagPending;
    f.st8(r[2] + kFlags59c, r[3]);
    r[3] = f.ld16(r[15] + kQRequest);
    f.st16(entry_address(f) + kEntryRequest, r[3]);
    r[3] = f.ld32(r[15] + kQTarget);
    f.st32(entry_address(f) + kEntryTarget, r[3]);
    r[3] = f.ld16(r[15] + kQFirst);
    f.st16(entry_address(f) + kEntryFirst, r[3]);
    r[3] = f.ld16(r[15] + kQSecond);
    f.st16(entry_address(f) + kEntrySecond, r[3]);
    r[2] = f.ld32(r[15] + kQActor);
    r[3] = (f.ld8(r[15] + kQCount) + 1) & 0xff;
    f.st8(r[2] + kQueueCount, r[3]);
    r[0] = kQueueCount;
done:
    r[15] += kQueueFrame;
    return f.rts();
}

// Frame: 8 bytes: +4 the actor, +0 the slot counter. Slots keep their targets and operands.
// r0 = 0x5a4.
TAVUN_FUNCTION(fn_8c0c5fe0) {
    Fn f(ctx, mem, resume_pc, 0x8c0c5fe0);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c5fe0: goto entry;
    case 0x8c0c6010: goto slot;
    default: return f.miss();
    }
entry:
    f.enter();
    r[15] -= 8;
    f.st32(r[15] + 4, r[4]);
    r[2] = f.ld32(r[15] + 4);
    r[3] = f.ld8(r[2] + kFlags59c) & kResetKeeps;
    f.st8(r[2] + kFlags59c, r[3]);
    f.st8(f.ld32(r[15] + 4) + kQueueCount, 0);
    f.st32(r[15], 0);
slot:
    r[1] = f.ld32(r[15]);
    if (r[1] < kEntryCount) {
        r[2] = f.ld32(r[15] + 4) + kQueue + kEntrySize * r[1];
        f.st16(r[2] + kEntryRequest, kEmptyRequest);
        f.st32(r[15], f.ld32(r[15]) + 1);
        f.loop_head(0x8c0c6010);
        goto slot;
    }
    r[2] = f.ld32(r[15] + 4);
    f.st32(r[2] + kWord5a0, 0xffffffff);
    r[3] = f.ld8(r[2] + kFlags59c) & ~kFlagBit1;
    f.st8(r[2] + kFlags59c, r[3]);
    r[2] = f.ld32(r[15] + 4);
    f.st32(r[2] + kWord5a4, 0);
    r[0] = kWord5a4;
    r[15] += 8;
    return f.rts();
}

// Frame: pr and r4 pushed. r0 as the reset leaves it.
TAVUN_FUNCTION(fn_8c0c5fcc) {
    Fn f(ctx, mem, resume_pc, 0x8c0c5fcc);
    u32* r = f.r;
    switch (f.at()) {
    case 0x8c0c5fcc: goto entry;
    case 0x8c0c5fd8: goto reset;
    default: return f.miss();
    }
entry:
    f.enter();
    f.push(ctx.pr);
    f.push(r[4]);
    r[4] = f.ld32(r[15]);
    f.call(0x8c0c5fe0, fn_8c0c5fe0, 0x8c0c5fd8);
reset:
    r[15] += 4;
    ctx.pr = f.pop();
    return f.rts();
}

TAVUN_ROWS(tavun_part_11) = {
    TAVUN_ROW(0x8c0c5fcc, fn_8c0c5fcc, 0x8c0c5fe0),
    TAVUN_ROW(0x8c0c5fe0, fn_8c0c5fe0, 0x8c0c6056),
    TAVUN_ROW(0x8c0c6200, fn_8c0c6200, 0x8c0c62d6),
    TAVUN_ROW(0x8c0c6338, fn_8c0c6338, 0x8c0c64fe),
};

}  // namespace orvex::gen
