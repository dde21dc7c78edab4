#pragma once

// The a029 differential cases: a target task with its actor, the words the caller stacks
// (target task, then one 32-bit slot per operand), registers that show any scratch register a
// body forgets, and a runner that lists cases whose twin is not built as waiting.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "gen/records/a029.h"
#include "gen/records/actor_context.h"
#include "runtime/guest_calls.h"
#include "tests/gen/kit/differential.h"

namespace orvex::gen::test::a029_native {

constexpr u32 kTargetTask = 0x8c310000;
constexpr u32 kTarget = 0x8c300000;
constexpr u32 kStackTop = 0x8c7f0000;
constexpr u32 kFprSz = 1u << 20;

using State = std::function<void(FixtureMemory&, sh4::Ctx&, CalleeStubs&)>;

// The target task and actor, scratch registers, and the caller's stacked words.
inline void base_state(FixtureMemory& mem, sh4::Ctx& ctx, u32 target_task, std::vector<u32> slots) {
    mem.put32(kTargetTask + actor_context::kTaskData, kTarget);
    for (int i = 0; i < 15; ++i) ctx.r[i] = 0xa0a00000u + u32(i);
    for (int i = 0; i < 16; ++i) ctx.fr[i] = float(i) + 0.25f;
    ctx.t = 1;
    const u32 sp = kStackTop - 4 * u32(slots.size() + 1);
    mem.put32(sp, target_task);
    for (std::size_t i = 0; i < slots.size(); ++i) mem.put32(sp + 4 + 4 * u32(i), slots[i]);
    ctx.r[15] = sp;
}

inline DifferentialCase make_case(std::string name, u32 address, sh4::GuestFn native, State state) {
    DifferentialCase c;
    c.name = std::move(name);
    c.address = address;
    c.twin = sh4::find_function(address, nullptr);
    c.native = native;
    c.state = std::move(state);
    return c;
}

// Runs every case; a case whose twin is not translated is listed as waiting.
inline void expect_all(const std::vector<DifferentialCase>& cases) {
    std::vector<std::string> waiting;
    for (const DifferentialCase& c : cases) {
        SCOPED_TRACE(c.name);
        if (!expect_same_as_twin(c)) waiting.push_back(c.name);
    }
    if (!waiting.empty()) GTEST_SKIP() << waiting.size() << " cases wait for their twins";
}

}  // namespace orvex::gen::test::a029_native
