#pragma once

// The sound request queue's guest layout: the control block, its ring of 32-byte slots and its
// array of 16-byte packets, the game's sound tables, and the guest routines the queue calls.

#include <cstdint>

namespace tavun::sound_queue {

using std::uint32_t;

inline constexpr uint32_t kSystemPointer = 0x8c13e044;  // SoundRequestSystem*, 0 before start

// SoundRequestSystem fields.
inline constexpr uint32_t kPackets = 0x08;
inline constexpr uint32_t kPacketCount = 0x0c;
inline constexpr uint32_t kRing = 0x10;
inline constexpr uint32_t kRingCapacity = 0x14;
inline constexpr uint32_t kPending = 0x18;
inline constexpr uint32_t kWriteIndex = 0x1c;
inline constexpr uint32_t kReadIndex = 0x20;
inline constexpr uint32_t kBusy = 0x24;
inline constexpr uint32_t kSendCount = 0x28;
inline constexpr uint32_t kCompletionCount = 0x2c;
inline constexpr uint32_t kPort = 0x30;
inline constexpr uint32_t kHandshakeOffset = 0x98;
inline constexpr uint32_t kPacketArea = 0xa0;

inline constexpr uint32_t kMaxPending = 256;
inline constexpr uint32_t kMaxPackets = 32;
inline constexpr uint32_t kSlotSize = 32;
inline constexpr uint32_t kPacketSize = 16;

// Error codes (module << 24 | code).
inline constexpr uint32_t kNotStarted = 0x0d000001;
inline constexpr uint32_t kQueueFull = 0x0a000001;
inline constexpr uint32_t kSoundSideBusy = 0x0b000003;
inline constexpr uint32_t kNoChannelObject = 0x07000103;

// The queue's own routines (also the reporter addresses of their errors).
inline constexpr uint32_t kSubmit = 0x8c031eb0;
inline constexpr uint32_t kConsumer = 0x8c04b3d4;
inline constexpr uint32_t kTransfer = 0x8c055784;
inline constexpr uint32_t kSend = 0x8c05567c;
inline constexpr uint32_t kConfirm = 0x8c0556f0;
inline constexpr uint32_t kStopChannel = 0x8c01cfa8;
inline constexpr uint32_t kStopGameSound = 0x8c0a082e;
inline constexpr uint32_t kStopAllGameSounds = 0x8c0a0906;

// Guest routines the queue calls.
inline constexpr uint32_t kErrorReporter = 0x8c0336a8;
inline constexpr uint32_t kTimerTicks = 0x8c021dfe;
inline constexpr uint32_t kReadSoundByte = 0x8c04be14;
inline constexpr uint32_t kWriteSoundByte = 0x8c058d0c;
inline constexpr uint32_t kBlockTransferSetUp = 0x8c01bb58;
inline constexpr uint32_t kBlockTransferStart = 0x8c0320dc;
inline constexpr uint32_t kMemmove = 0x8c0fc7e0;
inline constexpr uint32_t kStopStream = 0x8c0a0648;

// Store pcs of the twins' own stores.
inline constexpr uint32_t kTransferCountPc = 0x8c0557aa;
inline constexpr uint32_t kTransferOpcodePc = 0x8c0557bc;
inline constexpr uint32_t kTransferSlotStatePc = 0x8c0557c8;
inline constexpr uint32_t kTransferPendingPc = 0x8c0557d0;
inline constexpr uint32_t kSendEvenCountPc = 0x8c055698;
inline constexpr uint32_t kSendArgumentPc = 0x8c0556a0;
inline constexpr uint32_t kSendCounterPc = 0x8c0556d8;
inline constexpr uint32_t kConfirmCounterPc = 0x8c055716;
inline constexpr uint32_t kConfirmOpcodePc = 0x8c055734;
inline constexpr uint32_t kConfirmCountPc = 0x8c055742;
inline constexpr uint32_t kConfirmBusyPc = 0x8c055746;
inline constexpr uint32_t kConsumerBusyPc = 0x8c04b43c;
inline constexpr uint32_t kConsumerReadIndexPc = 0x8c04b448;
inline constexpr uint32_t kConsumerReadIndexResetPc = 0x8c04b45c;

// Game-side sound tables.
inline constexpr uint32_t kChannelHandles = 0x8c27d3f0;  // 32 channel-object pointers
inline constexpr uint32_t kGameSoundSlots = 0x8c27d480;  // 32 × {u32 owner, u8 flag}
inline constexpr uint32_t kStreamHandles = 0x8c27d580;   // 6 pointers to handle words
inline constexpr uint32_t kStreamOwners = 0x8c27d598;    // 6 pointers to owner entries
inline constexpr uint32_t kRequestScratch = 0x8c1329e8;  // the stop operations' request
inline constexpr uint32_t kChannelCount = 32;
inline constexpr uint32_t kStreamCount = 6;

}  // namespace tavun::sound_queue
