#pragma once

// The two top-ten tables (scores and wins, kept as backup records 3 and 4), the places noted per
// player, and the per-player name-entry records and words.

#include "gen/guest.h"

namespace orvex::gen::high_scores {

inline constexpr u32 kPlaces = 10;

// ScoreTableEntry: 16 bytes, ten of them.
inline constexpr u32 kScoreTable = 0x8c189140;
inline constexpr u32 kScoreEntrySize = 16;
inline constexpr u32 kScore = 0x0c;  // u32, compared unsigned
// WinsTableEntry: 12 bytes, ten of them, right after the score table.
inline constexpr u32 kWinsTable = 0x8c1891e0;
inline constexpr u32 kWinsEntrySize = 12;
inline constexpr u32 kWins = 0x0a;   // u16, compared unsigned
// Fields both entries share.
inline constexpr u32 kTeam = 0x00;     // u16[3]: the team's character ids
inline constexpr u32 kName = 0x06;     // u8[3]: character codes
inline constexpr u32 kNameEnd = 0x09;  // u8: 0x20 in a fresh score entry until its name is committed

constexpr u32 score_entry(u32 n) { return kScoreTable + kScoreEntrySize * n; }
constexpr u32 wins_entry(u32 n) { return kWinsTable + kWinsEntrySize * n; }

// Places and pending entries per player (u8 each, players 0-3).
inline constexpr u32 kScoreRank = 0x8c36a464;
inline constexpr u32 kWinsRank = 0x8c36a468;
inline constexpr u32 kEntryFlags = 0x8c27d384;  // bit 0 score, 1 wins pending; 2, 3 save the table
inline constexpr u32 kScorePending = 1, kWinsPending = 2, kSaveScores = 4, kSaveWins = 8;
inline constexpr u32 kSideBits = 0x8c27ca8a;    // u16: bit 0 a score entry to make, bit 1 a wins entry

// NameEntryRecord: 80 bytes per player.
inline constexpr u32 kEntryRecords = 0x8c36a324;
inline constexpr u32 kEntryRecordSize = 80;
constexpr u32 entry_record(u32 p) { return kEntryRecords + kEntryRecordSize * p; }
inline constexpr u32 kFlags = 4;        // u32: 1 cursor shown, 2 finish asked, 4 closed, 8 committed
inline constexpr u32 kState = 36;       // u8
inline constexpr u32 kSlots = 38;       // u8[4]: letter indexes
inline constexpr u32 kCursor = 62;      // i16
inline constexpr u32 kLetter = 64;      // i16
inline constexpr u32 kWord66 = 66;      // i16: 30 at the start, not read
inline constexpr u32 kHoldTimer = 68;   // i16
inline constexpr u32 kWord70 = 70;      // i16: 114 + 320 p at the start, not read
inline constexpr u32 kWord72 = 72;      // i16: -4 at the start, not read
inline constexpr u32 kCursorShown = 1, kFinishAsked = 2, kClosed = 4, kCommitted = 8;
inline constexpr u32 kNotStarted = 0, kStart = 16, kEditing = 17, kFinish = 32, kCommit = 33, kHold = 48;
inline constexpr u32 kBlank = 60, kBack = 61, kEnd = 62;

// Per-player words (i16 each).
inline constexpr u32 kEntryTimer = 0x8c36a486;
inline constexpr u32 kEntryInput = 0x8c36a47c;
inline constexpr u32 kRepeatDelay = 0x8c36a46c;
inline constexpr u32 kRepeatPeriod = 0x8c36a474;
inline constexpr u32 kCleared485 = 0x8c36a485;  // u8 the set-up clears

// Program-image data.
inline constexpr u32 kCharmap = 0x8c131ee4;       // u8 per letter index
inline constexpr u32 kGlyphs = 0x8c131fa4;        // 8-byte sprite descriptors per letter index
inline constexpr u32 kPanelX = 0x8c131e84;        // i16[4]
inline constexpr u32 kPanelY = 0x8c131e8c;        // i16[4]
inline constexpr u32 kReservedNames = 0x8c131e94; // 20 x 4 bytes
inline constexpr u32 kReservedCount = 20;

}  // namespace orvex::gen::high_scores
