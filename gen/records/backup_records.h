#pragma once

// The game's backup record store: the 96-byte directory header kept in two copies in the backup
// area, and the store's tables in guest RAM. Up to seven records lie above the backup base word,
// each copy checked with CRC-32.

#include "runtime/memory.h"

namespace orvex::gen::backup_records {

inline constexpr u32 kRecordCount = 7;

// BackupHeader: the RAM image, and the area offsets of its two copies.
inline constexpr u32 kHeader = 0x8c374110;
inline constexpr u32 kHeaderSize = 96;
inline constexpr u32 kHeaderCopyOffset[2] = {32, 128};
inline constexpr u32 kLayoutId = 0;         // u32
inline constexpr u32 kFormatMark = 4;       // u8: kFormatted once formatted
inline constexpr u32 kWrittenMark = 5;      // u8 x 7: kWritten after a save
inline constexpr u32 kCopyCrc = 12;         // u32 [7][2]: +12 + 8i + 4c
inline constexpr u32 kHeaderCrc = 68;       // u32: CRC-32 of bytes +0 to +67
inline constexpr u32 kGeneration = 72;      // u8
inline constexpr u32 kCopyGeneration = 73;  // u8 [7][2]: +73 + 2i + c
inline constexpr u32 kCrcCovered = 68;
inline constexpr u8 kFormatted = 0xf8;
inline constexpr u8 kWritten = 0xf0;

// Tables of the store (u32 each).
inline constexpr u32 kRecordSize = 0x8c374170;    // [7] > 0 two copies, < 0 one copy, 0 none
inline constexpr u32 kRecordOffset = 0x8c37418c;  // [7] copy 0, base-relative
inline constexpr u32 kHeaderCopy = 0x8c3741a8;    // committed header copy
inline constexpr u32 kRecordCopy = 0x8c3741ac;    // [7] committed record copies
inline constexpr u32 kHeaderCopyLast = 0x8c3741c8;
inline constexpr u32 kHeaderCopyLive = 0x8c1323b4;  // initialised data
inline constexpr u32 kRecordCopyLive = 0x8c1323b8;  // [7] initialised data

// Results.
inline constexpr u32 kOk = 0;
inline constexpr u32 kFormattedNow = 1;
inline constexpr u32 kTooLarge = u32(-3);
inline constexpr u32 kBadRecord = u32(-4);
inline constexpr u32 kNotSaved = u32(-5);
inline constexpr u32 kBadCrc = u32(-6);

}  // namespace orvex::gen::backup_records
