#pragma once

// The G2 DMA transfer driver's state block (G2TransferState) with its four channel records,
// and the expansion-area probe record. Shared by the translated drivers and their tests.

#include "gen/records/kernel.h"
#include "runtime/memory.h"

namespace orvex::gen::g2 {

// --- G2TransferState (276 bytes) -----------------------------------------------------------------
using kernel::kG2DriverStatePtr;  // g2_transfer_state_ptr
inline constexpr u32 kTransferState = 0x8c159e40;
inline constexpr u32 kTransferStateSize = 0x114;
inline constexpr u32 kChannelsSuspended = 0x8c159f60;  // g2_channels_suspended
inline constexpr u32 kDmaRegs = 0, kChannels = 4, kMaskCopies = kernel::kG2DriverMaskFlag,
                     kSpare = 216, kStartCount = 220, kEndCount = 236, kStopCount = 252,
                     kFifoWaitBit4Count = 268, kFifoWaitBit0Count = 272;
inline constexpr u32 kDmaRegisterBlock = 0xa05f7800;

// --- G2ChannelRecord (52 bytes, channel i at kChannels + 52i) ------------------------------------
inline constexpr u32 kChannelRecordSize = 52;
inline constexpr u32 kChannel = 0, kG2Address = 4, kSystemAddress = 8, kLengthWord = 12,
                     kDirection = 16, kTriggerBits = 20, kPreset = 24, kCallback = 28,
                     kCallbackArg = 32, kIrqHandle = 36, kInUse = kernel::kG2ChannelOpen,
                     kBusy = 44, kDone = 48;
inline constexpr u32 kChannelEnable = 0x14;  // offset in a channel's register group

// --- A channel's register group (32 bytes per channel from kDmaRegisterBlock) -------------------
inline constexpr u32 kChannelRegsSize = 32;
inline constexpr u32 kRegG2Address = 0x00, kRegSystemAddress = 0x04, kRegLength = 0x08,
                     kRegDirection = 0x0c, kRegTrigger = 0x10, kRegEnable = kChannelEnable,
                     kRegStart = 0x18, kRegSuspend = 0x1c;

// --- Result codes, address protection and FIFO status -------------------------------------------
inline constexpr u32 kChannelAlreadyOpen = 0x00090101;
inline constexpr u32 kChannelBusyCode = 0x00090180;
inline constexpr u32 kG2Apro = 0xa05f78bc;
inline constexpr u32 kG2AproCopy = 0x8c1223ac;
inline constexpr u32 kFifoStatus = 0xa05f688c;  // SB_FFST

// --- ExpansionProbeState (nine words) ------------------------------------------------------------
inline constexpr u32 kProbeState = 0x8c1220e0;
inline constexpr u32 kProbeDone = 0, kClassHigh = 4, kClassLow = 8, kType16Flag = 12,
                     kType18Flag = 16, kDeviceFlags = 20;

}  // namespace orvex::gen::g2
