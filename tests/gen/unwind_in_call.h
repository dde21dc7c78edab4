#pragma once

// Resumption at a call's return address, for tests of translated functions whose callees are
// stubs: the run is unwound right after the k-th stub call has done its work (as a guest thread
// switch inside the callee would unwind it), then the function is resumed at that call's return
// address. Whatever k, the run must leave exactly the stores of a run that was not unwound.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

#include "gen/units.h"
#include "tests/gen/kit/callee_stubs.h"
#include "tests/gen/kit/fixture_memory.h"

namespace orvex::gen::test {

struct UnwoundInCall {};

// Called by the test's stubs after their effects; throws at the `at`-th call (0: never).
struct CallUnwinder {
    std::size_t at = 0;
    std::size_t seen = 0;
    void after_call() {
        if (at != 0 && ++seen == at) throw UnwoundInCall{};
    }
};

// The resume entry of a registered row.
inline sh4::ResumeFn resume_entry(u32 address) {
    for (const UnitTable& unit : units())
        for (const Row& row : unit.rows)
            if (row.entry.address == address) return row.entry.resume;
    return nullptr;
}

// `setup` prepares one run; `checked` runs code under the fixture's contract checks.
inline void expect_resumes_after_each_call(FixtureMemory& mem, sh4::Ctx& ctx, CalleeStubs& stubs,
                                           CallUnwinder& unwinder, const std::function<void()>& setup,
                                           sh4::GuestFn fn, u32 address,
                                           const std::function<void(const std::function<void()>&)>& checked) {
    const sh4::ResumeFn resume = resume_entry(address);
    ASSERT_NE(resume, nullptr);
    // Every run starts from the same RAM.
    const std::vector<u8> ram = mem.snapshot();
    mem.put_bytes(FixtureMemory::kRamBase, ram);
    setup();
    unwinder = {};
    checked([&] { fn(ctx, mem); });
    const std::vector<StoreRecord> whole = mem.stores;
    const std::size_t calls = stubs.calls.size();
    const u32 r0 = ctx.r[0], r15 = ctx.r[15], pr = ctx.pr;
    for (std::size_t k = 1; k <= calls; ++k) {
        SCOPED_TRACE(testing::Message() << "unwound after call " << k);
        mem.put_bytes(FixtureMemory::kRamBase, ram);
        setup();
        unwinder = {k, 0};
        bool unwound = false;
        checked([&] {
            try {
                fn(ctx, mem);
            } catch (const UnwoundInCall&) {
                unwound = true;
            }
        });
        unwinder = {};
        ASSERT_TRUE(unwound);
        const u32 at = ctx.pr;
        EXPECT_EQ(at, stubs.calls.back().pr);
        ctx.pr = 0x8c7ff100;  // what a resumed caller holds; the function restores its own
        checked([&] { resume(ctx, mem, at); });
        EXPECT_EQ(mem.stores.size(), whole.size());
        for (std::size_t i = 0; i < std::min(whole.size(), mem.stores.size()); ++i) {
            const StoreRecord& got = mem.stores[i];
            if (got == whole[i]) continue;
            ADD_FAILURE() << "store " << i << " differs: 0x" << std::hex << got.address << " = 0x" << got.value
                          << " at pc 0x" << got.pc << ", whole run: 0x" << whole[i].address << " = 0x"
                          << whole[i].value << " at pc 0x" << whole[i].pc;
            break;
        }
        EXPECT_EQ(ctx.r[0], r0);
        EXPECT_EQ(ctx.r[15], r15);
        EXPECT_EQ(ctx.pr, pr);
    }
}

}  // namespace orvex::gen::test
