#pragma once

// StagePieceRecord: the 240-byte work area of a stage piece's task, zero-filled at creation;
// the piece's quad (a StageQuadRecord, stage_quad.h) sits at +0x0c and its position record
// (s16 x, s16 y, f32 depth) at +0xa4.

#include "runtime/memory.h"

namespace orvex::gen::stage_piece {

inline constexpr u32 kSize = 240;
inline constexpr u32 kShape = 0x00;    // u16: entry of list 9 or list 8
inline constexpr u32 kByte02 = 0x02;   // u8: 0
inline constexpr u32 kLayer = 0x03;    // u8
inline constexpr u32 kScaleX = 0x04;   // f32
inline constexpr u32 kScaleY = 0x08;   // f32
inline constexpr u32 kQuad = 0x0c;     // StageQuadRecord
inline constexpr u32 kPosX = 0xa4;     // s16
inline constexpr u32 kPosY = 0xa6;     // s16
inline constexpr u32 kDepth = 0xa8;    // f32

// StagePieceItem piece_flags bits.
inline constexpr u32 kFlagColourRect = 0x01;
inline constexpr u32 kFlagParent = 0x02;
inline constexpr u32 kFlagNoPiece = 0x20;

inline constexpr u32 kTaskList = 39;
inline constexpr u32 kNameColourRect = 0x8c111198;
inline constexpr u32 kNameTexturePiece = 0x8c1111a4;
inline constexpr u32 kDepthFlagged = 0x8c085e34;    // f32: depth constant, layer_flag set
inline constexpr u32 kDepthUnflagged = 0x8c085ef4;  // f32: layer_flag 0
inline constexpr u32 kStageTextureSet = 0x8c12a914;
inline constexpr u32 kFilterMode2 = 0x2000;

}  // namespace orvex::gen::stage_piece
