#pragma once

// Guest words of guest main, the game set-up, the game start-up and frame step, the saved
// records and the settings screens. Shared by the translated code and its tests.

#include "runtime/memory.h"

namespace orvex::gen::guest_main {

// --- main state ----------------------------------------------------------------------------------
inline constexpr u32 kRenderConfig = 0x8c189020;  // 52-byte render configuration record
inline constexpr u32 kBufferA = 0x8c1890fc;       // 0x800 bytes: matrix stack
inline constexpr u32 kBufferB = 0x8c189100;       // 0x10000 bytes: render view
inline constexpr u32 kBufferC = 0x8c189104;       // 48000 bytes: texture loader
inline constexpr u32 kBufferD = 0x8c189108;       // 80000 bytes: texture loader
inline constexpr u32 kBufferE = 0x8c18910c;       // 0x800 bytes: resource loader
inline constexpr u32 kQuitRequest = 0x8c189110;
inline constexpr u32 kQuitEnable = 0x8c189114;
inline constexpr u32 kBoardConfig = 0x8c126ca8;
inline constexpr u32 kBoardCode = 0x8c126cac;
inline constexpr u32 kBoardCodeValue = 49;
inline constexpr u32 kTeardownHandle = 0x8c126ca4;
inline constexpr u32 kFrameCounter = 0x8c27cb84;
inline constexpr u32 kFrameTicks = 0x8c27cb94;
inline constexpr u32 kKernelWorkArea = 0x8c188fa0;
inline constexpr u32 kFileSystemArea1 = 0x8c15ea80;
inline constexpr u32 kFileSystemArea2 = 0x8c167e80;
inline constexpr u32 kHeapEnd = 0x8d000000;
inline constexpr u32 kListRetired = 105;

// --- saved records -------------------------------------------------------------------------------
inline constexpr u32 kGameSettings = 0x8c189128;     // record 1, 12 bytes
inline constexpr u32 kButtonAssignment = 0x8c189134; // record 2, five u16
inline constexpr u32 kRecord3 = 0x8c189140;          // record 3, ten 16-byte entries
inline constexpr u32 kRecord4 = 0x8c1891e0;          // record 4, ten 12-byte entries
inline constexpr u32 kRecord3Defaults = 0x8c126cd0;
inline constexpr u32 kRecord4Defaults = 0x8c126d70;
inline constexpr u32 kScene = 0x8c27cb64;
inline constexpr u32 kGate = 0x8c369e19;
inline constexpr u32 kDebugFlagWords = 0x8c35ab38;
inline constexpr u32 kStartupClearedByte = 0x8c27d390;
inline constexpr u32 kBoardStateBytes = 0x8c38c6d4;  // five bytes; byte 1 tested
inline constexpr u32 kBackupMagic = 0x01234567;
inline constexpr u32 kBackupArea = 0x8c126cb4;
inline constexpr u32 kSystemTaskHandler = 0x8c0ea9e4;

// --- settings screens ----------------------------------------------------------------------------
inline constexpr u32 kCounterPreset = 0x8c189260;
inline constexpr u32 kInputTestActive = 0x8c18925c;
inline constexpr u32 kSettingsScreenActive = 0x8c189268;
inline constexpr u32 kSettingsCursor = 0x8c18926c;
inline constexpr u32 kSettingsEntered = 0x8c126df4;
inline constexpr u32 kSettingsCursorRows = 0x8c126de8;
inline constexpr u32 kUnlockThresholds = 0x8c1294b8;
inline constexpr u32 kBoardCounters = 0x8c38c510;
inline constexpr u32 kEventMask1 = 0x8c132468;
inline constexpr u32 kEventMask2 = 0x8c13246c;

}  // namespace orvex::gen::guest_main
