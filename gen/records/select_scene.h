#pragma once

// Globals of the character-selection scenes (the block around 0x8c18ef28-0x8c18f204) and the
// program-image tables their eligibility, pick and team routines read.

#include "gen/records/guest_main.h"

namespace orvex::gen::select_scene {

// --- countdowns ----------------------------------------------------------------------------------
inline constexpr u32 kSelTimer = 0x8c18ef28;        // u16: 20 at set-up
inline constexpr u32 kSelTimerFrames = 0x8c18ef2a;  // u16: 90 at set-up
inline constexpr u32 kCountdownSeconds = 0x8c18ef2c;  // s16 (sel_timer2): 10 at set-up
inline constexpr u32 kCountdownFrames = 0x8c18ef2e;   // s16 (sel_timer2_frames): 60 at set-up
inline constexpr u32 kTimeOver = 0x8c18f182;          // u16 (sel_timer_expired)
inline constexpr u32 kSelPhase = 0x8c18f184;          // u32: 17 while the selection tasks run
inline constexpr u32 kDoneBits = 0x8c18ef80;          // u8 (sel_player_done): bit p
inline constexpr u32 kPicks = 0x8c18f166;             // u16[2][3] (sel_slot_words)

// --- drawn teams ---------------------------------------------------------------------------------
// drawn_teams: row r (0-8), column c (0-3), three u16 members.
inline constexpr u32 kDrawnTeams = 0x8c18ef82;
inline constexpr u32 kDrawnRows = 9;
inline constexpr u32 kDrawnColumns = 4;
inline constexpr u32 kDrawnRowSize = 24;
inline constexpr u32 kDrawnEntrySize = 6;
constexpr u32 drawn_team(u32 row, u32 column) {
    return kDrawnTeams + kDrawnRowSize * row + kDrawnEntrySize * column;
}

// --- picks and unlocks ---------------------------------------------------------------------------
inline constexpr u32 kPickUsed = 0x8c18f05a;    // u8[64]: 1 = drawn since the last clearing
inline constexpr u32 kPickUsedSize = 64;
inline constexpr u32 kUnlockBits = 0x8c18f09a;  // u8: bit n = hidden character 33 + n open
inline constexpr u32 kDebugWord = guest_main::kDebugFlagWords + 8;  // u32 0x8c35ab40
inline constexpr u32 kDebugAllowHeld = 0x80;  // a held character may be taken again
inline constexpr u32 kFirstHidden = 33;
inline constexpr u32 kLastHidden = 39;

// --- program-image tables ------------------------------------------------------------------------
inline constexpr u32 kCharGrid = 0x8c128198;  // 10 bytes per character id
inline constexpr u32 kCharGridSize = 10;
inline constexpr u32 kCellKind = 0;           // s8: -1 not a character, 1-127 lockable
inline constexpr u32 kCellLinks = 6;          // s8[4]: neighbours, one per move direction
inline constexpr u32 kPickScale = 0x8c0679e0;      // f32: rand -> random pick
inline constexpr u32 kMoveScale = 0x8c067c14;      // f32: rand -> random grid choice
inline constexpr u32 kTeamScale = 0x8c066768;      // f32: rand -> preset start index
inline constexpr u32 kUnlockThresholds = 0x8c1294b8;  // 5 x {u32 word 0, u32 word 1, u32}
inline constexpr u32 kUnlockThresholdSize = 12;
inline constexpr u32 kUnlockCount = 5;
inline constexpr u32 kUnlockMasks = 0x8c110528;  // u32[5], low byte used
inline constexpr u32 kTeamPresets = 0x8c1280a4;  // 11 x s8[3]
inline constexpr u32 kTeamPresetCount = 11;
inline constexpr u32 kBoardRecord = 0x8c38c510;  // three persistent u32 counters

static_assert(kDebugWord == 0x8c35ab40);
static_assert(kPickUsed + kPickUsedSize == kUnlockBits);

}  // namespace orvex::gen::select_scene

namespace orvex::gen::select_scene {

// --- selection loader ----------------------------------------------------------------------------
inline constexpr u32 kSelFrame = 0x8c18f158;         // u8
inline constexpr u32 kSideSlot = 0x8c18f159;         // u8[2] (turn_flags)
inline constexpr u32 kSlotOwner = 0x8c18f15b;        // u8[3]
inline constexpr u32 kShownChar = 0x8c18f15e;        // u8[4]
inline constexpr u32 kSelImages = 0x8c18f09c;        // u32[47]
inline constexpr u32 kSelImageCount = 47;
inline constexpr u32 kSelTextureEntries = 0x8c18f208;  // 47 x {data, 0x40800000, 16 + i}
inline constexpr u32 kSelTextureEntrySize = 12;
inline constexpr u32 kSelTextureControl = 0x40800000;
inline constexpr u32 kSelTextureFirst = 16;
inline constexpr u32 kSelDataBlock = 0x8c18f43c;     // u32 (portrait_palettes)
inline constexpr u32 kSelImageNames = 0x8c1280dc;    // u32[47] name pointers
inline constexpr u32 kSelTextureSet = 0x8c1294b0;
inline constexpr u32 kSelDataName = 0x8c11054c;
inline constexpr u32 kSelDataSetNames = 0x8c129014;
inline constexpr u32 kSelGroupTableA = 0x8c128468;
inline constexpr u32 kSelGroupTableB = 0x8c128524;

// sel_phase steps of the loader.
inline constexpr u32 kPhaseStart = 0;
inline constexpr u32 kPhaseUnpack = 16;
inline constexpr u32 kPhaseTextures = 32;
inline constexpr u32 kPhaseQueue = 33;
inline constexpr u32 kPhaseWaitTextures = 34;
inline constexpr u32 kPhaseDataFile = 35;
inline constexpr u32 kPhaseDataSet = 48;

}  // namespace orvex::gen::select_scene

namespace orvex::gen::select_scene {

// --- selection scene flow and routine ------------------------------------------------------------
inline constexpr u32 kSelDone = 0x8c18f188;       // u32: 1 once the selection has ended
inline constexpr u32 kSelLoaderName = 0x8c11053c;  // string of the program image
inline constexpr u32 kSelLoaderList = 9;
inline constexpr u32 kNewGameScene = 0x300;
inline constexpr u32 kSelectionScene = 0x301;
inline constexpr u32 kSlotFree = 0xff;             // slot_owner of a free slot
inline constexpr u32 kSideMoved = 0x80;            // side_slot bit: moved this frame
inline constexpr u32 kPresetRowScale = 0x8c067118;   // f32: rand -> team_presets row
inline constexpr u32 kPicksPerPlayer = 6;            // sel_slot_words stride (bytes)

// sel_phase steps of the selection routine.
inline constexpr u32 kPhaseSetUp = 0;
inline constexpr u32 kPhaseWaitElement = 1;
inline constexpr u32 kPhaseCreateTasks = 16;
inline constexpr u32 kPhaseSelect = 17;
inline constexpr u32 kPhaseClosing = 18;
inline constexpr u32 kPhaseCloseElement = 19;
inline constexpr u32 kPhaseWaitClose = 20;
inline constexpr u32 kPhaseDone = 48;

// --- team choice scenes: shown values, task tables, phases -----------------------------------------
inline constexpr u32 kTurnFlags = kSideSlot;        // u8[2]: bit 7 the player's turn
inline constexpr u32 kShownMode = 0x8c18f162;       // u8[2]: 0 cursor, 1 random, 2 preset team
inline constexpr u32 kSeqTasks = 0x8c18ef30;        // u32[2]: element sequence task per side
inline constexpr u32 kSlotPanelTasks = 0x8c18ef38;  // u32[2][3]
inline constexpr u32 kMemberPickTasks = 0x8c18ef50;   // u32[2]
inline constexpr u32 kPickControlTasks = 0x8c18ef58;  // u32[2]
inline constexpr u32 kOrderInputTasks = 0x8c18ef60;   // u32[2]
inline constexpr u32 kOrderDisplayTasks = 0x8c18ef68; // u32[2]
inline constexpr u32 kElementCueTasks = 0x8c18ef70;   // u32[2]
inline constexpr u32 kSidePanelTasks = 0x8c18ef78;    // u32[2]
inline constexpr u32 kOrderWaitSeconds = 0x8c18f17e;  // s16
inline constexpr u32 kOrderWaitFrames = 0x8c18f180;   // s16
inline constexpr u32 kSelectBlocks = 0x8c18f18c;      // u32[7]
inline constexpr u32 kSelectBlockCount = 7;
inline constexpr u32 kSelectBlockRecords = 0x8c18f1a8;  // 7 x 12 bytes
inline constexpr u32 kPickPhase = 0x8c18f1fc;       // u8
inline constexpr u32 kPickDone = 0x8c18f1fd;        // u8
inline constexpr u32 kOrderPhase = 0x8c18f1fe;      // u8: 4 while the order input is accepted
inline constexpr u32 kOrderDone = 0x8c18f1ff;       // u8
inline constexpr u32 kCursorOff = 0x8c18f200;       // u8[4]
inline constexpr u32 kOrderSizeElement = 0x8c18f204;  // u32
inline constexpr u32 kSelectPhaseRunning = 17;       // sel_phase while the selection tasks run
inline constexpr u32 kOrderPhaseInput = 4;

// The member pick and order scenes' texture set (program image).
inline constexpr u32 kPickTextureSet = 0x8c1294a4;

}  // namespace orvex::gen::select_scene
