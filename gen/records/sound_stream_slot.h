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

}  // namespace orvex::gen::sound::stream_slot
