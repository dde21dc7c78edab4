// The game start-up, the frame step, the saved records and the debug pause check.
#include <gtest/gtest.h>

#include "gen/records/guest_main.h"
#include "gen/tavun_part_04/game_start.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace guest_main;

constexpr u32 kLoad = 0x8c0f4410;
constexpr u32 kSave = 0x8c0f46ec;
constexpr u32 kAskLeave = 0x8c0f62a8;

class GameStart : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.set_strict(false);
        // The backup record store's mount (its result is not looked at): translated, it would
        // retry its reads forever against the fixture's unmodelled backup area.
        stubs.stub(0x8c0f3e4c, returns(0));
        // The block moves' entry table of the program image.
        for (u32 n = 4; n <= 64; n += 4) mem.put32(0x8c0fc554 + n, 0x8c0fc512 + 4 * (16 - n / 4));
    }
    std::vector<u16> buttons() const {
        std::vector<u16> out;
        for (u32 i = 0; i < 5; ++i) out.push_back(mem.get16(kButtonAssignment + 2 * i));
        return out;
    }
    void put_buttons(std::vector<u16> v) {
        for (u32 i = 0; i < 5; ++i) mem.put16(kButtonAssignment + 2 * i, v[i]);
    }
};

TEST_F(GameStart, StartUpWithEveryLoadSucceedingSavesNothing) {
    stubs.stub(kLoad, returns(0));
    stubs.stub(kSave, returns(0));
    stubs.stub(0x8c091e4c, returns(0));
    stubs.stub(0x8c021dfe, returns(0xabcdef));
    stubs.stub(0x8c0fb55c);
    stubs.stub(0x8c07a07c);
    put_buttons({0, 1, 2, 3, 4});
    mem.put8(kGate, 4);
    // The settings copy rebuilds the gate before it is read: settings byte +5 gives bit 2.
    mem.put8(kGameSettings + 5, 1);
    ASSERT_TRUE(run(fn_8c05b18c));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls_to(kSave).empty());
    const auto loads = stubs.calls_to(kLoad);
    ASSERT_EQ(loads.size(), 4u) << "id 0 loads nothing";
    const u32 where[4][2] = {{kGameSettings, 12}, {kButtonAssignment, 10}, {kRecord3, 160},
                             {kRecord4, 120}};
    for (u32 i = 0; i < 4; ++i) {
        EXPECT_EQ(loads[i].r[0], i + 1);
        EXPECT_EQ(loads[i].r[1], where[i][0]);
        EXPECT_EQ(loads[i].r[2], where[i][1]);
    }
    EXPECT_EQ(mem.get32(0x8c1327ec), 0xabcdefu) << "the random seed is the tick count";
    EXPECT_EQ(mem.get8(kStartupClearedByte), 0);
    // The board state byte: bit 2 of the gate gives 0.
    EXPECT_EQ(stubs.calls_to(0x8c0fb55c)[0].r[0], 0u);
    const auto task = stubs.calls_to(0x8c07a07c)[0];
    EXPECT_EQ(task.r[0], kSystemTaskHandler);
    EXPECT_EQ(task.r[2], 4u);
    EXPECT_EQ(task.stack[0], 0u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(GameStart, FailedLoadsWriteDefaultsAndSaveThem) {
    stubs.script(kLoad, {returns(u32(-3)), returns(0), returns(u32(-4)), returns(0)});
    stubs.stub(kSave, returns(u32(-1)));
    stubs.stub(0x8c091e4c, returns(0));
    stubs.stub(0x8c0f91bc);
    put_buttons({0, 1, 2, 3, 4});
    mem.put_bytes(kRecord3Defaults, std::vector<u8>(160, 0x33));
    ASSERT_TRUE(run(fn_8c05b18c));
    std::vector<u32> saved;
    for (const StubCall& c : stubs.calls_to(kSave)) saved.push_back(c.r[0]);
    EXPECT_EQ(saved, (std::vector<u32>{1, 3}));
    EXPECT_EQ(mem.get_bytes(kGameSettings, 12),
              (std::vector<u8>{0, 2, 1, 3, 0, 1, 1, 1, 1, 0, 3, 3}));
    EXPECT_EQ(mem.get_bytes(kRecord3, 160), std::vector<u8>(160, 0x33));
}

TEST_F(GameStart, DrawingResourcesFailingEndsTheStartUpEarly) {
    stubs.stub(kLoad, returns(0));
    stubs.stub(0x8c091e4c, returns(0xffffffff));
    stubs.stub(0x8c0d9c58);
    put_buttons({0, 1, 2, 3, 4});
    ASSERT_TRUE(run(fn_8c05b18c));
    EXPECT_EQ(ctx.r[0], 0xffffffffu);
    EXPECT_TRUE(stubs.calls_to(0x8c0d9c58).empty()) << "no game state reset";
}

TEST_F(GameStart, OutOfRangeButtonRecordBecomesTheDefaultsAfterLoadAndBeforeSave) {
    stubs.stub(kLoad, returns(0));
    stubs.stub(kSave, returns(0));
    put_buttons({0, 1, 2, 3, 7});
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c05b4d8));
    EXPECT_EQ(ctx.r[0], 0u) << "the load's own result";
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 3, 1, 4, 2}));
    put_buttons({5, 1, 2, 3, 4});
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c05b5a4));
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 3, 1, 4, 2}));
    EXPECT_EQ(stubs.calls_to(kSave).size(), 1u);
    ctx.r[4] = 0;
    ctx.r[0] = 0x55;
    ASSERT_TRUE(run(fn_8c05b4d8));
    EXPECT_EQ(ctx.r[0], 0u) << "id 0 loads as 0";
}

// A guest thread switch at a loop head resumes the loop where it was: each case gives the loop
// head, the loop register r8 there and the words the routine had pushed (newest first).
TEST_F(GameStart, LoopsResumeAtTheirHeads) {
    stubs.stub(kLoad, returns(0));
    stubs.stub(kSave, returns(0));
    stubs.stub(0x8c091e4c, returns(0xffffffff));
    auto resume = [&](sh4::ResumeFn fn, u32 pc, u32 r8, std::vector<u32> pushed) {
        ctx.r[15] = kStackTop - 4 * u32(pushed.size());
        for (u32 i = 0; i < pushed.size(); ++i) mem.put32(ctx.r[15] + 4 * i, pushed[i]);
        ctx.r[8] = r8;
        fn(ctx, mem, pc);
        EXPECT_EQ(ctx.r[15], kStackTop);
        EXPECT_EQ(ctx.pr, kCallerPr);
    };

    // The start-up's record loop, resumed at id 3, loads ids 3 and 4 only.
    resume(fn_8c05b18c__resume, 0x8c05b1be, 3, {kCallerPr, 0x88});
    std::vector<u32> loaded;
    for (const StubCall& c : stubs.calls_to(kLoad)) loaded.push_back(c.r[0]);
    EXPECT_EQ(loaded, (std::vector<u32>{3, 4}));
    EXPECT_EQ(ctx.r[8], 0x88u);

    // The defaults of records 3 and 4, resumed at entry 7, copy entries 7 to 9 only.
    mem.put_bytes(kRecord3Defaults, std::vector<u8>(160, 0x33));
    mem.put_bytes(kRecord4Defaults, std::vector<u8>(120, 0x44));
    resume(fn_8c05b6a8__resume, 0x8c05b6b4, 7, {kCallerPr, 0x88});
    resume(fn_8c05b6e6__resume, 0x8c05b6f2, 7, {kCallerPr, 0x88});
    std::vector<u8> record3(160, 0), record4(120, 0);
    std::fill(record3.begin() + 16 * 7, record3.end(), 0x33);
    std::fill(record4.begin() + 12 * 7, record4.end(), 0x44);
    EXPECT_EQ(mem.get_bytes(kRecord3, 160), record3);
    EXPECT_EQ(mem.get_bytes(kRecord4, 120), record4);

    // The record 2 check of the load (r0 of the load pushed) and of the save, resumed at entry 3.
    put_buttons({0, 1, 2, 3, 7});
    ctx.r[9] = 2;
    resume(fn_8c05b4d8__resume, 0x8c05b510, 3, {0x00, kCallerPr, 0x99, 0x88});
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 3, 1, 4, 2}));
    EXPECT_EQ(ctx.r[0], 0u) << "the load's result, pushed before the check";
    put_buttons({0, 1, 2, 3, 7});
    ctx.r[9] = 2;
    resume(fn_8c05b5a4__resume, 0x8c05b5c0, 3, {kCallerPr, 0x99, 0x88});
    EXPECT_EQ(buttons(), (std::vector<u16>{0, 3, 1, 4, 2}));
    ASSERT_EQ(stubs.calls_to(kSave).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kSave)[0].r[0], 2u);
    EXPECT_TRUE(hooks.resumed.empty()) << "every loop head is a resume point";
}

// The record 2 check polls at its loop head, once per pass that branches back.
TEST_F(GameStart, ButtonCheckPollsAtItsLoopHead) {
    stubs.stub(kSave, returns(0));
    put_buttons({0, 1, 2, 3, 4});
    hooks.poll_every_check = true;
    ctx.deadline = 0;
    ctx.r[4] = 2;
    ASSERT_TRUE(run(fn_8c05b5a4));
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c05b5c0u), 4);
}

TEST_F(GameStart, FrameStepAsksTheBoardOnlyOutsideTheQuietScenes) {
    stubs.stub(kAskLeave, returns(1));
    // Every per-frame step is stubbed and logged in call order, translated or not.
    const std::vector<u32> steps = {0x8c07ab78, 0x8c0d4784, 0x8c0da0dc, 0x8c0dadfc,
                                    0x8c092cb0, 0x8c079c62, 0x8c079b80, 0x8c092dee,
                                    0x8c086b16, 0x8c0cf4da, 0x8c08d900, 0x8c07aefa};
    for (u32 step : steps) {
        StubResult logged;
        logged.action = [this, step](sh4::Ctx&, Memory&) { hooks.untranslated.push_back(step); };
        stubs.stub(step, logged);
    }
    for (u32 scene : {0u, 1u, 0x30eu, 0x30fu, 0x10000u, 2u, 0x310u}) {
        SCOPED_TRACE(scene);
        stubs.calls.clear();
        hooks.untranslated.clear();
        mem.put32(kScene, scene);
        ASSERT_TRUE(run(fn_8c05b40e));
        const bool quiet = (scene & 0xffff) <= 1 || (scene & 0xffff) == 0x30e || scene == 0x30f;
        EXPECT_EQ(ctx.r[0], quiet ? 0u : 1u);
        EXPECT_EQ(stubs.calls_to(kAskLeave).size(), quiet ? 0u : 1u);
        EXPECT_EQ(hooks.untranslated, steps);
    }
}

TEST_F(GameStart, RecordResetWritesDefaultsThenSavesThreeAndFour) {
    stubs.script(kSave, {returns(0), returns(u32(-4))});
    mem.put_bytes(kRecord4Defaults, std::vector<u8>(120, 0x44));
    ASSERT_TRUE(run(fn_8c05b668));
    EXPECT_EQ(ctx.r[0], u32(-4));
    EXPECT_EQ(mem.get_bytes(kRecord4, 120), std::vector<u8>(120, 0x44));
    std::vector<u32> saved;
    for (const StubCall& c : stubs.calls_to(kSave)) saved.push_back(c.r[0]);
    EXPECT_EQ(saved, (std::vector<u32>{3, 4}));
}

TEST_F(GameStart, SettingsDefaultsFollowTheBoardStateByte) {
    StubResult board;
    board.action = [](sh4::Ctx& c, Memory& m) { m.write8(c.r[4] + 1, 1); };
    stubs.stub(0x8c0f91bc, board);
    ASSERT_TRUE(run(fn_8c05b748));
    EXPECT_EQ(mem.get_bytes(kGameSettings, 12),
              (std::vector<u8>{0, 2, 1, 3, 0, 1, 1, 0, 1, 0, 3, 3}));
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(GameStart, PauseCheck) {
    struct Case {
        u32 flags, press0, press1;
        u32 result, flags_after;
    };
    const Case cases[] = {
        {0, 0, 0x2000, 1, 0},           // nothing pressed: runs, unchanged
        {0, 0x2000, 0, 0, 0x100},       // press pauses and holds
        {0, 0x2000, 0x2000, 1, 0x100},  // paused, player 2 steps a frame
        {0x100, 0x2000, 0, 1, 0},       // press again resumes
    };
    for (const Case& c : cases) {
        stubs.script(0x8c07c7c2, {returns(c.press0), returns(c.press1)});
        mem.put32(kDebugFlagWords, c.flags);
        ASSERT_TRUE(run(fn_8c05aff8));
        EXPECT_EQ(ctx.r[0], c.result);
        EXPECT_EQ(mem.get32(kDebugFlagWords), c.flags_after);
    }
}

}  // namespace
}  // namespace orvex::gen::test
