// The handlers of opcodes 0xA089 to 0xA09C under the action-script runner: each result makes
// the runner skip exactly the handler's operand words, gated or not, and a run over them
// reaches the end marker.
#include "gen/records/task.h"
#include "gen/tavun_part_08/script_runner.h"
#include "tests/gen/script_actor_opcodes/top_frame.h"

namespace orvex::gen::test {
namespace {

using namespace actor;

constexpr u32 kFighter = 0x8c303000;

class RunnerContract : public TopFrameTest {
protected:
    void SetUp() override {
        TopFrameTest::SetUp();
        // The runner's own calls, as its tests stub them.
        for (u32 a : {0x8c0a4a78u, 0x8c06eddc, 0x8c06eae4, 0x8c0b1370, 0x8c082712, 0x8c0991be,
                      0x8c09e974, 0x8c0b162c, 0x8c0b1788, 0x8c0b15dc, 0x8c0b08a0})
            stubs.stub(a);
        stubs.stub(0x8c09df02, returns(0xffff));
        stubs.stub(0x8c096792, returns(kOwner));
        stubs.stub(0x8c0a3806, returns(kFighter));
        stubs.stub(0x8c0dcaa8);
        stubs.stub(0x8c084038, returns(0xffffffff));
        // The handler table entries of the opcodes used here.
        const std::pair<u32, u32> handlers[] = {
            {0x89, 0x8c09d1d4}, {0x8a, 0x8c09d298}, {0x8c, 0x8c09d380}, {0x8f, 0x8c09d528},
            {0x91, 0x8c09d7fc}, {0x92, 0x8c09d8a2}, {0x93, 0x8c09d8e8}};
        for (const auto& [n, fn] : handlers) mem.put32(script::kHandlerTable + 4 * n, fn);
        mem.put32(kTask + task::kData, kActor);
        mem.put16(kTask + task::kAge, 5);
        mem.put32(kActor + kCursor3f8, kScript);
        mem.put32(kActor + kDescriptor, 0x1000);  // an effect
    }
};

TEST_F(RunnerContract, ResultsSkipTheOperandWords) {
    struct Case {
        const char* what;
        u8 flags;
    };
    // Operand words that would be fatal in opcode position: a miscounted skip stops the run in
    // the runner's error loop.
    const std::vector<u16> words = {
        0xa08a,                                  // no operand
        0xa089, 0x0101, 0x0202, 0x0000,          // gated after reading three
        0xa091, 0x0002, 0x0001,                  // bit 3 set, bit 2 cleared
        0xa093, 0x0100,                          // fighter +0x488
        0xa08c, 0x0000, 0xfffb,                  // gated before reading
        0xa08f, 0x0000, 0x0007, 0x0001, 0x0002,  // mode 7: nothing
        0xa092, 0x0040,                          // fighter +0x486
        0xffff,
    };
    const Case cases[] = {{"fresh position", kFlagFirstPass}, {"later run", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (std::size_t i = 0; i < words.size(); ++i) mem.put16(kScript + 2 * u32(i), words[i]);
        mem.put8(kActor + kScriptFlags438, c.flags);
        mem.put8(kActor + kFacing, 0x04);
        mem.put8(kFighter + kFacing, 0x01);
        mem.put16(kFighter + 0x488, 0);
        mem.put16(kFighter + 0x486, 0);
        mem.put16(kActor + kTargetX, 0x1111);
        mem.put16(kActor + kScriptStops404, 3);
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        // A miscounted skip would spin in the runner's error loop: every check polls, and
        // the budget ends such a run.
        hooks.poll_every_check = true;
        hooks.poll_budget = 2000;
        ctx.deadline = 0;
        const bool ran = run(fn_8c096074);
        ASSERT_TRUE(ran);
        // The end marker was reached: one more run ended at the position.
        EXPECT_EQ(mem.get16(kActor + kScriptStops404), 4u);
        EXPECT_EQ(mem.get32(kActor + kCursor3f8), kScript);
        EXPECT_EQ(mem.get8(kActor + kFacing), 0x08);
        EXPECT_EQ(mem.get16(kActor + kTargetX), 0x1111);
        EXPECT_EQ(mem.get16(kFighter + 0x488), 0x100);
        EXPECT_EQ(mem.get16(kFighter + 0x486), 0x40);
        EXPECT_EQ(stubs.calls_to(0x8c084038).size(), c.flags ? 1u : 0u);
        EXPECT_EQ(stubs.calls_to(0x8c0dcaa8).size(), c.flags ? 1u : 0u);
    }
}

// The runner takes every opcode of the handler table, up to 0xA09C.
TEST_F(RunnerContract, TheLastOpcodesAreDispatched) {
    const u32 handler = 0x8c5f0000;
    stubs.stub(handler, returns(1));
    mem.put32(script::kHandlerTable + 4 * 0x9c, handler);
    const std::vector<u16> words = {0xa09c, 0x0005, 0xffff};
    for (std::size_t i = 0; i < words.size(); ++i) mem.put16(kScript + 2 * u32(i), words[i]);
    mem.put8(kActor + kScriptFlags438, 0);
    mem.put16(kActor + kScriptStops404, 3);
    ctx.r[4] = kTask;
    ASSERT_TRUE(run(fn_8c096074));
    const auto calls = stubs.calls_to(handler);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], kScript + 2);
    EXPECT_EQ(calls[0].r[1], kActor);
    EXPECT_EQ(mem.get16(kActor + kScriptStops404), 4u);
}

}  // namespace
}  // namespace orvex::gen::test
