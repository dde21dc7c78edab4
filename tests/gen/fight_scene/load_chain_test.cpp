// The fight load chain and its loading screen, state by state: what each state calls with which
// arguments, when it advances, the preamble run on every call and the release at the fight's end.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/char_data.h"
#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/load_chain.h"
#include "tests/gen/fight_scene/call_targets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kCopy = 0x8c0fc500;
constexpr u32 kSignal = 0x8c061514;
constexpr u32 kStartElement = 0x8c06154c;
constexpr u32 kElementDone = 0x8c06175a;
constexpr u32 kElementReset = 0x8c060b48;
constexpr u32 kElementInit = 0x8c060ff2;
constexpr u32 kHitReset = 0x8c0aad5a;
constexpr u32 kActorObjectsReset = 0x8c0afda8;
constexpr u32 kScriptReset = 0x8c0c5da4;
constexpr u32 kSlotsReset = 0x8c0a9cb8;
constexpr u32 kCharRowsReset = 0x8c0bbde4;
constexpr u32 kChooseStage = 0x8c0857f4;
constexpr u32 kScreenReset = 0x8c0cc818;
constexpr u32 kFileSize = 0x8c0cc068;
constexpr u32 kClearFlags = 0x8c095750;
constexpr u32 kScreen = 0x8c0cc822;
constexpr u32 kRamp = 0x8c061084;
constexpr u32 kLoadStage = 0x8c0886ac;
constexpr u32 kSetUpStage = 0x8c0859a4;
constexpr u32 kResetCamera = 0x8c0db690;
constexpr u32 kStagedData = 0x8c0a611c;
constexpr u32 kCommandData = 0x8c0bc190;
constexpr u32 kPaletteFile = 0x8c0cf40a;
constexpr u32 kFightData = 0x8c0bc034;
constexpr u32 kFighters = 0x8c0cce08;
// The loading screen's callees.
constexpr u32 kHeldClear = 0x8c0beb96;
constexpr u32 kLoadSet = 0x8c0bebca;
constexpr u32 kUnpack = 0x8c0ebeec;
constexpr u32 kHeldRelease = 0x8c0bec9c;
constexpr u32 kTextureEntry = 0x8c0129c0;
constexpr u32 kQueueSet = 0x8c091f22;
constexpr u32 kSetsIdle = 0x8c091e82;
constexpr u32 kFree = 0x8c0beb70;
constexpr u32 kRegisterGroup = 0x8c060bf8;
constexpr u32 kReleaseTextures = 0x8c012928;

class LoadChain : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kSignal, kStartElement, kElementDone, kElementReset, kElementInit, kHitReset,
                      kActorObjectsReset, kScriptReset, kSlotsReset, kCharRowsReset, kChooseStage,
                      kClearFlags, kRamp, kLoadStage, kSetUpStage,
                      kResetCamera, kStagedData, kCommandData, kPaletteFile, kFightData, kFighters,
                      kHeldClear, kLoadSet, kUnpack, kHeldRelease, kTextureEntry, kQueueSet,
                      kSetsIdle, kFree, kRegisterGroup, kReleaseTextures})
            stubs.stub(a, returns(0));
        stubs.stub(kSignal, returns(0xffff));
        // The block copy: r0 bytes from r2 to r1 (its entry tables come with the program image).
        StubResult copy;
        copy.action = [](sh4::Ctx& c, Memory& m) {
            for (u32 i = 0; i < c.r[0]; i += 4) m.write32(c.r[1] + i, m.read32(c.r[2] + i));
        };
        stubs.stub(kCopy, copy);
        for (u32 i = 0; i < 9; ++i) mem.put32(kStageElements + 4 * i, 100 + i);
        for (u32 i = 0; i < 5; ++i) mem.put_float(kRampLiterals + 4 * i, 1.5f + float(i));
    }
    // The chain's own steps are stubbed only for the chain's tests.
    void stub_chain_steps() {
        for (u32 a : {kScreenReset, kFileSize, kScreen}) stubs.stub(a, returns(0));
    }
    // The callees after the copy and the element-0 signal of the preamble.
    std::vector<u32> step_calls() const {
        std::vector<u32> out;
        for (std::size_t i = 2; i < stubs.calls.size(); ++i) out.push_back(stubs.calls[i].target);
        return out;
    }
    std::vector<u32> targets() const { return call_targets(stubs); }
    void start(u32 state_address, u8 state) {
        stubs.calls.clear();
        mem.put8(state_address, state);
        fill_registers();
    }
};

TEST_F(LoadChain, PreambleStartsTheStageElementEveryCall) {
    stub_chain_steps();
    struct Case {
        u32 signal;
        s8 stage;
        u8 state;
        bool started;
    };
    const Case cases[] = {{0xffff, 2, 12, false}, {0x1ffff, 2, 12, false}, {0, 2, 12, true},
                          {0xfffe, 8, 12, true},  {5, 0, 3, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.signal << " stage " << int(c.stage));
        stubs.stub(kSignal, returns(c.signal));
        start(kFightLoadState, c.state);
        mem.put8(kStageNumber, u8(c.stage));
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ccaa0));
        ASSERT_GE(stubs.calls.size(), 2u);
        EXPECT_EQ(stubs.calls[0].target, kCopy);
        EXPECT_EQ(stubs.calls[1].target, kSignal);
        EXPECT_EQ(stubs.calls[1].r[0], 0u);
        EXPECT_EQ(stubs.calls[1].r[1], 0u);
        const bool started = stubs.calls.size() > 2 && stubs.calls[2].target == kStartElement;
        EXPECT_EQ(started, c.started);
        if (started) {
            EXPECT_EQ(stubs.calls[2].r[0], 100u + u32(c.stage));
            EXPECT_EQ(stubs.calls[2].r[1], 1u);
            EXPECT_EQ(stubs.calls[2].r[2], 0u);
        }
        if (c.state > kLastLoadState) {
            EXPECT_EQ(ctx.r[0], 0u);
            EXPECT_EQ(mem.get8(kFightLoadState), c.state);
        }
        EXPECT_EQ(ctx.r[15], before.r[15]);
        EXPECT_EQ(ctx.r[14], before.r[14]);
    }
}

TEST_F(LoadChain, StatesCallTheirStepAndAdvance) {
    stub_chain_steps();
    struct Case {
        const char* name;
        u8 state;
        u32 result;  // of the state's step routine
        std::vector<u32> calls;
        u8 after;
        u32 r0;
    };
    const std::vector<Case> cases = {
        {"screen waiting", 1, 0, {kClearFlags, kScreen}, 1, 0},
        {"screen ready", 1, 1, {kClearFlags, kScreen, kRamp, kRamp, kStartElement, kStartElement}, 2, 0},
        {"stage waiting", 2, 0, {kLoadStage}, 2, 0},
        {"stage loaded", 2, 1, {kLoadStage}, 3, 0},
        {"stage set-up", 3, 0, {kSetUpStage, kResetCamera}, 4, 0},
        {"staged data waiting", 4, 0, {kStagedData}, 4, 0},
        {"staged data loaded", 4, 1, {kStagedData}, 5, 0},
        {"state 5", 5, 1, {kCommandData}, 6, 0},
        {"palette file waiting", 6, 0, {kPaletteFile}, 6, 0},
        {"palette file failed counts as done", 6, 0xffffffff, {kPaletteFile}, 7, 0},
        {"state 7", 7, 1, {kFightData}, 8, 0},
        {"fighters waiting", 8, 0, {kFighters}, 8, 0},
        {"fighters loaded", 8, 1, {kFighters}, 9, 0},
        {"element 14 started, still running", 9, 0, {kStartElement, kElementDone}, 10, 0},
        {"element 14 started and done", 9, 1, {kStartElement, kElementDone}, 11, 0},
        {"element 14 waiting", 10, 0, {kElementDone}, 10, 0},
        {"element 14 done", 10, 1, {kElementDone}, 11, 0},
        {"complete", 11, 0, {}, 11, 1},
        {"past the end", 12, 1, {}, 12, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a : {kScreen, kLoadStage, kStagedData, kCommandData, kPaletteFile, kFightData,
                      kFighters, kElementDone})
            stubs.stub(a, returns(c.result));
        start(kFightLoadState, c.state);
        mem.put32(kFightLoading, 1);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0ccaa0));
        EXPECT_EQ(step_calls(), c.calls);
        EXPECT_EQ(mem.get8(kFightLoadState), c.after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kFightLoading), c.state == 11 ? 0u : 1u);
        EXPECT_EQ(ctx.r[14], before.r[14]);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kFighters) EXPECT_EQ(call.r[0], kFighterLoadState);
            if (call.target == kElementDone) {
                EXPECT_EQ(call.r[0], 14u);
                EXPECT_EQ(call.r[1], 0u);
            }
        }
    }
}

TEST_F(LoadChain, LoadingScreenReadyStartsRampsAndElements) {
    stub_chain_steps();
    stubs.stub(kScreen, returns(1));
    start(kFightLoadState, 1);
    ASSERT_TRUE(run(fn_8c0ccaa0));
    const auto ramps = stubs.calls_to(kRamp);
    ASSERT_EQ(ramps.size(), 2u);
    EXPECT_EQ(ramps[0].r[0], 256u);
    EXPECT_EQ(ramps[0].r[1], 383u);
    EXPECT_EQ(ramps[0].fr[0], 2.5f);  // the f32 at +4: start
    EXPECT_EQ(ramps[0].fr[1], 1.5f);  // the f32 at +0: step
    EXPECT_EQ(ramps[1].r[0], 384u);
    EXPECT_EQ(ramps[1].r[1], 511u);
    EXPECT_EQ(ramps[1].fr[0], 5.5f);
    EXPECT_EQ(ramps[1].fr[1], 4.5f);
    const auto starts = stubs.calls_to(kStartElement);
    ASSERT_EQ(starts.size(), 2u);
    EXPECT_EQ(starts[0].r[0], 1u);
    EXPECT_EQ(starts[1].r[0], 0u);
    for (const StubCall& s : starts) {
        EXPECT_EQ(s.r[1], 1u);
        EXPECT_EQ(s.r[2], 0u);
    }
}

TEST_F(LoadChain, PreparationResetsAndFillsTheSlotTables) {
    stub_chain_steps();
    for (u32 k = 0; k < kFighterCount; ++k)
        mem.put8(player::team_slot(k / 3, k % 3) + player::kSlotFightCharId, u8(0x80 + k));
    mem.put8(kStagedLoaderState, 5);
    mem.put8(kFighterLoadState, 6);
    mem.put8(kCommonDataLoadState, 7);
    mem.put32(kFightLoading, 0);
    start(kFightLoadState, 0);
    ASSERT_TRUE(run(fn_8c0ccaa0));
    const std::vector<u32> resets = {kElementReset, kElementInit, kHitReset, kActorObjectsReset,
                                     kScriptReset,  kSlotsReset,  kCharRowsReset, kChooseStage,
                                     kScreenReset,  kFileSize,    kFileSize,  kFileSize,
                                     kFileSize,     kFileSize,    kFileSize};
    EXPECT_EQ(step_calls(), resets);
    EXPECT_EQ(mem.get8(kFightLoadState), 1);
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kStagedLoaderState), 0);
    EXPECT_EQ(mem.get8(kFighterLoadState), 0);
    EXPECT_EQ(mem.get8(kCommonDataLoadState), 0);
    EXPECT_EQ(mem.get32(kFightLoading), 1u);
    const u32 slots[] = {0x8c27cca0, 0x8c27ccc0, 0x8c27cce0, 0x8c27ce98, 0x8c27ceb8, 0x8c27ced8};
    const auto sizes = stubs.calls_to(kFileSize);
    for (u32 k = 0; k < kFighterCount; ++k) {
        EXPECT_EQ(mem.get32(kFightSlotTable + 4 * k), slots[k]);
        EXPECT_EQ(mem.get32(kFightSlotIndex + 4 * k), k);
        EXPECT_EQ(sizes[k].r[0], 0x80u + k);  // zero-extended
    }
}

TEST_F(LoadChain, CompletionAcrossCalls) {
    stub_chain_steps();
    // Element 14 already done: the call of state 9 leaves state 10, the next returns 1, and so
    // does every call after it.
    stubs.stub(kElementDone, returns(1));
    start(kFightLoadState, 9);
    mem.put32(kFightLoading, 1);
    ASSERT_TRUE(run(fn_8c0ccaa0));
    EXPECT_EQ(ctx.r[0], 0u);
    for (int call = 0; call < 2; ++call) {
        mem.put32(kFightLoading, 1);
        ASSERT_TRUE(run(fn_8c0ccaa0));
        EXPECT_EQ(ctx.r[0], 1u);
        EXPECT_EQ(mem.get8(kFightLoadState), 11);
        EXPECT_EQ(mem.get32(kFightLoading), 0u);
    }
}

TEST_F(LoadChain, LoadingScreenStates) {
    struct Case {
        const char* name;
        u8 state;
        u32 result;  // of the loads and the texture-set test
        std::vector<u32> calls;
        u8 after;
        u32 r0;
    };
    const std::vector<Case> cases = {
        {"start runs on into the texture load", 0, 0x10000, {kHeldClear, kLoadSet}, 16, 0},
        {"textures loaded", 16, 1, {kLoadSet, kUnpack, kHeldRelease}, 32, 0},
        {"entry runs on into the set queue", 32, 0, {kTextureEntry, kQueueSet}, 34, 0},
        {"queue", 33, 0, {kQueueSet}, 34, 0},
        {"texture sets busy", 34, 0, {kSetsIdle}, 34, 0},
        {"texture sets idle", 34, 1, {kSetsIdle, kHeldClear, kFree, kSlotsReset}, 48, 0},
        {"elements waiting", 48, 0, {kLoadSet}, 48, 0},
        {"elements loaded", 48, 1, {kLoadSet, kRegisterGroup, kHeldClear}, 64, 0},
        {"ready", 64, 0, {}, 64, 1},
        {"unknown", 17, 1, {}, 17, 0},
    };
    constexpr u32 kUnpacked = 0x8c280000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.stub(kLoadSet, returns(c.result));
        stubs.stub(kSetsIdle, returns(c.result));
        stubs.stub(kUnpack, returns(kUnpacked));
        start(kLoadScreenState, c.state);
        mem.put32(char_data::kHeldBlocks, 0x8c290000);
        mem.put32(kFreeHeapAfterLoad, 0x55);
        mem.put32(kLoadScreenBlock, kUnpacked);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc822));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(kLoadScreenState), c.after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get32(kFreeHeapAfterLoad), c.state == 0 ? 0u : 0x55u);
        EXPECT_EQ(ctx.r[15], before.r[15]);
        for (const StubCall& call : stubs.calls) {
            if (call.target == kLoadSet) {
                EXPECT_EQ(call.r[0], c.state == 48 ? kLoadScreenElementFile : kLoadScreenTextureFile);
                EXPECT_EQ(call.r[1], 1u);
            }
            if (call.target == kUnpack) EXPECT_EQ(call.r[0], 0x8c290000u);
            if (call.target == kTextureEntry) {
                EXPECT_EQ(call.r[0], kLoadScreenTexture);
                EXPECT_EQ(call.r[1], kUnpacked);
                EXPECT_EQ(call.r[2], 48u);
                EXPECT_EQ(call.r[3], 0x40800000u);
            }
            if (call.target == kQueueSet) EXPECT_EQ(call.r[0], kLoadScreenTextureSet);
            if (call.target == kFree) EXPECT_EQ(call.r[0], kLoadScreenBlock);
            if (call.target == kRegisterGroup) {
                EXPECT_EQ(call.r[0], 0x8c290000u);
                EXPECT_EQ(call.r[1], 0u);
                EXPECT_EQ(call.r[2], kLoadScreenTextureSet);
                EXPECT_EQ(call.r[3], kLoadScreenGroupParams);
                EXPECT_EQ(call.stack[0], kLoadScreenGroupParams2);
                EXPECT_EQ(call.stack[1], 0u);
                EXPECT_EQ(call.stack[2], 384u);
            }
        }
        if (c.state == 16) EXPECT_EQ(mem.get32(kLoadScreenBlock), kUnpacked);
    }
}

TEST_F(LoadChain, ClearsAndReleasesTheLoadingScreen) {
    start(kLoadScreenState, 64);
    ASSERT_TRUE(run(fn_8c0cc818));
    EXPECT_EQ(mem.get8(kLoadScreenState), 0);
    start(kFightLoadState, 11);
    ASSERT_TRUE(run(fn_8c0cca80));
    EXPECT_EQ(mem.get8(kFightLoadState), 0);
    EXPECT_TRUE(stubs.calls.empty());

    stubs.stub(kReleaseTextures, returns(0x1234));
    start(kLoadScreenState, 64);
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cca2a));
    EXPECT_EQ(targets(), (std::vector<u32>{kFree, kReleaseTextures}));
    EXPECT_EQ(stubs.calls[0].r[0], kLoadScreenBlock);
    EXPECT_EQ(stubs.calls[1].r[0], kLoadScreenTextureSet);
    EXPECT_EQ(ctx.r[0], 0x1234u);
    expect_kept(before, {0, 4});
}

}  // namespace
}  // namespace orvex::gen::test
