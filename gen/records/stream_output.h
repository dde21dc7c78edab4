#pragma once

// The stream output: the 104-byte `VoiceOutput` record of the default output factory, eight in
// kTable. (The voice module's `VoiceOutput` operation table offsets are voice::kOut*.)

#include "runtime/memory.h"

namespace orvex::gen::stream_output {

inline constexpr u32 kTable = 0x8c15911c;
inline constexpr u32 kRecordSize = 104;
inline constexpr u32 kRecordCount = 8;
inline constexpr u32 kOpsTable = 0x8c122048;  // voice_output_ops (program data)

inline constexpr u32 kOps = 0, kInUse = 4, kMaxChannels = 8, kChannels = 12, kBits = 16,
                     kRate = 20, kBufferSlot = 24, kBlockA = 32, kBlockB = 40, kStream = 48,
                     kBufferAddr = 56, kBufferBytes = 64, kPadSamples = 68, kVolume = 72,
                     kPan = 76, kParam0A = 84, kParam0B = 88, kParam1A = 92, kParam1B = 96,
                     kParam2Level = 100;

}  // namespace orvex::gen::stream_output
