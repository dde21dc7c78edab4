// Overlay loading tasks: the starters' globals and task data (and the missing-task state), the
// texture load run frame by frame to completion with stub steps for both settings, the script
// file load, the state query, the file names by settings byte and the depth setter.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/records/draw_helpers.h"
#include "gen/records/task.h"
#include "gen/tavun_part_11/load_tasks.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace draw_helpers;

constexpr u32 kCreate = 0x8c079918, kDelete = 0x8c079a54, kResetSlots = 0x8c0a9cb8;
constexpr u32 kFileStep = 0x8c0c9ab0, kTextureStep = 0x8c0c9b82, kFree = 0x8c021a08;
constexpr u32 kSelect = 0x8c01306a, kBank = 0x8c0124c2, kNameOf = 0x8c0c9eec;
constexpr u32 kTask = 0x8c400000, kData = 0x8c401000;

class LoadTasks : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.put32(kTask + task::kData, kData);
    }
};

TEST_F(LoadTasks, StartersSetTheStateAndTaskData) {
    for (bool made : {true, false}) {
        for (bool script : {false, true}) {
            SCOPED_TRACE(testing::Message() << made << script);
            mem.put8(kDrawLoadState, 1);
            mem.put32(kData, 0xffffffff);
            for (u32 k = 0; k < 4; ++k) mem.put32(kFileBlock + 4 * k, 0x11);
            mem.put32(0x8c0c95b8, fpu::bits(0.125f));
            stubs.stub(kCreate, returns(made ? kTask : 0));
            stubs.calls.clear();
            ctx.r[4] = 0x107;
            ASSERT_TRUE(run(script ? fn_8c0c99a0 : fn_8c0c9590));
            EXPECT_EQ(mem.get8(kDrawLoadState), made ? 0u : 255u);
            const StubCall call = stubs.calls_to(kCreate).at(0);
            EXPECT_EQ(call.r[0], script ? 0x8c0c99f4u : 0x8c0c9634u);
            EXPECT_EQ(call.r[1], script ? 0x8c111b88u : 0x8c111b60u);
            EXPECT_EQ(call.r[2], 4u);
            EXPECT_EQ(call.r[3], 3u);
            EXPECT_EQ(call.stack[0], 0u);
            const u32 data = mem.get32(kData);
            if (!made) {
                EXPECT_EQ(data, 0xffffffffu);
            } else {
                EXPECT_EQ(data, script ? 0xff070000u : 0xffff0000u);
            }
            if (!script) {
                EXPECT_EQ(mem.get32(kGlyphDepth), fpu::bits(0.125f));
                for (u32 k = 0; k < 4; ++k) EXPECT_EQ(mem.get32(kFileBlock + 4 * k), 0u);
            }
            EXPECT_EQ(ctx.r[15], kStackTop);
        }
    }
}

TEST_F(LoadTasks, TextureLoadRunsToCompletion) {
    struct Case {
        u8 settings;
        u32 first_state, texture_name, table_name, texture_done_state;
    };
    for (const Case& c : {Case{0, 0x20, 0x8c111b70, 0x8c111b1c, 0x40},
                          Case{3, 0x30, 0x8c111b7c, 0x8c111b2c, 0x50}}) {
        SCOPED_TRACE(int(c.settings));
        mem.put8(kSettingsByte, c.settings);
        mem.put32(kData, 0);
        mem.put32(0x8c0c9988, fpu::bits(2.0f));
        mem.put32(kTextStripKind, 0);
        mem.put8(kTextStepFlags, 5);
        // The file step answers 0 then 1 for the texture file, 0 then 1 for the table; each
        // time it answers 1 the loader's block is in place.
        StubResult pending = returns(0);
        StubResult texture_file = returns(1);
        texture_file.action = [this](sh4::Ctx&, Memory&) { mem.put32(kDrawUnpackedBlock, 0x8c600000); };
        StubResult table_file = returns(1);
        table_file.action = [this](sh4::Ctx&, Memory&) { mem.put32(kDrawLoadedBlock, 0x8c610000); };
        stubs.script(kFileStep, {pending, texture_file, pending, table_file});
        stubs.script(kTextureStep, {returns(0), returns(1)});
        for (u32 t : {kResetSlots, kFree, kSelect, kBank, kDelete}) stubs.stub(t);
        stubs.calls.clear();
        std::vector<u32> states;
        for (int frame = 0; frame < 7 && stubs.calls_to(kDelete).empty(); ++frame) {
            ctx.r[4] = kTask;
            ASSERT_TRUE(run(fn_8c0c9634));
            states.push_back(mem.get8(kData + 1));
        }
        const u32 s = c.first_state;
        // choice; set-up + first file step; file done; set-up + texture 0; texture done;
        // set-up + table step 0; table done and deleted.
        EXPECT_EQ(states, (std::vector<u32>{s, s + 1, s + 2, s + 3, c.texture_done_state,
                                            c.texture_done_state + 1, c.texture_done_state + 1}));
        const std::vector<StubCall> files = stubs.calls_to(kFileStep);
        ASSERT_EQ(files.size(), 4u);
        EXPECT_EQ(files[0].r[0], c.texture_name);
        EXPECT_EQ(files[0].r[1], 0u);
        EXPECT_EQ(files[3].r[0], c.table_name);
        EXPECT_EQ(files[3].r[1], 1u);
        const StubCall texture = stubs.calls_to(kTextureStep).at(0);
        EXPECT_EQ(texture.r[0], kFileSet);
        EXPECT_EQ(texture.r[1], 6u);
        EXPECT_EQ(texture.r[2], 16u);
        EXPECT_EQ(texture.r[3], 0u);
        EXPECT_EQ(stubs.calls_to(kFree).at(0).r[0], 0x8c600000u);
        EXPECT_EQ(stubs.calls_to(kSelect).at(0).r[0], kFileSet);
        EXPECT_EQ(stubs.calls_to(kBank).at(0).r[1], 6u);
        EXPECT_EQ(stubs.calls_to(kResetSlots).size(), 3u);
        EXPECT_EQ(stubs.calls_to(kDelete).at(0).r[0], kTask);
        EXPECT_EQ(mem.get32(kFileBlock), 0u);
        EXPECT_EQ(mem.get32(kDrawUnpackedBlock), 0u);
        EXPECT_EQ(mem.get32(kGlyphTable), 0x8c610000u);
        EXPECT_EQ(mem.get32(kDrawLoadedBlock), 0u);
        EXPECT_EQ(mem.get32(kOverlayValue), fpu::bits(2.0f));
        EXPECT_EQ(mem.get8(kTextStepFlags), 0u);
        EXPECT_EQ(mem.get32(kTextStripKind), 1u);
        EXPECT_EQ(mem.get8(kDrawLoadState), 1u);
        EXPECT_EQ(mem.get8(kLoadResult), 1u);
        EXPECT_EQ(mem.get8(kTextureResult), 1u);
    }
}

TEST_F(LoadTasks, ScriptFileLoad) {
    mem.put32(kData, 0x00090000);  // index 9, state 0
    mem.put8(kDrawLoadState, 0);
    StubResult loaded = returns(1);
    loaded.action = [this](sh4::Ctx&, Memory&) { mem.put32(kDrawLoadedBlock, 0x8c620000); };
    stubs.script(kFileStep, {returns(0), loaded});
    stubs.stub(kNameOf, returns(0x8c111c00));
    for (u32 t : {kResetSlots, kDelete}) stubs.stub(t);
    for (int frame = 0; frame < 2; ++frame) {
        ctx.r[4] = kTask;
        ASSERT_TRUE(run(fn_8c0c99f4));
        EXPECT_EQ(mem.get8(kData + 1), 1u);
    }
    EXPECT_EQ(stubs.calls_to(kResetSlots).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kNameOf).at(1).r[0], 9u);
    EXPECT_EQ(stubs.calls_to(kFileStep).at(1).r[0], 0x8c111c00u);
    EXPECT_EQ(stubs.calls_to(kFileStep).at(1).r[1], 1u);
    EXPECT_EQ(mem.get32(kTextScriptTable), 0x8c620000u);
    EXPECT_EQ(mem.get32(kScriptFileBlock), 0x8c620000u);
    EXPECT_EQ(mem.get32(kDrawLoadedBlock), 0u);
    EXPECT_EQ(mem.get8(kDrawLoadState), 1u);
    EXPECT_EQ(stubs.calls_to(kDelete).size(), 1u);
}

TEST_F(LoadTasks, QueryNamesAndDepth) {
    for (u32 state : {0u, 1u, 2u, 255u}) {
        mem.put8(kDrawLoadState, u8(state));
        ASSERT_TRUE(run(fn_8c0c9be6));
        EXPECT_EQ(ctx.r[0], state <= 1 ? state : 0xffffffffu) << state;
    }
    for (u32 k = 0; k < 3; ++k) mem.put32(kDrawFileNames + 12 * 200 + 4 * k, 0x8c111d00 + k);
    for (u32 settings : {0u, 1u, 2u, 3u, 200u}) {
        mem.put8(kSettingsByte, u8(settings));
        ctx.r[4] = 0xffffffc8;  // index 200 in the low byte
        ASSERT_TRUE(run(fn_8c0c9eec));
        EXPECT_EQ(ctx.r[0], 0x8c111d00u + (settings == 0 ? 1 : settings == 2 ? 2 : 0)) << settings;
    }
    mem.put8(kLoadResult, 0x5a);
    ctx.fr[4] = -3.5f;
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0c9f94));
    EXPECT_EQ(mem.get32(kGlyphDepth), fpu::bits(-3.5f));
    EXPECT_EQ(mem.get8(kLoadResult), 0x5au);
    EXPECT_EQ(mem.stores.size(), 1u);
}

}  // namespace
}  // namespace orvex::gen::test
