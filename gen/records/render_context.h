#pragma once

// RenderContext: the material records, the PowerVR2 header words of the next primitive. Six
// 48-byte records from kRecords; the current one's address is in ta_header::kRenderStatePtr.
// Words +0 to +12 (parameter control, ISP/TSP, TSP, texture control) are ta_header's.

#include "gen/records/ta_header.h"

namespace orvex::gen::render_context {

inline constexpr u32 kRecords = 0x8c13d6ac;
inline constexpr u32 kCount = 6;
inline constexpr u32 kSize = 48;
inline constexpr u32 kCurrent = ta_header::kRenderStatePtr;

using ta_header::kIspTsp;
using ta_header::kPcw;
using ta_header::kTcw;
using ta_header::kTsp;
inline constexpr u32 kTsp2 = 16;          // second volume's TSP word (never read)
inline constexpr u32 kTcw2 = 20;          // second volume's texture control word (never read)
inline constexpr u32 kModeWord = 24;      // mode word of the last primitive begun
inline constexpr u32 kTextureCache = 28;  // 0xffffffff after defaults and texture release
inline constexpr u32 kReserved32 = 32;
inline constexpr u32 kReserved36 = 36;
inline constexpr u32 kResource = 40;  // texture set in use, 0 for none

// The blend instruction code (0-7) of each blend factor number 1-11, word 0 unused.
inline constexpr u32 kBlendFactorTable = 0x8c108d3c;
inline constexpr u32 kBlendFactorCount = 12;

constexpr u32 record(u32 n) { return kRecords + kSize * n; }

}  // namespace orvex::gen::render_context
