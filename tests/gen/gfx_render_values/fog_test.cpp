// Fog: the flush writes what is pending in its fixed order, clearing each bit before its
// register; the table upload's own test of its bit; the start-up reset; the table descriptor.
#include <gtest/gtest.h>

#include "gen/tavun_part_03/gfx_fog.h"
#include "gen/records/gfx_descriptor_pool.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

constexpr u32 kImage = 0x8c148c40, kPending = 0x8c148e40;
using Writes = std::vector<std::pair<u32, u32>>;

class Fog : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f8000, 0xa05f8400);
        for (u32 i = 0; i < 128; ++i) mem.put32(kImage + 4 * i, 0x1000 + i);
        mem.record(0x8c148e44).word(0, 0xaa).word(4, 0xbb).word(8, 0xcc);
    }
    // PVR register writes as (offset, value).
    Writes pvr_writes() const {
        Writes out;
        for (const DeviceAccess& a : mem.device_log)
            if (a.write) out.push_back({a.address - 0xa05f8000, u32(a.value)});
        return out;
    }
    static Writes table(u32 value_base) {
        Writes out;
        for (u32 i = 0; i < 128; ++i) out.push_back({0x200 + 4 * i, value_base ? value_base + i : 0});
        return out;
    }
    void flush(u32 pending) {
        mem.put32(kPending, pending);
        mem.clear_logs();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(gfx_fog_flush));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    }
};

TEST_F(Fog, FlushWritesWhatIsPendingInItsOrder) {
    struct Case {
        u32 pending;
        Writes writes;
        u32 left;
    };
    Writes table_then_colour = table(0x1000);
    table_then_colour.push_back({0xb0, 0xbb});
    Writes all = table(0x1000);
    all.insert(all.end(), {{0xb4, 0xaa}, {0xb0, 0xbb}, {0xb8, 0xcc}});
    for (const Case& c : {Case{0, {}, 0}, Case{0xfffffff0, {}, 0xfffffff0}, Case{5, table_then_colour, 0},
                          Case{0xf, all, 0}, Case{0x1a, {{0xb4, 0xaa}, {0xb8, 0xcc}}, 0x10},
                          Case{1, {{0xb0, 0xbb}}, 0}}) {
        SCOPED_TRACE(c.pending);
        flush(c.pending);
        EXPECT_EQ(pvr_writes(), c.writes);
        EXPECT_EQ(mem.get32(kPending), c.left);
        if (c.pending == 0) {
            EXPECT_LE(mem.stores.size(), 2u) << "only the saved registers";
        }
    }
}

TEST_F(Fog, EachBitIsClearedBeforeItsRegister) {
    // At each register write the flags word no longer holds that register's bit.
    std::vector<std::pair<u32, u32>> seen;  // (register, flags word at its write)
    flush(0xf);
    u32 flags = 0xf;
    for (const StoreRecord& s : mem.stores) {
        if (s.address == kPending) flags = u32(s.value);
        if (s.address >= 0xa05f8000 && s.address < 0xa05f8400) {
            seen.push_back({s.address - 0xa05f8000, flags});
        }
    }
    ASSERT_EQ(seen.size(), 131u);
    EXPECT_EQ(seen[0], std::pair(0x200u, 0xbu));
    EXPECT_EQ(seen[128], std::pair(0xb4u, 0x3u));
    EXPECT_EQ(seen[129], std::pair(0xb0u, 0x2u));
    EXPECT_EQ(seen[130], std::pair(0xb8u, 0x0u));
}

TEST_F(Fog, StartUpResetZeroesTheImagesAndTheTableBackwards) {
    mem.put32(kPending, 0xf);
    fill_registers();
    const sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c045258));
    for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
    for (u32 a = kImage; a < kImage + 0x210; a += 4) ASSERT_EQ(mem.get32(a), 0u) << std::hex << a;
    Writes backwards;
    for (u32 i = 128; i-- > 0;) backwards.push_back({0x200 + 4 * i, 0});
    EXPECT_EQ(pvr_writes(), backwards) << "colours and density are not written";
    // The table word is cleared before its register, 127 first.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.address < kImage + 0x200 && s.address >= kImage && s.pc == 0x8c045220) order.push_back(s.address);
    ASSERT_EQ(order.size(), 128u);
    EXPECT_EQ(order.front(), kImage + 0x1fc);
    EXPECT_EQ(order.back(), kImage);
}

TEST_F(Fog, TableDescriptor) {
    using namespace gfx_descriptor_pool;
    constexpr u32 d = 0x8c15cac0;
    for (u32 off = 0; off < 64; off += 4) mem.put32(d + off, 0x5a5a5a5a);
    fill_registers();
    ctx.r[4] = d;
    ASSERT_TRUE(run(fn_8c045342));
    EXPECT_EQ(ctx.r[0], 0u);
    std::vector<u32> words;
    for (u32 off = 0; off < 64; off += 4) words.push_back(mem.get32(d + off));
    EXPECT_EQ(words, (std::vector<u32>{0x5a5a5a5a, 1, 7, 512, kImage, 0x5f8200, 0x5a5a5a5a, 0x00004000,
                                       0x5a5a5a5a, 0x5a5a5a5a, 0x5a5a5a5a, 0x5a5a5a5a, 0, 0x5a5a5a5a,
                                       0x5a5a5a5a, 0x5a5a5a5a}));
    // The fill's store order, at its own pc.
    std::vector<u32> order;
    for (const StoreRecord& s : mem.stores)
        if (s.pc == 0x8c0538c0) order.push_back(s.address - d);
    EXPECT_EQ(order, (std::vector<u32>{kParam0, kSystemAddress, kDeviceAddress, kByteCount, kMode, kEngine, kExpectedEvents,
                                       kSeenEvents}));
}

}  // namespace
}  // namespace orvex::gen::test
