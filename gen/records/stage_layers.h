#pragma once

// stage_layers: one 24-byte StageLayerInfo per layer number, filled from description list 7
// (room for 16), and stage_layer_count, the number filled.

#include "runtime/memory.h"

namespace orvex::gen::stage {

inline constexpr u32 kLayers = 0x8c217b8c;
inline constexpr u32 kLayerInfoSize = 24;
inline constexpr u32 kLayerRoom = 16;
inline constexpr u32 kLayerCount = 0x8c217d1c;  // u8

inline constexpr u32 kLiParallaxX = 0;         // f32
inline constexpr u32 kLiParallaxY = 4;         // f32
inline constexpr u32 kLiLayerValue = 8;        // f32: layer_word & 0x7fff
inline constexpr u32 kLiPieceDepthBase = 12;   // f32
inline constexpr u32 kLiObjectDepthBase = 16;  // f32
inline constexpr u32 kLiPieceDepthCount = 20;  // u8
inline constexpr u32 kLiObjectDepthCount = 21; // u8
inline constexpr u32 kLiLayerFlag = 22;        // u8: bit 15 of layer_word

constexpr u32 layer_at(u32 n) { return kLayers + kLayerInfoSize * n; }

}  // namespace orvex::gen::stage
