// The frame-phase handler table: attach through the driver block, the reset of every entry,
// install, phase reset and dispatch with the handler's argument.
#include <gtest/gtest.h>

#include "gen/records/gfx_frame_phase_table.h"
#include "gen/tavun_part_03/gfx_frame_phases.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_frame_phase_table;

constexpr u32 kDefault = 0x8c0429e0;
constexpr u32 kHandlerA = 0x8c0ff200, kHandlerB = 0x8c0ff300;

u32 entry(u32 i) { return kBase + kEntries + kEntrySize * i; }

class FramePhases : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        fill_registers();
    }
    void attach() {
        mem.put32(kNode + 8, kBase);
        fill_registers();
        ctx.r[4] = kNode;
        ASSERT_TRUE(run(fn_8c042a08));
    }
    void expect_all_default() const {
        for (u32 i = 0; i < 16; ++i) {
            EXPECT_EQ(mem.get32(entry(i)), kDefault);
            EXPECT_EQ(mem.get32(entry(i) + 4), 0u);
        }
    }
};

TEST_F(FramePhases, InstallAttachesThroughTheDriverBlock) {
    constexpr u32 kAttach = 0x8c0ff100;
    mem.put32(0x8c15b178, kAttach);
    stubs.stub(kAttach, returns(0xeeee));
    ASSERT_TRUE(run(fn_8c042a38));
    EXPECT_EQ(mem.get32(kNode + 12), 0x8c042a08u);
    const std::vector<StubCall> calls = stubs.calls_to(kAttach);
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].r[0], 0x8c15b164u);
    EXPECT_EQ(calls[0].r[1], kNode);
    EXPECT_EQ(calls[0].r[2], kBase);
    EXPECT_EQ(calls[0].pr, kCallerPr);
    EXPECT_EQ(ctx.r[0], 0xeeeeu);
}

TEST_F(FramePhases, AttachAndDetachResetEveryEntry) {
    for (u32 i = 0; i < 16; ++i) mem.record(entry(i)).word(0, 0x1000 + i).word(4, 0x2000 + i);
    mem.clear_logs();
    attach();
    EXPECT_EQ(mem.get32(kNode + 20), 0x8c0429e4u);
    EXPECT_EQ(mem.get32(kBase + kCount), 16u);
    EXPECT_EQ(mem.get32(kBase + kDefaultHandler), kDefault);
    expect_all_default();
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores) order.push_back(s.address);
    std::vector<u32> expected{kNode + 20, kBase, kBase + 4};
    for (u32 i = 0; i < 16; ++i) {
        expected.push_back(entry(i));
        expected.push_back(entry(i) + 4);
    }
    EXPECT_EQ(order, expected);

    // Detach: entries back to the default, count and default word kept.
    mem.record(entry(3)).word(0, kHandlerA).word(4, 7);
    mem.record(entry(15)).word(0, kHandlerB).word(4, 9);
    mem.put32(kBase + kCount, 99);
    fill_registers();
    ctx.r[4] = kNode;
    ASSERT_TRUE(run(fn_8c0429e4));
    expect_all_default();
    EXPECT_EQ(mem.get32(kBase + kCount), 99u);
}

TEST_F(FramePhases, InstallResetAndDispatch) {
    attach();
    std::vector<u32> seen;
    stubs.stub(kHandlerA, {.r0 = 0x77, .action = [&](sh4::Ctx& c, Memory&) { seen.push_back(c.r[4]); }});
    stubs.stub(kHandlerB, {.r0 = 0x88, .action = [&](sh4::Ctx& c, Memory&) { seen.push_back(c.r[4] + 1); }});
    const auto install = [&](u32 phase, u32 handler, u32 argument) {
        fill_registers();
        ctx.r[4] = phase;
        ctx.r[5] = handler;
        ctx.r[6] = argument;
        EXPECT_TRUE(run(fn_8c043c60));
        EXPECT_EQ(ctx.r[0], 0u);
    };
    const auto dispatch = [&](u32 phase) {
        fill_registers();
        ctx.r[4] = phase;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(gfx_frame_phase_dispatch));
        EXPECT_EQ(ctx.r[0], 0u);  // whatever the handler returned
        for (int n = 8; n <= 14; ++n) EXPECT_EQ(ctx.r[n], before.r[n]);
    };
    install(15, kHandlerA, 0x1234);
    EXPECT_EQ(mem.get32(kBase + 8 + 120), kHandlerA);
    EXPECT_EQ(mem.get32(kBase + 8 + 124), 0x1234u);
    dispatch(15);
    EXPECT_EQ(seen, (std::vector<u32>{0x1234}));
    EXPECT_EQ(stubs.calls_to(kHandlerA).at(0).pr, 0x8c043cb4u);
    // Replaced between two dispatches: the second uses the new pair.
    install(15, kHandlerB, 0x40);
    dispatch(15);
    EXPECT_EQ(seen, (std::vector<u32>{0x1234, 0x41}));
    // A never-installed phase runs the default, which does nothing.
    mem.clear_logs();
    dispatch(6);
    EXPECT_EQ(seen.size(), 2u);
    for (const StoreRecord& s : mem.stores) EXPECT_GE(s.address, kStackTop - 64);
    // Handler 0 resets the phase whatever the argument.
    install(15, 0, 0x999);
    EXPECT_EQ(mem.get32(entry(15)), kDefault);
    EXPECT_EQ(mem.get32(entry(15) + 4), 0u);
    install(3, kHandlerA, 5);
    fill_registers();
    ctx.r[4] = 3;
    ASSERT_TRUE(run(fn_8c053aa0));
    EXPECT_EQ(ctx.r[0], 0u);
    expect_all_default();
}

TEST_F(FramePhases, DefaultHandlerChangesNothing) {
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c0429e0));
    expect_kept(before, {});
    EXPECT_TRUE(mem.stores.empty());
}

}  // namespace
}  // namespace orvex::gen::test
