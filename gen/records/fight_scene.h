#pragma once

// Globals and tables of the fight scene: its entry, load chain and fighter loading, set-up,
// per-frame handlers and display, fight result and music, numbered data files, byte-run unpacker
// and team slot replacement. Game-state words not yet named in game_state.h are named here.

#include "gen/records/game_state.h"

namespace orvex::gen::fight_scene {

// Numbered data files: one per character number.
inline constexpr u32 kNumberedFileCount = 64;
inline constexpr u32 kNumberedFileSize = 0x8c12f054;  // i32[64]: size rounded up to 32, -1 when missing
inline constexpr u32 kNumberedFileFormat = 0x8c111c94;  // string: name format, one integer argument
inline constexpr u32 kSectorBytes = 2048;
inline constexpr u32 kFitMargin = 0x8000;  // free bytes a character's data must leave over

// Byte-run unpacker.
inline constexpr u32 kLastUnpackedSize = 0x8c35c12c;  // u32

// Fight result.
inline constexpr u32 kRoundJudgement = 0x8c27d392;  // i16: > 0 the first player leads, < 0 the second

// Fight music.
inline constexpr u32 kPlayerPickBits = 0x8c27cb5f;  // u8: bit i for player i
inline constexpr u32 kMusicTable = 0x8c12f028;      // u16 per index: low byte the music entry
inline constexpr u32 kMusicRequest = 0x400;         // request word = this | music entry
inline constexpr u32 kRankOfFinal = 7;              // rank whose music changes on the strip's arrival

// Fight load chain and its loading screen.
inline constexpr u32 kFightLoadState = 0x8c36517a;   // u8: 0-11
inline constexpr u32 kLoadScreenState = 0x8c365178;  // u8: 0, 16, 32, 33, 34, 48, 64
inline constexpr u32 kFightLoading = 0x8c35c138;     // u32: 1 while the chain runs
inline constexpr u32 kFightSlotTable = 0x8c36517c;   // u32[6]: TeamSlot of fighter 3*player + slot
inline constexpr u32 kFightSlotIndex = 0x8c365194;   // u32[6]: entry k holds k
inline constexpr u32 kFighterCount = 6;
inline constexpr u32 kLastLoadState = 11;
inline constexpr u32 kStageNumber = 0x8c2179a0;          // u8, read signed
inline constexpr u32 kStageElements = 0x8c111cac;        // u32[9]: element of group 0 per stage number
inline constexpr u32 kStageElementsBytes = 36;
inline constexpr u32 kStagedLoaderState = 0x8c3599dc;    // u8: state of the staged fight-data loader
inline constexpr u32 kRampLiterals = 0x8c0ccd48;         // f32: step and start of two ramps
inline constexpr u32 kLoadScreenBlock = 0x8c365174;      // u32: unpacked loading-screen textures, 0 none
inline constexpr u32 kLoadScreenTexture = 0x8c365144;    // texture entry of 12 bytes
inline constexpr u32 kLoadScreenTextureNumber = 48;
inline constexpr u32 kLoadScreenTextureControl = 0x40800000;
inline constexpr u32 kLoadScreenTextureFile = 0x8c12f2b4;  // data set of one entry
inline constexpr u32 kLoadScreenElementFile = 0x8c12f2b8;  // data set of one entry
inline constexpr u32 kLoadScreenTextureSet = 0x8c12f2bc;   // texture-set record
inline constexpr u32 kLoadScreenGroupParams = 0x8c12f15c;  // element group registration: r7
inline constexpr u32 kLoadScreenGroupParams2 = 0x8c12f164;  // and its first stack word
inline constexpr u32 kLoadScreenGroupWidth = 384;           // its third stack word

// Team slot replacement.
inline constexpr u32 kFightSlotCurrent = 0x8c3651ac;  // u32: fighter k of the replacement under way
inline constexpr u32 kStartXTable = 0x8c12968c;       // u32[2][3]: starting x per side and slot
inline constexpr u32 kStartY = 672;
inline constexpr u32 kFightFlags = 0x8c35bf24;        // u32 fight_flags
inline constexpr u32 kFightEnding = 0x10100;          // fight_flags bits that skip a rebuild

// The fight's per-frame handlers.
inline constexpr u32 kTransitionFlags = 0x8c36897c;  // u8
inline constexpr u32 kStripArrived = 0x01;           // transition_flags: a strip reached its target
inline constexpr u32 kEndStrips = 0x02;              // transition_flags: every running strip ends
inline constexpr u32 kFightPhaseTimer = 0x8c27cb8c;  // u32, compared signed
inline constexpr u32 kPhaseFrames = 900;
inline constexpr u32 kWindDownFrames = 300;
inline constexpr u32 kRoundResult = 0x8c27d394;      // u8: 3 deciding, 0 or 1 the winner, 2 neither
inline constexpr u32 kDeciding = 3;
inline constexpr u32 kRankMode = 0x8c27ca9d;         // u8
inline constexpr u32 kFightTime = 0x8c27cb80;        // s16: frames of the fight
inline constexpr u32 kGaugeBits = 0x8c27caa2;        // u8
inline constexpr u32 kCountedScene = 258;            // ends the fight by scene_counter
inline constexpr u32 kTimeOverEvent = 0x127;
inline constexpr u32 kRoundTaskList = 57;
inline constexpr u32 kKnockOutName = 0x8c111c84;
inline constexpr u32 kTimeOverName = 0x8c111c88;
inline constexpr u32 kRankModeFormat = 0x8c111ca0;
inline constexpr u32 kRankModeDepth = 0x8c0cc274;     // f32 literal
inline constexpr u32 kPaletteFileBlock = 0x8c12f2c4;  // held-block word
inline constexpr u32 kFightPaletteBlock = 0x8c12b098;  // held-block word
inline constexpr u32 kOutcomeWon = 1;
inline constexpr u32 kOutcomeNone = 5;
inline constexpr u32 kSlotOutcome = 0x18;            // TeamSlot u8

// fight_flags bits.
inline constexpr u32 kMusicRequested = 1u << 0;
inline constexpr u32 kFightStarts = 1u << 1;
inline constexpr u32 kTimeOverDone = 1u << 3;
inline constexpr u32 kKnockOutDone = 1u << 4;
inline constexpr u32 kClosingDone = 1u << 6;
inline constexpr u32 kKnockOut = 1u << 7;
inline constexpr u32 kKnockOutTaken = 1u << 8;
inline constexpr u32 kResultShown = 1u << 9;
inline constexpr u32 kTimeOverTaken = 1u << 16;
inline constexpr u32 kTimeOver = 1u << 18;

// PlayerRecord fields booked at the fight's end.
inline constexpr u32 kAccumulator4c = 0x4c;   // u32: copy of +0x44
inline constexpr u32 kCleanRounds = 0x1f2;    // u8
inline constexpr u32 kTotalFrames = 0x1f4;    // u32
inline constexpr u32 kChildContext = 0x80;    // u32[6]
inline constexpr u32 kContextD0 = 0xd0;       // u32[8]
inline constexpr u32 kContextF0 = 0xf0;       // u32[3]

// Fight display set-up: blocks of float triples used by the display routines.
inline constexpr u32 kTripleSetsA = 0x8c3599e0;  // 4 records of 156 bytes: three groups
inline constexpr u32 kTripleSetsB = 0x8c359c50;  // 4 records of 104 bytes: two groups
inline constexpr u32 kTripleSetsC = 0x8c359df0;  // 4 records of 56 bytes
inline constexpr u32 kTripleSetsD = 0x8c359ed0;  // 4 triples
inline constexpr u32 kTripleSetsDCount = 0x8c359f00;  // u16
inline constexpr u32 kTripleGroupSize = 52;      // four triples and a u16 at +0x30
inline constexpr u32 kTripleSetASize = 156, kTripleSetBSize = 104, kTripleSetCSize = 56;
inline constexpr u32 kDisplayList = 66;

// Fight scene set-up.
inline constexpr u32 kSetUpWord = 0x8c35c134;        // u32, cleared
inline constexpr u32 kClockReal = game_state::kRoundClock;  // u16 clock_real: 99 at the start
inline constexpr u32 kClockFrames = 0x8c27cb7a;      // u16
inline constexpr u32 kClockFramesReload = 0x8c27cb7c;  // u16
inline constexpr u32 kClockLast = 0x8c27cb7e;        // u16
inline constexpr u32 kTimerSetting = 0x8c369e10;     // u8: 1-4 faster clocks, else 126 frames
inline constexpr u32 kDisplayWord = 0x8c35ab4c;      // u32, cleared
inline constexpr u32 kPlayerTally = game_state::kPlayerCounterCb72;  // u8[4] player_tally
inline constexpr u32 kSidePhase = 0x8c12bf48;        // u8[2]
inline constexpr u32 kCpuClock = 0x8c131e2c;         // u16: clock
inline constexpr u32 kLevelSetting = 0x8c369e11;     // u8
inline constexpr u32 kCpuBaseLevel = 0x8c131e2a;   // u8: cpu_base_level, the level setting's copy
inline constexpr u32 kCpuLevelBias = 0x8c131e2e;   // s8: cpu_level_bias, the rank part of the level
inline constexpr u32 kCpuFightLevel = 0x8c131e29;  // u8: cpu_fight_level, 0-7
inline constexpr u32 kCpuLevelMax = 7;
inline constexpr u32 kCountedSceneLevel = 3;
inline constexpr u32 kLevelRankTable = 0x8c12effc;   // s8 multiplier, s8 minimum per rank
inline constexpr u32 kLevelOffsetTable = 0x8c12efbc;  // s8[8] per level setting, by rank_mode
inline constexpr u32 kStagedLoaderByte = 0x8c3599dd;  // u8, cleared
inline constexpr u32 kStageWords = 0x8c21797c;       // u16[2], cleared
inline constexpr u32 kSceneTaskName = 0x8c111c20;
inline constexpr u32 kSideTaskName = 0x8c111c24;
inline constexpr u32 kSetUpLiterals = 0x8c0ca510;    // f32 at +0, +4, +0xc, +0x10, +0x14
inline constexpr u32 kCpuHealthTable = 0x8c12f00e;   // s16 per rank_mode
inline constexpr u32 kSidePhaseRoutines = 0x8c12c04c;  // u32 routine addresses

// Fight scene entry and loading handler.
inline constexpr u32 kFightScene = 0x303;
inline constexpr u32 kSceneCounter = 0x8c27cb90;         // u32
inline constexpr u32 kFightEndStep = 0x8c35c128;         // u32: step of the fight's closing handler
inline constexpr u32 kFightLoadStep = 0x8c27cb98;        // u32: 0, 1 or 2
inline constexpr u32 kTwoPlayerFightCount = 0x8c27ca98;  // u32
inline constexpr u32 kFightSceneName = 0x8c111c14;       // string naming system_task

// Fighter data loading.
inline constexpr u32 kFighterLoadState = 0x8c365179;     // u8: 0, then 3-12
inline constexpr u32 kFighterLoadSubstate = 0x8c36517b;  // u8: 0-3, shared by every fighter
inline constexpr u32 kCommonDataLoadState = 0x8c12b09c;  // u8, read signed: 0-4
inline constexpr u32 kFreeHeapAfterLoad = 0x8c35c130;    // u32
inline constexpr u32 kCellTextureEntries = 0x8c2181d0;   // 1024 texture entries of 12 bytes
inline constexpr u32 kCellTextureCount = 1024;
inline constexpr u32 kCellTextureSource = 0x8c21b1d0;    // the entries' common data record
inline constexpr u32 kCellTextureControl = 0x8800000;
inline constexpr u32 kCellTextureFirst = 256;            // texture number of entry 0
inline constexpr u32 kCellTextureSet = 0x8c12afec;       // texture-set record; count word at +4
inline constexpr u32 kCommonTextureSet = 0x8c12f154;     // texture-set record
inline constexpr u32 kTextureEntryStorage = 0x8c35c13c;
inline constexpr u32 kTextureEntryStorage2 = 0x8c35e53c;
inline constexpr u32 kPaletteFileName = 0x8c111cd0;      // string
inline constexpr u32 kLinkedActorTable = 0x8c12f320;     // 4 bytes per char_id: +2j actor j's selector
inline constexpr u32 kNoSelector = 0xff;
inline constexpr u32 kTextureSetLoadState = 0x8c12b0a4;  // u32: -1 when no texture-set load runs
inline constexpr u32 kCommonSelector = 48;
inline constexpr u32 kSharedSelector = 49;

}  // namespace orvex::gen::fight_scene
