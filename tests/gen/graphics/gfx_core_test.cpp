// PVR register access and the memory copy and clear: the one access each register routine
// makes and the registers it leaves, the unit each size and alignment picks, the order of the
// stores, FPSCR after the 8-byte path and the registers the copy and clear leave.
#include <gtest/gtest.h>

#include "gen/fpu.h"
#include "gen/tavun_part_03/gfx_core.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kSrc = 0x8c200000, kDst = 0x8c300000;

class GfxCore : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        mem.add_device(0x005f8000, 0x005fa000, 0x12345678);
        for (u32 i = 0; i < 512; ++i) mem.put8(kSrc + i, u8(i * 7 + 1));
    }
    // The store addresses outside the stack, and the size of each.
    std::vector<std::pair<u32, u32>> stores() const {
        std::vector<std::pair<u32, u32>> out;
        for (const StoreRecord& s : mem.stores) out.push_back({s.address, s.size});
        return out;
    }
};

TEST_F(GfxCore, RegisterAccess) {
    fill_registers();
    ctx.r[4] = 0x44;
    ctx.r[5] = 0xd;
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(gfx_pvr_write_reg));
    EXPECT_EQ(ctx.r[0], 1u);
    EXPECT_EQ(ctx.r[3], 0xa05f8000u);
    EXPECT_EQ(ctx.r[4], 0xa05f8044u);
    expect_kept(before, {0, 3, 4});
    ASSERT_EQ(mem.device_log.size(), 1u);
    EXPECT_EQ(mem.device_log[0].address, 0xa05f8044u);
    EXPECT_TRUE(mem.device_log[0].write);
    EXPECT_EQ(mem.device_log[0].value, 0xdu);
    EXPECT_EQ(mem.device_log[0].size, 4u);

    mem.clear_logs();
    fill_registers();
    ctx.r[4] = 0x144;
    const sh4::Ctx before_read = regs();
    ASSERT_TRUE(run(gfx_pvr_read_reg));
    EXPECT_EQ(ctx.r[0], 0x12345678u);
    expect_kept(before_read, {0});
    ASSERT_EQ(mem.device_log.size(), 1u);
    EXPECT_EQ(mem.device_log[0].address, 0xa05f8144u);
    EXPECT_FALSE(mem.device_log[0].write);

    fill_registers();
    const sh4::Ctx before_hook = regs();
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c0406f8));
    expect_kept(before_hook, {});
    EXPECT_TRUE(mem.stores.empty());
}

TEST_F(GfxCore, CopyUnits) {
    struct Case {
        u32 dst, src, count;
        u32 unit;
    };
    const Case cases[] = {
        {kDst, kSrc, 160, 8}, {kDst, kSrc, 164, 4}, {kDst, kSrc + 2, 160, 2},
        {kDst, kSrc, 161, 1}, {kDst + 4, kSrc, 8, 4}, {kDst, kSrc, 8, 8}, {kDst + 1, kSrc + 1, 2, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.count << " " << c.unit);
        mem.clear_logs();
        for (u32 i = 0; i < 256; ++i) mem.put8(kDst + i, 0);
        fill_registers();
        ctx.fr[0] = 1.5f;
        ctx.fr[1] = 2.5f;
        ctx.r[4] = c.dst;
        ctx.r[5] = c.src;
        ctx.r[6] = c.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_mem_copy));
        EXPECT_EQ(mem.get_bytes(c.dst, c.count), mem.get_bytes(c.src, c.count));
        EXPECT_EQ(mem.get8(c.dst + c.count), 0);
        EXPECT_EQ(ctx.r[4], c.dst + c.count);
        EXPECT_EQ(ctx.r[5], c.src + c.count);
        EXPECT_EQ(ctx.r[6], 0u);
        EXPECT_EQ(ctx.t, 1u);
        EXPECT_EQ(ctx.fpscr, before.fpscr);
        std::vector<std::pair<u32, u32>> expected;
        for (u32 off = 0; off < c.count; off += c.unit) {
            if (c.unit == 8) {
                expected.push_back({c.dst + off, 4});
                expected.push_back({c.dst + off + 4, 4});
            } else {
                expected.push_back({c.dst + off, c.unit});
            }
        }
        EXPECT_EQ(stores(), expected);
        if (c.unit != 8) {
            EXPECT_EQ(ctx.fr[0], 1.5f);
            EXPECT_EQ(ctx.fr[1], 2.5f);
        }
        for (int n : {1, 2, 3, 7, 8, 14, 15}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(GfxCore, OverlappingCopyMovesForward) {
    for (u32 i = 0; i < 64; ++i) mem.put8(kDst + i, u8(i));
    ctx.r[4] = kDst;
    ctx.r[5] = kDst + 1;
    ctx.r[6] = 33;
    ASSERT_TRUE(run(gfx_mem_copy));
    for (u32 i = 0; i < 33; ++i) EXPECT_EQ(mem.get8(kDst + i), u8(i + 1));
    EXPECT_EQ(mem.get8(kDst + 33), 33);
}

TEST_F(GfxCore, ZeroUnits) {
    struct Case {
        u32 dst, count, unit;
    };
    for (const Case& c : {Case{kDst, 64, 8}, Case{kDst + 4, 8, 4}, Case{kDst + 2, 6, 2}, Case{kDst, 3, 1}}) {
        SCOPED_TRACE(c.count);
        mem.clear_logs();
        for (u32 i = 0; i < 80; ++i) mem.put8(kDst + i, 0xff);
        fill_registers();
        ctx.fr[0] = 1.5f;
        ctx.fr[1] = 2.5f;
        ctx.r[4] = c.dst;
        ctx.r[5] = c.count;
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_mem_zero));
        EXPECT_EQ(mem.get_bytes(c.dst, c.count), std::vector<u8>(c.count, 0));
        EXPECT_EQ(mem.get8(c.dst + c.count), 0xff);
        EXPECT_EQ(ctx.r[4], c.dst + c.count);
        EXPECT_EQ(ctx.r[5], 0u);
        EXPECT_EQ(ctx.fpscr, before.fpscr);
        EXPECT_EQ(stores().size(), c.unit == 8 ? 2 * c.count / 8 : c.count / c.unit);
        EXPECT_EQ(stores().front().second, c.unit == 8 ? 4u : c.unit);
        if (c.unit == 8) {
            EXPECT_EQ(fpu::bits(ctx.fr[0]), 0u);
            EXPECT_EQ(fpu::bits(ctx.fr[1]), 0u);
        } else {
            EXPECT_EQ(ctx.fr[0], 1.5f);
        }
        for (int n : {1, 2, 3, 6, 7, 8}) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
}

TEST_F(GfxCore, TheLoopsPollAndResume) {
    ctx.deadline = 0;
    hooks.poll_every_check = true;
    ctx.r[4] = kDst;
    ctx.r[5] = kSrc;
    ctx.r[6] = 32;
    ASSERT_TRUE(run(gfx_mem_copy));
    const std::vector<u32> pcs = hooks.poll_pcs();
    EXPECT_EQ(std::count(pcs.begin(), pcs.end(), 0x8c040656u), 3);
    EXPECT_EQ(mem.get_bytes(kDst, 32), mem.get_bytes(kSrc, 32));
}

}  // namespace
}  // namespace orvex::gen::test
