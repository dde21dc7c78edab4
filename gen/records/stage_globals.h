#pragma once

// StageGlobals: the stage's size, boxes, choice bytes, data pointers, flag word and screen shake
// in guest RAM from 0x8c217998 to 0x8c217a0c, read all over the game; and the stage values kept
// outside that block (shade values, loader step, camera home). Shared by the translated code and
// its tests.

#include "runtime/memory.h"

namespace orvex::gen::stage {

// --- StageGlobals --------------------------------------------------------------------------------
inline constexpr u32 kGlobals = 0x8c217998;
inline constexpr u32 kGlobalsEnd = 0x8c217a0c;
inline constexpr u32 kInnerTop = 0x8c217998;      // i16: = stage_top
inline constexpr u32 kInnerBottom = 0x8c21799a;   // i16: stage_bottom - 32, the floor line
inline constexpr u32 kInnerLeft = 0x8c21799c;     // i16: stage_left + 32
inline constexpr u32 kInnerRight = 0x8c21799e;    // i16: stage_right - 32
inline constexpr u32 kStageNumber = 0x8c2179a0;   // u8: stage of the current or coming fight
inline constexpr u32 kDebugStageNumber = 0x8c2179a1;  // u8: picked on the debug selector
inline constexpr u32 kWidth = 0x8c2179a2;         // u16
inline constexpr u32 kHeight = 0x8c2179a4;        // u16
inline constexpr u32 kCentreX = 0x8c2179a6;       // u16: width >> 1
inline constexpr u32 kCentreY = 0x8c2179a8;       // u16: height >> 1
inline constexpr u32 kExtentX = 0x8c2179aa;       // u16: width >> 1, horizontal parallax span
inline constexpr u32 kExtentY = 0x8c2179ac;       // u16: height - 240, vertical parallax span
inline constexpr u32 kTop = 0x8c2179ae;           // i16: the stage box, top, bottom, left, right
inline constexpr u32 kBottom = 0x8c2179b0;
inline constexpr u32 kLeft = 0x8c2179b2;
inline constexpr u32 kRight = 0x8c2179b4;
inline constexpr u32 kDescription = 0x8c2179b8;   // u32: StageDescription, 0 when none loaded
inline constexpr u32 kScriptIndex = 0x8c2179bc;   // u32: StageScriptIndex
inline constexpr u32 kScriptTable = 0x8c2179c0;   // u32: StageScriptTable
inline constexpr u32 kFlags = 0x8c2179c4;         // u16: stage_flags
inline constexpr u32 kShakeOffsetX = 0x8c2179c6;  // i16
inline constexpr u32 kShakeOffsetY = 0x8c2179c8;  // i16
inline constexpr u32 kShakeLevel = 0x8c2179ca;    // u8: 0 when no shake runs
inline constexpr u32 kShakeDuration = 0x8c2179cb; // u8: shake steps
inline constexpr u32 kShakeElapsed = 0x8c2179cc;  // u8
inline constexpr u32 kShakePeriod = 0x8c2179cd;   // u8: steps between two reversals
inline constexpr u32 kShakePhase = 0x8c2179ce;    // u8: steps since the last reversal
inline constexpr u32 kShakeAmplitudeX = 0x8c2179d0;  // i16
inline constexpr u32 kShakeAmplitudeY = 0x8c2179d2;  // i16
inline constexpr u32 kObjectCount = 0x8c2179d4;   // u32: registry entries run in the last frame
inline constexpr u32 kUsedFlags = 0x8c2179d8;     // u8 per stage number, during the order draw
inline constexpr u32 kOrder = 0x8c2179e1;         // u8[8]: stage of each match of a run
inline constexpr u32 kOrderLength = 8;
inline constexpr u32 kTextureChunks = 0x8c2179ec; // u32[8]: texture chunks of the loaded stage

// Size used for a width or height of 0 in the description.
inline constexpr u32 kDefaultWidth = 1526;
inline constexpr u32 kDefaultHeight = 704;
inline constexpr u32 kInnerMargin = 32;

// --- stage_flags bits ----------------------------------------------------------------------------
// (bit names of the flag word: background request, stage hidden, shake running, colour overlay,
// shake started, round flag)
inline constexpr u32 kFlagStageHidden = 0x0002;
inline constexpr u32 kFlagShakeRunning = 0x0004;
inline constexpr u32 kFlagRound = 0x0020;

// --- Outside StageGlobals ------------------------------------------------------------------------
inline constexpr u32 kShadeMode = 0x8c35ab2c;     // u8
inline constexpr u32 kShadeFactor = 0x8c35ab30;   // f32: high byte of shade_word / divisor
inline constexpr u32 kShadeLevel = 0x8c35ab34;    // u8: low byte of shade_word
inline constexpr u32 kLoadStep = 0x8c217e44;      // u16: the stage loader's step
inline constexpr u32 kCameraHomeX = 0x8c27cac4;   // s16: camera position of parallax offset 0
inline constexpr u32 kCameraHomeY = 0x8c27cac6;   // s16

// Read by the stage choice from other subsystems.
inline constexpr u32 kLadderMatch = 0x8c27ca9d;   // s8: match of the one-player run, 0 first
inline constexpr u32 kSceneRandomStage = 258;     // the scene that plays on a random stage

// Constants of the program image.
inline constexpr u32 kPoolTable = 0x8c12a8b8;     // 8 x 10 bytes: count, candidates (s8)
inline constexpr u32 kPoolSize = 10;
inline constexpr u32 kRandomStageScale = 0x8c0858ac;  // f32
inline constexpr u32 kPoolStartScale = 0x8c085774;    // f32

}  // namespace orvex::gen::stage
