#pragma once

// The differential cases of this folder: a native entry against the translated function at its
// address, from marked registers (r0-r14 distinct, MACL and T set) and the case's own state.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test {

using State = std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)>;

inline DifferentialCase native_case(std::string name, u32 address, sh4::GuestFn native, State state) {
    DifferentialCase c;
    c.name = std::move(name);
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = [state](FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs) {
        for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
        ctx.macl = 0x5a5a5a5a;
        ctx.t = 1;
        state(mem, ctx, stubs);
    };
    return c;
}

inline void expect_all_same(const std::vector<DifferentialCase>& cases) {
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(c.twin, nullptr);
        EXPECT_TRUE(expect_same_as_twin(c));
    }
}

}  // namespace orvex::gen::test
