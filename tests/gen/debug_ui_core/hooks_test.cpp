// The root's hooks: registration order, calls by id in list order, unregistering every copy of
// a pair and nothing else.
#include <gtest/gtest.h>

#include "gen/tavun_part_00/debug_ui_hooks.h"
#include "gen/tavun_part_01/debug_ui_objects.h"
#include "tests/gen/debug_ui_core/core_fixture.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kRoot = 0x8c500000;
constexpr u32 kF = 0x8c0fe400, kG = 0x8c0fe500;

class DebugUiHooks : public CoreTest {
protected:
    void SetUp() override {
        CoreTest::SetUp();
        bump_allocations();
        image_texts();
        mem.record(kRoot).word(ui::kHookIds, 0x8c510000).word(ui::kHookFunctions, 0x8c520000);
        call(fn_8c02bb60, 0x8c510000);
        call(fn_8c02bb60, 0x8c520000);
        stubs.stub(kF);
        stubs.stub(kG);
    }
    // (function, id, value) of each hook call.
    std::vector<std::array<u32, 3>> hook_calls() const {
        std::vector<std::array<u32, 3>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target == kF || c.target == kG) out.push_back({c.target, c.r[0], c.r[1]});
        return out;
    }
    void fire(u32 id, u32 value) {
        stubs.calls.clear();
        call(fn_8c018cf0, kRoot, id, value);
    }
};

TEST_F(DebugUiHooks, CallsFollowTheRegistry) {
    fire(5, 7);
    EXPECT_TRUE(hook_calls().empty());
    call(fn_8c018c6e, kRoot, 5, kF);
    call(fn_8c018c6e, kRoot, 6, kF);
    call(fn_8c018c6e, kRoot, 5, kG);
    fire(5, 7);
    EXPECT_EQ(hook_calls(), (std::vector<std::array<u32, 3>>{{kF, 5, 7}, {kG, 5, 7}}));
    // A second registration of a pair runs it twice; one unregistration removes both.
    call(fn_8c018c6e, kRoot, 5, kF);
    fire(5, 1);
    EXPECT_EQ(hook_calls().size(), 3u);
    call(fn_8c018c94, kRoot, 5, kF);
    fire(5, 1);
    EXPECT_EQ(hook_calls(), (std::vector<std::array<u32, 3>>{{kG, 5, 1}}));
    fire(6, 2);
    EXPECT_EQ(hook_calls(), (std::vector<std::array<u32, 3>>{{kF, 6, 2}}));
    // A pair whose function does not match stays.
    call(fn_8c018c94, kRoot, 6, kG);
    EXPECT_EQ(mem.get32(0x8c510000 + ui::kCount), 2u);
    EXPECT_EQ(mem.get32(0x8c520000 + ui::kCount), 2u);
}

}  // namespace
}  // namespace orvex::gen::test
