#pragma once

// GfxDescriptorPool (also known as TaDescriptorPool): the graphics library's transfer descriptor
// pool at guest 0x8c15ca80, 6208 bytes, three rings of 32 GfxDescriptor slots (also known as
// TaListDescriptor, 64 bytes each). A descriptor moves one block between main RAM and the
// PowerVR2 side by channel-2 DMA or PVR-DMA.

#include "runtime/memory.h"

namespace orvex::gen::gfx_descriptor_pool {

inline constexpr u32 kBase = 0x8c15ca80;
inline constexpr u32 kPointer = 0x8c148e50;  // the library's word holding kBase
inline constexpr u32 kPoolBytes = 6208;

// Pool words.
inline constexpr u32 kSize = 0;
inline constexpr u32 kNextSerial = 4;    // 1 to 0x7fffffff
inline constexpr u32 kLockDepth = 8;     // s32: allocations not yet submitted
inline constexpr u32 kSavedImask = 12;   // SR.IMASK when the lock was first taken
inline constexpr u32 kOverflowHook0 = 16;
inline constexpr u32 kOverflowHook1 = 20;
inline constexpr u32 kPvrDmaOwner = 24;  // descriptor using the PVR-DMA engine, or 0
inline constexpr u32 kCh2Owner = 28;     // descriptor using the channel-2 engine, or 0
inline constexpr u32 kInFlight = 32;     // one word per ring
// Per ring three s16: tail (next allocation), head (oldest), count.
inline constexpr u32 kRingIndexes = 44;
inline constexpr u32 kRingIndexStride = 6;
inline constexpr u32 kTail = 0, kHead = 2, kCount = 4;
inline constexpr u32 kSlots = 64;        // ring r's slot i at kSlots + 2048 r + 64 i
inline constexpr u32 kRingBytes = 2048;
inline constexpr u32 kRingCount = 3;
inline constexpr u32 kRingSlots = 32;

// GfxDescriptor words.
inline constexpr u32 kDescBytes = 64;
inline constexpr u32 kSerial = 0;
inline constexpr u32 kEngine = 4;          // bit 3: channel 2, else PVR-DMA
inline constexpr u32 kMode = 8;            // 0-7
inline constexpr u32 kByteCount = 12;
inline constexpr u32 kSystemAddress = 16;  // main RAM side
inline constexpr u32 kDeviceAddress = 20;  // PowerVR2 side
inline constexpr u32 kCallback = 24;
inline constexpr u32 kExpectedEvents = 28;  // u16
inline constexpr u32 kSeenEvents = 30;      // u16
inline constexpr u32 kRing = 32;
inline constexpr u32 kTime = 36;    // TCNT0 at the start; the duration after completion
inline constexpr u32 kState = 40;   // 0 free, 1 allocated, 2 queued, 3 transferring
inline constexpr u32 kTag = 44;     // the client's word (the frame scheduler: the pass index)
inline constexpr u32 kParam0 = 48;
inline constexpr u32 kParam1 = 52;
inline constexpr u32 kParam2 = 56;
inline constexpr u32 kParam3 = 60;
inline constexpr u32 kEngineCh2 = 8;

inline constexpr u32 kStateFree = 0, kStateAllocated = 1, kStateQueued = 2, kStateTransferring = 3;

// Results.
inline constexpr u32 kInRing = 256;
inline constexpr u32 kNotInRing = 257;
inline constexpr u32 kLocked = 258;

constexpr u32 ring_indexes(u32 ring) { return kBase + kRingIndexes + kRingIndexStride * ring; }
constexpr u32 slot(u32 ring, u32 i) { return kBase + kSlots + kRingBytes * ring + kDescBytes * i; }

}  // namespace orvex::gen::gfx_descriptor_pool

namespace orvex::gen {
namespace ta_descriptor_pool = gfx_descriptor_pool;
}
