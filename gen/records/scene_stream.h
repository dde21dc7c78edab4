#pragma once

// The scene stream module's cells in guest RAM: the scene package and arena, the per-segment
// tables, the cursors and the guest data tables the set-up reads.

#include "runtime/memory.h"

namespace orvex::gen::scene_stream {

// --- module cells ------------------------------------------------------------------------------
inline constexpr u32 kScenePackage = 0x8c13076c;         // u32: unpacked package, 0 = none
inline constexpr u32 kSceneHeapBlock = 0x8c131a30;       // u32: heap block under the arena
inline constexpr u32 kSegmentUnpackIndex = 0x8c131a34;   // s16
inline constexpr u32 kSegmentReadPending = 0x8c131a36;   // u8
inline constexpr u32 kTextureSetupIndex = 0x8c131a38;    // s16
inline constexpr u32 kSegmentReadIndex = 0x8c131a3a;     // s16
inline constexpr u32 kStreamFile = 0x8c131a3c;           // u32: open-file record, 0 = none
inline constexpr u32 kSceneLoopRequest = 0x8c131a40;     // u32
inline constexpr u32 kSceneLoopCommand = 0x8c131a44;     // u32: first command 9 or 10
inline constexpr u32 kScenePackageSource = 0x8c131a48;   // u32: packed package as read
inline constexpr u32 kPrefetchCursor = 0x8c131a4c;       // s16
inline constexpr u32 kDisplayCursor = 0x8c131a4e;        // s16
inline constexpr u32 kSegmentPairs = 0x8c131a50;         // u32: pair table (arena block)
inline constexpr u32 kReleaseResumeSegment = 0x8c131a54; // s16
inline constexpr u32 kReleaseResumeEntry = 0x8c131a56;   // u16
inline constexpr u32 kReleaseScanStart = 0x8c131a58;     // u16
inline constexpr u32 kTextureSetupEntry = 0x8c131a5a;    // u16
inline constexpr u32 kSceneArena = 0x8c3698a4;           // 48-byte arena object
inline constexpr u32 kSceneNumber = 0x8c3698d4;          // s16
inline constexpr u32 kSceneSelectorByte = 0x8c369956;    // u8
inline constexpr u32 kStreamHandle = 0x8c369958;         // u32
inline constexpr u32 kFrameBudgetTicks = 0x8c369ddc;     // u32
inline constexpr u32 kPairCount = 0x8c369de0;            // u16

// --- per-segment tables, 128 entries ------------------------------------------------------------
inline constexpr u32 kSegmentCount = 128;
inline constexpr u32 kSegmentTextures = 0x8c130770;  // SegmentTextureRecord[128]
inline constexpr u32 kSegmentTextureSize = 12;
inline constexpr u32 kSegmentSource = 0x8c131630;    // u32[128]
inline constexpr u32 kSegmentData = 0x8c131830;      // u32[128]
inline constexpr u32 kSegmentFlags = 0x8c3697a4;     // u8[128]
inline constexpr u32 kSegmentReading = 0x8c369824;   // u8[128]
inline constexpr u32 kSegmentUnpackBusy = 0x8c3698d6;  // u8[128]
inline constexpr u32 kSegmentReleased = 0x8c36995c;  // u8[128]
inline constexpr u32 kSegmentExtents = 0x8c3699dc;   // {u32 length, u32 offset}[128]

// SegmentTextureRecord fields.
inline constexpr u32 kTextureSet = 0, kTextureCount = 4, kSegmentTag = 8;

// Package header.
inline constexpr u32 kPackageSegmentCount = 4;  // u16
inline constexpr u32 kPackageRecordLength = 6;  // u16: record length - 4
inline constexpr u32 kPackageRecordTable = 8;   // u32 offset
inline constexpr u32 kPackageCommandList = 12;  // u32 offset

// Pair table entries.
inline constexpr u32 kPairSize = 4, kLoadSegment = 0, kShowSegment = 2;

// --- guest data tables -----------------------------------------------------------------------
inline constexpr u32 kSceneFlags = 0x8c1123d0;    // u8 per scene number
inline constexpr u32 kSceneHeapSizes = 0x8c112458;  // u32 per scene number
inline constexpr u32 kPackageTable = 0x8c1124a4;  // 93 entries of 8 bytes
inline constexpr u32 kPackageEntries = 93;
inline constexpr u32 kPackageEntrySize = 8;
inline constexpr u32 kExtraDataRecord = 0x8c112850;
inline constexpr u32 kHasStreamFile = 0x8c112494;   // u8 per scene number
inline constexpr u32 kStreamFileNames = 0x8c1315f8; // u32 per scene number
inline constexpr u32 kExtraDataTable = 0x8c1123e0;  // 15 entries of 8 bytes
inline constexpr u32 kExtraDataEntries = 15;
inline constexpr u32 kVariantSceneByte = 0x8c369e14;  // scene byte +4 of the settings copy

// Work record of the root scene task.
inline constexpr u32 kWorkSceneNumber = 0xbc, kWorkVariant = 0xbd;

inline constexpr u32 kUnpackBudgetTicks = 13200;
inline constexpr u32 kStreamPlayerList = 254;

}  // namespace orvex::gen::scene_stream
