#pragma once

// `FileQueueRecord` with its ring of 16 `FileQueueEntry`s: the queues of sound files that feed a
// VoiceSource, eight records from kTable.

#include "runtime/memory.h"

namespace orvex::gen::file_queue {

inline constexpr u32 kTable = 0x8c140f00;
inline constexpr u32 kRecordSize = 1080;
inline constexpr u32 kRecordCount = 8;
inline constexpr u32 kUsers = 0x8c121cb0;       // s32 start-up count
inline constexpr u32 kRepeatName = 0x8c159cf0;  // char[40]

inline constexpr u32 kInUse = 0;            // u8
inline constexpr u32 kState = 1;            // s8: 0 stopped, 1 empty, 2 serving, 3 failed
inline constexpr u32 kTransferStarted = 2;  // u8
inline constexpr u32 kRepeat = 3;           // u8
inline constexpr u32 kPaused = 4;           // u8
inline constexpr u32 kSource = 8;
inline constexpr u32 kFillThreshold = 20;
inline constexpr u32 kCapacity = 24;
inline constexpr u32 kTail = 28;
inline constexpr u32 kHead = 32;
inline constexpr u32 kCount = 36;
inline constexpr u32 kFile = 40;
inline constexpr u32 kFileSectors = 44;
inline constexpr u32 kStopWord = 52;
inline constexpr u32 kEntries = 56;
inline constexpr u32 kEntryCount = 16;

// FileQueueEntry (64 bytes).
inline constexpr u32 kEntrySize = 64;
inline constexpr u32 kId = 0, kName = 4, kNameBytes = 40, kOpenArg = 44, kStartSector = 48,
                     kSectorCount = 52, kEntryState = 56, kProgress = 60;

// Message format texts of the program image.
inline constexpr u32 kMsgNullSource = 0x8c10a708;
inline constexpr u32 kMsgNoRecord = 0x8c10a734;
inline constexpr u32 kMsgOpenFailed = 0x8c10a75c;
inline constexpr u32 kMsgNullRecord = 0x8c10a778;
inline constexpr u32 kMsgNullName = 0x8c10a79c;
inline constexpr u32 kMsgBadIndex = 0x8c10a7c0;
inline constexpr u32 kMsgNoEntry = 0x8c10a7e0;
inline constexpr u32 kMsgBadThreshold = 0x8c10a804;

// The queue-empty callback (program data): routine (0: none) and its r4 and r5.
inline constexpr u32 kQueueEmptyCallback = 0x8c121c90;
inline constexpr u32 kQueueEmptyArg0 = 0x8c121c94;
inline constexpr u32 kQueueEmptyArg1 = 0x8c121c98;

// Messages of the service step.
inline constexpr u32 kMsgCannotOpen = 0x8c10ce8c;
inline constexpr u32 kMsgEmptyWithFile = 0x8c10cea8;
inline constexpr u32 kMsgNoFile = 0x8c10ced4;

}  // namespace orvex::gen::file_queue
