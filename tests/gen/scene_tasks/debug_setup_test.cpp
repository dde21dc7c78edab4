// The debug set-up loop: the start creates the set-up task, the task fills its record and hands
// over to the debug text screen, the step acts on choices 1 and 2 only, the close restores the
// saved routine.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/records/scene_tasks.h"
#include "gen/records/task.h"
#include "gen/tavun_part_12/debug_setup.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace gs = game_state;
namespace st = scene_tasks;

constexpr u32 kPlayers = 0x8c095854, kShortReset = 0x8c0db304, kCreate = 0x8c079918,
              kNext = 0x8c079b32, kSave = 0x8c07a118, kLongReset = 0x8c0db380,
              kRestore = 0x8c079b50;
constexpr u32 kTask = 0x8c300000, kWork = 0x8c300100;

class DebugSetup : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kPlayers, kShortReset, kCreate, kNext, kSave, kLongReset, kRestore}) stubs.stub(t);
        mem.put32(kTask + task::kData, kWork);
    }
    bool handler(sh4::GuestFn fn) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = kTask;
        before = regs();
        return run(fn);
    }
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    sh4::Ctx before{};
};

TEST_F(DebugSetup, StartCreatesTheSetupTask) {
    mem.put8(st::kDebugSetupChoice, 3);
    mem.put16(gs::kScene, 0x308);
    mem.put8(gs::kSceneGate, 0x55);
    ASSERT_TRUE(handler(fn_8c0d2e94));
    EXPECT_EQ(targets(), (std::vector<u32>{kPlayers, kShortReset, kCreate, kNext}));
    const StubCall create = stubs.calls_to(kCreate).at(0);
    EXPECT_EQ(create.r[0], 0x8c0d2f8au);
    EXPECT_EQ(create.r[1], st::kDebugSetupTaskName);
    EXPECT_EQ(create.r[2], 9u);
    EXPECT_EQ(create.r[3], 33u);
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(stubs.calls_to(kNext).at(0).r[0], 0x8c0d2ef4u);
    EXPECT_EQ(stubs.calls_to(kNext).at(0).r[1], kTask);
    EXPECT_EQ(mem.get8(st::kDebugSetupChoice), 0);
    EXPECT_EQ(mem.get16(gs::kScene), 0x308);
    EXPECT_EQ(mem.get8(gs::kSceneGate), 0x55);
    expect_kept(before, {0, 4, 5, 6, 7});
}

TEST_F(DebugSetup, SetupTaskFillsItsRecord) {
    for (u32 i = 0; i < 40; ++i) mem.put8(kWork + i, 0xaa);
    ASSERT_TRUE(handler(fn_8c0d2f8a));
    const std::vector<u8> want = {0, 6, 0,  0, 39, 0, 0, 39, 0, 0, 39, 0, 0, 39, 0, 0, 8,
                                  0, 0, 3,  0, 0,  0, 0, 0,  0, 0, 0,  0, 0, 0,  0, 0};
    EXPECT_EQ(mem.get_bytes(kWork, 33), want);
    EXPECT_EQ(mem.get8(kWork + 33), 0xaa);
    const StubCall next = stubs.calls_to(kNext).at(0);
    EXPECT_EQ(next.r[0], 0x8c0d3104u);
    EXPECT_EQ(next.r[1], kTask);
}

TEST_F(DebugSetup, StepActsOnChoicesOneAndTwo) {
    struct Case {
        u8 choice;
        u32 saved;  // 0: nothing happens
    };
    for (const Case& c : {Case{0, 0}, Case{1, 0x8c0d1bf8}, Case{2, 0x8c0d1cac}, Case{3, 0}, Case{0xff, 0}}) {
        SCOPED_TRACE(int(c.choice));
        mem.put8(st::kDebugSetupChoice, c.choice);
        ASSERT_TRUE(handler(fn_8c0d2ef4));
        if (c.saved) {
            EXPECT_EQ(targets(), (std::vector<u32>{kSave, kNext}));
            EXPECT_EQ(stubs.calls_to(kSave).at(0).r[0], c.saved);
            EXPECT_EQ(stubs.calls_to(kNext).at(0).r[0], 0x8c0d2f68u);
        } else {
            EXPECT_TRUE(stubs.calls.empty());
        }
        expect_kept(before, {0, 1, 4, 5});
    }
}

TEST_F(DebugSetup, CloseRestoresTheSavedRoutine) {
    mem.put8(gs::kSceneGate, 0);
    ASSERT_TRUE(handler(fn_8c0d2f68));
    EXPECT_EQ(targets(), (std::vector<u32>{kLongReset, kRestore}));
    EXPECT_EQ(stubs.calls_to(kRestore).at(0).r[0], kTask);
    EXPECT_EQ(mem.get8(gs::kSceneGate), 0xff);
}

}  // namespace
}  // namespace orvex::gen::test
