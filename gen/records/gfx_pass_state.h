#pragma once

// GfxPassState (also known as GfxState): the frame scheduler's render-pass state at guest
// 0x8c14a238. Only the words used so far are named.

#include "runtime/memory.h"

namespace orvex::gen::gfx_pass_state {

inline constexpr u32 kBase = 0x8c14a238;

// The tile window, inclusive bounds: tiles outside it are marked by the tile order callbacks.
inline constexpr u32 kWindowLowColumn = 2372;
inline constexpr u32 kWindowLowRow = 2376;
inline constexpr u32 kWindowHighColumn = 2380;
inline constexpr u32 kWindowHighRow = 2384;

// Words the frame scheduler reads and writes.
inline constexpr u32 kPixelFormat = 24;       // normal pixel format of the render contexts
inline constexpr u32 kScaleIndex = 32;        // normal vertical scale index
inline constexpr u32 kFieldRendering = 40;
inline constexpr u32 kFixedDisplay = 44;
inline constexpr u32 kContextTableWord = 2004;
inline constexpr u32 kContexts = 2008;        // [2]
inline constexpr u32 kFbRecords = 2016;       // [4]
inline constexpr u32 kTileBoundsPtr = 2088;
inline constexpr u32 kWatchdogReload = 2092;
inline constexpr u32 kWatchdogExpiries = 2096;
inline constexpr u32 kObjectOverflows = 2100;
inline constexpr u32 kParamOverflows = 2104;
inline constexpr u32 kPassTimes = 2292;       // [8] TMU0 ticks
inline constexpr u32 kRenderTimes = 2324;     // [8] ring
inline constexpr u32 kTransferStamp = 2356;
inline constexpr u32 kRenderTimeIndex = 2360;
inline constexpr u32 kDisplayOnPending = 2364;
inline constexpr u32 kVblankCount = 2368;
inline constexpr u32 kVblankStartEnable = 2388;
inline constexpr u32 kErrorWord = 2396;       // handed to frame phase 8 by address

}  // namespace orvex::gen::gfx_pass_state

namespace orvex::gen {
namespace gfx_state = gfx_pass_state;
}

// The TA-list buffer layout's tables: buffers b < 8, passes k < 8, list types t < 5.
namespace orvex::gen::gfx_pass_state {
inline constexpr u32 kBufferCount = 48;
inline constexpr u32 kLayoutPassCount = 72;
inline constexpr u32 kCurrentLists = 176;     // [8][5]: buffer 0's rows
inline constexpr u32 kBufferRows = 336;       // [8]: the address of buffer b's rows
inline constexpr u32 kBufferLists = 368;      // [8][8][5] store-queue list starts
inline constexpr u32 kBufferListBases = 1648;  // [8][5] (shared layout)
inline constexpr u32 kPassDirectList = 1808;  // [8]
inline constexpr u32 kPassListSizes = 1840;   // [8][5] bytes per buffer
inline constexpr u32 kLayoutMode = 2000;      // 0 shared, 1 per pass
inline constexpr u32 kBufferBytes = 160, kListRowBytes = 20;
}  // namespace orvex::gen::gfx_pass_state
