// A script run on a synthetic computer fighter through the per-frame step: each byte through
// the class decoders, the action and step routines of its class (stubbed stand-ins for the
// command routines), and the pending command entered on the fighter's channel, side + 4.
#include "gen/records/actor.h"
#include "gen/records/cpu_opponent.h"
#include "gen/tavun_part_13/cpu_step.h"
#include "tests/gen/cpu_script/cpu_script_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace cpu;

constexpr u32 kOpponentActor = 0x8c3a1000;
constexpr u32 kSide = 2;
constexpr u32 kProgram = 0x8c3a5000;
constexpr u32 kFindOpponent = 0x8c0a3836;
constexpr u32 kFeedCommand = 0x8c08104c;
// Callees of the per-frame step that this run leaves out.
constexpr u32 kLeftOut[] = {0x8c0e4e98, 0x8c096722, 0x8c0e2b00, 0x8c0e2cc8, 0x8c0e6f74,
                            0x8c0e6290, 0x8c0e44ae, 0x8c0e532c, 0x8c0e5e5a};
constexpr u32 action_routine(u32 c) { return 0x8c0f0000 + 0x10 * c; }
constexpr u32 step_routine(u32 c) { return 0x8c0f1000 + 0x10 * c; }

// Classes of ten bytes each: class c holds bytes 10c to 10c + 9; the last reaches 255.
class ScriptRun : public CpuScriptTest {
protected:
    void SetUp() override {
        CpuScriptTest::SetUp();
        mem.put32(kFighter + actor::kDescriptor, 0x200 | kSide);  // the channel's side: bits 0-1
        mem.put32(kOpponentActor + actor::kDescriptor, 1 << 2);
        stubs.stub(kFindOpponent, returns(kOpponentActor));
        for (u32 target : kLeftOut) stubs.stub(target, returns(0));
        stubs.allow(0x8c0e23bc);
        stubs.allow(0x8c0e2a4a);
        stubs.allow(0x8c07a3e2);  // the input channel of the descriptor
        // The dispatchers, the class decoders and the command entry run as translated.
        for (u32 target : {0x8c0e4660u, 0x8c0e46c4u, 0x8c0e4df4u, 0x8c0e4e4au, 0x8c0e483cu})
            stubs.allow(target);
        stubs.stub(kFeedCommand, returns(0));
        for (u32 c = 0; c < kClassCount; ++c) {
            mem.put32(kClassBounds + 4 * c, c == kClassCount - 1 ? 255 : 10 * c + 9);
            mem.put32(kActionRoutineTable + 4 * c, action_routine(c));
            mem.put32(kStepRoutineTable + 4 * c, step_routine(c));
        }
        // Class 1 acts as a command routine: command 20 + offset, button bit 0x100.
        StubResult command;
        command.action = [](sh4::Ctx& c, Memory& m) {
            m.write16(c.r[5] + kWord24a, u16(20 + c.r[4]));
            m.write16(c.r[5] + kWord248, 0x100);
        };
        stubs.stub(action_routine(1), command);
        stubs.stub(action_routine(0));
        stubs.stub(action_routine(2));
        stubs.stub(step_routine(0), returns(1));  // finished
        stubs.stub(step_routine(1), returns(2));  // finished, next byte this frame
        stubs.stub(step_routine(2), returns(0));  // running
        mem.put_bytes(kProgram, {12, 15, 3, 25, 255});
        mem.put32(kFighter + kScript, kProgram);
    }
    void frame() {
        stubs.calls.clear();
        ctx.r[4] = kFighter;
        ASSERT_TRUE(run(fn_8c0e24e4));
    }
    // The class routines called, as (target, r4, r5, r6).
    std::vector<std::array<u32, 4>> class_calls() const {
        std::vector<std::array<u32, 4>> out;
        for (const StubCall& c : stubs.calls)
            if (c.target >= 0x8c0f0000 && c.target < 0x8c0f2000)
                out.push_back({c.target, c.r[0], c.r[1], c.target >= step_routine(0) ? c.r[2] : 0});
        return out;
    }
};

TEST_F(ScriptRun, BytesBecomeCommandsOnTheFightersChannel) {
    frame();
    // 12 and 15 (class 1) run on in the same frame; 3 (class 0) finishes the frame.
    EXPECT_EQ(class_calls(), (std::vector<std::array<u32, 4>>{
                                 {action_routine(1), 2, kFighter, 0},
                                 {step_routine(1), 1, 2, kFighter},
                                 {action_routine(1), 5, kFighter, 0},
                                 {step_routine(1), 1, 5, kFighter},
                                 {action_routine(0), 3, kFighter, 0},
                                 {step_routine(0), 0, 3, kFighter},
                             }));
    EXPECT_EQ(mem.get32(kFighter + kScript), kProgram + 3);
    std::vector<StubCall> entered = stubs.calls_to(kFeedCommand);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].r[0], kSide + 4);
    EXPECT_EQ(entered[0].r[1], 25u);
    EXPECT_EQ(entered[0].r[2], 0x100u);
    EXPECT_EQ(entered[0].r[3], 1u);

    // Byte 25 (class 2) keeps running; the pending command is entered again.
    frame();
    EXPECT_EQ(class_calls(), (std::vector<std::array<u32, 4>>{
                                 {action_routine(2), 5, kFighter, 0},
                                 {step_routine(2), 2, 5, kFighter},
                             }));
    EXPECT_EQ(mem.get32(kFighter + kScript), kProgram + 3);
    entered = stubs.calls_to(kFeedCommand);
    ASSERT_EQ(entered.size(), 1u);
    EXPECT_EQ(entered[0].r[0], kSide + 4);
    EXPECT_EQ(entered[0].r[1], 25u);
}

}  // namespace
}  // namespace orvex::gen::test
