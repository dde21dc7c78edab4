// The a029 dispatcher on its register record, step for step as the translated function: a
// deferred request goes to the target's queue, a flagged one to the flagged table, a low byte
// from 224 to the target character's table, the rest to the common table (with the target
// marked busy for a busy request); the actor of the task a handler answers is marked with the
// request word. A zero target on the character and common paths runs nothing and gives 0.

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "port/native/a029/a029_body.h"
#include "port/native/a029/handlers.h"

using namespace orvex::gen::a029;
using orvex::gen::actor_context::kTaskData;
using tavun::a029::A029Body;
using std::uint32_t;

namespace {

constexpr uint32_t kSelf = 0x8c0c6338;
constexpr uint32_t kEnqueue = 0x8c0c6200;
constexpr uint32_t kQueued = 0x8c0c63a4;
constexpr uint32_t kFlaggedDone = 0x8c0c63ce;
constexpr uint32_t kCharacterDone = 0x8c0c6426;
constexpr uint32_t kCommonDone = 0x8c0c6470;

// Frame: pr pushed, then 36 bytes; the caller's words start at +40.
constexpr uint32_t kFrame = 36;
constexpr uint32_t kRequest = 34;      // u16
constexpr uint32_t kResult = 24;       // u32
constexpr uint32_t kTargetActor = 20;  // u32
constexpr uint32_t kResultActor = 16;  // u32
constexpr uint32_t kIndex = 14;        // u16
constexpr uint32_t kHigh = 12;         // u16
constexpr uint32_t kLow = 10;          // u16
constexpr uint32_t kCursor = 4;        // u32
constexpr uint32_t kFirst = 2;         // u16
constexpr uint32_t kSecond = 0;        // u16
constexpr uint32_t kTargetTask = kFrame + 4;
constexpr uint32_t kSlots = kFrame + 8;

// The queueing path: both operands read, the deferred bit cleared, the queue routine called.
void defer(A029Body& b) {
    uint32_t* r = b.r;
    b.read_operand(kCursor);
    b.st16(r[15] + kFirst, r[1]);
    b.read_operand(kCursor);
    b.st16(r[15] + kSecond, r[1]);
    r[1] = b.ld16(r[15] + kRequest) & ~kDeferred;
    b.st16(r[15] + kRequest, r[1]);
    r[4] = b.ld16(r[15] + kRequest);
    r[5] = b.ld32(r[15] + kTargetTask);
    r[6] = b.ld16(r[15] + kFirst);
    r[7] = b.ld16(r[15] + kSecond);
    b.call(kEnqueue, kQueued);
}

// The character and common paths; false when the target is 0 (nothing runs).
bool run_target_handler(A029Body& b) {
    uint32_t* r = b.r;
    r[5] = b.ld32(r[15] + kTargetTask);
    if (r[5] == 0) return false;
    r[2] = b.ld32(r[5] + kTaskData);
    b.st32(r[15] + kTargetActor, r[2]);
    r[1] = b.ld16(r[15] + kLow) & 0xffff;
    if (r[1] >= kCharacterFirst) {
        b.st16(r[15] + kIndex, r[1] - kCharacterFirst);
        r[3] = b.ld16(r[2] + orvex::gen::actor::kCharId) & 0xffff;
        r[3] = b.ld32(kCharacterTables + 4 * r[3]);
        r[4] = b.ld16(r[15] + kIndex) & 0xffff;
        r[2] = b.ld32(r[3] + 4 * r[4]);
        r[6] = b.ld32(r[15] + kCursor);
        b.call(r[2], kCharacterDone);
        b.st32(r[15] + kResult, r[0]);
        return true;
    }
    r[1] = b.ld16(r[15] + kHigh);
    if (r[1] & kBusy) {
        r[3] = b.ld8(r[2] + kFlags59c) | kFlagBusy;
        b.st8(r[2] + kFlags59c, r[3]);
    }
    r[4] = b.ld16(r[15] + kIndex) & 0xffff;
    if (r[4] < kCommonCount) {
        r[2] = b.ld32(kCommonTable + 4 * r[4]);
        r[5] = b.ld32(r[15] + kTargetTask);
        r[6] = b.ld32(r[15] + kCursor);
        b.call(r[2], kCommonDone);
        b.st32(r[15] + kResult, r[0]);
    }
    r[2] = b.ld32(r[15] + kTargetActor);
    r[3] = b.ld8(r[2] + kFlags59c) & ~kFlagBusy;
    b.st8(r[2] + kFlags59c, r[3]);
    return true;
}

}  // namespace

extern "C" uint32_t uni_a029_0c6338_regs(UniExtraFpuRegs* regs, const UniExtraFpuCalls* calls,
                                         const UniMemoryCalls* memory) {
    A029Body b(regs, calls, memory, kSelf);
    uint32_t* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= kFrame;
    b.st16(r[15] + kRequest, r[4]);
    b.st32(r[15] + kResult, 0);
    b.st16(r[15] + kIndex, r[4] & 0xff);
    b.st16(r[15] + kHigh, r[4] & kHighPart);
    b.st16(r[15] + kLow, r[4] & 0xff);
    b.st32(r[15] + kCursor, r[15] + kSlots);
    r[1] = b.ld16(r[15] + kRequest);
    bool handled = false;
    if (r[1] & kDeferred) {
        defer(b);
    } else if (r[1] & kFlagged) {
        r[4] = b.ld16(r[15] + kIndex) & 0xffff;
        r[2] = b.ld32(kFlaggedTable + 4 * r[4]);
        r[5] = b.ld32(r[15] + kTargetTask);
        r[6] = b.ld32(r[15] + kCursor);
        b.call(r[2], kFlaggedDone);
        b.st32(r[15] + kResult, r[0]);
        handled = true;
    } else {
        handled = run_target_handler(b);
    }
    if (handled) {
        r[0] = b.ld32(r[15] + kResult);
        if (r[0] != 0) {
            r[1] = b.ld32(r[0] + kTaskData);
            b.st32(r[15] + kResultActor, r[1]);
            r[3] = b.ld16(r[15] + kRequest);
            b.st16(r[1] + kParam, r[3]);
        }
    }
    r[0] = b.ld32(r[15] + kResult);
    r[15] += kFrame;
    regs->pr = b.pop();
    return b.rts();
}
