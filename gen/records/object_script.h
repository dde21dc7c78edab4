#pragma once

// The object script of a stage object beside its StageObjectRecord (stage_object.h): the
// script_flags and object_flags bits, the words the script resets clear, the operation table,
// the object-script block's form and the child creation's constants.

#include "runtime/memory.h"

namespace orvex::gen::object_script {

// script_flags bits.
inline constexpr u32 kLoadScript = 0x01;
inline constexpr u32 kFirstPass = 0x02;
inline constexpr u32 kWaitReleased = 0x04;
inline constexpr u32 kRunEnded = 0x20;
inline constexpr u32 kFreshFlags = 3;       // creation and script switch
// object_flags bit 0: switched scripts at the start of this frame's run.
inline constexpr u32 kSwitched = 0x01;
inline constexpr u32 kNoScript = 0xffff;    // pending_script: none; the signal that releases waits

// Words cleared at creation and by the script switch.
inline constexpr u32 kSwitchWords250 = 0x250;  // u16[4]
inline constexpr u32 kSwitchWords26a = 0x26a;  // u16[5]
inline constexpr u32 kScriptVarCount = 4;

// Op words.
inline constexpr u32 kEndWord = 0xffff;
inline constexpr u32 kOpMark = 0xa000;
inline constexpr u32 kOps = 0x8c12a9f0;       // object_script_ops: u32 handler per op number
// Operation results: low nibble operand words, high nibble what follows.
inline constexpr u32 kEndRun = 0x10;
inline constexpr u32 kDelete = 0x20;

// Child creation.
inline constexpr u32 kTaskName = 0x8c1112f0;
inline constexpr u32 kTaskList = 39;
inline constexpr u32 kRecordSize = 712;
inline constexpr u32 kDepthStep0 = 0x8c08b570;  // f32: depth kinds 0 and 2
inline constexpr u32 kDepthStep1 = 0x8c08b574;  // f32: depth kinds 1 and 3
inline constexpr u32 kOne = 0x3f800000;         // 1.0f

// layer_flags bits that hold the layer and the motion while stage_flags bit 5 is set, and those
// that hold the motion step.
inline constexpr u32 kLayerHeld = 0x0600;
inline constexpr u32 kMotionHeld = 0x2400;

}  // namespace orvex::gen::object_script
