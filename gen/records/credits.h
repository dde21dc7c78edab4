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

// The handler that takes the game to scene 6 (task system side).
inline constexpr u32 kSceneSixHandler = 0x8c09525c;
inline constexpr u32 kServiceScene = 6;

}  // namespace orvex::gen::credits
