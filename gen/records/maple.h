#pragma once

// The guest Maple driver's state block (MapleDriverState) and its per-port and per-unit records,
// reached through maple_state_ptr; the peripheral API's unit status records. Shared by the
// translated driver, the peripheral API and their tests.

#include "gen/records/kernel.h"
#include "runtime/memory.h"

namespace orvex::gen::maple {

// --- words outside the block ---------------------------------------------------------------------
using kernel::kMapleLockWord;  // maple_lock_ptr: the address of the command lock byte
using kernel::kMapleStatePtr;  // maple_state_ptr
inline constexpr u32 kStaticState = 0x8c15a064;
inline constexpr u32 kStateSize = 0x10fc;
inline constexpr u32 kFlashTimeoutBase = 0x8c10aeb0;  // game data: the flash reply time-out
inline constexpr u32 kDriverIdWords = 0x8c10d0e8;     // game data: two identification words
inline constexpr u32 kPortMaskTable = 0x8c10d094;     // game data: one port bit per port
inline constexpr u32 kUnitAddressTable = 0x8c10d0c0;  // game data: Maple address per unit
inline constexpr u32 kPortUnitTable = 0x8c10d0d8;     // game data: main unit of each port
inline constexpr u32 kMarkerBusyText = 0x8c10d098;    // game data: the locked marker's message

inline constexpr u32 kUnits = 24;
inline constexpr u32 kPorts = 4;

// --- MapleDriverState ----------------------------------------------------------------------------
inline constexpr u32 kTagPort = 0x000;
inline constexpr u32 kPortEntries = 0x004;  // MaplePortEntry p at + 8p
inline constexpr u32 kTagDev = 0x024;
inline constexpr u32 kDeviceRecords = kernel::kMapleUnits;  // MapleDeviceRecord u at + 44u
inline constexpr u32 kTagInfo = 0x448;
inline constexpr u32 kPortRecords = kernel::kMaplePorts;  // MaplePortRecord u at + 120u
inline constexpr u32 kTagEnbl = 0xf8c;
inline constexpr u32 kUnitEnable = 0xf90;
inline constexpr u32 kTagStat = 0xfa8;
inline constexpr u32 kFlashMaskRequest = 0xfac;
inline constexpr u32 kFlashMask = kernel::kMapleGunMask;
inline constexpr u32 kFlashColour = kernel::kMapleFlash;
inline constexpr u32 kTransferPhase = kernel::kMapleServiced;
inline constexpr u32 kSendArea = 0xfc4;
inline constexpr u32 kReceiveArea = 0xfc8;
inline constexpr u32 kTableCursor = 0xfcc;
inline constexpr u32 kLastEntryWords = 0xfd8;
inline constexpr u32 kTableBytes = 0xfdc;
inline constexpr u32 kNextTicket = 0xfe0;
inline constexpr u32 kTagRadr = 0xfe4;
inline constexpr u32 kReceiveBuffers = 0xfe8;  // [half h][unit u] at + 96h + 4u
inline constexpr u32 kTableBase = 0x10a8;      // [half h] at + 4h
inline constexpr u32 kStartedTable = 0x10b0;
inline constexpr u32 kBufferHalf = 0x10b4;
inline constexpr u32 kTableHalf = 0x10b8;
inline constexpr u32 kTagTout = 0x10bc;
inline constexpr u32 kSystemControl = 0x10c0;
inline constexpr u32 kFrameByteOrder = 0x10c4;
inline constexpr u32 kDebugPrintEnable = 0x10c8;
inline constexpr u32 kGapLength = 0x10cc;
inline constexpr u32 kSystemControlExtra = 0x10d0;
inline constexpr u32 kTagDrqc = 0x10d4;
inline constexpr u32 kInfoRetryLimit = 0x10d8;
inline constexpr u32 kMissedReplyLimit = 0x10dc;
inline constexpr u32 kNopLeadInCopy = 0x10e0;
inline constexpr u32 kNopLeadIn = 0x10e4;
inline constexpr u32 kServiceDeferred = kernel::kMapleDeferred;
inline constexpr u32 kUnusedWord = 0x10ec;
inline constexpr u32 kTagFunc = 0x10f0;
inline constexpr u32 kRegisterBase = kernel::kMapleRegisters;
inline constexpr u32 kTagEnd = 0x10f8;

inline constexpr u32 kDefaultSystemControl = 0xc3500000;
inline constexpr u32 kMapleRegisterBlock = 0xa05f6c00;

// --- MaplePortEntry (8 bytes) --------------------------------------------------------------------
inline constexpr u32 kPortEntrySize = 8;
inline constexpr u32 kSenderAddress = 0x00, kSenderAddressBefore = 0x01, kAddedUnits = 0x02,
                     kRemovedUnits = 0x03, kMissedReplies = 0x04;

// --- MapleDeviceRecord (44 bytes) ----------------------------------------------------------------
inline constexpr u32 kDeviceRecordSize = 44;
inline constexpr u32 kConnected = 0x00, kConnectedBefore = 0x01, kAttached = 0x02, kDetached = 0x03,
                     kNextCommand = 0x04, kNextCommandBefore = 0x05, kQueuedCommand = 0x06,
                     kCommandInFlight = 0x07, kReplyCode = 0x08, kReplyRecipient = 0x09,
                     kReplySender = 0x0a, kReplyLength = 0x0b, kChangeFlag = 0x0c,
                     kChangeAck = 0x0d, kReplyFrame = 0x10, kReplyError = 0x14,
                     kQueuedTicket = 0x18, kTicketInFlight = 0x1c, kCompletedTicket = 0x20,
                     kInfoAttempts = 0x24;

// --- MaplePortRecord (120 bytes) -----------------------------------------------------------------
inline constexpr u32 kPortRecordSize = 120;
inline constexpr u32 kFunctions = 0x00, kFunctionData = 0x04, kMainUnit = 0x10, kAreaCode = 0x11,
                     kConnector = 0x12, kConnectorHigh = 0x13, kUnitName = 0x14, kLicence = 0x34,
                     kStandbyPower = 0x74, kMaxPower = 0x76;

// --- UnitStatusRecord (24 bytes per unit in the kernel's unit_status_table) --------------------
using kernel::kUnitRecords;  // unit_status_table
inline constexpr u32 kUnitStatusSize = 24;
inline constexpr u32 kStatusConnected = 0, kStatusConnectedBefore = 1, kStatusAttached = 2,
                     kStatusDetached = 3, kStatusReplyCode = 4, kStatusReplyRecipient = 5,
                     kStatusReplySender = 6, kStatusReplyLength = 7, kStatusReplyFrame = 8,
                     kStatusReplyError = 12;

// --- AsyncCompletion (12 bytes; record 2 * unit + transfer phase of async_completion_table) ------
using kernel::kCompletions;  // async_completion_table
inline constexpr u32 kCompletionSize = 12;
inline constexpr u32 kCompletionUnit = 0, kCompletionTicket = 4, kCompletionRoutine = 8;

// --- Maple registers (offsets from register_base) ------------------------------------------------
inline constexpr u32 kRegTableAddress = 0x04, kRegTriggerSelect = 0x10, kRegDmaEnable = 0x14,
                     kRegDmaStart = 0x18, kRegSystemControl = 0x80, kRegProtection = 0x8c;
inline constexpr u32 kProtectionValue = 0x615540ff;
inline constexpr u32 kStoppedTableAddress = 0x0cff0000;

// --- command table entries ----------------------------------------------------------------------
// Instruction word: bit 31 ends the table, bits 16-17 the port, bits 8-10 the pattern (0 = a
// frame follows, any other = a one-word entry), bits 0-7 the frame's data word count.
inline constexpr u32 kEntryLast = 0x80000000;
inline constexpr u32 kEntryPortShift = 16;
inline constexpr u32 kNopEntry = 0x00000700;    // pattern 7: skipped
inline constexpr u32 kPortStopPattern = 0x300;  // pattern 3: a port's stop entry

// Field addresses for a block at `state`.
constexpr u32 device_record(u32 state, u32 unit) {
    return state + kDeviceRecords + kDeviceRecordSize * unit;
}
constexpr u32 port_record(u32 state, u32 unit) {
    return state + kPortRecords + kPortRecordSize * unit;
}
constexpr u32 port_entry(u32 state, u32 port) {
    return state + kPortEntries + kPortEntrySize * port;
}

}  // namespace orvex::gen::maple
