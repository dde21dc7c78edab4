#pragma once

// `VoiceSource` (the block, ring and queue byte sources), its operation table offsets, the
// three pools, and `VoiceRegion`.

#include "runtime/memory.h"

namespace orvex::gen::voice_source {

// VoiceRegion: {address, s32 length}.
inline constexpr u32 kRegionAddress = 0, kRegionLength = 4, kRegionSize = 8;

// Common header.
inline constexpr u32 kOps = 0, kInUse = 4, kIdentity = 8;

// Operation table offsets (r4 = the source in every call).
inline constexpr u32 kOpDestroy = 12, kOpReset = 20, kOpTakeRegion = 24, kOpReturnRegion = 28,
                     kOpPutRegion = 32, kOpLaneCount = 36;

inline constexpr u32 kErrorCode = 0xfffffffd;  // -3, the only error code

// One pool per kind.
struct Pool {
    u32 base, entries, entry_size, users, ops, identity, error_handler;
};
inline constexpr Pool kBlockPool = {0x8c144588, 32, 36, 0x8c121cfc, 0x8c121ccc, 0x8c10aa2c, 28};
inline constexpr Pool kRingPool = {0x8c144a08, 64, 48, 0x8c121d34, 0x8c121d04, 0x8c10aa3c, 40};
inline constexpr Pool kQueuePool = {0x8c145608, 64, 48, 0x8c121d68, 0x8c121d38, 0x8c10aa78, 40};

}  // namespace orvex::gen::voice_source
