#pragma once

// StageObjectRecord: the 712-byte work area of a stage object's task. Its position record (s16
// x, s16 y, f32 depth) is at +0, its quad (a StageQuadRecord, stage_quad.h) at +0x8c, its
// LayerScriptState (layer_script_state.h) at +0x124 and its six LayerParts (layer_part.h) at
// +0x13c. (The stage drawing calls `direction` the object's flip_bits and `inherit_79` its
// layer.)

#include "runtime/memory.h"

namespace orvex::gen::stage_object {

inline constexpr u32 kSize = 712;
inline constexpr u32 kPosX = 0x000;            // s16
inline constexpr u32 kPosY = 0x002;            // s16
inline constexpr u32 kDepth = 0x004;           // f32
inline constexpr u32 kStepX = 0x008;           // s32
inline constexpr u32 kStepY = 0x00c;
inline constexpr u32 kVelX = 0x010;            // s32, 16.16
inline constexpr u32 kVelY = 0x014;
inline constexpr u32 kAccelX = 0x018;
inline constexpr u32 kAccelY = 0x01c;
inline constexpr u32 kMotionModeX = 0x020;     // u8
inline constexpr u32 kMotionModeY = 0x021;     // u8
inline constexpr u32 kVelFactorX = 0x024;
inline constexpr u32 kVelFactorY = 0x028;
inline constexpr u32 kMotionParamX = 0x030;
inline constexpr u32 kMotionParamY = 0x034;
inline constexpr u32 kFracX = 0x038;
inline constexpr u32 kFracY = 0x03c;
inline constexpr u32 kMotionParam16X = 0x040;  // s16
inline constexpr u32 kMotionParam16Y = 0x042;  // s16
inline constexpr u32 kMotionWorkX = 0x044;
inline constexpr u32 kMotionWorkY = 0x048;
inline constexpr u32 kScaleAnimX = 0x04c;      // f32
inline constexpr u32 kScaleAnimY = 0x050;      // f32
inline constexpr u32 kScaleSpeedX = 0x054;
inline constexpr u32 kScaleSpeedY = 0x058;
inline constexpr u32 kScaleAccelX = 0x05c;
inline constexpr u32 kScaleAccelY = 0x060;
inline constexpr u32 kSecondBlock = 0x064;     // 12 bytes
inline constexpr u32 kInherit70 = 0x070;
inline constexpr u32 kInherit74 = 0x074;
inline constexpr u32 kDirection = 0x078;       // u8: bit 1 x sense, bit 0 y sense
inline constexpr u32 kInherit79 = 0x079;       // u8: the object's layer
inline constexpr u32 kScaleX = 0x07c;          // f32
inline constexpr u32 kScaleY = 0x080;          // f32
inline constexpr u32 kObjectId = 0x084;        // u16
inline constexpr u32 kScriptNumber = 0x086;    // u16
inline constexpr u32 kPendingScript = 0x088;   // u16: 0xffff none
inline constexpr u32 kSprite = 0x08c;          // StageQuadRecord
inline constexpr u32 kSignalF2 = 0x0f2;        // u16
inline constexpr u32 kLayer = 0x124;           // LayerScriptState
inline constexpr u32 kParts = 0x13c;           // 6 x LayerPart
inline constexpr u32 kPartCount = 6;
inline constexpr u32 kSpawnDx = 0x22c;
inline constexpr u32 kSpawnDy = 0x230;
inline constexpr u32 kScriptResume = 0x234;
inline constexpr u32 kScriptStart = 0x238;
inline constexpr u32 kFrameCount = 0x23c;      // u16
inline constexpr u32 kSignalFrame = 0x23e;     // u16
inline constexpr u32 kScriptVars = 0x242;      // u16[4]
inline constexpr u32 kRunWord = 0x24c;
inline constexpr u32 kScriptFlags = 0x274;     // u8
inline constexpr u32 kAutoStep = 0x2bc;        // u8
inline constexpr u32 kObjectFlags = 0x2c0;     // u32
inline constexpr u32 kEventFlags = 0x2c4;      // u8

// script_flags bits set by the object step.
inline constexpr u32 kInsideStage = 0x08;
inline constexpr u32 kInsideView = 0x10;

}  // namespace orvex::gen::stage_object
