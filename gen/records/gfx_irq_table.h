#pragma once

// GfxIrqTable (also known as gfx_irq_state): the graphics interrupt table at guest 0x8c148ef4,
// 568 bytes, with 32 entries of 16 bytes from +48 (gfx_irq_entry).

#include "runtime/memory.h"

namespace orvex::gen::gfx_irq_table {

inline constexpr u32 kBase = 0x8c148ef4;
inline constexpr u32 kEntryCount = 0;
inline constexpr u32 kCurrent = 4;     // current interrupt index; non-zero inside the dispatcher
inline constexpr u32 kSavedLevel = 8;  // SR.IMASK level when the table was attached
inline constexpr u32 kEntries = 48;
inline constexpr u32 kEntrySize = 16;
inline constexpr u32 kHandler = 0;
inline constexpr u32 kIndex = 4;
inline constexpr u32 kArgument = 8;
inline constexpr u32 kRegistration = 12;

inline constexpr u32 kInHandler = 0x8c042580;  // answers word +4

}  // namespace orvex::gen::gfx_irq_table

namespace orvex::gen {
namespace gfx_irq_state = gfx_irq_table;
}
