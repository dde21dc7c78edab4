// Presentation scene: both entries, the wait and end steps, each loader state, the release, and
// the scene from entry to its return frame by frame.
#include <gtest/gtest.h>

#include <map>

#include "gen/records/char_data.h"
#include "gen/records/game_state.h"
#include "gen/records/presentation.h"
#include "gen/records/task.h"
#include "gen/tavun_part_05/presentation.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

namespace pres = presentation;

constexpr u32 kScene = task::kSystemTask;
constexpr u32 kLoader = 0x8c300000;  // the loader task's record
constexpr u32 kSceneSet = 0x8c0950cc, kPlayerResets = 0x8c095854, kFlagsSet = 0x8c095800;
constexpr u32 kShortReset = 0x8c0db304, kLongReset = 0x8c0db380, kTasksReset = 0x8c079850;
constexpr u32 kStopSounds = 0x8c0a0906, kTriangle = 0x8c010978, kCreate = 0x8c079918;
constexpr u32 kTablesReset = 0x8c060b48, kWholeFile = 0x8c0bd75e, kUnpack = 0x8c0ebeec;
constexpr u32 kRelease = 0x8c0beb70, kTextureFill = 0x8c0129c0, kQueueSet = 0x8c091f22;
constexpr u32 kSlotsReset = 0x8c0a9cb8, kHeldClear = 0x8c0beb96, kSetIdle = 0x8c091e82;
constexpr u32 kDataSet = 0x8c0bebca, kRegisterGroup = 0x8c060bf8, kElementsReset = 0x8c060ff2;
constexpr u32 kStart = 0x8c06154c, kElementDone = 0x8c06175a, kElementsStop = 0x8c061388;
constexpr u32 kReleaseTextures = 0x8c012928, kReleaseGroups = 0x8c060e54, kFreeHeld = 0x8c0bec9c;
constexpr u32 kPresRelease = 0x8c0665dc, kDispatcher = 0x8c0cdb98;

class Presentation : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 t : {kSceneSet, kPlayerResets, kFlagsSet, kShortReset, kLongReset, kTasksReset, kStopSounds,
                      kTriangle, kTablesReset, kTextureFill, kQueueSet, kSlotsReset, kHeldClear, kRegisterGroup,
                      kElementsReset, kStart, kElementsStop, kReleaseTextures, kReleaseGroups, kFreeHeld})
            stubs.stub(t);
        for (u32 t : {0x8c079b32u, 0x8c079b50u, 0x8c07a118u}) stubs.allow(t);
        StubResult create;  // the loader task's record, its handler set
        create.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(kLoader + task::kCallback, c.r[4]);
            c.r[0] = kLoader;
        };
        stubs.stub(kCreate, create);
        stubs.stub(kWholeFile, returns(0x8c600000));
        stubs.stub(kUnpack, returns(0x8c700000));
        StubResult release;  // frees the block of holder r4 and clears the holder
        release.action = [](sh4::Ctx& c, Memory& m) { m.write32(c.r[4], 0); };
        stubs.stub(kRelease, release);
        stubs.stub(kSetIdle, returns(1));
        stubs.stub(kDataSet, returns(1));
        stubs.stub(kElementDone, returns(0));
        mem.put32(pres::kImageName, 0x8c128400);
        mem.put32(pres::kDataSetName, 0x8c110600);
        mem.put32(char_data::kHeldBlocks, 0x8c650000);
        mem.put32(kScene + task::kSavedCallback, 0x8c012345);
    }
    void step(sh4::GuestFn fn, u32 task) {
        stubs.calls.clear();
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = task;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
    }
    void load_step(u32 state) {
        mem.put8(pres::kState, u8(state));
        step(fn_8c066378, kLoader);
    }
    void play_step(u32 state) {
        mem.put8(pres::kState, u8(state));
        step(fn_8c066538, kLoader);
    }
    u32 state() { return mem.get8(pres::kState); }
    std::vector<u32> called() const {
        std::vector<u32> out;
        for (const StubCall& c : stubs.calls) out.push_back(c.target);
        return out;
    }
    static std::vector<u32> args(const StubCall& c, u32 n) { return std::vector<u32>(c.r, c.r + n); }
};

TEST_F(Presentation, EntriesResetAndCreateTheLoader) {
    struct Case {
        sh4::GuestFn fn;
        u32 saved;
    };
    for (const Case c : {Case{fn_8c06625c, kDispatcher}, Case{fn_8c0661bc, 0x8c012345}}) {
        mem.put32(kScene + task::kSavedCallback, 0x8c012345);
        mem.put8(pres::kDone, 1);
        mem.put8(pres::kState, 48);
        step(c.fn, kScene);
        EXPECT_EQ(called(), (std::vector<u32>{kSceneSet, kPlayerResets, kShortReset, kTasksReset, kStopSounds,
                                              kTriangle, kCreate}));
        EXPECT_EQ(stubs.calls[0].r[0], 0x30au);
        EXPECT_EQ(args(stubs.calls[5], 3), (std::vector<u32>{0, 0, 0}));
        EXPECT_EQ(args(stubs.calls[6], 4), (std::vector<u32>{0x8c066378, 0x8c1104f4, 9, 4}));
        EXPECT_EQ(stubs.calls[6].stack[0], 0u);
        EXPECT_EQ(mem.get32(kScene + task::kSavedCallback), c.saved);
        EXPECT_EQ(mem.get32(kScene + task::kCallback), 0x8c06630cu);
        std::vector<u32> flags;  // pres_done, then pres_state
        for (const StoreRecord& s : mem.stores)
            if (s.address == pres::kDone || s.address == pres::kState) flags.push_back(s.address);
        EXPECT_EQ(flags, (std::vector<u32>{pres::kDone, pres::kState}));
        EXPECT_EQ(mem.get8(pres::kDone), 0);
        EXPECT_EQ(state(), 0u);
    }
}

TEST_F(Presentation, WaitAndEndSteps) {
    mem.put32(kScene + task::kCallback, 0x8c06630c);
    step(fn_8c06630c, kScene);
    EXPECT_TRUE(stubs.calls.empty());
    EXPECT_EQ(mem.get32(kScene + task::kCallback), 0x8c06630cu);
    mem.put8(pres::kDone, 1);
    step(fn_8c06630c, kScene);
    EXPECT_EQ(called(), std::vector<u32>{kFlagsSet});
    EXPECT_EQ(mem.get32(kScene + task::kCallback), 0x8c066344u);

    stubs.stub(kPresRelease);
    mem.put16(game_state::kSceneGate, 0x3400);
    step(fn_8c066344, kScene);
    EXPECT_EQ(called(), (std::vector<u32>{kLongReset, kPresRelease}));
    EXPECT_EQ(mem.get16(game_state::kSceneGate), 0x34ff);
    EXPECT_EQ(mem.get32(kScene + task::kCallback), 0x8c012345u);
}

TEST_F(Presentation, ReleaseFreesTheImageLast) {
    mem.put32(pres::kImage, 0x8c700000);
    step(fn_8c0665dc, 0);
    EXPECT_EQ(called(), (std::vector<u32>{kTasksReset, kReleaseTextures, kReleaseGroups, kFreeHeld, kRelease}));
    EXPECT_EQ(stubs.calls[1].r[0], pres::kTextureSet);
    EXPECT_EQ(stubs.calls[4].r[0], pres::kImage);
    EXPECT_EQ(mem.get32(pres::kImage), 0u);
}

TEST_F(Presentation, LoaderStartsAndUnpacksInOneFrame) {
    mem.put32(pres::kImage, 0x1234);
    load_step(0);
    EXPECT_EQ(called(), (std::vector<u32>{kTablesReset, kWholeFile, kUnpack, kRelease}));
    EXPECT_EQ(stubs.calls[1].r[0], 0x8c128400u);
    EXPECT_EQ(stubs.calls[2].r[0], 0x8c600000u);
    // The packed block is freed through its word in the loader's frame.
    const u32 holder = stubs.calls[3].r[0];
    EXPECT_EQ(holder, kStackTop - 4 - 16 + 4);
    EXPECT_EQ(mem.get32(pres::kImage), 0x8c700000u);
    EXPECT_EQ(mem.stores.front().address, kStackTop - 4);  // pr pushed first
    EXPECT_EQ(state(), 32u);
}

TEST_F(Presentation, TexturesAreQueuedInTheNextFrame) {
    mem.put32(pres::kImage, 0x8c700000);
    load_step(32);
    EXPECT_EQ(called(), (std::vector<u32>{kTextureFill, kQueueSet, kSlotsReset, kHeldClear}));
    EXPECT_EQ(args(stubs.calls[0], 4), (std::vector<u32>{0x8c18ef14, 0x8c700000, 16, 0x40800000}));
    EXPECT_EQ(stubs.calls[1].r[0], pres::kTextureSet);
    EXPECT_EQ(state(), 34u);
}

TEST_F(Presentation, LoaderWaitsForTexturesThenTheDataSet) {
    stubs.stub(kSetIdle, returns(0));
    load_step(34);
    EXPECT_EQ(state(), 34u);
    stubs.stub(kSetIdle, returns(1));
    load_step(34);
    EXPECT_EQ(state(), 48u);

    mem.put32(kLoader + task::kCallback, 0x8c066378);
    stubs.stub(kDataSet, returns(0x20000));  // low 16 bits 0: still loading
    load_step(48);
    EXPECT_EQ(called(), std::vector<u32>{kDataSet});
    const u32 list = stubs.calls[0].r[0];
    EXPECT_EQ(list, kStackTop - 4 - 16);
    EXPECT_EQ(mem.get32(list), 0x8c110600u);  // the one-entry name list
    EXPECT_EQ(stubs.calls[0].r[1], 1u);
    EXPECT_EQ(state(), 48u);

    stubs.stub(kDataSet, returns(1));
    load_step(48);
    EXPECT_EQ(called(), (std::vector<u32>{kDataSet, kRegisterGroup, kHeldClear}));
    const StubCall reg = stubs.calls[1];
    EXPECT_EQ(args(reg, 4), (std::vector<u32>{0x8c650000, 0, pres::kTextureSet, pres::kGroupTableA}));
    EXPECT_EQ((std::vector<u32>(reg.stack, reg.stack + 3)), (std::vector<u32>{pres::kGroupTableB, 0, 0}));
    EXPECT_EQ(state(), 0u);
    EXPECT_EQ(mem.get32(kLoader + task::kCallback), 0x8c066538u);
}

TEST_F(Presentation, ElementPlaysUntilItEnds) {
    play_step(0);
    EXPECT_EQ(called(), (std::vector<u32>{kTriangle, kElementsReset, kStart}));
    EXPECT_EQ(args(stubs.calls[0], 3), (std::vector<u32>{0xffffff, 0xffffff, 0xffffff}));
    EXPECT_EQ(args(stubs.calls[2], 3), (std::vector<u32>{0, 1, 0}));
    EXPECT_EQ(state(), 1u);
    play_step(1);
    EXPECT_EQ(called(), std::vector<u32>{kElementDone});
    EXPECT_EQ(mem.get8(pres::kDone), 0);
    stubs.stub(kElementDone, returns(1));
    play_step(1);
    EXPECT_EQ(called(), (std::vector<u32>{kElementDone, kTriangle, kElementsStop}));
    EXPECT_EQ(args(stubs.calls[1], 3), (std::vector<u32>{0, 0, 0}));
    EXPECT_EQ(state(), 48u);
    EXPECT_EQ(mem.get8(pres::kDone), 1);
    mem.put8(pres::kDone, 0);
    play_step(48);
    EXPECT_EQ(mem.get8(pres::kDone), 1);
    EXPECT_TRUE(stubs.calls.empty());
}

TEST_F(Presentation, OtherStatesDoNothing) {
    for (u32 s : {2u, 17u, 35u, 49u, 255u}) {
        SCOPED_TRACE(s);
        load_step(s);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(state(), s);
        play_step(s);
        EXPECT_TRUE(stubs.calls.empty());
        EXPECT_EQ(state(), s);
    }
}

TEST_F(Presentation, WholeSceneReturnsToTheDispatcher) {
    const std::map<u32, sh4::GuestFn> routines = {
        {0x8c06625c, fn_8c06625c}, {0x8c06630c, fn_8c06630c}, {0x8c066344, fn_8c066344},
        {0x8c066378, fn_8c066378}, {0x8c066538, fn_8c066538},
    };
    stubs.allow(kPresRelease);
    stubs.script(kElementDone, {returns(0), returns(0), returns(1)});
    mem.put32(kScene + task::kCallback, 0x8c06625c);
    std::vector<u32> states;  // pres_state after each frame's loader run
    bool loader = false;
    for (u32 frame = 0; frame < 20; ++frame) {
        const u32 scene = mem.get32(kScene + task::kCallback);
        if (!routines.count(scene)) break;
        const bool ending = scene == 0x8c066344;
        step(routines.at(scene), kScene);
        if (ending) loader = false;  // the long reset ends the loader task
        else if (scene == 0x8c06625c) loader = true;
        if (!loader) continue;
        step(routines.at(mem.get32(kLoader + task::kCallback)), kLoader);
        states.push_back(state());
    }
    EXPECT_EQ(mem.get32(kScene + task::kCallback), kDispatcher);
    // 0 and 16 in one frame, then 32 and 33, the texture wait, the data set, then the element.
    EXPECT_EQ(states, (std::vector<u32>{32, 34, 48, 0, 1, 1, 1, 48, 48}));
    EXPECT_EQ(mem.get32(pres::kImage), 0u);  // released by the end step
}

}  // namespace
}  // namespace orvex::gen::test
