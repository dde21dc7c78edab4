// Render-state apply: pending values taken without those being written, each through its
// setter; the background plane redone for its slot; the coefficients into both frame
// contexts. The one-register setters and the border colour.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/gfx_context.h"
#include "gen/records/gfx_pass_state.h"
#include "gen/tavun_part_03/render_state_apply.h"
#include "gen/tavun_part_04/render_value_setters.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_context;
using Writes = std::vector<std::pair<u32, u32>>;

constexpr u32 kSched = 0x8c14bdc4;
constexpr u32 kRegsArea = 0x8c300000;
u32 context(u32 i) { return kTable + kTableEntries + kSize * i; }

class RenderState : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8200);
        mem.add_device(0xa4000000, 0xa6000000);
        mem.put32(kTable + kTableCount, 4);
        for (u32 i = 0; i < 4; ++i)
            mem.record(context(i)).word(kRegs, kRegsArea + 44 * i).word(kBackgroundAddr, 0x1000 * (i + 1));
        mem.record(gfx_pass_state::kBase).word(2008, context(1)).word(2012, context(3));
        mem.record(kSched).real(16, 0.25f).word(120, 640).word(124, 1).word(128, 0x1c0).real(132, -0.5f)
            .word(136, 0xffeeddcc).word(140, 0x11223344).word(144, 0x1ff).word(148, 0x40).word(152, 0x80);
        mem.record(0x8c149148).word(4, 8).word(8, 0x80800000).word(12, 0x20800000);
    }
    void apply(u32 slot, u32 in_progress, u32 pending, u32 ctx_index = 1) {
        mem.record(kSched).word(0, in_progress).word(4, pending);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = slot;
        ctx.r[5] = context(ctx_index);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_render_state_apply));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(mem.get32(kSched + 4), 0u);
    }
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write && a.address < 0xa4000000) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
};

TEST_F(RenderState, PendingValuesInTheirOrder) {
    struct Case {
        u32 in_progress, pending;
        Writes writes;
    };
    for (const Case& c : {
             Case{0, 0xfe, {{0x78, 0x3f000000}, {0x74, 0x1c0}, {0xe4, 20}, {0xbc, 0xffeeddcc}, {0xc0, 0x11223344},
                            {0x11c, 0xff}}},
             Case{0x2, 0x6, {{0x74, 0x1c0}}},
             Case{0, 0x101, {}},
         }) {
        SCOPED_TRACE(c.pending);
        apply(0, c.in_progress, c.pending);
        EXPECT_EQ(pvr_writes(), c.writes);
    }
}

TEST_F(RenderState, CoefficientsGoToBothFrameContexts) {
    apply(1, 0, 0x80, 0);
    EXPECT_TRUE(pvr_writes().empty());
    for (u32 i : {1u, 3u}) EXPECT_NE(mem.get32(kRegsArea + 44 * i + kRegsYCoeff), 0u) << i;
    EXPECT_EQ(mem.get32(kRegsArea + kRegsYCoeff), 0u) << "not the context being rendered";
}

TEST_F(RenderState, BackgroundPlaneOfItsSlot) {
    mem.record(kSched).word(8, 0x0).word(12, 0x7);
    apply(1, 0, 0);
    EXPECT_EQ(mem.get32(kSched + 12), 6u) << "bit 0 cleared, the rest kept";
    EXPECT_EQ(mem.get32(kRegsArea + 44 + kRegsBackgroundDepth), std::bit_cast<u32>(0.25f));
    std::vector<std::pair<u32, u32>> uploaded;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write && a.address >= 0xa5000000) uploaded.push_back({a.address, u32(a.value)});
    EXPECT_EQ(uploaded, (std::vector<std::pair<u32, u32>>{{0xa5002000, 0x80800000}, {0xa5002004, 0x20800000}}));
    EXPECT_TRUE(pvr_writes().empty());

    apply(0, 0, 0);
    EXPECT_TRUE(mem.device_log.empty()) << "slot 0 has no new plane";
}

TEST_F(RenderState, OneRegisterSetters) {
    struct Case {
        sh4::GuestFn fn;
        u32 r4, r5;
        float fr4;
        std::pair<u32, u32> write;
    };
    for (const Case& c : {Case{fn_8c0539e0, 640, 0, 0, {0xe4, 20}}, Case{fn_8c0539e0, 1000, 0, 0, {0xe4, 31}},
                          Case{fn_8c0539e0, 16, 0, 0, {0xe4, 0}}, Case{fn_8c053880, 0, 0, -0.5f, {0x78, 0x3f000000}},
                          Case{fn_8c053840, 1, 0x1c0, 0, {0x74, 0x1c0}}, Case{fn_8c053840, 0, 0x3ff, 0, {0x74, 0xff}},
                          Case{fn_8c0539a0, 0x1234, 0, 0, {0x11c, 0x34}}, Case{fn_8c053bc0, 7, 0, 0, {0xbc, 7}},
                          Case{fn_8c053bd8, 9, 0, 0, {0xc0, 9}}, Case{fn_8c043e00, 0xff123456, 0, 0, {0x40, 0x123456}}}) {
        SCOPED_TRACE(c.write.first);
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = c.r4;
        ctx.r[5] = c.r5;
        ctx.fr[4] = c.fr4;
        ASSERT_TRUE(run(c.fn));
        EXPECT_EQ(ctx.r[0], 0u);
        EXPECT_EQ(pvr_writes(), Writes{c.write});
    }
}

}  // namespace
}  // namespace orvex::gen::test
