// Load slots: the range status codes, the reset's stores and the release's stream releases.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/load_slots.h"
#include "gen/tavun_part_09/load_slots.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace ls = load_slots;
constexpr u32 kStreamRelease = 0x8c01f6cc;

class LoadSlots : public GuestTest {
protected:
    void slots(const std::map<u32, u32>& values) {
        for (u32 i = 0; i < ls::kSlotCount; ++i) mem.put32(ls::status_word(i), ls::kFree);
        for (const auto& [slot, v] : values) mem.put32(ls::status_word(slot), v);
    }
};

TEST_F(LoadSlots, RangeStatusCombinesTheSlots) {
    struct Case {
        const char* name;
        std::map<u32, u32> values;
        u32 first, last, expected;
    };
    const Case cases[] = {
        {"all free", {}, 0, 31, ls::kFree},
        {"first above last", {{2, ls::kOpenFailed}, {3, ls::kOpenFailed}}, 3, 2, ls::kFree},
        {"failure after pending", {{0, ls::kPending}, {3, ls::kOpenFailed}}, 0, 4, ls::kOpenFailed},
        {"lowest failure decides", {{0, ls::kNoMemory}, {1, ls::kNotStarted}}, 0, 1, ls::kNoMemory},
        {"finished and free", {{0, 4096}}, 0, 1, ls::kRangeDone},
        {"empty file counts as finished", {{0, 0}}, 0, 1, ls::kRangeDone},
        {"finished then pending", {{0, 4096}, {1, ls::kPending}}, 0, 1, ls::kPending},
        {"pending then finished", {{0, ls::kPending}, {1, 4096}}, 0, 1, ls::kPending},
        {"last 0x100 is slot 0", {{0, 4096}, {1, ls::kOpenFailed}}, 0, 0x100, ls::kRangeDone},
        {"first 0x103 is slot 3", {{3, ls::kPending}}, 0x103, 3, ls::kPending},
        {"failure outside the range", {{5, ls::kOpenFailed}, {4, 10}}, 2, 4, ls::kRangeDone},
        {"slot 31", {{31, ls::kNotStarted}}, 31, 31, ls::kNotStarted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        slots(c.values);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.first;
        ctx.r[5] = c.last;
        ASSERT_TRUE(run(fn_8c0a9d9c));
        EXPECT_EQ(ctx.r[0], c.expected);
        EXPECT_TRUE(mem.stores.empty());
    }
}

TEST_F(LoadSlots, ResetStoresSlotsThenStackThenCount) {
    slots({{0, 4096}, {7, ls::kPending}});
    mem.put32(ls::kLoadStreams, 0x8c400000);
    mem.put32(ls::kLoadBusy, 1);
    mem.clear_logs();
    fill_registers();
    ASSERT_TRUE(run(fn_8c0a9cb8));
    ASSERT_EQ(mem.stores.size(), 65u);
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(mem.stores[i].address, ls::status_word(i));
        EXPECT_EQ(mem.stores[i].value, ls::kFree);
        EXPECT_EQ(mem.stores[32 + i].address, ls::kLoadStreams + 4 * i);
        EXPECT_EQ(mem.stores[32 + i].value, 0u);
    }
    EXPECT_EQ(mem.stores[64].address, ls::kLoadBusy);
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
    EXPECT_TRUE(stubs.calls.empty());  // an open stream is not released
}

TEST_F(LoadSlots, ReleaseFreesTheStreamsInStackOrder) {
    stubs.stub(kStreamRelease);
    stubs.allow(0x8c0a9cb8);
    slots({{1, 2048}});
    for (u32 i = 0; i < 32; ++i) mem.put32(ls::kLoadStreams + 4 * i, 0);
    mem.put32(ls::kLoadStreams, 0x8c400000);
    mem.put32(ls::kLoadStreams + 4, 0x8c400100);
    mem.put32(ls::kLoadStreams + 4 * 31, 0x8c400200);
    mem.put32(ls::kLoadBusy, 2);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0a9c54));
    const std::vector<StubCall> calls = stubs.calls_to(kStreamRelease);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].r[0], 0x8c400000u);
    EXPECT_EQ(calls[1].r[0], 0x8c400100u);
    EXPECT_EQ(calls[2].r[0], 0x8c400200u);
    for (u32 i = 0; i < 32; ++i) {
        EXPECT_EQ(mem.get32(ls::status_word(i)), ls::kFree);
        EXPECT_EQ(mem.get32(ls::kLoadStreams + 4 * i), 0u);
    }
    EXPECT_EQ(mem.get32(ls::kLoadBusy), 0u);
    EXPECT_EQ(ctx.r[14], before.r[14]);
    EXPECT_EQ(ctx.pr, before.pr);
    EXPECT_EQ(ctx.r[15], before.r[15]);
}

}  // namespace
}  // namespace orvex::gen::test
