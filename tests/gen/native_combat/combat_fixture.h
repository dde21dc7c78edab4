#pragma once

// A fight state for the damage pipeline, the range test and the contact recorder: character
// tables, two player records with contexts and team slots, the routines' literal constants, the
// bucket table and the random seed.

#include <cstring>

#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test::combat {

// Positions: 1 has a full table, 2 none, 3 one whose entries are all absent.
inline constexpr u32 kFullPosition = 1, kNoTablePosition = 2, kAbsentPosition = 3;
inline constexpr u32 kTable = 0x8c300000, kAbsentTable = 0x8c301000;
inline constexpr u32 kEntry0 = kTable + 0x20, kEntry1 = kTable + 0x100, kEntry5 = kTable + 0x120;
inline constexpr u32 kSeed = 0x8c1327ec, kBucketTable = 0x8c111494;
inline constexpr u32 kPlayerRecords = 0x8c27cba4, kPlayerRecordSize = 0x1f8;
inline constexpr u32 kFighter = 0x8c320000, kOpponent = 0x8c321000;
inline constexpr u32 kFirstParty = 0x8c35a9a8, kSecondParty = 0x8c35a9d8;
inline constexpr u32 kBoxA = 0x8c322000, kBoxB = 0x8c322010, kContactsA = 0x8c323000, kContactsB = 0x8c323200;

// Every routine the combat entries reach, translated.
inline constexpr u32 kCallees[] = {0x8c0bcf20, 0x8c0bcee8, 0x8c0bcfee, 0x8c0bcf8c, 0x8c0a422e, 0x8c0a377a,
                                   0x8c0a37b8, 0x8c0a3836, 0x8c0a3644, 0x8c0a3614, 0x8c0a3a18, 0x8c0fc8b8, 0x8c0fc4f4, 0x8c0a500c,
                                   0x8c0a522c, 0x8c0a52ca};

inline u32 player(u32 side) { return kPlayerRecords + kPlayerRecordSize * side; }
inline u32 bits_of(float f) {
    u32 v;
    std::memcpy(&v, &f, sizeof v);
    return v;
}

struct Fight {
    u8 combo[2] = {0, 0};       // PlayerRecord.combo_flag per side
    s16 health = 112;           // every team slot
    u32 seed = 12345678;
    s16 fighter_x = 100, opponent_x = 40;
    u8 facing_a = 0, facing_b = 2;
    bool made_taken = false;    // bit 0 of the first party's made slot
};

inline void lay_out(FixtureMemory& mem, sh4::Ctx& ctx, const Fight& fight) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    // Character tables: positions 1, 2, 3 on rows 3, 5, 6.
    const u8 rows[4] = {0, 3, 5, 6};
    for (u32 p = 1; p < 4; ++p) mem.put8(0x8c35b058 + p, rows[p]);
    mem.put32(0x8c35b21c + 152 * 3, kTable);
    mem.put32(0x8c35b21c + 152 * 5, 0);
    mem.put32(0x8c35b21c + 152 * 6, kAbsentTable);
    for (u32 i = 0; i < 8; ++i) {
        mem.put16(kTable + 2 * i, 0xffff);
        mem.put16(kAbsentTable + 2 * i, 0xffff);
    }
    mem.put16(kTable + 0, 0x20);
    mem.put16(kTable + 2, 0x100);
    mem.put16(kTable + 10, 0x120);
    // Attack row 2: receiver switch on, kind 1 value 40, kind 0 value 100, kinds 2/3 value 7.
    // Row 4: switch off, kind 0 value 0, kind 1 value 200.
    mem.put8(kEntry0 + 18 * 2 + 0, 1);
    mem.put8(kEntry0 + 18 * 2 + 2, 40);
    mem.put8(kEntry0 + 18 * 2 + 3, 100);
    mem.put8(kEntry0 + 18 * 2 + 9, 7);
    mem.put8(kEntry0 + 18 * 4 + 2, 200);
    mem.put16(kEntry1, 0x1408);
    for (u32 k = 0; k < 4; ++k) mem.put16(kEntry5 + 2 * k, u16(30 + 10 * k));
    // Literal constants of the damage routines.
    const std::pair<u32, float> literals[] = {{0x8c0a511c, 1.25f}, {0x8c0a5120, 1.125f}, {0x8c0a5124, 1.5f},
                                              {0x8c0a52ac, 100.0f}, {0x8c0a5324, 112.0f}, {0x8c0a5328, 100.0f},
                                              {0x8c0a53ec, 9.0f / 32768.0f}, {0x8c0a545c, 100.0f}};
    for (auto [at, value] : literals) mem.put32(at, bits_of(value));
    const float buckets[6] = {75.0f, 0.5f, 50.0f, 0.75f, 25.0f, 0.9f};
    for (u32 i = 0; i < 6; ++i) mem.put32(kBucketTable + 4 * i, bits_of(buckets[i]));
    mem.put32(kSeed, fight.seed);
    // The word copy's entry table: n bytes jump to the step that leaves n / 4 words to move.
    for (u32 n = 0; n <= 64; n += 4) mem.put32(0x8c0fc554 + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
    // Players: combo bytes, full team slots, fighter contexts (the fighter) and active contexts.
    for (u32 side = 0; side < 3; ++side) {
        if (side < 2) mem.put8(player(side) + 7, fight.combo[side]);
        for (u32 slot = 0; slot < 3; ++slot) {
            mem.put16(player(side) + 0xfc + 0x20 * slot + 8, u16(fight.health));
            mem.put32(player(side) + 0x68 + 4 * slot, 0x8c324000);
        }
        mem.put32(player(side) + 0x54, 0x8c324100);
    }
    mem.put32(0x8c324000 + 0x10, kFighter);
    mem.put32(0x8c324100 + 0x10, kOpponent);
    mem.put16(kFighter, u16(fight.fighter_x));
    mem.put16(kOpponent, u16(fight.opponent_x));
    mem.put16(kFighter + 0xea, kFullPosition);
    // Contact parties: actors, side words, contact records and their boxes.
    mem.put32(kFirstParty + 0, kFighter);
    mem.put32(kFirstParty + 4, 0x11223344);
    mem.put32(kFirstParty + 0x14, kContactsA);
    mem.put32(kSecondParty + 0, kOpponent);
    mem.put32(kSecondParty + 4, 0x55667788);
    mem.put32(kSecondParty + 0x14, kContactsB);
    mem.put8(kFighter + 0x8c, fight.facing_a);
    mem.put8(kOpponent + 0x8c, fight.facing_b);
    const u8 box_a[10] = {1, 2, 3, 4, 0x17, 0xc5, 0x33, 9, 9, 0};
    const u8 box_b[10] = {5, 6, 7, 8, 0x18, 0x81, 0x44, 9, 9, 0};
    for (u32 i = 0; i < 10; ++i) {
        mem.put8(kBoxA + i, box_a[i]);
        mem.put8(kBoxB + i, box_b[i]);
    }
    mem.put8(kContactsA + 0x48, fight.made_taken ? 0x81 : 0x80);
    mem.put16(kContactsA + 0x90, 0x8010);
}

inline void allow_callees(CalleeStubs& stubs) {
    for (u32 callee : kCallees) stubs.allow(callee);
}

}  // namespace orvex::gen::test::combat
