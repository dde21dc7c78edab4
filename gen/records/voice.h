#pragma once

// `VoiceRecord` (eight at kTable) and the voice module's globals; the operation-table offsets of
// the `VoiceOutputFactory` and the `VoiceOutput` a voice plays through.

#include "runtime/memory.h"

namespace orvex::gen::voice {

inline constexpr u32 kInitCount = 0x8c121cb8;
inline constexpr u32 kOutputFactory = 0x8c121cbc;  // the factory's operation table
inline constexpr u32 kOutputParam = 0x8c121cc0;
inline constexpr u32 kWaitSpins = 0x8c121cc4;
inline constexpr u32 kTable = 0x8c1430c0;
inline constexpr u32 kRecordSize = 144;
inline constexpr u32 kRecordCount = 8;
inline constexpr u32 kSilencePcm = 0x8c143540;
inline constexpr u32 kSilenceAdpcm = 0x8c143d60;
inline constexpr u32 kSilenceBytes = 0x820;
inline constexpr u32 kXferStartTicks = 0x8c144580;
inline constexpr u32 kXferEndTicks = 0x8c144584;

// VoiceRecord.
inline constexpr u32 kInUse = 0;        // u8
inline constexpr u32 kStateBits = 1;    // u8: 1 input_active, 2 output_running, 4 play_requested
inline constexpr u32 kMaxChannels = 2;  // u8
inline constexpr u32 kChannels = 3;     // u8
inline constexpr u32 kUnderrun = 4;     // u8
inline constexpr u32 kTransferPending = 5;
inline constexpr u32 kEndRequested = 6;
inline constexpr u32 kPaused = 7;
inline constexpr u32 kBits = 8;
inline constexpr u32 kRate = 12;
inline constexpr u32 kSources = 16;  // 2 words
inline constexpr u32 kRegion = 24;   // 2 VoiceRegions
inline constexpr u32 kCapacity = 40;
inline constexpr u32 kWritePos = 44;
inline constexpr u32 kPlayPos = 48;
inline constexpr u32 kFilled = 52;
inline constexpr u32 kOutput = 56;
inline constexpr u32 kXferCount = 60;
inline constexpr u32 kStartThreshold = 64;
inline constexpr u32 kStartThresholdSetting = 68;
inline constexpr u32 kPlayedTotal = 72;
inline constexpr u32 kWrittenTotal = 76;
inline constexpr u32 kSilencePos = 80;
inline constexpr u32 kSilenceTotal = 84;
inline constexpr u32 kSilenceXferCount = 88;
inline constexpr u32 kCompletionPending = 92;
inline constexpr u32 kVolume = 96;
inline constexpr u32 kPan = 100;  // 2 words
inline constexpr u32 kParam0A = 108, kParam0B = 112, kParam1A = 116, kParam1B = 120,
                     kParam3A = 124, kParam3B = 128, kParam2Level = 132;
inline constexpr u32 kSavedState = 136;
inline constexpr u32 kBusy = 140;

// VoiceOutputFactory operations.
inline constexpr u32 kFactoryStartUp = 12, kFactoryShutDown = 16, kFactoryCreate = 20;
// VoiceOutput operations.
inline constexpr u32 kOutDestroy = 12, kOutStart = 16, kOutStop = 20, kOutCapacity = 24,
                     kOutSetChannels = 28, kOutPlayPosition = 32, kOutSetRate = 36,
                     kOutGetRate = 40, kOutSetBits = 44, kOutGetBits = 48, kOutSetVolume = 52,
                     kOutGetVolume = 56, kOutSetPan = 60, kOutGetPan = 64, kOutSetParam = 68,
                     kOutGetParam = 72, kOutTransfer = 76, kOutChannelDone = 84,
                     kOutReclaim = 88, kOutSkip = 92;

// Messages (format texts of the program image).
inline constexpr u32 kMsgBadCount = 0x8c10a854;
inline constexpr u32 kMsgNullSource = 0x8c10a884;
inline constexpr u32 kMsgNoRecord = 0x8c10a8b0;
inline constexpr u32 kMsgNoOutput = 0x8c10a8e0;
inline constexpr u32 kMsgNullVoice = 0x8c10a904;

}  // namespace orvex::gen::voice
