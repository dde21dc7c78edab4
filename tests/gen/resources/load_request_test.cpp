// Load request stepping: the request step's walk over a set's entries across frames, and the
// state dispatch's request start and handler loop, over a synthetic handler table.
#include <gtest/gtest.h>

#include "gen/records/loader.h"
#include "gen/tavun_part_14/load_request.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace L = loader;
constexpr u32 kResetStatus = 0x8c013144;
constexpr u32 kHandlerBase = 0x8c7a0000;  // the handler of state s at kHandlerBase + 0x100 s
constexpr u32 kSet = 0x8c400000;
constexpr u32 kEntries = 0x8c400100;

class LoadRequest : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.allow(0x8c0f34a2);
        stubs.stub(kResetStatus);
        for (u32 s = 0; s < 4; ++s) mem.put32(L::kMachineHandlers + 4 * s, handler(s));
        mem.put32(kSet + L::kSetEntries, kEntries);
    }
    static u32 handler(u32 state) { return kHandlerBase + 0x100 * state; }
    // State 1's handler answers `results` in turn (the last repeating), ending the request (state
    // 0) on anything but 0.
    void state1_answers(std::vector<u32> results) {
        std::vector<StubResult> scripted;
        for (u32 v : results) {
            StubResult s = returns(v);
            s.action = [v](sh4::Ctx&, Memory& m) {
                if (v != 0) m.write32(L::kMachineState, 0);
            };
            scripted.push_back(s);
        }
        stubs.script(handler(1), scripted);
    }
    u32 step(u32 count) {
        mem.put32(kSet + L::kSetCount, count);
        ctx.r[4] = kSet;
        EXPECT_TRUE(run(fn_8c0f3448));
        return ctx.r[0];
    }
};

TEST_F(LoadRequest, StepWalksTheEntriesInOrder) {
    struct Case {
        const char* what;
        u32 count;
        std::vector<u32> handler_results;
        std::vector<u32> results, steps;  // per call
    };
    const Case cases[] = {
        {"one entry", 1, {1}, {1}, {0}},
        {"three entries over frames", 3, {0, 1, 1, 0, 0, 1}, {0, 0, 0, 0, 0, 1}, {0, 1, 2, 2, 2, 0}},
        {"failure on entry 2", 3, {1, 1, u32(-1), 1}, {0, 0, u32(-1), 0}, {1, 2, 0, 1}},
        {"other results pass through", 2, {7}, {7}, {0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mem.put32(L::kMachineState, 0);
        mem.put32(L::kMachineStep, 0);
        mem.put32(L::kMachineLoopFlag, 0);
        state1_answers(c.handler_results);
        stubs.calls.clear();
        for (std::size_t i = 0; i < c.results.size(); ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(step(c.count), c.results[i]);
            EXPECT_EQ(mem.get32(L::kMachineStep), c.steps[i]);
            EXPECT_EQ(mem.get32(L::kMachineResult), c.handler_results[std::min(i, c.handler_results.size() - 1)]);
        }
        // A request starts (resetting the status) only when the machine was idle: after every
        // answer other than 0.
        std::size_t idle_calls = 1;
        for (std::size_t i = 0; i + 1 < c.results.size(); ++i)
            if (c.handler_results[std::min(i, c.handler_results.size() - 1)] != 0) ++idle_calls;
        EXPECT_EQ(stubs.calls_to(kResetStatus).size(), idle_calls);
    }
}

TEST_F(LoadRequest, DispatchStartsARequestAndRunsHandlersWhileTheLoopFlagIsSet) {
    // State 1 moves to state 2 and asks for another handler at once; state 2 clears the flag.
    StubResult first = returns(0);
    first.action = [](sh4::Ctx&, Memory& m) {
        m.write32(L::kMachineState, 2);
        m.write32(L::kMachineLoopFlag, 1);
    };
    StubResult second = returns(9);
    second.action = [](sh4::Ctx&, Memory& m) { m.write32(L::kMachineLoopFlag, 0); };
    stubs.stub(handler(1), first);
    stubs.stub(handler(2), second);
    mem.put32(L::kMachineState, 0);
    fill_registers();
    ctx.r[4] = kSet;
    ctx.r[5] = 3;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0f34a2));
    EXPECT_EQ(ctx.r[0], 9u);
    ASSERT_EQ(stubs.calls.size(), 3u);
    EXPECT_EQ(stubs.calls[0].target, kResetStatus);
    EXPECT_EQ(stubs.calls[1].target, handler(1));
    EXPECT_EQ(stubs.calls[2].target, handler(2));
    EXPECT_EQ(mem.get32(L::kMachineSet), kSet);
    EXPECT_EQ(mem.get32(L::kMachineEntry), kEntries + 3 * 12);
    EXPECT_EQ(mem.get32(L::kMachineIndex), 3u);
    EXPECT_EQ(mem.get32(L::kMachineContinue), 1u);
    EXPECT_EQ(mem.get32(L::kMachineHandler), handler(2));
    for (int n = 8; n <= 15; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;

    // A request under way goes on, whatever set and index the caller passes.
    stubs.calls.clear();
    mem.put32(L::kMachineState, 2);
    mem.put32(L::kMachineLoopFlag, 0);
    ctx.r[4] = kSet + 0x40;
    ctx.r[5] = 0;
    ASSERT_TRUE(run(fn_8c0f34a2));
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].target, handler(2));
    EXPECT_EQ(mem.get32(L::kMachineSet), kSet);
    EXPECT_EQ(mem.get32(L::kMachineIndex), 3u);
}

}  // namespace
}  // namespace orvex::gen::test
