#pragma once

// The guest sound library's globals and its control block `SoundRequestSystem`, shared by the
// translated sound routines and their tests. Sound-RAM offsets are relative to kSoundRam.

#include "runtime/memory.h"

namespace orvex::gen::sound {

// 1 while the sound driver runs (alias `sound_driver_running`).
inline constexpr u32 kDriverStarted = 0x8c13e040;
// Address of the control block while the library is open, else 0.
inline constexpr u32 kSystemPointer = 0x8c13e044;
inline constexpr u32 kSystem = 0x8c154260;  // `SoundRequestSystem`
inline constexpr u32 kSystemSize = 3212;
// Static request blocks (20-byte `SoundRequest`s) of the library's request builders.
inline constexpr u32 kRequest81Block = 0x8c13dfdc;
inline constexpr u32 kRequest8aBlock = 0x8c13dff0;
inline constexpr u32 kRequest22Block = 0x8c13e004;
inline constexpr u32 kRequest21Block = 0x8c13e018;
inline constexpr u32 kStopRequestBlock = 0x8c13e02c;  // request 0x8f
// Peak meters: eight 48-byte `SoundPeakMeter` records, and the count of their users.
inline constexpr u32 kPeakMeters = 0x8c13e04c;
inline constexpr u32 kPeakMeterUsers = 0x8c121c64;
// Result of the last copy into sound RAM.
inline constexpr u32 kTransferResult = 0x8c13e048;

// Fields of `SoundRequestSystem`.
inline constexpr u32 kDataSlots = 0;
inline constexpr u32 kHandleRecords = 4;
inline constexpr u32 kOutputEntries = 8;
inline constexpr u32 kOutputCount = 12;
inline constexpr u32 kRing = 16;
inline constexpr u32 kRingCapacity = 20;
inline constexpr u32 kPending = 24;
inline constexpr u32 kWriteIndex = 28;
inline constexpr u32 kReadIndex = 32;
inline constexpr u32 kBusy = 36;
inline constexpr u32 kSendCount = 40;
inline constexpr u32 kCompletionCount = 44;
inline constexpr u32 kPort = 48;
inline constexpr u32 kChannelSplit = 52;       // u8[3]
inline constexpr u32 kChannelsUsed = 55;       // u8[3]
inline constexpr u32 kStreamChannelOwner = 58; // i8[16]
inline constexpr u32 kMemoryBlocks = 76;
inline constexpr u32 kMemoryBlockCount = 80;
inline constexpr u32 kMemoryBlocksAllocated = 84;
inline constexpr u32 kTransferLog = 88;
inline constexpr u32 kTransferLogCount = 92;
inline constexpr u32 kTransfersStarted = 96;
inline constexpr u32 kTransfersCompleted = 100;
inline constexpr u32 kTransferChannel = 104;
inline constexpr u32 kDmaBusy = 108;
inline constexpr u32 kTransferPollEnabled = 112;
inline constexpr u32 kTransferMode = 116;
inline constexpr u32 kTransferQueue = 120;
inline constexpr u32 kTransferQueueCapacity = 124;
inline constexpr u32 kTransferQueueWrite = 128;
inline constexpr u32 kTransferQueueRead = 132;
inline constexpr u32 kTransferQueueCount = 136;
inline constexpr u32 kDriverInfo = 140;
inline constexpr u32 kDriverOffsets = 144;     // u32[6]
inline constexpr u32 kDriverTableOffset = 148; // driver_offsets[1]
inline constexpr u32 kMailboxOffset = 152;     // driver_offsets[2]
inline constexpr u32 kBlockTableOffset = 156;  // driver_offsets[3]
inline constexpr u32 kPacketAreaOffset = 160;  // driver_offsets[4]
inline constexpr u32 kDriverHeader = 168;
inline constexpr u32 kDriverInfoBytes = 172;
inline constexpr u32 kDataBlockTable = 176;    // 8-byte entries {offset, size}
inline constexpr u32 kBankBlock = 1080;        // first word of the `SoundLoadRecord` (+1080..+1119)
inline constexpr u32 kBankLoad = 1084;
inline constexpr u32 kLoadLimit = 1120;
inline constexpr u32 kMultiBankBlock = 1124;   // first word of the `SoundContainerLoad` (+1124..+3203)
inline constexpr u32 kBankTransferBlock = 1152;
inline constexpr u32 kIrqHandlerId = 3204;
inline constexpr u32 kErrorCallback = 3208;

// Buffers the initialisation hands out.
inline constexpr u32 kMemoryBlockTable = 0x8c14bef0;  // 64 x 64
inline constexpr u32 kTransferQueueArea = 0x8c14cef0; // 64 x 8
inline constexpr u32 kTransferLogArea = 0x8c14d0f0;   // 256 x 32 (filled as 256 x 64)
inline constexpr u32 kDataSlotArea = 0x8c14f0f0;      // 90 x 112
inline constexpr u32 kHandleRecordArea = 0x8c151850;  // 16 x 672
inline constexpr u32 kOutputEntryArea = 0x8c154f00;   // 32 x 16
inline constexpr u32 kRingArea = 0x8c15511c;          // 256 x 32
inline constexpr u32 kRingSlots = 256;
// Words written for inspection only: the ring's and the packet buffer's addresses.
inline constexpr u32 kRingAddressNote = 0x8c14be6c;
inline constexpr u32 kOutputEntriesNote = 0x8c14be70;
inline constexpr u32 kMemoryBlocksNote = 0x8c14be7c;  // address of word +76
inline constexpr u32 kTransferQueueNote = 0x8c14be80;
inline constexpr u32 kTransferQueueCapacityNote = 0x8c14be84;
inline constexpr u32 kTransferQueueFieldNote = 0x8c14be88;  // address of word +120
// The G2 channel call faults and the transfer log's next index (0 to 255).
inline constexpr u32 kChannelFaults = 0x8c14be74;
inline constexpr u32 kTransferLogNext = 0x8c14be78;
// Program-image defaults copied into every ring slot and every transfer-queue entry.
inline constexpr u32 kDefaultRingSlot = 0x8c122004;
inline constexpr u32 kDefaultQueueEntry = 0x8c122024;

// Ring slot (32 bytes).
inline constexpr u32 kSlotState = 0;
inline constexpr u32 kSlotTime = 4;
inline constexpr u32 kSlotRequest = 8;  // 20-byte `SoundRequest`
inline constexpr u32 kSlotSize = 32;
inline constexpr u32 kRequestSize = 20;

// Error reporting, critical section and messages.
inline constexpr u32 kLastErrorFunction = 0x8c121c5c;
inline constexpr u32 kLastErrorCode = 0x8c121c60;
inline constexpr u32 kLockDepth = 0x8c121c68;
inline constexpr u32 kLockSavedMask = 0x8c121c6c;
inline constexpr u32 kMessageCallback = 0x8c121c70;
inline constexpr u32 kMessageUser = 0x8c121c74;
inline constexpr u32 kMessageBuffer = 0x8c13e1cc;
inline constexpr u32 kMessageBufferSize = 256;

// Error codes.
inline constexpr u32 kErrBadValue = 0x03000001;
inline constexpr u32 kErrTransferRunning = 0x06000001;
inline constexpr u32 kErrNoFreeEntry = 0x07000101;
inline constexpr u32 kErrBadHandle = 0x07000102;
inline constexpr u32 kErrNullHandle = 0x07000103;
inline constexpr u32 kErrBadSecond = 0x07000202;
inline constexpr u32 kErrNullResult = 0x07000203;
inline constexpr u32 kErrBadBlockId = 0x09000001;
inline constexpr u32 kErrBadBlockIndex = 0x09000004;
inline constexpr u32 kErrRingFull = 0x0a000001;
inline constexpr u32 kErrNoDriver = 0x0b000001;
inline constexpr u32 kErrDriverBusy = 0x0b000003;
inline constexpr u32 kErrNotOpen = 0x0d000001;
inline constexpr u32 kErrMisaligned = 0x0f010101;
inline constexpr u32 kErrBadKind = 0x7fffffff;

// Sound RAM as the SH-4 sees it.
inline constexpr u32 kSoundRam = 0xa0800000;
inline constexpr u32 kSoundRamSize = 0x200000;

}  // namespace orvex::gen::sound
