#pragma once

// `SoundObject`: the 164-byte sound object of the sound server layer, eight of them in
// `sound_object_table`, and the server's globals beside the table.

#include "runtime/memory.h"

namespace orvex::gen::sound::object {

inline constexpr u32 kTable = 0x8c1166a8;  // `sound_object_table`
inline constexpr u32 kCount = 8;
inline constexpr u32 kSize = 164;
inline constexpr u32 kTableEnd = kTable + kCount * kSize;  // 0x8c116bc8
// `sound_tick_count`: ticks of the server, counted by its tick handler.
inline constexpr u32 kTickCount = 0x8c116bd4;
// Single-precision factor of the prebuffer size, held in the program image.
inline constexpr u32 kPrebufferFactor = 0x8c01dbc8;

inline constexpr u32 kInUse = 0;        // u8
inline constexpr u32 kState = 1;        // s8
inline constexpr u32 kSourceKind = 2;   // u8
inline constexpr u32 kChannels = 3;     // s8
inline constexpr u32 kStream = 4;       // `SoundStreamSlot`
inline constexpr u32 kFile = 8;         // `SoundFileRecord`, 0 when none
inline constexpr u32 kVoice = 12;       // voice set
inline constexpr u32 kRing = 16;        // `SoundStreamBuffer` over the ring
inline constexpr u32 kSource = 20;      // attached source, 0 when none
inline constexpr u32 kChannelBuffers = 24;  // u32[2]
inline constexpr u32 kRingBase = 32;
inline constexpr u32 kRingBytes = 36;
inline constexpr u32 kRingExtra = 40;
inline constexpr u32 kChannelBase = 44;
inline constexpr u32 kChannelSamples = 48;
inline constexpr u32 kChannelStride = 52;
inline constexpr u32 kStallBase = 56;
inline constexpr u32 kRingSectors = 60;       // s16
inline constexpr u32 kPrebufferSectors = 62;  // s16
inline constexpr u32 kVolume = 64;            // s16
inline constexpr u32 kChannelValues = 66;     // s16[2]
inline constexpr u32 kStartAmount = 72;       // bytes queued before the voices run
inline constexpr u32 kLoopsPlayed = 76;       // cleared by the rearm
inline constexpr u32 kLoopSkip = 80;         // bytes dropped at each loop
inline constexpr u32 kSpare84 = 84;
inline constexpr u32 kSpare88 = 88;
inline constexpr u32 kSpare92 = 92;
inline constexpr u32 kStatus = 96;            // s16, monitor status
inline constexpr u32 kLastProgress = 100;
inline constexpr u32 kStallCount = 104;       // s16
inline constexpr u32 kUnderrunCount = 106;   // s16
inline constexpr u32 kLoopFlag = 108;         // u8, used by the loop callbacks
inline constexpr u32 kStallAction = 109;      // u8
inline constexpr u32 kStartHold = 112;        // u8: priming ends without starting the voices
inline constexpr u32 kPrimed = 113;           // u8, cleared by the rearm
inline constexpr u32 kPaused = 114;           // u8
inline constexpr u32 kMeterRecord = 116;      // 48-byte record cleared at release
inline constexpr u32 kChannelObjectsA = 120;  // u32[2], released at release
inline constexpr u32 kChannelObjectsB = 128;  // u32[2], released at release
inline constexpr u32 kPositionOffset = 136;
inline constexpr u32 kLoopEndSector = 140;    // 0x7fffffff after the rearm
inline constexpr u32 kLoopLength = 144;       // handed to the slot; -1 after the rearm
inline constexpr u32 kTiming = 148;           // timing record of the voice module
inline constexpr u32 kChaining = 152;         // u8, chained-stream flag
inline constexpr u32 kClockBase = 156;
inline constexpr u32 kClockTick = 160;

// Layout of the caller's block.
inline constexpr u32 kChannelArea = 0x4040;  // sample buffer and its 64 extra bytes
inline constexpr u32 kRingGuard = 36;

// Methods of a source object (`SoundStreamBuffer`, `SoundMemorySource` or the caller's own),
// offsets in the method table its first word points to.
inline constexpr u32 kMethodRelease = 12;
inline constexpr u32 kMethodReset = 20;

}  // namespace orvex::gen::sound::object
