#pragma once

// For tests of routines that format text with the translated C library: its functions run
// for real, with the program-image tables they read laid out, and the caller's variadic
// arguments placed on the stack.

#include <initializer_list>

#include "gen/records/libc.h"
#include "gen/records/libc_print.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

inline void allow_c_library(CalleeStubs& stubs, FixtureMemory& mem) {
    for (const UnitTable& unit : units())
        if (unit.name == "tavun_part_15")
            for (const Row& row : unit.rows) stubs.allow(row.entry.address);
    for (u32 n = 0; n <= 64; n += 4) {
        mem.put32(libc::kMovmemWordTable + n, n == 0 ? 0x8c0fc550 : 0x8c0fc512 + 64 - n);
        mem.put32(libc::kMovmemLongTable + n, 0x8c0fc5ee - n);
    }
    for (u32 c = '0'; c <= '9'; ++c) mem.put8(print::kCtypeTable + c, print::kCtypeDigit);
}

// The words as the caller's stack arguments: r15 lowered to the first.
inline void stack_args(sh4::Ctx& ctx, FixtureMemory& mem, std::initializer_list<u32> words) {
    ctx.r[15] -= 4 * u32(words.size());
    u32 a = ctx.r[15];
    for (u32 w : words) {
        mem.put32(a, w);
        a += 4;
    }
}

}  // namespace orvex::gen::test
