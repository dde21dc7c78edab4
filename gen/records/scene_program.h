#pragma once

// The state the scene step programs share: each program is a chain of callbacks of the system
// pseudo-task (entry, wait, exit), which count frames, watch the scene script's end and the scene
// change's progress through these words.

#include "gen/records/game_state.h"
#include "gen/records/scene_script.h"
#include "gen/records/task.h"

namespace orvex::gen::scene_program {

inline constexpr u32 kTask = task::kSystemTask;
inline constexpr u32 kResourceFrames = 0x8c217540;    // u32: frames counted by the wait step
inline constexpr u32 kResourceByte = scene_script::kResourceByte;  // u8: the script has ended
inline constexpr u32 kResourceSkipByte = 0x8c217545;  // u8: the wait ended on a button press
inline constexpr u32 kSceneLiveByte = scene_script::kScriptStarted;  // u8: scene content live
inline constexpr u32 kSceneSelectorByte = 0x8c369956; // u8: 0 cleared .. 5 scene change done
inline constexpr u32 kFadeLevels = 0x8c131e6c;        // u32[6], one per fading exit
inline constexpr u32 kTimeoutFrames = 0x8c36a320;     // u16: frames of the timed programs
inline constexpr u32 kPresentationSetting = 0x8c369e15;  // u8: 0, 1 or 2

constexpr u32 fade_level(u32 k) { return kFadeLevels + 4 * k; }

// Thresholds of the wait steps.
inline constexpr u32 kSkipAfterFrames = 200;
inline constexpr u32 kOverlayAfterFrames = 1450;
inline constexpr u32 kTimeoutLimit = 3600;
inline constexpr u32 kSceneChangeDone = 5;

// The overlay record and drawing state passed to the sprite draw.
inline constexpr u32 kOverlaySprite = 0x8c12ef3c;
inline constexpr u32 kOverlayState = 0x8c35be94;

// Scene ids.
inline constexpr u32 kSceneIdle100 = 0x100;
inline constexpr u32 kSceneTimed200 = 0x200;
inline constexpr u32 kSceneStart201 = 0x201;
inline constexpr u32 kSceneScripted307 = 0x307;
inline constexpr u32 kSceneNameEntry = 0x30c;

// Programs and routines named as successors.
inline constexpr u32 kProgression = 0x8c0cdb98;
inline constexpr u32 kScene2Program = 0x8c0a5ec8;
inline constexpr u32 kScene104Program = 0x8c0698a8;

}  // namespace orvex::gen::scene_program
