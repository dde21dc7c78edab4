#include "port/native/a029/handler_values.h"

#include <bit>
#include <cstdio>
#include <stdexcept>

#include "gen/records/a029.h"
#include "port/native/creation/creation.h"
#include "port/native/ram_view.h"
#include "port/native/script_ops/script_values.h"

using namespace orvex::gen::a029;
namespace actor = orvex::gen::actor;
namespace view = tavun::view;
using std::uint32_t;

namespace {

constexpr uint32_t kDispatcher = 0x8c0c6338;
constexpr uint32_t kFlashPair = 0x8c0c3b34;
constexpr uint32_t kTaskData = 0x10;  // TaskRecord: its ActorRecord

constexpr uint32_t kEffectRoutine = 0x8c0c6056;
constexpr uint32_t kSpriteInit = 0x8c0939b0;
constexpr uint32_t kSpriteDefinition = 0x8c12afec;
constexpr uint32_t kSpriteCharacter = 49;
constexpr uint32_t kCharDataRecords = 0x8c35b1d8, kCharDataIndex = 0x8c35b058, kCharDataSize = 152;
constexpr uint32_t kPlainIndex = 74;
constexpr uint32_t kPlainAnimation = 67;
constexpr uint32_t kProgram = 0x8c12cac5;
constexpr uint32_t kSpriteKind = 10;
constexpr uint32_t kFlash = 0x8c0bf808;
constexpr uint32_t kTaskDelete = 0x8c0b1788;
constexpr uint32_t kEventDispatch = 0x8c0a2060;
constexpr uint32_t kListAdd = 0x8c0c62d6;

uint32_t sext16(uint32_t v) { return uint32_t(std::int32_t(std::int16_t(v))); }

uint32_t invoke(const UniSec4Calls* calls, uint32_t address, uint32_t target, uint32_t count,
                uint32_t a0 = 0, uint32_t a1 = 0, uint32_t a2 = 0) {
    if (!calls || !calls->invoke) {
        char text[80];
        std::snprintf(text, sizeof text, "a029 routine at guest 0x%08x: no guest call slot", address);
        throw std::logic_error(text);
    }
    return calls->invoke(calls->user, target, count, a0, a1, a2);
}

// The operand read of the a029 routines: the cursor moves on by 2 when it is 2 mod 4, else by
// 4, and the i16 behind it is read.
uint32_t next_operand(uint32_t& cursor) {
    cursor += (cursor & 3) == 2 ? 2 : 4;
    return sext16(view::ld16u(cursor - ((cursor & 3) == 2 ? 2 : 4)));
}

// The deferred path: appended to the target's queue while it holds at most two entries.
void defer(uint32_t request, uint32_t block) {
    const uint32_t task = view::ld32(block);
    if (task == 0) return;
    const uint32_t a = view::ld32(task + kTaskData);
    const uint32_t count = view::ld8u(a + kQueueCount);
    if (count >= kQueueLimit) return;
    view::st8(kDispatcher, a + kFlags59c, view::ld8u(a + kFlags59c) | kFlagPending);
    const uint32_t entry = a + kQueue + kEntrySize * count;
    view::st16(kDispatcher, entry + kEntryRequest, request & ~kDeferred);
    view::st32(kDispatcher, entry + kEntryTarget, task);
    view::st16(kDispatcher, entry + kEntryFirst, view::ld16u(block + 4));
    view::st16(kDispatcher, entry + kEntrySecond, view::ld16u(block + 8));
    view::st8(kDispatcher, a + kQueueCount, count + 1);
}

// The character and common tables; 0 for a zero target or an index without a table.
uint32_t target_handler(uint32_t request, uint32_t block, const UniSec4Calls* calls) {
    const uint32_t task = view::ld32(block);
    if (task == 0) return 0;
    const uint32_t a = view::ld32(task + kTaskData);
    const uint32_t index = request & 0xff;
    if (index >= kCharacterFirst) {
        const uint32_t table = view::ld32(kCharacterTables + 4 * view::ld16u(a + actor::kCharId));
        const uint32_t handler = view::ld32(table + 4 * (index - kCharacterFirst));
        return invoke(calls, kDispatcher, handler, 3, index - kCharacterFirst, task, block + 4);
    }
    if (request & kBusy) view::st8(kDispatcher, a + kFlags59c, view::ld8u(a + kFlags59c) | kFlagBusy);
    uint32_t result = 0;
    if (index < kCommonCount)
        result = invoke(calls, kDispatcher, view::ld32(kCommonTable + 4 * index), 3, index, task, block + 4);
    view::st8(kDispatcher, a + kFlags59c, view::ld8u(a + kFlags59c) & ~kFlagBusy);
    return result;
}

}  // namespace

extern "C" {

uint32_t uni_a029_0c6338(uint32_t request, uint32_t block, const UniSec4Calls* calls) {
    request &= 0xffff;
    if (request & kDeferred) {
        defer(request, block);
        return 0;
    }
    const uint32_t result =
        request & kFlagged
            ? invoke(calls, kDispatcher, view::ld32(kFlaggedTable + 4 * (request & 0xff)), 3,
                     request & 0xff, view::ld32(block), block + 4)
            : target_handler(request, block, calls);
    if (result != 0) view::st16(kDispatcher, view::ld32(result + kTaskData) + kParam, request);
    return result;
}

float uni_a029_resource_effect_setup(uint32_t a, uint32_t target_actor, uint32_t index, uint32_t part,
                                     std::int16_t x, std::int16_t y, const UniSec4Calls* calls) {
    constexpr uint32_t pc = kFlashPair;
    index &= 0xff;
    if (index == kPlainIndex) {
        uni_request_animation(kPlainAnimation + part, a + kAnimRecord);
    } else {
        view::st16(pc, a + actor::kCharId, kSpriteCharacter);
        const uint32_t record =
            kCharDataRecords + kCharDataSize * view::ld8u(kCharDataIndex + kSpriteCharacter);
        invoke(calls, pc, kSpriteInit, 3, a + kSpriteObject, kSpriteDefinition, record);
        uni_request_animation((index * 3 - 174 + part) & 0xffff, a + kAnimRecord);
    }
    view::st32(pc, a + kEffectProgram, kProgram);
    const uint32_t descriptor = (view::ld32(target_actor + actor::kDescriptor) & 0x3f) | 0x10000;
    view::st32(pc, a + actor::kDescriptor, descriptor);
    const uint32_t facing = (view::ld8u(a + actor::kFacing) & ~2u) |
                            (view::ld8u(target_actor + actor::kFacing) & 2);
    view::st8(pc, a + actor::kFacing, facing);
    view::st16(pc, a + actor::kSignalF2, 0xffff);
    view::st16(pc, a + kEffectState, 0);
    view::st16(pc, a + actor::kX, uint16_t(x));
    view::st16(pc, a + actor::kY, uint16_t(y));
    const uint32_t kind = kSpriteKind - part;
    view::st8(pc, a + kCreationKind, kind);
    const float offset = uni_8c08d170(descriptor, kind);
    view::st32(pc, a + kCreationOffset, std::bit_cast<uint32_t>(offset));
    return offset;
}

uint32_t uni_a029_0c3b34(uint32_t index, uint32_t target_task, uint32_t operands,
                         const UniSec4Calls* calls) {
    uint32_t cursor = operands;
    const uint32_t dx = next_operand(cursor);
    const uint32_t dy = next_operand(cursor);
    const uint32_t target = view::ld32(target_task + kTaskData);
    if (target == 0) return 0;
    const uint32_t facing = view::ld8u(target + actor::kFacing);
    const uint32_t x = view::ld16u(target + actor::kX) + (facing & 2 ? dx : 0 - dx);
    const uint32_t y = view::ld16u(target + actor::kY) + (facing & 1 ? dy : 0 - dy);
    const uint32_t block[6] = {target_task, 0, kEffectRoutine, 0, 0, 0};
    const uint32_t first = uni_8c0b16d4(block, calls);
    if (first == 0) return 0;
    uni_a029_resource_effect_setup(view::ld32(first + kTaskData), target, index, 0, std::int16_t(x),
                                   std::int16_t(y), calls);
    const uint32_t second = uni_8c0b16d4(block, calls);
    if (second == 0) {
        invoke(calls, kFlashPair, kTaskDelete, 1, first);
        return 0;
    }
    uni_a029_resource_effect_setup(view::ld32(second + kTaskData), target, index, 1, std::int16_t(x),
                                   std::int16_t(y), calls);
    invoke(calls, kFlashPair, kFlash, 1, 0);
    if (!(view::ld8u(target + kFlags59c) & kFlagBusy))
        invoke(calls, kFlashPair, kEventDispatch, 2, ((index & 0xff) - 23) | 0x100, 0);
    invoke(calls, kFlashPair, kListAdd, 3, first, dx, dy);
    invoke(calls, kFlashPair, kListAdd, 3, second, dx, dy);
    return first;
}

}  // extern "C"
