// Leaving a scene program and the scene services: the slot table and gate after the leave, the
// drawing task's deletion, the player byte copy.
#include <gtest/gtest.h>

#include "gen/records/game_state.h"
#include "gen/tavun_part_12/command_lists.h"
#include "tests/gen/command_lists/command_list_fixture.h"

namespace orvex::gen::test {
namespace {

namespace cl = command_list;
namespace gs = game_state;

constexpr u32 kTaskReset = 0x8c079850, kSoundsOff = 0x8c0a0906, kLoader = 0x8c0d8b84,
              kDelete = 0x8c079a54, kPlayerByte = 0x8c0a398e;

TEST_F(CommandLists, LeaveEmptiesTheSlotTable) {
    for (u32 t : {kTaskReset, kSoundsOff}) stubs.stub(t);
    StubResult loader;
    loader.action = [](sh4::Ctx&, Memory& m) { m.write8(cl::kSelectorByte, 1); };
    stubs.stub(kLoader, loader);
    for (u32 i = 0; i < cl::kTaskCount; ++i) mem.put32(cl::kTasks + 4 * i, 0x8c300000 + i);
    mem.put32(cl::kTasks + 4 * cl::kTaskCount, 0x77);
    mem.put8(gs::kSceneGate, 0);
    fill_registers();
    ASSERT_TRUE(run(fn_8c0d6666));
    for (u32 i = 0; i < cl::kTaskCount; ++i) EXPECT_EQ(mem.get32(cl::kTasks + 4 * i), 0u) << i;
    EXPECT_EQ(mem.get32(cl::kTasks + 4 * cl::kTaskCount), 0x77u);
    EXPECT_EQ(mem.get8(gs::kSceneGate), 0xff);
    EXPECT_EQ(mem.get8(cl::kSelectorByte), 1);
    std::vector<u32> order;
    for (const StubCall& c : stubs.calls) order.push_back(c.target);
    EXPECT_EQ(order, (std::vector<u32>{kTaskReset, kSoundsOff, kLoader}));
    // Slot 65 is cleared before the reset, without deleting its task.
    ASSERT_GE(mem.stores.size(), 3u);
    EXPECT_EQ(mem.stores[1].address, gs::kSceneGate);
    EXPECT_EQ(mem.stores[2].address, cl::kTasks + 4 * 65);
    EXPECT_TRUE(stubs.calls_to(kDelete).empty());
}

TEST_F(CommandLists, DrawingTaskIsDeletedOnce) {
    stubs.stub(kDelete);
    mem.put32(cl::kTasks + 4 * 65, 0x8c320000);
    for (u32 expected : {1u, 1u}) {
        fill_registers();
        ASSERT_TRUE(run(fn_8c0d6634));
        EXPECT_EQ(stubs.calls_to(kDelete).size(), expected);
        EXPECT_EQ(mem.get32(cl::kTasks + 4 * 65), 0u);
    }
    EXPECT_EQ(stubs.calls_to(kDelete)[0].r[0], 0x8c320000u);
}

TEST_F(CommandLists, PlayerByteGoesIntoTheRecord) {
    stubs.stub(kPlayerByte, returns(0xffffff85));
    fill_registers();
    ctx.r[4] = kRecord;
    const sh4::Ctx before_run = regs();
    ASSERT_TRUE(run(fn_8c0d6614));
    EXPECT_EQ(mem.get8(kRecord + cl::kByteBd), 0x85);
    expect_kept(before_run, {0});
}

}  // namespace
}  // namespace orvex::gen::test
