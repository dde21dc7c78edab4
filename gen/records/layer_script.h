#pragma once

// The layer script of a stage object beside its LayerScriptState (layer_script_state.h): the
// layer_flags and cmd_flags bits, the command format's fields, the operation tables and where
// the stage description keeps the script table.

#include "runtime/memory.h"

namespace orvex::gen::layer_script {

// layer_flags bits.
inline constexpr u32 kChangeRequested = 0x0008;
inline constexpr u32 kRestarted = 0x0010;
inline constexpr u32 kCommandRun = 0x0020;
inline constexpr u32 kPartsCountOnly = 0x0080;
inline constexpr u32 kPartsCountOnly2 = 0x0100;
inline constexpr u32 kHalted = 0x0200;
inline constexpr u32 kHeldStill = 0x0400;
inline constexpr u32 kBlocksCountOnly = 0x0800;
inline constexpr u32 kHeldStill2 = 0x2000;
inline constexpr u32 kFinalFlags = 0x0880;       // set once a final command has run its course
inline constexpr u32 kSelectionKeeps = 0xf77f;   // a selection clears bits 7 and 11
// cmd_flags: the header's bits 13-15, and bit 7 in the last frame of a looping command.
inline constexpr u32 kLastFrame = 0x0080;
inline constexpr u32 kLoopPointBit = 0x2000;
inline constexpr u32 kLoops = 0x4000;            // cmd_flags at or above: loops back
inline constexpr u32 kFinal = 0xc000;            // cmd_flags at or above: final
inline constexpr u32 kCmdByte20 = 20;            // u8 of LayerScriptState, cleared with the state

// The stage description's halfword at +26: the script table's offset.
inline constexpr u32 kScriptTableOffset = 26;

// Operation tables (guest addresses of routines).
inline constexpr u32 kPartOps = 0x8c12a884;
inline constexpr u32 kSingleOps = 0x8c12a840;
inline constexpr u32 kPairOps = 0x8c12a820;
inline constexpr u32 kMotionOps = 0x8c12a9c0;

// StageObjectRecord places handed to the block operations, and its event_flags bit.
inline constexpr u32 kSingleBlock = 0x64;
inline constexpr u32 kScaleBlock = 0x4c;
inline constexpr u32 kEventsMuted = 0x04;
inline constexpr u32 kFightSetupFlag = 0x8c35c138;  // u32

}  // namespace orvex::gen::layer_script
