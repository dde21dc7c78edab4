#pragma once

// Values the scene programs keep for the scene elements to show (tally words, countdown, team
// characters, image words of the loading scene), the two rank tables, and the frame lookup that
// turns them into element frame numbers.

#include "gen/records/guest_main.h"

namespace orvex::gen::scene_values {

// --- scene program values ------------------------------------------------------------------------
inline constexpr u32 kTallyWords = 0x8c36899c;  // s32[5]: [4] is the sum of [0] to [3]
inline constexpr u32 kTallyCount = 0x8c3689b0;  // s32
inline constexpr u32 kTeamChars = 0x8c3689b6;   // u8[3] (scene_team_chars), read from +2 down
inline constexpr u32 kCountdown = 0x8c3695f8;   // s32 (scene_countdown)
// u16 image words of the loading scene, each the previous plus the images loaded for it.
inline constexpr u32 kImageWords = 0x8c368980;  // u16[5]

// --- rank tables (guest_main.h: kRecord3 and kRecord4) -------------------------------------------
inline constexpr u32 kRankA = guest_main::kRecord3;  // ten 16-byte RankEntryA
inline constexpr u32 kRankASize = 16;
inline constexpr u32 kRankB = guest_main::kRecord4;  // ten 12-byte RankEntryB
inline constexpr u32 kRankBSize = 12;
inline constexpr u32 kRankEntries = 10;
inline constexpr u32 kRankCharIds = 0x00;  // s16[3]
inline constexpr u32 kRankCodes = 0x06;    // s8[3], then a zero byte
inline constexpr u32 kRankAKey = 0x0c;     // s32
inline constexpr u32 kRankBKey = 0x0a;     // u16

constexpr u32 rank_a(u32 k) { return kRankA + kRankASize * k; }
constexpr u32 rank_b(u32 k) { return kRankB + kRankBSize * k; }

// --- frame lookup ----------------------------------------------------------------------------------
// 283 s16 entries (ids 5-287) in the program image: body = kLookupBase + entry.
inline constexpr u32 kLookupTable = 0x8c062e58;
inline constexpr u32 kLookupBase = 0x8c062e50;
inline constexpr u32 kLookupFirstId = 5;
inline constexpr u32 kLookupIds = 283;
// The lookup's stack frame, from r15 after its prologue.
inline constexpr u32 kLookupScratch = 0;      // u32
inline constexpr u32 kLookupScratchByte = 5;  // u8
inline constexpr u32 kLookupResult = 6;       // s16
inline constexpr u32 kLookupDefault = 8;      // s16
inline constexpr u32 kLookupId = 10;          // s16
inline constexpr u32 kLookupFrame = 12;       // below the pushed pr

static_assert(kRankA == 0x8c189140 && kRankB == 0x8c1891e0);

}  // namespace orvex::gen::scene_values
