#pragma once

// InputRecord: 558-byte input records, 24 of them back to back in three banks of eight: live
// records 0-7 (one per input channel), board-input copies 8-15 and raw records 16-23. A state
// word holds the directions in bits 0-3 and the six buttons in bits 8-13. Offsets into the
// record, and the addresses of the banks and the tables beside them.

#include "runtime/memory.h"

namespace orvex::gen::input {

inline constexpr u32 kRecordSize = 558;
inline constexpr u32 kRecords = 0x8c21408c;      // record n at kRecords + kRecordSize * n
inline constexpr u32 kLiveBank = kRecords;       // records 0-7, record c for input channel c
inline constexpr u32 kBoardBank = 0x8c2151fc;    // records 8-15: board-input copies by slot
inline constexpr u32 kRawBank = 0x8c21636c;      // records 16-23: raw records by channel
inline constexpr u32 kChannels = 8;

constexpr u32 live_record(u32 channel) { return kLiveBank + kRecordSize * channel; }
constexpr u32 board_record(u32 slot) { return kBoardBank + kRecordSize * slot; }
constexpr u32 raw_record(u32 channel) { return kRawBank + kRecordSize * channel; }

// --- fields -------------------------------------------------------------------------------
inline constexpr u32 kControl = 0x000;       // u16: bit 0 mirror, bits 1-2 direction row,
                                             // bit 3 random buttons, bit 4 mirror frozen
inline constexpr u32 kPrevious = 0x002;      // u16: state word of the previous update
inline constexpr u32 kHeld = kPrevious;      // alias used by other subsystems
inline constexpr u32 kState = 0x004;         // u16: state word of this update
inline constexpr u32 kPressEdges = 0x006;    // u16: state AND (state XOR previous)
inline constexpr u32 kPressed = kState;      // alias used by other subsystems
inline constexpr u32 kReleaseEdges = 0x008;  // u16: previous AND (state XOR previous)
inline constexpr u32 kRepeat = 0x00a;        // u16: auto-repeat word
inline constexpr u32 kChord = 0x00c;         // u16: buttons pressed in this or the last update
inline constexpr u32 kHoldFrames = 0x00e;    // 6 x u16: buttons 0x100 .. 0x2000
inline constexpr u32 kHoldCounters = 6;
inline constexpr u32 kChangeHead = 0x01a;    // u16: newest change-log entry 0-63
inline constexpr u32 kChangeLog = 0x01c;     // 64 x {u16 frames, u16 state}
inline constexpr u32 kFrameHead = 0x11c;     // u16: newest frame-log entry 0-63
inline constexpr u32 kFrameLog = 0x11e;      // 64 x {u16 mark, u16 state}
inline constexpr u32 kFrameFill = 0x21e;     // u16: entries since the last reset, held at 7
inline constexpr u32 kRepeatDelay = 0x220;   // u16
inline constexpr u32 kRepeatTimer = 0x222;   // u16
inline constexpr u32 kButtonMap = 0x224;     // 4 x u16: random button mode map
inline constexpr u32 kFed = 0x22c;           // u16: written by the command-input feed this frame

// Log entries: 4 bytes, u16 frames (change log) or mark (frame log) then the u16 state word.
inline constexpr u32 kLogEntries = 64;
inline constexpr u32 kEntrySize = 4;
inline constexpr u32 kEntryCount = 0;        // frames or mark
inline constexpr u32 kEntryState = 2;

// --- control bits -------------------------------------------------------------------------
inline constexpr u32 kControlMirror = 0x01;
inline constexpr u32 kControlRowLow = 0x02;
inline constexpr u32 kControlRowHigh = 0x04;
inline constexpr u32 kControlRandomButtons = 0x08;
inline constexpr u32 kControlMirrorFrozen = 0x10;

// --- state word ---------------------------------------------------------------------------
inline constexpr u32 kDirectionMask = 0x000f;
inline constexpr u32 kButtonMask = 0x3f00;

// --- field selectors of the readers ---------------------------------------------------------
inline constexpr u32 kSelectPrevious = 0;
inline constexpr u32 kSelectState = 1;
inline constexpr u32 kSelectPress = 2;
inline constexpr u32 kSelectRelease = 3;
inline constexpr u32 kSelectControl = 4;
inline constexpr u32 kSelectFill = 5;        // frame-log reader only
inline constexpr u32 kSelectRunLength = 6;   // change-log reader only
inline constexpr u32 kSelectRepeat = 7;
inline constexpr u32 kSelectChord = 8;

// --- beside the records ---------------------------------------------------------------------
inline constexpr u32 kChordHistory = 0x8c2174dc;   // 2 x u16 per channel: presses of the last two updates
inline constexpr u32 kDebugChannel = 0x8c2174fc;   // u8: channel of the input-history debug page
inline constexpr u32 kCommandMarks = 0x8c217500;   // 16 x u32: two bits per extended command
inline constexpr u32 kCommandMarkWords = 16;

// Game data that comes with the program image.
inline constexpr u32 kRawSlotTable = 0x8c110d70;
inline constexpr u32 kDirectionTable = 0x8c110d80;  // four rows of four u32
inline constexpr u32 kButtonTable = 0x8c110dc0;     // first five words of a 120-byte block
inline constexpr u32 kBoardSlotTable = 0x8c110ee0;

static_assert(kRecords + kRecordSize * 8 == kBoardBank);
static_assert(kRecords + kRecordSize * 16 == kRawBank);
static_assert(kRecords + kRecordSize * 24 == kChordHistory);

}  // namespace orvex::gen::input
