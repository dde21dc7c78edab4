// Each body mirrors its translated function load for load and store for store (stores carry
// the function's own address as their pc). Where the translated function differs from the
// routine's written description, the translated function is followed:
// - 0x8c0bca62 keeps no frame and leaves only r1 (the record) besides r0;
// - 0x8c078f80 with a displacement outside its table branches into the rest of the function
//   (2 cycles) and returns what that code leaves.
#include "port/native/a029_bodies/handlers.h"

#include "gen/records/a029.h"
#include "gen/records/actor.h"
#include "gen/records/char_data.h"
#include "gen/records/collision.h"
#include "gen/records/fighter_control.h"
#include "gen/records/task.h"
#include "port/native/a029_bodies/calling_body.h"
#include "port/native/ram_view.h"

using namespace tavun::a029_bodies;
namespace actor = orvex::gen::actor;
namespace a029 = orvex::gen::a029;
namespace fc = orvex::gen::fighter_control;
namespace collision = orvex::gen::collision;
using std::uint32_t;

namespace {

// The a029 step's frame (after r8 and pr): the saved arguments and its locals.
constexpr u32 kStepFrame = 24, kSavedActor = 16, kSavedTask = 12, kSavedCursor = 20;
constexpr u32 kOwnerLocal = 4, kDxLocal = 10, kDyLocal = 8, kPendingLocal = 2;
constexpr u32 kOwnerFlagClasses = 0x1402800, kScreenClasses = 0x1e03c00;
constexpr u32 kOwnerHeld = 0x08000000, kHeldBits = 0x18000;
constexpr u32 kMovedX = 0x430, kMovedY = 0x432, kLastX = 0x434, kLastY = 0x436;
constexpr u32 kExitMask = 0x42e, kOutcode = 0x43a, kSignal = 0xf2, kShake = 0x5f8;
constexpr u32 kNoSignal = 0xffff, kObjectEnds = 0x20;

// The pending sub-state's branch table and its thirteen handlers (each writes one code).
constexpr u32 kBranchSite = 0x8c078fa0, kBranchBase = 0x8c078fa4, kBranchTable = 0x8c078fa8;
constexpr u32 kHandlers[] = {0x8c078fc2, 0x8c078fd6, 0x8c078fea, 0x8c078ffe, 0x8c079012, 0x8c079026, 0x8c07903a,
                             0x8c07904e, 0x8c079062, 0x8c079076, 0x8c079090, 0x8c0790a4, 0x8c0790b8};
constexpr u32 kCodes[] = {0x18, 0x19, 0x1a, 0x1b, 0x1d, 0x1c, 0x22, 0x23, 0x24, 0x25, 0x26, 0x27, 0x00};

// Deferred a029 entry frame (20 bytes).
constexpr u32 kQFrame = 20, kQRequest = 18, kQTarget = 12, kQFirst = 10, kQSecond = 8, kQSide = 7,
              kQCount = 6, kQActor = 0;
// Actor-list frame (12 bytes).
constexpr u32 kAddFrame = 12, kAddTask = 8, kAddX = 6, kAddY = 4, kAddActor = 0;

void actor_arg(CallingBody& b) { b.r[4] = b.ld32(b.r[15] + kSavedActor); }

// r2 = deferred entry n's address in the actor at [r15 + kQActor].
u32 entry_address(CallingBody& b) {
    u32* r = b.r;
    r[1] = b.ld8(r[15] + kQCount) & 0xff;
    r[2] = b.ld32(r[15] + kQActor) + a029::kQueue + a029::kEntrySize * r[1];
    return r[2];
}

CallingBody leaf(UniSec4Regs* regs, const UniMemoryCalls* memory, u32 address, Loads loads) {
    return CallingBody(regs, nullptr, memory, address, loads, false);
}

}  // namespace

extern "C" {

uint32_t uni_a029_context_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c0991be, Loads::read);
    u32* r = b.r;
    b.enter();
    b.push(r[8]);
    b.push(regs->pr);
    r[15] -= kStepFrame;
    b.st32(r[15] + kSavedCursor, r[4]);
    b.st32(r[15] + kSavedActor, r[5]);
    b.st32(r[15] + kSavedTask, r[6]);
    r[1] = b.ld32(r[5] + actor::kDescriptor);
    if ((r[1] & kOwnerFlagClasses) != 0) {
        actor_arg(b);
        b.call(0x8c096792, 0x8c0991e0);
        b.st32(r[15] + kOwnerLocal, r[0]);
        r[1] = b.ld32(r[0] + actor::kActionFlags494);
        actor_arg(b);
        r[2] = b.ld32(r[4] + actor::kStateFlags270);
        r[2] = (r[1] & kOwnerHeld) ? (r[2] | kHeldBits) : (r[2] & ~kHeldBits);
        b.st32(r[4] + actor::kStateFlags270, r[2]);
    }
    actor_arg(b);
    r[5] = b.ld32(r[15] + kSavedTask);
    b.call(0x8c082616, 0x8c0991f4);
    actor_arg(b);
    r[1] = b.ld16(r[4] + actor::kX);
    r[1] -= b.ld16(r[4] + kLastX);
    b.st16(r[15] + kDxLocal, r[1]);
    r[2] = b.ld16(r[4] + actor::kY);
    r[2] -= b.ld16(r[4] + kLastY);
    b.st16(r[15] + kDyLocal, r[2]);
    r[1] = b.ld16(r[4] + kMovedX);
    r[1] += b.ld16(r[15] + kDxLocal);
    b.st16(r[4] + kMovedX, r[1]);
    r[2] = b.ld16(r[4] + kMovedY);
    r[2] += b.ld16(r[15] + kDyLocal);
    b.st16(r[4] + kMovedY, r[2]);
    r[5] = r[4] + actor::kAnimationState;
    r[6] = b.ld8(r[4] + actor::kFacing);
    b.call(0x8c0844fc, 0x8c09924c);
    actor_arg(b);
    r[4] += kShake;
    b.call(0x8c084a34, 0x8c09925c);
    actor_arg(b);
    r[1] = b.ld32(r[4] + actor::kDescriptor);
    if ((r[1] & kScreenClasses) == 0) {
        r[0] = 0;
    } else {
        b.call(0x8c0965a4, 0x8c099280);
        actor_arg(b);
    }
    b.st16(r[4] + kOutcode, r[0]);
    r[1] = b.ld16(r[4] + kExitMask) & 0x0fff;
    b.st16(r[4] + kExitMask, r[1]);
    r[2] = b.ld16(r[4] + kOutcode);
    r[2] &= ~b.ld16(r[4] + kExitMask);
    b.st16(r[15] + kPendingLocal, r[2]);
    if ((b.ld16(r[15] + kPendingLocal) & 0xffff) != 0) {
        r[0] = (b.ld16(r[4] + kSignal) & 0xffff) == kNoSignal ? kObjectEnds : 0;
    } else {
        // The closing calls: the screen test again with r4 still the actor, then each with the
        // actor reloaded; their return addresses in order.
        b.call(0x8c0965a4, 0x8c0992d0);
        constexpr u32 kClosing[][2] = {{0x8c0824b8, 0x8c0992dc}, {0x8c08258c, 0x8c0992e8}, {0x8c08d898, 0x8c0992f4},
                                       {0x8c076808, 0x8c099300}, {0x8c0b1804, 0x8c09930c}, {0x8c078f80, 0x8c099318},
                                       {0x8c079230, 0x8c099324}};
        for (const auto& [target, return_pc] : kClosing) {
            actor_arg(b);
            b.call(target, return_pc);
        }
        r[0] = 0;
    }
    r[15] += kStepFrame;
    regs->pr = b.pop();
    r[8] = b.pop();
    return b.rts();
}

uint32_t uni_a029_076808_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c076808, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    b.push(r[4]);
    if (b.ld32(r[4] + actor::kDescriptor) & 0x300) {
        r[4] = b.ld32(r[15]);
        b.call(0x8c0a5bf0, 0x8c076824);
    }
    constexpr u32 kAlways[][2] = {{0x8c087caa, 0x8c07682c}, {0x8c0b1a16, 0x8c076834}, {0x8c0b1a64, 0x8c07683c},
                                  {0x8c0b1ab4, 0x8c076844}, {0x8c0b1b94, 0x8c07684c}};
    for (const auto& [target, return_pc] : kAlways) {
        r[4] = b.ld32(r[15]);
        b.call(target, return_pc);
    }
    r[15] += 4;
    regs->pr = b.pop();
    return b.rts();
}

uint32_t uni_a029_078f80_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c078f80, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    r[0] = b.ld16(r[4] + fc::kPendingSubstate) & 0xffff;
    if (r[0] < 13) {
        r[1] = kBranchBase + (b.ld16(kBranchTable + 2 * r[0]) & 0xffff);
        int handler = -1;
        for (int i = 0; i < 13; ++i)
            if (kHandlers[i] == r[1]) handler = i;
        if (handler < 0) {
            b.jump(kBranchSite, r[1]);
            regs->pc = regs->pr;
            return r[0];
        }
        b.charge(2);  // the branch to the handler
        r[6] = kCodes[handler];
        r[4] = b.ld32(r[15] + 8) + fc::kPaletteRequests;
        r[5] = 2;
        b.call(0x8c0cf610, 0x8c0790cc);
    }
    r[4] = b.ld32(r[15] + 8);
    r[0] = b.ld16(r[4] + fc::kSubstateTimer);
    b.st32(r[15], r[0]);
    if (r[0] != 0) {
        b.st16(r[4] + fc::kSubstateTimer, r[0] - 1);
    } else {
        b.call(0x8c079130, 0x8c0790f4);
    }
    r[15] += 12;
    regs->pr = b.pop();
    return b.rts();
}

// The calls table is optional: it serves the entry poll only.
uint32_t uni_a029_079230_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c079230, Loads::read_fast, false);
    u32* r = b.r;
    b.enter();
    r[15] -= 16;
    b.st32(r[15] + 12, r[4]);
    r[0] = b.ld8(r[4] + fc::kFlags281);
    if (r[0] & fc::kByteStep281) {
        r[0] = b.ld32(r[4] + actor::kStateFlags270);
        if (r[0] & fc::kByteStep270) {
            r[1] = b.ld32(r[4] + actor::kAnimDataPtr);
            if (r[1] != 0) {
                r[1] += 1;
                b.st32(r[4] + actor::kAnimDataPtr, r[1]);
                b.st8(r[4] + actor::kActionCategory, b.ld8(r[1]));
            } else {
                b.st8(r[4] + actor::kActionCategory, 0);
            }
            r[0] = b.ld32(r[4] + actor::kActionFlags498) | fc::kAnimationChanged498;
            b.st32(r[4] + actor::kActionFlags498, r[0]);
        }
    }
    r[15] += 16;
    return b.rts();
}

uint32_t uni_a029_0b1804_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c0b1804, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    r[4] = b.ld32(r[4] + actor::kDescriptor);
    b.call(0x8c0a3806, 0x8c0b1814);
    b.st32(r[15], r[0]);
    if (b.ld8(r[0] + actor::kStatus4f0) & 0x80) {
        r[0] = 0xffffffff;
    } else {
        r[1] = b.ld32(r[15] + 8) + actor::kCollisionBoxes;
        b.st32(r[15] + 4, r[1]);
        if (b.ld16(r[1] + collision::kBlockFlags) & 0x80) {
            r[0] = 0xffffffff;
        } else {
            r[2] = b.ld16(collision::kCandidateCount) & 0xffff;
            if (r[2] > collision::kCandidateCapacity - 1) {
                r[0] = 0xffffffff;
            } else {
                r[1] = b.ld32(r[15] + 8);
                b.st32(collision::kCandidates + collision::kCandidateSize * r[2], r[1]);
                r[2] = b.ld16(collision::kCandidateCount) & 0xffff;
                r[3] = b.ld32(r[1] + actor::kDescriptor);
                b.st32(collision::kCandidateDescriptors + collision::kCandidateSize * r[2], r[3]);
                r[2] = b.ld16(collision::kCandidateCount) + 1;
                b.st16(collision::kCandidateCount, r[2]);
                r[0] = 0;
            }
        }
    }
    r[15] += 12;
    regs->pr = b.pop();
    return b.rts();
}

// Makes no poll of its own: its entry polls before it runs.
uint32_t uni_a029_0b1788_regs(UniSec4Regs* regs, const UniSec4Calls* calls, const UniMemoryCalls* memory) {
    CallingBody b(regs, calls, memory, 0x8c0b1788, Loads::read_fast, true, EntryPoll::no);
    u32* r = b.r;
    b.enter();
    b.push(regs->pr);
    r[15] -= 8;
    b.st32(r[15] + 4, r[4]);
    b.st32(r[15], b.ld32(r[4] + orvex::gen::task::kData));
    r[4] = b.ld32(r[15] + 4);
    b.call(0x8c079a54, 0x8c0b17a0);
    r[15] += 8;
    regs->pr = b.pop();
    return b.rts();
}

uint32_t uni_a029_0bca62_regs(UniSec4Regs* regs, const UniMemoryCalls* memory) {
    CallingBody b = leaf(regs, memory, 0x8c0bca62, Loads::read);
    u32* r = b.r;
    b.enter();
    r[1] = orvex::gen::char_data::record_at(b.ld8(orvex::gen::char_data::kDataRowIndex + (r[4] & 0xffff)) & 0xff);
    r[0] = r[1];
    return b.rts();
}

uint32_t uni_a029_0bf2b8_regs(UniSec4Regs* regs, const UniMemoryCalls* memory) {
    CallingBody b = leaf(regs, memory, 0x8c0bf2b8, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    r[15] -= 12;
    b.st32(r[15] + 8, r[4]);
    b.st32(r[15] + 4, r[5]);
    b.st32(r[15] + 0, r[6]);
    r[0] = 0;
    if (b.ld32(r[15] + 8) != 0) {
        for (u32 axis = 0; axis < 2; ++axis) {  // x through the slot at +4 (facing bit 1), y at +0 (bit 0)
            const u32 slot = axis == 0 ? 4 : 0, sign = axis == 0 ? 2 : 1;
            r[2] = b.ld32(r[15] + 8);
            r[3] = b.ld32(r[15] + slot);
            r[1] = b.ld16(r[3]);
            r[0] = b.ld16(r[2] + 2 * axis);
            r[0] = (b.ld8(r[2] + actor::kFacing) & sign) ? r[0] + r[1] : r[0] - r[1];
            b.st16(b.ld32(r[15] + slot), r[0]);
        }
        r[0] = 1;
    }
    r[15] += 12;
    return b.rts();
}

uint32_t uni_a029_0c6200_regs(UniSec4Regs* regs, const UniMemoryCalls* memory) {
    CallingBody b = leaf(regs, memory, 0x8c0c6200, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    r[15] -= kQFrame;
    b.st16(r[15] + kQRequest, r[4]);
    b.st32(r[15] + kQTarget, r[5]);
    b.st16(r[15] + kQFirst, r[6]);
    b.st16(r[15] + kQSecond, r[7]);
    r[1] = b.ld32(r[15] + kQTarget);
    if (r[1] != 0) {
        r[2] = b.ld32(r[1] + orvex::gen::task::kData);
        b.st32(r[15] + kQActor, r[2]);
        r[3] = b.ld32(r[2] + actor::kDescriptor);
        b.st8(r[15] + kQSide, (r[3] >> 2) & 3);
        r[3] = b.ld8(r[2] + a029::kQueueCount);
        b.st8(r[15] + kQCount, r[3]);
        r[0] = a029::kQueueCount;
        if ((b.ld8(r[15] + kQCount) & 0xff) < a029::kQueueLimit) {
            r[2] = b.ld32(r[15] + kQActor);
            r[3] = b.ld8(r[2] + a029::kFlags59c) | a029::kFlagPending;
            b.st8(r[2] + a029::kFlags59c, r[3]);
            r[3] = b.ld16(r[15] + kQRequest);
            b.st16(entry_address(b) + a029::kEntryRequest, r[3]);
            r[3] = b.ld32(r[15] + kQTarget);
            b.st32(entry_address(b) + a029::kEntryTarget, r[3]);
            r[3] = b.ld16(r[15] + kQFirst);
            b.st16(entry_address(b) + a029::kEntryFirst, r[3]);
            r[3] = b.ld16(r[15] + kQSecond);
            b.st16(entry_address(b) + a029::kEntrySecond, r[3]);
            r[2] = b.ld32(r[15] + kQActor);
            r[3] = (b.ld8(r[15] + kQCount) + 1) & 0xff;
            b.st8(r[2] + a029::kQueueCount, r[3]);
            r[0] = a029::kQueueCount;
        }
    }
    r[15] += kQFrame;
    return b.rts();
}

uint32_t uni_a029_0c62d6_regs(UniSec4Regs* regs, const UniMemoryCalls* memory) {
    CallingBody b = leaf(regs, memory, 0x8c0c62d6, Loads::read_fast);
    u32* r = b.r;
    b.enter();
    r[15] -= kAddFrame;
    b.st32(r[15] + kAddTask, r[4]);
    b.st16(r[15] + kAddX, r[5]);
    b.st16(r[15] + kAddY, r[6]);
    r[1] = b.ld32(r[15] + kAddTask);
    if (r[1] != 0) {
        r[2] = b.ld32(r[1] + orvex::gen::task::kData);
        b.st32(r[15] + kAddActor, r[2]);
        r[3] = b.ld8(a029::kListCount) & 0xff;
        if (r[3] < a029::kListCapacity) {
            b.st32(a029::kList + 4 * r[3], b.ld32(r[15] + kAddActor));
            b.st8(a029::kListCount, r[3] + 1);
        }
        r[2] = b.ld32(r[15] + kAddActor);
        b.st16(r[2] + a029::kOffsetX, b.ld16(r[15] + kAddX));
        r[0] = b.ld16(r[15] + kAddY);
        b.st16(r[2] + a029::kOffsetY, r[0]);
    }
    r[15] += kAddFrame;
    return b.rts();
}

int uni_a029_0bf2b8(uint32_t actor_address, uint32_t x_address, uint32_t y_address) {
    if (actor_address == 0) return 0;
    const u32 slots[2] = {x_address, y_address};
    for (u32 axis = 0; axis < 2; ++axis) {
        const u32 facing = tavun::view::ld8u(actor_address + actor::kFacing);
        const u32 own = tavun::view::ld16s(actor_address + 2 * axis), offset = tavun::view::ld16s(slots[axis]);
        const u32 sign = axis == 0 ? 2 : 1;
        tavun::view::st16(0x8c0bf2b8, slots[axis], (facing & sign) ? own + offset : own - offset);
    }
    return 1;
}

int uni_a029_0c6200(std::uint16_t parameter, uint32_t task, std::uint16_t first, std::uint16_t second) {
    if (task == 0) return 0;
    const u32 actor_address = tavun::view::ld32(task + orvex::gen::task::kData);
    const u32 n = tavun::view::ld8u(actor_address + a029::kQueueCount);
    if (n >= a029::kQueueLimit) return int(a029::kQueueCount);
    constexpr u32 pc = 0x8c0c6200;
    tavun::view::st8(pc, actor_address + a029::kFlags59c,
                     tavun::view::ld8u(actor_address + a029::kFlags59c) | a029::kFlagPending);
    const u32 entry = actor_address + a029::kQueue + a029::kEntrySize * n;
    tavun::view::st16(pc, entry + a029::kEntryRequest, parameter);
    tavun::view::st32(pc, entry + a029::kEntryTarget, task);
    tavun::view::st16(pc, entry + a029::kEntryFirst, first);
    tavun::view::st16(pc, entry + a029::kEntrySecond, second);
    tavun::view::st8(pc, actor_address + a029::kQueueCount, n + 1);
    return int(a029::kQueueCount);
}

}  // extern "C"
