#pragma once

// The shared fixture of the a029 body tests: one actor with its TaskRecord, a character
// animation table, and the runner that compares a case with its translated twin.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test::a029 {

constexpr u32 kActor = 0x8c3c0000, kTask = 0x8c3b0000, kTable = 0x8c3d0000;
constexpr u32 kA = kActor + 0x268;  // the animation record
constexpr u32 kH = kActor + 0x314;  // the first box

// The actor's TaskRecord points at it; the animation table D has limit 6 and starts 0x100 * k.
inline void actor_state(FixtureMemory& mem, sh4::Ctx& ctx) {
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    mem.put32(kTask + 0x10, kActor);
    mem.put16(kActor + 0xea, 3);  // char_id
    mem.put32(kActor + 0xdc, 0x00000804);
    mem.put32(kTable, 0xabcd0006);
    for (u32 k = 0; k < 8; ++k) mem.put32(kTable + 4 + 4 * k, 0x8c3e0000 + 0x100 * k);
}

inline DifferentialCase make_case(std::string name, u32 address, sh4::GuestFn native,
                                  std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)> state) {
    DifferentialCase c;
    c.name = std::move(name);
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = std::move(state);
    return c;
}

inline void expect_all_same(const std::vector<DifferentialCase>& cases) {
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        // A case counts only when the twin itself runs to its return.
        EXPECT_EQ(run_differential(c, false, FastWrite::set).exit, "return");
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

}  // namespace orvex::gen::test::a029
