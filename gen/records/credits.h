#pragma once

// The game side's credit globals: the per-frame copies of the board's coin records, the coin
// event and the change and join bits, and the field names of those copies as the credit code
// reads them (the board side names the same records in records/board.h).

#include "gen/records/game_state.h"

namespace orvex::gen::credits {

// BoardSettings copy (17 bytes; byte 2 is left unwritten by the board's copy routine).
namespace board_settings {
inline constexpr u32 kFreePlay = 0;
inline constexpr u32 kPerPlayerCoins = 1;
inline constexpr u32 kSize = 17;
}  // namespace board_settings

// CoinState copy (48 bytes) and its four 8-byte per-player entries.
namespace coin_state {
inline constexpr u32 kCoinsPerCredit = 7;
inline constexpr u32 kCoins = 10;        // u16
inline constexpr u32 kCredits = 12;      // u16
inline constexpr u32 kCreditReady = 14;  // u8
inline constexpr u32 kPlayers = 16;
inline constexpr u32 kPlayerSize = 8;
inline constexpr u32 kPlayerCredits = 2;      // u16
inline constexpr u32 kPlayerCoins = 4;        // u16
inline constexpr u32 kPlayerCreditReady = 6;  // u8
inline constexpr u32 kSize = 48;
constexpr u32 player(u32 i) { return kPlayers + kPlayerSize * i; }
}  // namespace coin_state

// CreditStatus (3 bytes, filled by the board's credit display values).
namespace credit_status {
inline constexpr u32 kCredits = 0;
inline constexpr u32 kCoinsPerCredit = 1;
inline constexpr u32 kCoinRemainder = 2;
inline constexpr u32 kSize = 3;
}  // namespace credit_status

inline constexpr u32 kCoinEvent = 0x8c369644;           // u8: 1 in the frame of a coin event
inline constexpr u32 kSavedBoardSettings = 0x8c369645;  // 17 bytes: last frame's copy
inline constexpr u32 kSavedCoinState = 0x8c369656;      // 48 bytes: last frame's copy
inline constexpr u32 kCreditChangeBits = 0x8c27cb62;    // u8: bit i, player i's credits changed
inline constexpr u32 kJoinRequestBits = 0x8c27cb63;     // u8: consumed by the join handler
inline constexpr u32 kPlayerBitsCa89 = game_state::kStartLocks;  // u8: bit i blocks player i's join
inline constexpr u32 kTopTenFlags = 0x8c27d384;         // u8 per player
inline constexpr u32 kTopTenEntryBits = 0x03;
inline constexpr u32 kTopTenSave3 = 0x04;
inline constexpr u32 kTopTenSave4 = 0x08;
inline constexpr u32 kServiceRequest = 0x8c3741f0;      // u32, set by the board
inline constexpr u32 kStartRequestBit = 0x2000;         // board I/O state +8 and board input words

// Credit prompts and displays: the SpriteCell table of the program image and its entries, the
// texture set every sprite is drawn from, and the per-player layout tables.
inline constexpr u32 kPromptSprites = 0x8c12ee4c;  // 8-byte SpriteCell entries
inline constexpr u32 kCellSize = 8;
inline constexpr u32 kNoCoinPrompt = 0, kStartPrompt = 1, kEntryPrompt = 2, kContinueTitle = 3,
                     kLargeDigits = 4, kCreditLabel = 14, kSeparator = 15, kSmallDigits = 16,
                     kPartCreditPrompt = 27, kLeaveDisplay = 28;
constexpr u32 prompt_cell(u32 k) { return kPromptSprites + kCellSize * k; }
inline constexpr u32 kDrawTextureSet = 0x8c35be94;
inline constexpr u32 kWhite = 0xffffffff;
inline constexpr u32 kFlashBit = 0x40;  // frame_count bit: prompt phase
inline constexpr u32 kFrameCount = guest_main::kFrameCounter;

// Positions of the prompt page (pairs of f32 x, y per player).
inline constexpr u32 kPageEntryPositions = 0x8c1306d4;
inline constexpr u32 kPageStartPositions = 0x8c1306c4;
inline constexpr u32 kPageNoCoinPositions = 0x8c1306e4;
inline constexpr u32 kPagePartCreditPositions = 0x8c1306f4;

// prompt_layout of the per-player pass.
inline constexpr u32 kLayoutEntry = 0x8c130704;       // x, y per player
inline constexpr u32 kLayoutStartX = 0x8c130714;      // f32 per player
inline constexpr u32 kLayoutStateTable = 0x8c13071c;  // u32 per player_state value
inline constexpr u32 kLayoutNoPrompt = 255;
inline constexpr u32 kLayoutPartCreditX = 0x8c13072c;
inline constexpr u32 kLayoutNoCoinX = 0x8c130734;
inline constexpr u32 kLayoutContinueX = 0x8c13073c;
inline constexpr u32 kLayoutDigits = 0x8c130744;      // 16 bytes per player
inline constexpr u32 kLayoutLeaveX = 0x8c130764;

// The continue countdown and the leave display (one set of words for all players).
inline constexpr u32 kContinueSeconds = 0x8c27ca8e;  // s16
inline constexpr u32 kContinueFrames = 0x8c27ca90;   // s16
inline constexpr u32 kLeaveSeconds = 0x8c27ca92;     // s16
inline constexpr u32 kLeaveFrames = 0x8c27ca94;      // s16
inline constexpr u32 kContinueStart = 20;
inline constexpr u32 kButtonBits = 0x1f00;
inline constexpr u32 kButtonCutSeconds = 17;

// The credit display line.
inline constexpr u32 kHideLineByte = 0x8c369e15;  // u8: on scene 8, 1 hides the line
inline constexpr u32 kLineScene = 8;
inline constexpr u32 kFreePlayText = 0x8c112380;
inline constexpr u32 kFreePlayColumn = 15, kFreePlayRow = 29;

// The handler that takes the game to scene 6 (task system side).
inline constexpr u32 kSceneSixHandler = 0x8c09525c;
inline constexpr u32 kServiceScene = 6;

}  // namespace orvex::gen::credits
