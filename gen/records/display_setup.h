#pragma once

// DisplaySetup: the render set-up record the list buffer configuration hands the graphics
// library, followed by the PassRecord of each render pass (56 bytes each).

#include "runtime/memory.h"

namespace orvex::gen::display_setup {

inline constexpr u32 kDisplaySetup = 0x8c13d7f0;
inline constexpr u32 kPassRecords = 0x8c13d828;
inline constexpr u32 kPassRecordSize = 56;
// PassRecord words.
inline constexpr u32 kRemainderList = 12;  // s32: the list taking the rest of the list area, or -1

constexpr u32 pass_record(u32 p) { return kPassRecords + kPassRecordSize * p; }

}  // namespace orvex::gen::display_setup
