#pragma once

// Calendar dates and the date words the guest stores for them (day << 24 | month << 16 |
// year). One table for every routine that builds or reads a date word, so that the writers and
// the readers of the statistics entries agree.

#include "runtime/memory.h"

namespace orvex::gen::test {

struct DateWordCase {
    u16 year;
    u8 month, day;
    u32 word;
};

inline constexpr DateWordCase kDateWords[] = {
    {2006, 3, 7, 0x07030000u | 2006},
    {2005, 12, 31, 0x1f0c0000u | 2005},
    {2000, 1, 1, 0x01010000u | 2000},
    {0xffff, 0xff, 0xff, 0xffffffffu},  // every field at its top: no field spills into another
    {0, 0, 0, 0},
};

}  // namespace orvex::gen::test
