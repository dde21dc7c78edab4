#pragma once

// `SoundFilePlayerRecord`: the 172-byte record of the sound-file player, eight of them from
// kTable. The fields below are the ones the format handlers read or write; the player owns the
// rest.

#include "runtime/memory.h"

namespace orvex::gen::sound::file_player {

inline constexpr u32 kTable = 0x8c159668;
inline constexpr u32 kRecordSize = 172;
inline constexpr u32 kRecordCount = 8;

inline constexpr u32 kOpened = 2;             // u16: 1 from the start of every open
inline constexpr u32 kStepState = 4;          // 0 idle, 1 requested, 2 converted, 3 reported
inline constexpr u32 kStreamEntry = 8;        // the record's StreamTableEntry
inline constexpr u32 kFormatCode = 12;        // u8
inline constexpr u32 kBitsPerSample = 13;     // u8
inline constexpr u32 kChannels = 14;          // u8
inline constexpr u32 kFrameBytes = 15;        // u8
inline constexpr u32 kSampleFormat = 16;
inline constexpr u32 kSampleRate = 20;
inline constexpr u32 kFrameCount = 24;
inline constexpr u32 kOutBufferArg = 60;      // first channel's output buffer
inline constexpr u32 kOutLengthArg = 64;      // one channel's buffer length, in samples
inline constexpr u32 kOutOffsetArg = 68;      // distance to the second channel's buffer
inline constexpr u32 kDecoderState = 72;      // u16 +72, u16 +74, 4 bytes at +76
inline constexpr u32 kDecoderBytes = 76;
inline constexpr u32 kStaging = 80;
inline constexpr u32 kStagingFrames = 84;
inline constexpr u32 kStepChannels = 88;
inline constexpr u32 kStepFrameBytes = 92;
inline constexpr u32 kStepSampleFormat = 96;
inline constexpr u32 kOutBase = 100;
inline constexpr u32 kOutLength = 104;
inline constexpr u32 kOutChannelOffset = 108;
inline constexpr u32 kOutPosition = 112;
inline constexpr u32 kOutSpace = 116;
inline constexpr u32 kFramesLeft = 120;
inline constexpr u32 kStepDecoderState = 124;  // u16 +124, u16 +126
inline constexpr u32 kStepDecoderBytes = 128;  // address of the record's +76
inline constexpr u32 kPositionCallback = 136;
inline constexpr u32 kPositionArg = 140;
inline constexpr u32 kCompletionCallback = 144;
inline constexpr u32 kCompletionArg = 148;
inline constexpr u32 kFramesDone = 152;
inline constexpr u32 kPlayPosition = 156;
inline constexpr u32 kBlockFrames = 160;
inline constexpr u32 kBlockBytes = 164;
inline constexpr u32 kFormatKind = 168;       // u16
inline constexpr u32 kReaderVariant = 170;    // u16, read signed

// Format kinds.
inline constexpr u32 kKindWave = 1;
inline constexpr u32 kKindUnitHeader = 2;
inline constexpr u32 kKindAiff = 3;
inline constexpr u32 kKindSun = 4;

// The program image's 256 signed 16-bit samples, indexed by an unsigned byte.
inline constexpr u32 kByteSampleTable = 0x8c12219c;

// The player's own names of its fields (the names above are the format handlers'; where both
// name one offset they agree: kFormatCode = field::kEncoding, kBitsPerSample = kSampleBits,
// kChannels = kChannelCount, kFrameBytes = field::kBlockBytes, kSampleFormat (+16) =
// kBlockSamples, kFrameCount = kTotalSamples, kBlockFrames = kStepSamples, kBlockBytes (+164) =
// kStepBytes, kFormatKind = kKind, kReaderVariant = field::kSampleFormat).
namespace field {
inline constexpr u32 kInUse = 0;         // u16
inline constexpr u32 kStepState = 4;
inline constexpr u32 kChannel = 8;       // its DecodeChannel
inline constexpr u32 kEncoding = 12;     // u8
inline constexpr u32 kSampleBits = 13;   // s8
inline constexpr u32 kChannelCount = 14;  // s8
inline constexpr u32 kBlockBytes = 15;   // s8
inline constexpr u32 kBlockSamples = 16;
inline constexpr u32 kSampleRate = 20;
inline constexpr u32 kTotalSamples = 24;
inline constexpr u32 kCutoffHz = 28;     // s16
inline constexpr u32 kLoopAlignment = 32;
inline constexpr u32 kLoopFlag = 36;     // s16
inline constexpr u32 kLoopFlagLow = 38;  // u16
inline constexpr u32 kLoopStartSample = 40;
inline constexpr u32 kLoopStartByte = 44;
inline constexpr u32 kLoopEndSample = 48;
inline constexpr u32 kLoopEndByte = 52;
inline constexpr u32 kOwnerWord = 56;
inline constexpr u32 kBuffer = 60;
inline constexpr u32 kRingSamples = 64;
inline constexpr u32 kChannelStride = 68;
inline constexpr u32 kStepSamples = 160;
inline constexpr u32 kStepBytes = 164;
inline constexpr u32 kKind = 168;          // s16
inline constexpr u32 kSampleFormat = 170;  // u16
}  // namespace field

// The default VoiceOutputFactory operation table (program data).
inline constexpr u32 kDefaultOutputFactory = 0x8c122030;

}  // namespace orvex::gen::sound::file_player
