#pragma once

// `PlayerRecord` (504 bytes, four of them from 0x8c27cba4) and its three 32-byte `TeamSlot`s at
// +0xfc. Every offset of the layout; names for the fields whose use is known, `kFieldXX` for the
// others. Reset values are those the record reset (0x8c094bca) leaves. game_state.h and
// actor_context.h hold older names for some of these offsets (kB1, kPoint, kSize, kOrder,
// kTeamGroup = kTeamCode, kSlotCharId = kSlotFightCharId, kTimer2c = kField2c, ...).

#include "gen/records/game_state.h"

namespace orvex::gen::player {

inline constexpr u32 kRecords = 0x8c27cba4;
inline constexpr u32 kRecordSize = 0x1f8;
inline constexpr u32 kRecordCount = 4;
inline constexpr u32 kRecordsEnd = kRecords + kRecordSize * kRecordCount;  // 0x8c27d384
inline constexpr u32 kPlayerCount = game_state::kPlayerCount;            // u8

constexpr u32 record(u32 n) { return kRecords + kRecordSize * n; }

// --- PlayerRecord fields (width; reset value) ----------------------------------------------------
inline constexpr u32 kField00 = 0x00;        // u8; 0
inline constexpr u32 kB1 = 0x01;             // u8; 0: low four bits index a team slot
inline constexpr u32 kField02 = 0x02;        // u8; 0
inline constexpr u32 kPoint = 0x03;          // u8; 0: team slot of the fighter now playing
inline constexpr u32 kTeamCode = 0x04;       // u8; 0xff: team code 0-20
inline constexpr u32 kSize = 0x05;           // u8; 3: team slots in use
inline constexpr u32 kActivity = 0x06;       // u8; 0xff: bit 0 = active
inline constexpr u32 kComboFlag = 0x07;      // u8; 0: hit count of the running combo
inline constexpr u32 kField08 = 0x08;        // u8; 0
inline constexpr u32 kField09 = 0x09;        // u8; 0: count shown as two digits
inline constexpr u32 kHuman = 0x0a;          // u8; kept: 1 human, 2 the other control value
inline constexpr u32 kFlags0c = 0x0c;        // u32; 0
inline constexpr u32 kField10 = 0x10;        // u8; 0
inline constexpr u32 kFlags12 = 0x12;        // u16; 0
inline constexpr u32 kCount14 = 0x14;        // u16; 0: held at 99
inline constexpr u32 kField16 = 0x16;        // u16; 0
inline constexpr u32 kField18 = 0x18;        // i16; 0
inline constexpr u32 kField1a = 0x1a;        // u16; 0
inline constexpr u32 kField1c = 0x1c;        // u16; 0
inline constexpr u32 kField1e = 0x1e;        // u16; 0
inline constexpr u32 kP20 = 0x20;            // u16[4]; 0: p20, p22, p24, p26
inline constexpr u32 kOrder = 0x28;          // u8[3]; 0xff: team slot fighting k-th
inline constexpr u32 kB2b = 0x2b;            // u8; 0
inline constexpr u32 kField2c = 0x2c;        // u16; kept
inline constexpr u32 kField2e = 0x2e;        // u16 array; kept
inline constexpr u32 kField34 = 0x34;        // u16; kept
inline constexpr u32 kTeamResource = 0x38;   // u32[2]; 0: gauges, full = 224
inline constexpr u32 kField40 = 0x40;        // u8; 0
inline constexpr u32 kField41 = 0x41;        // u8; 0
inline constexpr u32 kAccumulator44 = 0x44;  // u32; 0
inline constexpr u32 kField48 = 0x48;        // u32; 0
inline constexpr u32 kField4c = 0x4c;        // u32; 0
inline constexpr u32 kFlags50 = 0x50;        // u8; 0: selection flags
inline constexpr u32 kActiveContext = 0x54;  // u32; 0: TaskRecord of the active fighter
inline constexpr u32 kContext58 = 0x58;      // u32; 0: the side's second context (SideTeamRecord)
inline constexpr u32 kSlotTask5c = 0x5c;     // u32[3]; 0
inline constexpr u32 kFighterContext = 0x68; // u32[3]; 0
inline constexpr u32 kField80 = 0x80;        // u32[6]; 0
inline constexpr u32 kChildContext = kField80; // u32[6]: control task of linked actor i, or 0
inline constexpr u32 kParentContext = 0x98;  // u32[6]; 0
inline constexpr u32 kProjectileSlot = 0xb0; // u32[8]; 0
inline constexpr u32 kPartnerSlot = 0xd0;    // u32[8]; 0
inline constexpr u32 kSlotRecord = 0xf0;     // u32[3]; 0
inline constexpr u32 kTeam = 0xfc;           // TeamSlot[3]
inline constexpr u32 kActionStats = 0x15c;   // 11 x u16[3]; 0
inline constexpr u32 kField1a0 = 0x1a0;      // u32; 0
inline constexpr u32 kField1a4 = 0x1a4;      // u32; 0
inline constexpr u32 kField1a8 = 0x1a8;      // u32; 0
inline constexpr u32 kField1ac = 0x1ac;      // u32[5]; 0
inline constexpr u32 kField1c4 = 0x1c4;      // u16; 0
inline constexpr u32 kField1c6 = 0x1c6;      // u16[11]; 0
inline constexpr u32 kField1dc = 0x1dc;      // u16[2]; 0
inline constexpr u32 kField1e0 = 0x1e0;      // u16[2]; 0
inline constexpr u32 kField1e4 = 0x1e4;      // u16[4]; 0
inline constexpr u32 kField1ec = 0x1ec;      // u8; 0
inline constexpr u32 kField1f0 = 0x1f0;      // u16; kept
inline constexpr u32 kField1f2 = 0x1f2;      // u8; 0
inline constexpr u32 kField1f4 = 0x1f4;      // u32; 0

// kFlags50 bits.
inline constexpr u32 kKeepTeam = 0x01;
inline constexpr u32 kFlags50Bit1 = 0x02;
inline constexpr u32 kKeepPicks = 0x08;

// --- TeamSlot ------------------------------------------------------------------------------------
inline constexpr u32 kSlotCount = 3;
inline constexpr u32 kSlotSize = 0x20;
constexpr u32 team_slot(u32 side, u32 slot) { return record(side) + kTeam + kSlotSize * slot; }

inline constexpr u32 kSlotPickMode = 0x00;     // u8; 0xff: 1 random, 2 preset row, else fixed
inline constexpr u32 kSlotFightCharId = 0x01;  // u8; 0xff
inline constexpr u32 kSlotField02 = 0x02;      // u8; 0xff
inline constexpr u32 kSlotField03 = 0x03;      // u8; 0xff
inline constexpr u32 kSlotCharId = 0x04;       // u8; 0xff: character chosen, 0xff none
inline constexpr u32 kSlotField05 = 0x05;      // u8; 0xff
inline constexpr u32 kSlotField06 = 0x06;      // u8; 0xff
inline constexpr u32 kSlotField07 = 0x07;      // u8; 0xff
inline constexpr u32 kSlotHealth = 0x08;       // i16; 0: full = 112
inline constexpr u32 kSlotField0a = 0x0a;      // u16; 0
inline constexpr u32 kSlotStun = 0x0c;         // u16; 0xffff
inline constexpr u32 kSlotGuard = 0x0e;        // u16; 0xffff
inline constexpr u32 kSlotFlags = 0x10;        // u8; 0xff: bit 7 team leader
inline constexpr u32 kSlotField11 = 0x11;      // u8; 0xff
inline constexpr u32 kSlotField14 = 0x14;      // u32; 0
inline constexpr u32 kSlotField18 = 0x18;      // u8; 0
inline constexpr u32 kSlotField19 = 0x19;      // u8; 0
inline constexpr u32 kSlotField1a = 0x1a;      // u16; 0
inline constexpr u32 kSlotField1c = 0x1c;      // u16; 0

inline constexpr u32 kFullHealth = 112;
inline constexpr u32 kNoChar = 0xff;
inline constexpr u32 kLeader = 0x80;

// --- names the team task and its switch checks use ---------------------------------------------
inline constexpr u32 kTeamRequest10 = kField10;  // u8: kind of switch request taken this frame
inline constexpr u32 kTimer34 = kField34;        // u16: 600 after a member switch
inline constexpr u32 kFighterX1f0 = kField1f0;   // i16: x of the side's fighter, each frame
inline constexpr u32 kSlotOrderPosition = kSlotFlags;  // TeamSlot u8: fighting-order position

// The score tally's names (scene 0x308).
inline constexpr u32 kCounter14 = kCount14;          // u16: at most 99 after a tally
inline constexpr u32 kAccumulator4c = kField4c;      // u32: point accumulator
inline constexpr u32 kCount1f2 = kField1f2;          // s8: worth 100000 points each
inline constexpr u32 kSlotCharacter = kSlotFightCharId;  // TeamSlot u8

static_assert(record(1) == 0x8c27cd9c);
static_assert(kRecordsEnd == 0x8c27d384);
static_assert(team_slot(1, 1) + kSlotCharId == 0x8c27cebc);
static_assert(kTeam + kSlotSize * kSlotCount == kActionStats);
static_assert(kRecords == game_state::kPlayerRecords && kRecordSize == game_state::kPlayerRecordSize);

}  // namespace orvex::gen::player

namespace orvex::gen::player {

// --- names the team choice scenes use (aliases of the fields above) -----------------------------
inline constexpr u32 kSelectFlags = kFlags50;       // bit 0 team complete, 1 member picked, 3 confirmed
inline constexpr u32 kPickedMemberConfirm = kField02;  // u8: 1 = the member pick came with 0x2000
inline constexpr u32 kSlotPickKind = kSlotPickMode;  // u8: 0 cursor, 1 random, 2 preset team
inline constexpr u32 kSlotColor = kSlotField05;      // u8: colour number 0-11, 0xff while set
inline constexpr u32 kSlotColorCopy = kSlotField06;  // u8: the colour number again
inline constexpr u32 kSlotFightColor = kSlotField02;      // u8: fight copy of kSlotColor
inline constexpr u32 kSlotFightColorCopy = kSlotField03;  // u8: fight copy of kSlotColorCopy
inline constexpr u32 kSelectComplete = 0x01;
inline constexpr u32 kSelectPicked = 0x02;
inline constexpr u32 kSelectConfirmed = 0x08;

}  // namespace orvex::gen::player
