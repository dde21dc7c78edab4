// The driver block: set-up with the display and core nodes, modules attaching through the
// block's attach word (the frame-phase table and the context table, with their real attach
// routines), the refused repeat, walk, and shutdown running every detach routine newest first.
#include <gtest/gtest.h>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_driver.h"
#include "gen/records/gfx_frame_phase_table.h"
#include "gen/tavun_part_03/gfx_ctx_table.h"
#include "gen/tavun_part_03/gfx_driver_block.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_driver;
namespace phases = gfx_frame_phase_table;
namespace cx = gfx_context;

constexpr u32 kDisplayAttach = 0x8c044686;
constexpr u32 kPassTableWord = 0x8c14a238 + 2004;

class DriverBlock : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        stubs.stub(kDisplayAttach, returns(0));
        // Stale words of an earlier run.
        mem.record(kBlock).word(kFirstNode, 0x8c0dead0).word(12, 0x5555);
        mem.record(kCoreRecord).word(20, 7).word(24, 8);
        fill_registers();
    }
    std::vector<u32> list() const {
        std::vector<u32> nodes;
        for (u32 n = mem.get32(kBlock + kFirstNode); n != 0 && nodes.size() < 10; n = mem.get32(n + kNodeNext))
            nodes.push_back(n);
        return nodes;
    }
};

TEST_F(DriverBlock, StartUpAttachAndShutdown) {
    ASSERT_TRUE(run(fn_8c045404));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kBlock + kDescription), kDescriptionRecord);
    EXPECT_EQ(mem.get32(kBlock + kWalk), 0x8c0535c0u);
    EXPECT_EQ(mem.get32(kBlock + kDetachAll), 0x8c0535d4u);
    EXPECT_EQ(mem.get32(kBlock + kAttach), 0x8c05361cu);
    EXPECT_EQ(mem.get32(kBlock + 12), 0x5555u);  // not touched
    EXPECT_EQ(mem.get32(kDescriptionRecord + 4), 0x8c10d138u);
    EXPECT_EQ(mem.get32(kDescriptionRecord + 8), 0x8c10d198u);
    EXPECT_EQ(list(), (std::vector<u32>{kCoreNode, kDisplayNode}));
    EXPECT_EQ(mem.get32(kDisplayNode + kNodeState), kDisplayRecord);
    EXPECT_EQ(mem.get32(kCoreNode + kNodeBlock), kBlock);
    ASSERT_EQ(stubs.calls_to(kDisplayAttach).size(), 1u);
    EXPECT_EQ(stubs.calls_to(kDisplayAttach)[0].r[0], kDisplayNode);
    EXPECT_EQ(mem.get32(kCoreRecord + 20), 0u);  // the core node's attach ran
    EXPECT_EQ(mem.get32(kCoreRecord + 24), 0u);

    // The frame-phase table and the context table attach through the block.
    fill_registers();
    ASSERT_TRUE(run(fn_8c042a38));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(phases::kBase + phases::kCount), 16u);
    fill_registers();
    ctx.r[4] = kPassTableWord;
    ASSERT_TRUE(run(fn_8c045a9e));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(mem.get32(kPassTableWord), cx::kTable);
    EXPECT_EQ(mem.get32(cx::kTable + cx::kTableCount), 4u);
    EXPECT_EQ(list(), (std::vector<u32>{cx::kTableNode, phases::kNode, kCoreNode, kDisplayNode}));

    // A repeat with the same record is refused and changes nothing.
    mem.clear_logs();
    fill_registers();
    ASSERT_TRUE(run(fn_8c042a38));
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
    EXPECT_EQ(list(), (std::vector<u32>{cx::kTableNode, phases::kNode, kCoreNode, kDisplayNode}));

    // Walk: nothing but r0.
    mem.clear_logs();
    fill_registers();
    ctx.r[4] = kBlock;
    ASSERT_TRUE(run(fn_8c0535c0));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(mem.stores.empty());

    // Shutdown: the detach routines, newest first, then the block cleared.
    mem.put32(phases::kBase + phases::kEntries, 0x8c0ff000);
    mem.put32(cx::kTable + cx::kTableUsedMask, 3);
    std::vector<u32> order;
    mem.clear_logs();
    fill_registers();
    ASSERT_TRUE(run(fn_8c04543e));
    EXPECT_EQ(ctx.r[0], 0u);
    for (const StoreRecord& s : mem.stores) {
        if (s.address == cx::kTable + cx::kTableUsedMask) order.push_back(cx::kTableNode);
        if (s.address == phases::kBase + phases::kEntries) order.push_back(phases::kNode);
    }
    EXPECT_EQ(order, (std::vector<u32>{cx::kTableNode, phases::kNode}));
    EXPECT_EQ(mem.get32(cx::kTable + cx::kTableUsedMask), 0u);
    EXPECT_EQ(mem.get32(phases::kBase + phases::kEntries), 0x8c0429e0u);
    for (u32 off = 0; off < 24; off += 4) EXPECT_EQ(mem.get32(kBlock + off), 0u);

    // A cleared block: shutdown only clears it again.
    mem.clear_logs();
    fill_registers();
    ASSERT_TRUE(run(fn_8c04543e));
    for (const StoreRecord& s : mem.stores)
        if (s.address < kStackTop - 64 || s.address >= kStackTop) {
            EXPECT_GE(s.address, kBlock);
            EXPECT_LT(s.address, kBlock + 24);
        }
}

TEST_F(DriverBlock, AttachWithoutRoutineAndDetachSkips) {
    constexpr u32 kNodeA = 0x8c340000, kNodeB = 0x8c340040, kNodeC = 0x8c340080;
    constexpr u32 kDetachA = 0x8c0ff400, kDetachC = 0x8c0ff500;
    std::vector<u32> detached;
    stubs.stub(kDetachA, {.r0 = 5, .action = [&](sh4::Ctx& c, Memory&) { detached.push_back(c.r[4]); }});
    stubs.stub(kDetachC, {.r0 = 6, .action = [&](sh4::Ctx& c, Memory&) { detached.push_back(c.r[4]); }});
    fill_registers();
    ctx.r[4] = kBlock;
    ctx.r[5] = kDescriptionRecord;
    ASSERT_TRUE(run(fn_8c05365e));
    // Empty list: detach-all and walk call nothing.
    fill_registers();
    ctx.r[4] = kBlock;
    ASSERT_TRUE(run(fn_8c0535d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_TRUE(stubs.calls.empty());
    for (u32 node : {kNodeA, kNodeB, kNodeC}) {
        mem.record(node).word(kNodeAttach, 0).word(kNodeDetach, node == kNodeA ? kDetachA : node == kNodeC ? kDetachC : 0);
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = node;
        ctx.r[6] = node + 0x1000;
        ASSERT_TRUE(run(fn_8c05361c));
        EXPECT_EQ(ctx.r[0], 0u);
    }
    // Membership: the node with its own record only.
    for (auto [node, record, member] : {std::tuple{kNodeB, kNodeB + 0x1000, 1u}, std::tuple{kNodeB, kNodeA + 0x1000, 0u},
                                        std::tuple{kNodeA + 4, kNodeA + 0x1000, 0u}}) {
        fill_registers();
        ctx.r[4] = kBlock;
        ctx.r[5] = node;
        ctx.r[6] = record;
        ASSERT_TRUE(run(fn_8c0535f8));
        EXPECT_EQ(ctx.r[0], member);
    }
    // Detach-all: newest first, B (no detach routine) skipped, results ignored.
    fill_registers();
    ctx.r[4] = kBlock;
    ASSERT_TRUE(run(fn_8c0535d4));
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ(detached, (std::vector<u32>{kNodeC, kNodeA}));
}

}  // namespace
}  // namespace orvex::gen::test
