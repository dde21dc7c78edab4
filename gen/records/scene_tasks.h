#pragma once

// Work globals of the scenes 0x304, 0x305, 0x306 and 0x308 that their system-task routines,
// loading tasks and per-frame routines share, and the program-image data they name.

#include "runtime/memory.h"

namespace orvex::gen::scene_tasks {

inline constexpr u32 kScene308Variant = 0x8c3695d0;    // u8: 0 or 1
inline constexpr u32 kScene308Countdown = 0x8c3695d2;  // s16
inline constexpr u32 kScene308Done = 0x8c3695d4;       // u8
inline constexpr u32 kScene308Step = 0x8c3695d5;       // u8
inline constexpr u32 kScene304Blocks = 0x8c369614;     // two held-block words
inline constexpr u32 kScene304Done = 0x8c36961c;       // u8
inline constexpr u32 kScene304Step = 0x8c369624;       // u32
inline constexpr u32 kScene305Done = 0x8c36963c;       // u8
inline constexpr u32 kScene305Step = 0x8c369640;       // u32
inline constexpr u32 kScene306Frames = 0x8c36979c;     // u16
inline constexpr u32 kScene306Done = 0x8c36979e;       // u8
inline constexpr u32 kScene306Step = 0x8c3697a0;       // u32

inline constexpr u32 kScene308Countdown0 = 150;

// Texture-set records (12 bytes: entry table, entry count, a third word).
inline constexpr u32 kScene308TextureSet = 0x8c12f544;
inline constexpr u32 kScene308HeldBlock = kScene308TextureSet + 8;
inline constexpr u32 kScene304TextureSet = 0x8c13052c;
inline constexpr u32 kScene305TextureSet = 0x8c1306bc;
inline constexpr u32 kScene306TextureSet = 0x8c1315f0;

// Worker task names.
inline constexpr u32 kScene308TaskName = 0x8c111f44;
inline constexpr u32 kScene304TaskName = 0x8c1122c4;  // also scene 0x305's
inline constexpr u32 kScene306TaskName = 0x8c11239c;
inline constexpr u32 kWorkerList = 9;

// The debug set-up loop: the choice the debug text screen reports and the set-up task.
inline constexpr u32 kDebugSetupChoice = 0x8c3695f4;  // u8: 1 or 2 start scene 0x308
inline constexpr u32 kDebugSetupTaskName = 0x8c111fa0;
inline constexpr u32 kDebugSetupWorkSize = 33;  // eleven {value, upper, lower} byte triples
inline constexpr u32 kDebugSetupRows = 10;

// The loading tasks of scenes 0x304, 0x305 and 0x306.
inline constexpr u32 kScene304Seconds = 0x8c3695f8;  // u32
inline constexpr u32 kScene304Frames = 0x8c369620;   // u32
inline constexpr u32 kScene305Blocks = 0x8c369634;   // u32[2]
inline constexpr u32 kScene306Blocks = 0x8c369788;   // u32[2]
inline constexpr u32 kScene304Entries = 0x8c3695fc;  // 2 texture entries
inline constexpr u32 kScene305Entries = 0x8c369628;  // 1 texture entry
inline constexpr u32 kScene306Entries = 0x8c369790;  // 1 texture entry

// The scenes' element-manager routines.
inline constexpr u32 kChoiceBits = 0x8c27caa2;        // u8: scene 0x305's answer, 1, 2, 4 or 0
inline constexpr u32 kFlagByteCa9d = 0x8c27ca9d;      // u8: 7 makes scene 0x308 clear both locks
inline constexpr u32 kVsLimit = 0x8c369e13;           // u8: the versus limit, 0 to 4
inline constexpr u32 kScene305RowByte = 0x8c369e14;   // u8: 1 or 2 pick rows 1 or 2, else row 0
inline constexpr u32 kScene305Rows = 0x8c1122d8;      // 3 rows of 7 u32 element numbers
inline constexpr u32 kScene305RowSize = 28;
inline constexpr u32 kScene305RowsSize = 84;
// The matchup value pick.
inline constexpr u32 kMatchupTableWord = 0x8c12f54c;  // the data block: 4-byte entries
inline constexpr u32 kMatchupScale = 0x8c0d36ac;      // f32 of the program image
inline constexpr u32 kMatchupFixed = 506;

// The debug text screen.
namespace debug_screen {
inline constexpr u32 kCharLabels = 0x8c111fb0;   // 40 string pointers
inline constexpr u32 kStageLabels = 0x8c112050;  // 9
inline constexpr u32 kModeLabels = 0x8c112074;   // 4
inline constexpr u32 kTitleFormat = 0x8c112084;
inline constexpr u32 kCursorFormat = 0x8c112094;
inline constexpr u32 kRowFormats = 0x8c112098;   // rows 0 to 6, 8 bytes apart
}  // namespace debug_screen

// The loading task of scene 0x308: picture blocks, texture entries and image records.
namespace scene308_load {
inline constexpr u32 kBlocks = 0x8c3695d8;          // u32[5]: unpacked picture blocks
inline constexpr u32 kBlockCount = 5;
inline constexpr u32 kEntryBase = 0x8c368980;       // u16[6]: first entry of each block, total
inline constexpr u32 kTextureEntries = 0x8c3689bc;  // 64 x 12 bytes
inline constexpr u32 kEntrySize = 12;
inline constexpr u32 kImageRecords = 0x8c368cbc;    // 64 x 36 bytes
inline constexpr u32 kImageSize = 36;
inline constexpr u32 kMaxEntries = 64;
inline constexpr u32 kGridDims = 0x8c3695c4;        // 3 x {u16 columns, u16 rows}
inline constexpr u32 kTextureSet = 0x8c12f544;
inline constexpr u32 kTextureSetCount = kTextureSet + 4;
inline constexpr u32 kTextureSetBlock = kTextureSet + 8;
inline constexpr u32 kTextureControl = 0x40800000;
inline constexpr u32 kFirstEntryWord = 261;
inline constexpr u32 kEntryWordBias = 16;
inline constexpr u32 kImageStride = 256;
// Picture block header.
inline constexpr u32 kPixelOffset = 12, kWidth = 16, kHeight = 18, kColumns = 20, kRows = 21;
// File names and formats of the program image.
inline constexpr u32 kBlock0Name = 0x8c111f54;
inline constexpr u32 kStageFormat = 0x8c111f60;
inline constexpr u32 kCharFormats[3] = {0x8c111f70, 0x8c111f80, 0x8c111f90};  // blocks 2, 3, 4
inline constexpr u32 kStageNumber = 0x8c2179a0;  // u8
inline constexpr u32 kRampStep = 0x8c0d2084;     // f32
inline constexpr u32 kElementList = 0x8c130450;  // one-name file lists
inline constexpr u32 kTableList = 0x8c130454;
inline constexpr u32 kElementWord = 0x8c12f550;
inline constexpr u32 kElementStackWord = 0x8c12f758;
inline constexpr u32 kHeldBlock0 = 0x8c35b158;
}  // namespace scene308_load

// ScoreTally (40 bytes), the tally of one side for scene 0x308.
namespace score_tally {
inline constexpr u32 kBase = 0x8c368994;
inline constexpr u32 kSize = 40;
inline constexpr u32 kControl = 0x00, kSide = 0x04, kHealthPoints = 0x08, kClockPoints = 0x0c,
                     kCountPoints = 0x10, kFullHealthPoints = 0x14, kTotalPoints = 0x18,
                     kCounter = 0x1c, kTeamSize = 0x20, kByte21 = 0x21, kMilestone = kByte21,
                     kOwnChars = 0x22,
                     kOpponentChars = 0x25;
}  // namespace score_tally
inline constexpr u32 kTallySideSelector = 0x8c27d394;  // u8: 0, 1, else every side with control 2
inline constexpr u32 kTallyConstant = 0x8c0d2d04;      // f32 of the program image

// Routines a start routine saves or installs that lie outside this unit.
inline constexpr u32 kSceneFlow = 0x8c0cdb98;
inline constexpr u32 kDebugSetup = 0x8c0d2e94;

}  // namespace orvex::gen::scene_tasks
