// The fighter data loaders step by step: the states of the fighter loader, the common-data
// loader and the one-fighter loader, what each calls with which arguments, and the release of a
// fighter's data.
#include <gtest/gtest.h>

#include <vector>

#include "gen/records/fight_scene.h"
#include "gen/records/player.h"
#include "gen/tavun_part_12/fighter_loading.h"
#include "tests/gen/fight_scene/call_targets.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace fight_scene;

constexpr u32 kRenderQuery = 0x8c0130ac;
constexpr u32 kCharLoad = 0x8c0bdc70;
constexpr u32 kCharUnload = 0x8c0be9c4;
constexpr u32 kHeapStats = 0x8c0218ca;
constexpr u32 kCharGetter = 0x8c0bca62;
constexpr u32 kSourceSetup = 0x8c0129b4;
constexpr u32 kEntrySetup = 0x8c0129c0;
constexpr u32 kRegisterSet = 0x8c0f33c6;
constexpr u32 kSetsIdle = 0x8c091e82;
constexpr u32 kQueueSet = 0x8c091f22;
constexpr u32 kTables = 0x8c0bed72;
constexpr u32 kTextures = 0x8c0be740;
constexpr u32 kFightPalette = 0x8c091d88;
constexpr u32 kFighterPalette = 0x8c0cf324;
constexpr u32 kLinkedActor = 0x8c0d06a6;
constexpr u32 kCommonStep = 0x8c0cd1cc;
constexpr u32 kFighterStep = 0x8c0cd0dc;

class FighterLoading : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (u32 a : {kRenderQuery, kCharLoad, kCharUnload, kCharGetter, kSourceSetup, kEntrySetup,
                      kRegisterSet, kSetsIdle, kQueueSet, kTables, kTextures, kFightPalette,
                      kFighterPalette, kLinkedActor})
            stubs.stub(a, returns(0));
        StubResult stats;
        stats.action = [](sh4::Ctx& c, Memory& m) {
            m.write32(c.r[4], 0x123400);
            m.write32(c.r[5], 0x20000);
        };
        stubs.stub(kHeapStats, stats);
        for (u32 k = 0; k < kFighterCount; ++k) {
            mem.put32(kFightSlotTable + 4 * k, player::team_slot(k / 3, k % 3));
            mem.put32(kFightSlotIndex + 4 * k, k);
        }
    }
    std::vector<u32> targets() const { return call_targets(stubs); }
    void start(u32 state_address, u8 state) {
        stubs.calls.clear();
        mem.put8(state_address, state);
        fill_registers();
    }
};

TEST_F(FighterLoading, FighterLoaderStates) {
    constexpr u32 kState = 0x8c300000;  // the loader's state byte lies wherever its caller says
    struct Case {
        const char* name;
        u8 state;
        u32 step_result;  // of the state's step routine
        std::vector<u32> calls;
        u8 after;
        u32 r0;
    };
    // The two step loaders are stubbed only here: a test never stubs the routine it runs.
    const std::vector<Case> cases = {
        {"common data waiting", 0, 0, {kRenderQuery, kCommonStep, kRenderQuery}, 0, 0},
        {"common data done jumps to 3", 0, 1, {kRenderQuery, kCommonStep, kRenderQuery}, 3, 0},
        {"state 1 does nothing", 1, 1, {}, 1, 0},
        {"state 2 does nothing", 2, 1, {}, 2, 0},
        {"selector 49 waiting", 3, 0, {kCharLoad}, 3, 0},
        {"selector 49 loaded", 3, 1, {kCharLoad, kHeapStats}, 4, 0},
        {"fighter 0 waiting", 4, 0x100, {kFighterStep}, 4, 0},
        {"fighter 0 done", 4, 1, {kFighterStep}, 5, 0},
        {"fighter 5 done", 9, 1, {kFighterStep}, 10, 0},
        {"texture sets busy", 11, 0, {kSetsIdle}, 11, 0},
        {"texture sets idle", 11, 1, {kSetsIdle}, 12, 1},
        {"done", 12, 0, {}, 12, 1},
        {"past the end", 13, 0, {}, 13, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a : {kCommonStep, kCharLoad, kFighterStep, kSetsIdle}) stubs.stub(a, returns(c.step_result));
        start(kState, c.state);
        mem.put8(kFighterLoadSubstate, 2);
        mem.put32(kFreeHeapAfterLoad, 0);
        ctx.r[4] = kState;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cce08));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(kState), c.after);
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 4, 5, 6, 7});
        const bool advanced = c.after != c.state;
        if (c.state == 3) {
            EXPECT_EQ(mem.get32(kFreeHeapAfterLoad), advanced ? 0x123400u : 0u);
            EXPECT_EQ(mem.get8(kFighterLoadSubstate), advanced ? 0 : 2);
        }
        if (c.state >= 4 && c.state <= 9) {
            const u32 k = c.state - 4u;
            EXPECT_EQ(stubs.calls[0].r[0], player::team_slot(k / 3, k % 3));
            EXPECT_EQ(stubs.calls[0].r[1], k);
            EXPECT_EQ(mem.get8(kFighterLoadSubstate), advanced ? 0 : 2);
        }
        if (c.state == 0) {
            EXPECT_EQ(stubs.calls[0].r[0], 1u);
            EXPECT_EQ(stubs.calls[1].r[0], kCommonSelector);
            EXPECT_EQ(stubs.calls[2].r[0], 1u);
        }
    }
}

TEST_F(FighterLoading, TextureCellsInOneCall) {
    constexpr u32 kState = 0x8c300000;
    start(kState, 10);
    mem.put8(player::team_slot(0, 0) + player::kSlotFightCharId, 0x85);
    ctx.r[4] = kState;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0cce08));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get8(kState), 11);
    EXPECT_EQ(mem.get32(kCellTextureSet + 4), kCellTextureCount);
    expect_kept(before, {0, 1, 4, 5, 6, 7});

    const auto getter = stubs.calls_to(kCharGetter);
    ASSERT_EQ(getter.size(), 1u);
    EXPECT_EQ(getter[0].r[0], 0xffffff85u);  // sign-extended
    const auto source = stubs.calls_to(kSourceSetup);
    ASSERT_EQ(source.size(), 1u);
    EXPECT_EQ(source[0].r[0], kCellTextureSource);
    EXPECT_EQ(source[0].r[1], 0u);
    EXPECT_EQ(source[0].r[2], 0x500u);
    EXPECT_EQ(source[0].r[3], 8u);
    EXPECT_EQ(source[0].stack[0], 128u);
    const auto entries = stubs.calls_to(kEntrySetup);
    ASSERT_EQ(entries.size(), kCellTextureCount);
    for (u32 i = 0; i < kCellTextureCount; ++i) {
        EXPECT_EQ(entries[i].r[0], kCellTextureEntries + 12 * i);
        EXPECT_EQ(entries[i].r[1], kCellTextureSource);
        EXPECT_EQ(entries[i].r[2], 256 + i);
        EXPECT_EQ(entries[i].r[3], 0x8800000u);
    }
    // The last entry ends where the entries' source record begins.
    EXPECT_EQ(entries.back().r[0] + 12, kCellTextureSource);
    const auto registered = stubs.calls_to(kRegisterSet);
    ASSERT_EQ(registered.size(), 1u);
    EXPECT_EQ(registered[0].r[0], kCellTextureSet);
    EXPECT_EQ(stubs.calls.back().target, kRegisterSet);
}

TEST_F(FighterLoading, CommonDataStates) {
    struct Case {
        const char* name;
        u8 state;
        u32 step_result;
        u32 texture_sets;  // the texture-set load state word
        std::vector<u32> calls;
        u8 after;
        u32 r0;
    };
    const std::vector<Case> cases = {
        {"char data waiting", 0, 0, 0xffffffff, {kCharLoad}, 0, 0},
        {"char data loaded", 0, 1, 0xffffffff, {kCharLoad, kTextures}, 1, 0},
        {"texture set queued", 1, 0, 0xffffffff, {kQueueSet}, 2, 0},
        {"texture sets busy", 2, 0, 0, {}, 2, 0},
        {"tables built", 2, 0, 0xffffffff, {kTables}, 3, 0},
        {"palette waiting", 3, 0, 0xffffffff, {kFightPalette}, 3, 0},
        {"palette loaded", 3, 1, 0xffffffff, {kFightPalette}, 4, 0},
        {"done", 4, 0, 0xffffffff, {}, 0, 1},
        {"unknown state resets", 5, 0, 0xffffffff, {}, 0, 0},
        {"negative state resets", 0x90, 0, 0xffffffff, {}, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a : {kCharLoad, kFightPalette}) stubs.stub(a, returns(c.step_result));
        start(kCommonDataLoadState, c.state);
        mem.put32(kTextureSetLoadState, c.texture_sets);
        ctx.r[4] = 0x1230;  // the selector's low byte counts
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cd1cc));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(kCommonDataLoadState), c.after);
        EXPECT_EQ(ctx.r[0], c.r0);
        expect_kept(before, {0, 1, 4, 5, 6, 7});
        for (const StubCall& call : stubs.calls) {
            if (call.target == kCharLoad || call.target == kTables) EXPECT_EQ(call.r[0], 0x30u);
            if (call.target == kQueueSet) EXPECT_EQ(call.r[0], kCommonTextureSet);
            if (call.target == kFightPalette) EXPECT_EQ(call.r[0], kPaletteFileName);
            if (call.target == kTextures) {
                EXPECT_EQ(call.r[0], 0x30u);
                EXPECT_EQ(call.r[1], kCommonTextureSet);
                EXPECT_EQ(call.r[2], kTextureEntryStorage);
                EXPECT_EQ(call.r[3], kTextureEntryStorage2);
                EXPECT_EQ(call.stack[0], 0x4000u);
            }
        }
    }
}

TEST_F(FighterLoading, OneFighterSubstates) {
    const u32 slot = player::team_slot(1, 1);
    struct Case {
        const char* name;
        u8 substate;
        u32 step_result;
        u32 texture_sets;
        std::vector<u32> calls;
        u8 after;
        u32 r0;
    };
    const std::vector<Case> cases = {
        {"char data waiting", 0, 0, 0xffffffff, {kCharLoad}, 0, 0},
        {"char data loaded", 0, 1, 0xffffffff, {kCharLoad}, 1, 0},
        {"palette waits for texture sets", 1, 1, 0, {}, 1, 0},
        {"palette waiting", 1, 0, 0xffffffff, {kFighterPalette}, 1, 0},
        {"palette failed still moves on", 1, 0xffffffff, 0xffffffff, {kFighterPalette}, 2, 0},
        {"first linked actor", 2, 1, 0xffffffff, {kLinkedActor}, 3, 0},
        {"second linked actor waiting", 3, 0, 0xffffffff, {kLinkedActor}, 3, 0},
        {"second linked actor done", 3, 1, 0xffffffff, {kLinkedActor}, 0, 1},
        {"unknown substate", 4, 1, 0xffffffff, {}, 4, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        for (u32 a : {kCharLoad, kFighterPalette, kLinkedActor}) stubs.stub(a, returns(c.step_result));
        start(kFighterLoadSubstate, c.substate);
        mem.put32(kTextureSetLoadState, c.texture_sets);
        mem.put8(slot + player::kSlotFightCharId, 0xff);
        ctx.r[4] = slot;
        ctx.r[5] = 0x184;  // fighter index: its low byte, sign-extended for the palette
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cd0dc));
        EXPECT_EQ(targets(), c.calls);
        EXPECT_EQ(mem.get8(kFighterLoadSubstate), c.after);
        EXPECT_EQ(ctx.r[0], c.r0);
        EXPECT_EQ(mem.get8(slot + player::kSlotFightCharId), 0);  // 255 became character 0
        expect_kept(before, {0, 1, 4, 5, 6});
        for (const StubCall& call : stubs.calls) {
            if (call.target == kCharLoad) EXPECT_EQ(call.r[0], 0u);
            if (call.target == kFighterPalette) {
                EXPECT_EQ(call.r[0], slot);
                EXPECT_EQ(call.r[1], 0xffffff84u);
            }
            if (call.target == kLinkedActor) {
                EXPECT_EQ(call.r[0], 0u);
                EXPECT_EQ(call.r[1], c.substate == 2 ? 0u : 1u);
            }
        }
    }
}

TEST_F(FighterLoading, ReleasesTheFighterAndItsLinkedActors) {
    const u32 slot = player::team_slot(0, 2);
    struct Case {
        const char* name;
        u8 char_id;
        u8 actor0, actor1;
        std::vector<u32> released;
    };
    const Case cases[] = {
        {"two linked actors", 7, 20, 21, {7, 20, 21}},
        {"none", 7, 0xff, 0xff, {7}},
        {"only the second", 9, 0xff, 33, {9, 33}},
        {"char 255 is not replaced", 0xff, 0xff, 0xff, {0xff}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        start(slot + player::kSlotFightCharId, c.char_id);
        mem.put8(kLinkedActorTable + 4 * c.char_id, c.actor0);
        mem.put8(kLinkedActorTable + 4 * c.char_id + 2, c.actor1);
        ctx.r[4] = slot;
        ctx.r[5] = 2;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c0cc184));
        std::vector<u32> released;
        for (const StubCall& call : stubs.calls) released.push_back(call.r[0]);
        EXPECT_EQ(released, c.released);
        EXPECT_EQ(mem.get8(slot + player::kSlotFightCharId), c.char_id);
        expect_kept(before, {0, 4});
    }
}

}  // namespace
}  // namespace orvex::gen::test
