#pragma once

// A character with a class table laid out by hand: position 5 has CharDataRecord row 3, whose
// class table has sub-table 0 at +0x40 (header 4), sub-table 1 missing (0xffff: sub-table 0's)
// and sub-table 2 at +0x80 (header 6). Actions 0-7 of each carry class bytes whose high nibble
// picks class map entries 0-7; the map holds the codes below, entry 7 negative.

#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

inline constexpr u32 kPosition = 5, kRow = 3;
inline constexpr u32 kClassTable = 0x8c300000;
inline constexpr u32 kClassMap = 0x8c111630;
inline constexpr u8 kClassCodes[16] = {0x10, 0x20, 0x40, 0x50, 0x60, 0x45, 0x5f, 0x90,
                                       0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

// Class byte of action n in sub-table 0: entry (n + 1) % 8; in sub-table 2: entry (7 - n).
inline void class_state(FixtureMemory& mem, bool with_table) {
    mem.put8(0x8c35b058 + kPosition, kRow);
    mem.put32(0x8c35b1d8 + 152 * kRow + 0x24, with_table ? kClassTable : 0);
    for (u32 i = 0; i < 16; ++i) mem.put8(kClassMap + i, kClassCodes[i]);
    mem.put16(kClassTable + 0, 0x40);
    mem.put16(kClassTable + 2, 0xffff);
    mem.put16(kClassTable + 4, 0x80);
    mem.put16(kClassTable + 0x40, 4);
    mem.put16(kClassTable + 0x80, 6);
    for (u32 n = 0; n < 8; ++n) {
        mem.put8(kClassTable + 0x40 + 4 + 0x50 + n, u8(((n + 1) % 8) << 4 | 0x3));
        mem.put8(kClassTable + 0x80 + 6 + 0x50 + n, u8((7 - n) << 4 | 0xc));
    }
}

}  // namespace orvex::gen::test
