#pragma once

// The fight's display state: team gauges, the display tasks' work records, the element tables
// they start from and the staged fight-scene loading.

#include "gen/records/player.h"

namespace orvex::gen::fight_display {

// --- team gauges (PlayerRecord and ActorRecord words) ----------------------------------------
inline constexpr u32 kPowerGauge = player::kTeamResource;       // s32: 112 per stock
inline constexpr u32 kSecondGauge = player::kTeamResource + 4;  // s32
inline constexpr u32 kRefillTick = player::kField40;            // u8: power fill assist frames
inline constexpr u32 kFlagsPanel = 0x20;                        // player::kFlags0c: four-element panel
inline constexpr s32 kStock = 112;
inline constexpr s32 kPowerBase = 336;   // ceiling with the whole team in the fight
inline constexpr s32 kPowerMax = 560;
inline constexpr s32 kSecondMax = 224;
inline constexpr u32 kGaugePending = 0x4da;      // ActorRecord: s16[2][3], gauge i entry j at 6i + 2j
inline constexpr u32 kNoPowerGain = 0x4000000;   // ActorRecord flags_49c: power gains are dropped
constexpr u32 gauge(u32 side, u32 i) { return player::record(side) + kPowerGauge + 4 * i; }
constexpr u32 pending(u32 i, u32 j) { return kGaugePending + 6 * i + 2 * j; }

// --- globals ---------------------------------------------------------------------------------
inline constexpr u32 kGaugeFillBits = 0x8c27caa2;  // u8: bit 1 power fill assist, bit 2 second gauge full
inline constexpr u32 kFillPower = 0x2;
inline constexpr u32 kFillSecond = 0x4;
inline constexpr u32 kFightFlags = 0x8c35bf24;     // u32
inline constexpr u32 kRoundRunning = 0x4;          // fight_flags: the round is running

// --- gauge display task (GaugeDisplayWork, 20 bytes at TaskRecord +0x10) ---------------------
namespace gauge_work {
inline constexpr u32 kSide = 0;           // u8
inline constexpr u32 kFrameState = 1;     // u8
inline constexpr u32 kStockState = 2;     // u8
inline constexpr u32 kLevelState = 3;     // u8
inline constexpr u32 kFrameElement = 5;   // u8
inline constexpr u32 kStockElement = 6;   // u8
inline constexpr u32 kLevel1Element = 7;  // u8
inline constexpr u32 kLevel2Element = 8;  // u8
inline constexpr u32 kStocks = 12;        // u32
inline constexpr u32 kSecondStocks = 16;  // u32
}  // namespace gauge_work
// Element tables: the element number is the low byte of each word; side s at s * stride.
inline constexpr u32 kFrameElements = 0x8c1114c4;   // stride 8: intro, resting
inline constexpr u32 kStockElements = 0x8c1114d4;   // stride 8: resting, change
inline constexpr u32 kLevel1Elements = 0x8c1114e4;  // stride 8: held, reaching
inline constexpr u32 kLevel2Elements = 0x8c1114f4;  // stride 20: held, reaching
inline constexpr u32 kElementGroup = 2;             // the fight's display elements

// --- team panel task (TeamPanelWork, 188 bytes) ----------------------------------------------
namespace panel_work {
inline constexpr u32 kSide = 8;        // u32
inline constexpr u32 kState = 184;     // u8
inline constexpr u32 kElement = 185;   // u8
}  // namespace panel_work

// --- staged fight-scene loading and the preload scene ---------------------------------------
inline constexpr u32 kLoadStage = 0x8c3599dc;      // u8: 0, 16, 32, 33, 34, 48, 64 (done)
inline constexpr u32 kTextureRecords = 0x8c359f04; // 4 x 12 bytes: block, 0x40800000, 11 + i
inline constexpr u32 kTextureRecordSize = 12;
inline constexpr u32 kTextureWord = 0x40800000;
inline constexpr u32 kTextureIndex = 11;           // of record 0
inline constexpr u32 kLoadBlocks = 0x8c359fc4;     // u32[4]: the unpacked blocks (0 = none)
inline constexpr u32 kLoadBlockCount = 4;
inline constexpr u32 kPreloadDone = 0x8c359fd4;    // u8: the preload scene leaves once non-zero
inline constexpr u32 kPreloadStep = 0x8c359fd5;    // u8: 0, 1, 2
inline constexpr u32 kPackedFileNames = 0x8c12be8c;   // u32[4]: file name addresses
inline constexpr u32 kElementFileName = 0x8c12be9c;   // u32[1]
inline constexpr u32 kTextureSet = 0x8c12b598;        // texture-set descriptor
inline constexpr u32 kElementTables = 0x8c12b5a0;     // element-group registration arguments
inline constexpr u32 kElementDrawTables = 0x8c12b5b0;
inline constexpr u32 kPreloadTaskName = 0x8c1114b4;
inline constexpr u32 kPreloadTaskList = 9;
inline constexpr u32 kPreloadScene = 0x304;

// --- bars ------------------------------------------------------------------------------------
// BarQuad (52 bytes): four corners of {x, y, z} floats and an opacity word.
namespace bar_quad {
inline constexpr u32 kX0 = 0x00;
inline constexpr u32 kY0 = 0x04;
inline constexpr u32 kZ0 = 0x08;
inline constexpr u32 kX1 = 0x0c;
inline constexpr u32 kY1 = 0x10;
inline constexpr u32 kX2 = 0x18;
inline constexpr u32 kX3 = 0x24;
inline constexpr u32 kOpacity = 0x30;  // its low byte is the alpha
inline constexpr u32 kSize = 52;
}  // namespace bar_quad
// StunBarRecord (56 bytes): a BarQuad and the blink state.
inline constexpr u32 kStunBlinkTick = 0x32;  // u16
inline constexpr u32 kStunBlinkOn = 0x34;    // u8
inline constexpr u32 kHealthBarQuads = 0x8c3599e0;  // BarQuad[2][3]: side s, order position p
inline constexpr u32 kStunBarRecords = 0x8c359df0;  // StunBarRecord[2]
inline constexpr u32 kGaugeBarQuads = 0x8c359c50;   // BarQuad[2][2]: side s, gauge g
constexpr u32 health_bar_quad(u32 side, u32 p) { return kHealthBarQuads + 156 * side + 52 * p; }
constexpr u32 stun_bar_record(u32 side) { return kStunBarRecords + 56 * side; }
constexpr u32 gauge_bar_quad(u32 side, u32 g) { return kGaugeBarQuads + 104 * side + 52 * g; }
// StripVertex (16 bytes): f32 x, y, z and an ARGB colour.
inline constexpr u32 kStripVertexSize = 16;
inline constexpr u32 kStripDraw = 0x8c0937f8;  // r4 vertices, r5 count, r6 kind (1 translucent)
// Program-image floats read where they lie.
inline constexpr u32 kHealthScale = 0x8c0a652c;
inline constexpr u32 kGuardThreshold = 0x8c0a679c;
inline constexpr u32 kStunScale = 0x8c0a6da4;
inline constexpr u32 kPowerBarScale = 0x8c0a6910;
inline constexpr u32 kSecondBarScale = 0x8c0a6b50;
// Gauge bar colours of level k at table + 4k; the word before each table is the empty colour.
inline constexpr u32 kPowerColours = 0x8c12bf00;
inline constexpr u32 kSecondColours = 0x8c12bf1c;
inline constexpr u32 kFrameCounter = 0x8c27cb84;  // u32

// --- round display task (RoundDisplayWork, 188 bytes) and the judgement meter ------------------
namespace round_work {
inline constexpr u32 kJudgementShown = 16;  // s16
inline constexpr u32 kSlide = 22;           // s16: -128 from the fight routine, up by 4 to 0
inline constexpr u32 kClockAnim = 184;      // u8: 0, 1, 16, 17, 32, 33
inline constexpr u32 kBlinkCount = 186;     // u8
}  // namespace round_work
inline constexpr u32 kClockReal = 0x8c27cb78;         // s16: the round clock
inline constexpr u32 kClockFrames = 0x8c27cb7a;       // s16: counting frames left in this count
inline constexpr u32 kClockFramesReload = 0x8c27cb7c; // s16
inline constexpr u32 kClockPrevious = 0x8c27cb7e;     // s16
inline constexpr u32 kRoundFrameCount = 0x8c27cb80;   // u16
inline constexpr u32 kClock = 0x8c131e2c;             // 16 bits: copy of the clock for others
inline constexpr u32 kDebugFlagWords = 0x8c35ab38;    // u32: bit 4 stops the clock
inline constexpr u32 kClockStop = 0x10;
inline constexpr u32 kTimeOver = 0x40000;             // fight_flags bit 18
inline constexpr u32 kFinishWanted = 0x100;           // fight_flags bit 8
inline constexpr u32 kTimeOverWanted = 0x10000;       // fight_flags bit 16
inline constexpr u32 kRoundEnding = kFinishWanted | kTimeOverWanted;
inline constexpr u32 kRoundJudgement = 0x8c27d392;    // s16: -90..90, positive favours side 0
inline constexpr u32 kRoundResult = 0x8c27d394;       // u8: 0 side 0, 1 side 1, 2 draw, 3 undecided
inline constexpr s32 kJudgementMax = 90;
inline constexpr u32 kJudgementDelta = 0x4ec;         // ActorRecord s16 (fighter_gauges::kHitBudget)
inline constexpr u32 kJudgementLevel = 0x4ee;         // ActorRecord s16 (fighter_gauges::kHitMax)
inline constexpr u32 kWobbleIndex = 0x8c359fd6;       // s8: -1 while idle
inline constexpr u32 kWobbleLevel = 0x8c3599dd;       // u8: the table row
inline constexpr u32 kWobbleTable = 0x8c12bea0;       // rows of nine s16; 100 ends a row
inline constexpr u32 kWobbleRowSize = 18;
inline constexpr u32 kWobbleEnd = 100;
inline constexpr u32 kAnchorPoints = 0x8c359ed0;      // 4 x {f32 x, y, z}
inline constexpr u32 kMeterTextures = 0x8c12b598;
inline constexpr u32 kMeterDepth2 = 0x8c0a7fd8;       // f32 of the program image
inline constexpr u32 kMeterDepth3 = 0x8c0a8078;       // f32 of the program image

// --- round-end announcements (3-byte task work) ----------------------------------------------
inline constexpr u32 kAnnounceState = 1;        // work byte
inline constexpr u32 kAnnounceAwaited = 2;      // work byte: the element waited for
inline constexpr u32 kStageFlags = 0x8c2179c4;  // u16: bit 5 held while the finish plays
inline constexpr u32 kStageHold = 0x20;
inline constexpr u32 kPaletteCycleHold = 0x8c3651b0;  // u32: bit 0 holds the palette cycling
inline constexpr u32 kFinishShown = 0x800;      // player::kFlags12 bits, both sides
inline constexpr u32 kFinishEnded = 0x1000;
inline constexpr u32 kTimeOverRan = 0x8;        // fight_flags bits these tasks raise
inline constexpr u32 kFinishRan = 0x10;
inline constexpr u32 kResultEnded = 0x20;
inline constexpr u32 kResultChosen = 0x200;
inline constexpr u32 kFinishMayEnd = 0x20000;
inline constexpr u32 kResultTaskName = 0x8c11152c;
inline constexpr u32 kAnnounceTaskList = 57;
inline constexpr u32 kAnnounceWorkSize = 3;
inline constexpr u32 kUntouchedTeam = 336;      // team health total of three full members

// --- combo counter (3-byte task work: side, state, awaited element) ----------------------------
inline constexpr u32 kComboPrev = player::kField08;   // u8: the count one step before
inline constexpr u32 kComboShown = player::kField09;  // u8: the count on display
inline constexpr u32 kBonus = player::kField48;       // u32: the last bonus added
inline constexpr u32 kActionStatSize = 6;             // {i16 uses, i16 count at last use, i16 third}
inline constexpr u32 kActionStatCount = 11;
inline constexpr u32 kComboScoreTable = 0x8c111530;   // 11 x {u32 base, per_step, extra}
inline constexpr u32 kComboScoreSize = 12;
inline constexpr u32 kComboMax = 99;

}  // namespace orvex::gen::fight_display
