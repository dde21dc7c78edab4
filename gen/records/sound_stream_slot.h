#pragma once

// `SoundStreamSlot`: the 156-byte slot of the sound stream table, the fields its accessors reach.

#include "runtime/memory.h"

namespace orvex::gen::sound::stream_slot {

inline constexpr u32 kPlayer = 4;  // its `StreamPlayerRecord`
inline constexpr u32 kSamplesTotal = 44;
inline constexpr u32 kSamplePosition = 52;
inline constexpr u32 kMark = 60;  // -1: no mark
inline constexpr u32 kMarkCount = 64;
inline constexpr u32 kMarkBytes = 68;
inline constexpr u32 kMarkCallback = 72;
inline constexpr u32 kMarkArgument = 76;
inline constexpr u32 kChannelCallback = 80;
inline constexpr u32 kChannelArgument = 84;
inline constexpr u32 kHeaderCopy = 88;
inline constexpr u32 kHeaderBytes = 152;
inline constexpr u32 kSlotSize = 156;

// `sound_stream_table`: eight slots.
inline constexpr u32 kTable = 0x8c13e2ec;
inline constexpr u32 kSlotCount = 8;
inline constexpr u32 kTableEnd = kTable + kSlotCount * kSlotSize;
// The slot's own fields.
inline constexpr u32 kInUse = 0;         // u8
inline constexpr u32 kState = 1;         // s8: 0 stopped, 1 start requested, 2 playing, 3 finished
inline constexpr u32 kChannelCount = 2;  // u8
inline constexpr u32 kInputEnded = 3;    // u8
inline constexpr u32 kInput = 8;         // `SoundStreamBuffer` of file data
inline constexpr u32 kChannelBuffers = 12;  // u32[2]
inline constexpr u32 kInputRegion = 20;     // region pair
inline constexpr u32 kChannelRegions = 28;  // region pair[2]
inline constexpr u32 kBytesTotal = 48;
inline constexpr u32 kRequestLimit = 56;
inline constexpr u32 kHeaderCopySize = 64;

}  // namespace orvex::gen::sound::stream_slot
