#pragma once

// Guest words and records of the cartridge file API: the file-system state, the directory
// record and its entries, the file objects and the cartridge directory table as it lies on the
// cartridge. Shared by the translated file API, the cart I/O driver and their tests.

#include "runtime/memory.h"

namespace orvex::gen::file_api {

inline constexpr u32 kStatePtr = 0x8c134adc;   // address of the file_system_state
inline constexpr u32 kLabelText = 0x8c109d30;  // copied into every directory's label

// Work area: the cart I/O transfer buffer, then n + 1 handle records, then the state.
inline constexpr u32 kWorkBuffer = 0x8000;
inline constexpr u32 kHandleRecordSize = 64;

// file_system_state
inline constexpr u32 kStateDirBuffer = 0;  // 4096 bytes of directory blocks at start-up
inline constexpr u32 kDirBufferSize = 4096;
inline constexpr u32 kStateMaxFiles = 4160;
inline constexpr u32 kStateDirectory = 4164;
inline constexpr u32 kStateErrorCallback = 4168;
inline constexpr u32 kStateErrorCallbackArg = 4172;
inline constexpr u32 kStateWorkArea = 4176;
inline constexpr u32 kStateFileObjects = 4180;

// file_directory
inline constexpr u32 kDirEntryCount = 0;
inline constexpr u32 kDirCapacity = 4;
inline constexpr u32 kDirLabel = 8;
inline constexpr u32 kDirEntries = 264;

// directory_entry
inline constexpr u32 kEntrySize = 56;
inline constexpr u32 kEntryStart = 0;
inline constexpr u32 kEntryLength = 4;
inline constexpr u32 kEntryName = 8;
inline constexpr u32 kNameMax = 48;

// A block of the cartridge directory table: block 0 is the header, block k the entry k - 1.
inline constexpr u32 kTableBlock = 64;
inline constexpr u32 kHeaderCount = 16;
inline constexpr u32 kBlockStart = 8;
inline constexpr u32 kBlockLength = 12;
inline constexpr u32 kBlockName = 16;

// file_object
inline constexpr u32 kObjectSize = 36;
inline constexpr u32 kObjStart = 4;
inline constexpr u32 kObjSize = 8;
inline constexpr u32 kObjTransferCount = 12;
inline constexpr u32 kObjErrorCallback = 16;
inline constexpr u32 kObjErrorCallbackArg = 20;
inline constexpr u32 kObjCartHandle = 24;
inline constexpr u32 kObjState = 28;
inline constexpr u32 kObjErrorDetail = 32;

// file_object state values
inline constexpr u32 kOpened = 0;
inline constexpr u32 kComplete = 1;
inline constexpr u32 kReading = 2;
inline constexpr u32 kFailed = 5;

// Result codes.
inline constexpr u32 kErrStartup = u32(-1);
inline constexpr u32 kErrNoEntry = u32(-8);
inline constexpr u32 kErrNotOpen = u32(-10);
inline constexpr u32 kErrTooMany = u32(-12);
inline constexpr u32 kErrAlign = u32(-14);
inline constexpr u32 kErrSeekRefused = u32(-16);
inline constexpr u32 kErrSeekRange = u32(-17);
inline constexpr u32 kErrTransfer = u32(-21);
inline constexpr u32 kErrNoDetail = u32(-27);
inline constexpr u32 kErrUnsupported = u32(-31);

inline constexpr u32 kSectorShift = 11;  // 2048-byte sectors

// What the file API uses of the cart I/O driver.
namespace cart {
inline constexpr u32 kStartup = 0x8c03e410;
inline constexpr u32 kShutdown = 0x8c03e678;
inline constexpr u32 kService = 0x8c03e69a;
inline constexpr u32 kOpenExtent = 0x8c03e8c0;
inline constexpr u32 kRelease = 0x8c03e954;
inline constexpr u32 kHandleState = 0x8c03e984;
inline constexpr u32 kRead = 0x8c03ea58;
inline constexpr u32 kReadAsync = 0x8c03ec10;
inline constexpr u32 kAbort = 0x8c03ed94;
inline constexpr u32 kSeek = 0x8c03edfc;
inline constexpr u32 kReadBlocks = 0x8c03ef54;
inline constexpr u32 kRecordCount = 0x8c03efe2;
inline constexpr u32 kNameCompare = 0x8c03f05c;
inline constexpr u32 kHandleTable = 0x8c148148;  // address of the handle records
inline constexpr u32 kHandlePosition = 28;
inline constexpr u32 kSeekBeyondEnd = u32(-11);
inline constexpr u32 kQueued = u32(-1);
}  // namespace cart

}  // namespace orvex::gen::file_api
