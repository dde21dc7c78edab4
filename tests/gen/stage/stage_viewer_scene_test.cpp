// The stage viewer scene: pick, set-up, wait, exit and the viewer task's loading states.
#include <gtest/gtest.h>

#include "gen/records/stage_globals.h"
#include "gen/tavun_part_07/stage_viewer_scene.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace stage;

constexpr u32 kSystemTask = 0x8c213c54, kViewerTask = 0x8c18fc44;
constexpr u32 kLoadState = 0x8c12a93c, kExitRequest = 0x8c12a93d;
constexpr u32 kSetHandler = 0x8c079b32, kInput = 0x8c07a52a, kSelector = 0x8c0b9354;
constexpr u32 kLoader = 0x8c0886ac, kStageSetUp = 0x8c0859a4;

class StageViewerScene : public GuestTest {
protected:
    std::vector<u32> targets() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    void handler(sh4::GuestFn fn, u32 task) {
        stubs.calls.clear();
        fill_registers();
        ctx.r[4] = task;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << "r" << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
};

TEST_F(StageViewerScene, PickConfirmsOnTheWordReadBeforeTheSelector) {
    struct Case {
        u32 word;
        bool confirms;
    };
    for (const Case& c : {Case{0x0000, false}, Case{0x000c, false}, Case{0x0100, true}, Case{0x12000, true},
                          Case{0xc0ff, false}}) {
        SCOPED_TRACE(c.word);
        for (u32 t : {0x8c010978u, kSelector, 0x8c060b48u, 0x8c07a156u, kSetHandler}) stubs.stub(t);
        stubs.stub(kInput, {.r0 = c.word});
        handler(fn_8c087dd4, kSystemTask);
        std::vector<u32> want{0x8c010978, kInput, kSelector};
        if (c.confirms) want.insert(want.end(), {0x8c060b48, 0x8c07a156, kSetHandler});
        EXPECT_EQ(targets(), want);
        EXPECT_EQ(stubs.calls[0].r[1], 0x00ffff00u);
        EXPECT_EQ(stubs.calls[1].r[0], 0u);
        EXPECT_EQ(stubs.calls[1].r[1], 2u);
        if (c.confirms) {
            EXPECT_EQ(stubs.calls[4].r[0], 0x8c1111c4u);
            EXPECT_EQ(stubs.calls[5].r[0], 0x8c087e48u);
            EXPECT_EQ(stubs.calls[5].r[1], kSystemTask);
        }
    }
}

TEST_F(StageViewerScene, SetUpInOrder) {
    const u32 order[] = {0x8c095854, 0x8c079850, 0x8c0a0906, 0x8c0a9c54, 0x8c060ff2, 0x8c061084, 0x8c061084,
                         0x8c061084, 0x8c0db690, 0x8c079918, 0x8c07a156, kSetHandler};
    for (u32 t : order) stubs.stub(t);
    mem.put_float(0x8c087f08, 0.5f);
    mem.put_float(0x8c087f0c, 1.0f);
    mem.put_float(0x8c087f14, 2.0f);
    mem.put_float(0x8c087f18, 0.25f);
    mem.put_float(0x8c087f1c, 3.0f);
    mem.put8(kLoadState, 2);
    mem.put8(kExitRequest, 1);
    handler(fn_8c087e48, kSystemTask);
    EXPECT_EQ(targets(), std::vector<u32>(std::begin(order), std::end(order)));
    EXPECT_EQ(mem.get8(kLoadState), 0);
    EXPECT_EQ(mem.get8(kExitRequest), 0);
    const u32 ranges[3][2] = {{1, 5}, {6, 100}, {256, 300}};
    for (u32 k = 0; k < 3; ++k) {
        EXPECT_EQ(stubs.calls[5 + k].r[0], ranges[k][0]);
        EXPECT_EQ(stubs.calls[5 + k].r[1], ranges[k][1]);
    }
    const StubCall& create = stubs.calls[9];
    EXPECT_EQ(create.r[0], 0x8c087f86u);
    EXPECT_EQ(create.r[1], 0x8c1111d0u);
    EXPECT_EQ(create.r[2], 15u);
    EXPECT_EQ(create.r[3], 4u);
    EXPECT_EQ(create.stack[0], 0u);
    EXPECT_EQ(stubs.calls[11].r[0], 0x8c087f40u);
}

TEST_F(StageViewerScene, WaitAndExit) {
    stubs.stub(kSetHandler);
    mem.put8(kExitRequest, 0);
    handler(fn_8c087f40, kSystemTask);
    EXPECT_TRUE(stubs.calls.empty());
    mem.put8(kExitRequest, 1);  // nothing in the program sets it: the test does
    handler(fn_8c087f40, kSystemTask);
    ASSERT_EQ(stubs.calls.size(), 1u);
    EXPECT_EQ(stubs.calls[0].r[0], 0x8c087f6cu);
    EXPECT_EQ(stubs.calls[0].r[1], kSystemTask);
    stubs.stub(0x8c0880b8);
    stubs.stub(0x8c079b50);
    handler(fn_8c087f6c, kSystemTask);
    EXPECT_EQ(targets(), (std::vector<u32>{0x8c0880b8, 0x8c079b50}));
    EXPECT_EQ(stubs.calls[1].r[0], kSystemTask);
}

TEST_F(StageViewerScene, LoadingStates) {
    stubs.stub(kStageSetUp);
    stubs.stub(kSetHandler);
    mem.put8(kDebugStageNumber, 6);
    mem.put16(kLoadStep, 9);
    mem.put8(kLoadState, 0);
    stubs.script(kLoader, {{.r0 = 0}, {.r0 = 0x10000}, {.r0 = 1}});
    handler(fn_8c087f86, kViewerTask);  // state 0 runs on into the first loader step
    EXPECT_EQ(mem.get8(kStageNumber), 6);
    EXPECT_EQ(mem.get16(kLoadStep), 0);
    EXPECT_EQ(mem.get8(kLoadState), 1);
    EXPECT_EQ(targets(), (std::vector<u32>{kLoader}));
    mem.put8(kDebugStageNumber, 2);  // not taken again
    handler(fn_8c087f86, kViewerTask);  // only the low 16 bits count
    EXPECT_EQ(mem.get8(kLoadState), 1);
    handler(fn_8c087f86, kViewerTask);
    EXPECT_EQ(mem.get8(kLoadState), 2);
    EXPECT_EQ(mem.get8(kStageNumber), 6);
    handler(fn_8c087f86, kViewerTask);
    EXPECT_EQ(targets(), (std::vector<u32>{kStageSetUp, kSetHandler}));
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c088010u);
    EXPECT_EQ(stubs.calls[1].r[1], kViewerTask);
    EXPECT_EQ(mem.get8(kLoadState), 2);
    mem.put8(kLoadState, 3);
    handler(fn_8c087f86, kViewerTask);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(StageViewerScene, LoaderDoneAtOnceGoesToSetUpNextFrame) {
    stubs.stub(kLoader, {.r0 = 1});
    mem.put8(kLoadState, 0);
    handler(fn_8c087f86, kViewerTask);
    EXPECT_EQ(mem.get8(kLoadState), 2);
    EXPECT_TRUE(stubs.calls_to(kStageSetUp).empty());
}

}  // namespace
}  // namespace orvex::gen::test
