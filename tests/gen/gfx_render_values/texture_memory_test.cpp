// Copies through the texture memory access areas, the default background plane of a context
// (block, depth, upload, skip field) and the texture DMA switch.
#include <gtest/gtest.h>

#include <bit>

#include "gen/records/gfx_context.h"
#include "gen/tavun_part_04/texture_memory_copies.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kBlock = 0x8c149148;
constexpr u32 kBuffer = 0x8c300000;

class TextureMemory : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa4000000, 0xa6000000, 0x11111111);
    }
    u32 copy(sh4::GuestFn fn, u32 r4, u32 r5, u32 r6) {
        mem.clear_logs();
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    std::vector<u32> device_addresses(bool write) const {
        std::vector<u32> out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write == write) out.push_back(a.address);
        return out;
    }
};

TEST_F(TextureMemory, Copies) {
    mem.put_words(kBuffer, {1, 2, 3, 4});
    EXPECT_EQ(copy(fn_8c053060, 0x1000, kBuffer, 16), 0u);
    EXPECT_EQ(device_addresses(true), (std::vector<u32>{0xa5001000, 0xa5001004, 0xa5001008, 0xa500100c}))
        << "16 bytes through the 32-bit area";
    EXPECT_EQ(copy(fn_8c053060, 0x1000, kBuffer, 0), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());

    EXPECT_EQ(copy(fn_8c053000, kBuffer, 0x20, 4), 0u);
    EXPECT_EQ(device_addresses(false), (std::vector<u32>{0xa4000020}));
    EXPECT_EQ(mem.get32(kBuffer), 0x11111111u);
    EXPECT_EQ(copy(fn_8c053000, kBuffer, 0x20, 0), 0xeeeeu);
    EXPECT_TRUE(mem.device_log.empty());
}

TEST_F(TextureMemory, DefaultBackgroundPlane) {
    using namespace gfx_context;
    const u32 context = kTable + kTableEntries + kSize;  // entry 1
    constexpr u32 kRegsRecord = 0x8c310000;
    mem.record(kTable).word(kTableCount, 4);
    mem.record(context).word(kRegs, kRegsRecord).word(kBackgroundAddr, 0x3000);
    mem.put32(kRegsRecord + kRegsBackground, 0xff000000);
    mem.put32(kBlock, 0x77);
    EXPECT_EQ(copy(fn_8c0534c0, context, 0, 0), 0u);
    const std::vector<u32> plane = {0x80800000, 0x20800000, 0,          0x40000000, 0x43820000,
                                    0x3727c5ac, 0xff000000, 0x43160000, 0x40000000, 0x3727c5ac,
                                    0xff000000, 0x440c0000, 0x43820000, 0x3727c5ac, 0xff000000};
    std::vector<u32> block;
    for (u32 i = 0; i < 15; ++i) block.push_back(mem.get32(kBlock + 8 + 4 * i));
    EXPECT_EQ(block, plane);
    EXPECT_EQ(mem.get32(kBlock + 4), 60u);
    EXPECT_EQ(mem.get32(kBlock), 0x77u) << "word +0 is not written";
    // The block in its order, the byte count last.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address >= kBlock && s.address < kBlock + 68) order.push_back(s.address - kBlock);
    ASSERT_EQ(order.size(), 16u);
    EXPECT_EQ(order.front(), 8u);
    EXPECT_EQ(order.back(), 4u);
    // Uploaded to the background address through the 32-bit area.
    std::vector<u32> uploaded;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write) {
            EXPECT_EQ(a.address, 0xa5003000 + 4 * u32(uploaded.size())) << uploaded.size();
            uploaded.push_back(u32(a.value));
        }
    EXPECT_EQ(uploaded, plane);
    EXPECT_EQ(mem.get32(kRegsRecord + kRegsBackgroundDepth), 0x3727c5acu);
    EXPECT_NE(mem.get32(kRegsRecord + kRegsBackground), 0xff000000u) << "the skip field was set";

    EXPECT_EQ(copy(fn_8c0534c0, context + 4, 0, 0), 0xeeeeu) << "a rejected context";
}

TEST_F(TextureMemory, TextureDmaSwitch) {
    for (u32 v : {0u, 1u}) {
        mem.put32(0x8c15b1b4, v);
        EXPECT_EQ(copy(fn_8c053580, 0, 0, 0), v);
    }
}

}  // namespace
}  // namespace orvex::gen::test
