#include "port/native/sound_queue/transcribed.h"

#include "port/native/ram_view.h"
#include "port/native/sound_queue/layout.h"

using namespace tavun::sound_queue;
namespace view = tavun::view;

namespace {

uint32_t system_block() { return view::ld32(kSystemPointer); }
uint32_t field(uint32_t offset) { return view::ld32(system_block() + offset); }

uint32_t invoke(const UniSec4Calls* bridge, uint32_t target, uint32_t a0 = 0, uint32_t a1 = 0,
                uint32_t a2 = 0) {
    return bridge->invoke(bridge->user, target, 0, a0, a1, a2);
}

// Reports through the guest error reporter and answers the code.
uint32_t report(const UniSec4Calls* bridge, uint32_t reporter, uint32_t code) {
    invoke(bridge, kErrorReporter, reporter, code);
    return code;
}

// Writes 1 into byte +9 of the owner task's data.
void flag_owner(uint32_t owner, uint32_t pc) {
    view::st8(pc, view::ld32(owner + 0x10) + 9, 1);
}

// Clears an owner entry {u32 owner, u8 flag}, flagging the owner first when there is one.
void release_owner_entry(uint32_t entry, uint32_t pc) {
    if (const uint32_t owner = view::ld32(entry)) flag_owner(owner, pc);
    view::st32(pc, entry, 0);
    view::st8(pc, entry + 4, 0);
}

void stop_stream(uint32_t index, const UniSec4Calls* bridge) {
    const uint32_t handle_word = view::ld32(kStreamHandles + 4 * index);
    invoke(bridge, kStopStream, view::ld32(handle_word));
    release_owner_entry(view::ld32(kStreamOwners + 4 * index), kStopGameSound);
}

void stop_channel(uint32_t index, const UniSec4Calls* bridge) {
    uni_8c01cfa8(view::ld32(kChannelHandles + 4 * index), bridge);
    release_owner_entry(kGameSoundSlots + 8 * index, kStopGameSound);
}

}  // namespace

extern "C" {

void uni_request_copy20(uint32_t destination, uint32_t source) {
    for (int offset = 16; offset >= 0; offset -= 4)
        view::st32(kSubmit, destination + offset, view::ld32(source + offset));
}

uint32_t uni_8c031eb0(uint32_t request, const UniSec4Calls* bridge) {
    const uint32_t block = system_block();
    if (!block) return report(bridge, kSubmit, kNotStarted);
    if (view::ld32(block + kPending) >= kMaxPending) return report(bridge, kSubmit, kQueueFull);
    const uint32_t index = view::ld32(block + kWriteIndex);
    const uint32_t next = index + 1 == view::ld32(block + kRingCapacity) ? 0 : index + 1;
    view::st32(kSubmit, block + kWriteIndex, next);
    const uint32_t slot = view::ld32(block + kRing) + kSlotSize * index;
    view::st32(kSubmit, slot, 1);
    uni_request_copy20(slot + 8, request);
    view::st32(kSubmit, slot + 4, invoke(bridge, kTimerTicks));
    view::st32(kSubmit, block + kPending, view::ld32(block + kPending) + 1);
    return 0;
}

uint32_t uni_8c055784_begin(uint32_t slot, uint32_t* packet, uint32_t* control_block,
                            uint32_t* old_count) {
    const uint32_t block = system_block();
    const uint32_t count = view::ld32(block + kPacketCount);
    *control_block = block;
    *old_count = count;
    if (int32_t(count) >= int32_t(kMaxPackets)) {
        *packet = 0;
        return kQueueFull;
    }
    view::st32(kTransferCountPc, block + kPacketCount, count + 1);
    *packet = view::ld32(block + kPackets) + kPacketSize * count;
    view::st8(kTransferOpcodePc, *packet, view::ld8u(slot + 8));
    return 0;
}

void uni_8c055784_finish(uint32_t slot, uint32_t* control_block, uint32_t* new_pending) {
    const uint32_t block = system_block();
    view::st32(kTransferSlotStatePc, slot, 0);
    *new_pending = view::ld32(block + kPending) - 1;
    view::st32(kTransferPendingPc, block + kPending, *new_pending);
    *control_block = block;
}

uint32_t uni_8c055784(uint32_t slot, const UniSec4Calls* bridge) {
    uint32_t packet, block, count;
    if (const uint32_t code = uni_8c055784_begin(slot, &packet, &block, &count))
        return report(bridge, kTransfer, code);
    for (uint32_t i = 0; i < 14; ++i) view::st8(kTransfer, packet + 2 + i, view::ld8u(slot + 12 + i));
    uint32_t pending;
    uni_8c055784_finish(slot, &block, &pending);
    return 0;
}

uint32_t uni_8c05567c_begin(const UniSec4Calls* bridge, uint32_t* waiting, uint32_t* path) {
    const uint32_t block = system_block();
    const uint32_t count = view::ld32(block + kPacketCount);
    *waiting = count != 0;
    *path = 4;
    if (count == 0) return 0;
    if (count & 1) {
        view::st32(kSendEvenCountPc, block + kPacketCount, count + 1);
        *path = 6;
    }
    const uint32_t args[5] = {view::ld32(block + kPort), view::ld32(block + kPackets),
                              view::ld32(block + kPacketCount) * kPacketSize, kConfirm,
                              block + kPackets};
    return bridge->invoke_many(bridge->user, kBlockTransferSetUp, 5, args);
}

uint32_t uni_8c05567c_finish(const UniSec4Calls* bridge, uint32_t* path) {
    const uint32_t block = system_block();
    const uint32_t code = invoke(bridge, kBlockTransferStart, view::ld32(block + kPort),
                                 view::ld32(block + kPacketArea));
    *path = 4;
    if (code != 0) return code;
    view::st32(kSendCounterPc, block + kSendCount, view::ld32(block + kSendCount) + 1);
    *path = 7;
    return 0;
}

uint32_t uni_8c05567c(const UniSec4Calls* bridge) {
    uint32_t waiting, path;
    uint32_t code = uni_8c05567c_begin(bridge, &waiting, &path);
    if (!waiting) return 0;
    if (code == 0) code = uni_8c05567c_finish(bridge, &path);
    return code ? report(bridge, kSend, code) : 0;
}

uint32_t uni_8c0556f0_begin(const UniSec4Calls* bridge) {
    const uint32_t block = system_block();
    view::st32(kConfirmCounterPc, block + kCompletionCount,
               view::ld32(block + kCompletionCount) + 1);
    return invoke(bridge, kWriteSoundByte, view::ld32(block + kHandshakeOffset), 1);
}

uint32_t uni_8c0556f0_count() { return field(kPacketCount); }
uint32_t uni_8c0556f0_record(uint32_t index) { return field(kPackets) + kPacketSize * index; }
void uni_8c0556f0_finish() {
    const uint32_t block = system_block();
    view::st32(kConfirmCountPc, block + kPacketCount, 0);
    view::st32(kConfirmBusyPc, block + kBusy, 0);
}

uint32_t uni_8c0556f0(const UniSec4Calls* bridge) {
    const uint32_t written = uni_8c0556f0_begin(bridge);
    for (uint32_t i = 0; int32_t(i) < int32_t(uni_8c0556f0_count()); ++i)
        view::st8(kConfirmOpcodePc, uni_8c0556f0_record(i), 0);
    uni_8c0556f0_finish();
    return written;
}

uint32_t uni_8c04b3d4(uint32_t scratch_byte, const UniSec4Calls* bridge) {
    const uint32_t block = system_block();
    if (!block) return report(bridge, kConsumer, kNotStarted);
    const uint32_t capacity = view::ld32(block + kRingCapacity);
    const uint32_t pending_at_start = view::ld32(block + kPending);
    if (capacity == 0) return 0;
    invoke(bridge, kReadSoundByte, view::ld32(block + kHandshakeOffset), scratch_byte);
    if (view::ld8u(scratch_byte) != 0 || view::ld32(block + kBusy) == 1)
        return report(bridge, kConsumer, kSoundSideBusy);
    view::st32(kConsumerBusyPc, block + kBusy, 1);
    uint32_t moved = 0;
    for (int32_t scanned = 0; scanned < int32_t(capacity); ++scanned) {
        const uint32_t index = view::ld32(block + kReadIndex);
        view::st32(kConsumerReadIndexPc, block + kReadIndex, index + 1);
        if (index + 1 == capacity) view::st32(kConsumerReadIndexResetPc, block + kReadIndex, 0);
        const uint32_t slot = view::ld32(block + kRing) + kSlotSize * index;
        if (view::ld32(slot) != 1) continue;
        if (const uint32_t code = uni_8c055784(slot, bridge)) return report(bridge, kConsumer, code);
        ++moved;
        if (moved == kMaxPackets || moved == pending_at_start) break;
    }
    if (const uint32_t code = uni_8c05567c(bridge)) return report(bridge, kConsumer, code);
    return 0;
}

uint32_t uni_8c01cfa8(uint32_t channel_object, const UniSec4Calls* bridge) {
    if (!system_block()) return report(bridge, kStopChannel, kNotStarted);
    if (!channel_object) return report(bridge, kStopChannel, kNoChannelObject);
    view::st32(kStopChannel, kRequestScratch, 18);
    view::st8(kStopChannel, kRequestScratch + 4, view::ld8u(channel_object));
    view::st8(kStopChannel, kRequestScratch + 5, view::ld32(channel_object + 104) != 1 ? 1 : 0);
    if (const uint32_t code = uni_8c031eb0(kRequestScratch, bridge))
        return report(bridge, kStopChannel, code);
    return 0;
}

void uni_8c0a082e(uint32_t stream_flag, uint32_t index, const UniSec4Calls* bridge) {
    index &= 0xff;
    if (stream_flag & 0xff) {
        stop_stream(index, bridge);
    } else {
        stop_channel(index, bridge);
    }
}

void uni_8c0a0906(const UniSec4Calls* bridge) {
    for (uint32_t i = 0; i < kStreamCount; ++i) {
        const uint32_t entry = view::ld32(kStreamOwners + 4 * i);
        if (!view::ld32(entry)) continue;
        stop_stream(i, bridge);
        view::st32(kStopAllGameSounds, entry, 0);
    }
    for (uint32_t i = 0; i < kChannelCount; ++i) {
        const uint32_t entry = kGameSoundSlots + 8 * i;
        if (!view::ld32(entry)) continue;
        stop_channel(i, bridge);
        view::st32(kStopAllGameSounds, entry, 0);
    }
}

}  // extern "C"
