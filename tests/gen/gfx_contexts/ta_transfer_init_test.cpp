// The TA transfer start-up: the pool emptied and named, the handlers placed in their order
// through the interrupt table's entry setter, the bus widths written, all with interrupts
// masked and the level put back.
#include <gtest/gtest.h>

#include "gen/records/gfx_irq_table.h"
#include "gen/tavun_part_03/ta_transfer_init.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

namespace irq = gfx_irq_table;

constexpr u32 kPool = 0x8c15ca80;

u32 irq_entry(u32 i) { return irq::kBase + irq::kEntries + irq::kEntrySize * i; }

class TaTransferInit : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.add_device(0xa05f6800, 0xa05f6900);
        for (u32 off = 0; off < 6208; off += 4) mem.put32(kPool + off, 0xa5a5a5a5);
        for (u32 i = 0; i < 32; ++i) mem.record(irq_entry(i)).word(0, 0x1000 + i).word(4, 99).word(8, 0x77);
        fill_registers();
    }
};

TEST_F(TaTransferInit, EmptiesThePoolAndPlacesTheHandlers) {
    ctx.sr = (ctx.sr & ~0xf0u) | (6u << 4);
    ASSERT_TRUE(run(fn_8c0428e0));
    EXPECT_EQ(words_below_stack(2), (std::vector<u32>{kCallerPr, 6}));  // pr, the level found
    EXPECT_EQ(ctx.r[0], 0u);
    EXPECT_EQ((ctx.sr >> 4) & 15, 6u);
    EXPECT_EQ(mem.get32(0x8c148e50), kPool);
    EXPECT_EQ(mem.get32(kPool), 6208u);
    EXPECT_EQ(mem.get32(kPool + 4), 1u);
    for (u32 off = 8; off < 6208; off += 4) ASSERT_EQ(mem.get32(kPool + off), 0u) << off;

    // Entries in the order placed, argument 0, their own index in word +4.
    std::vector<u32> placed;
    for (const StoreRecord& s : mem.stores)
        for (u32 i = 0; i < 32; ++i)
            if (s.address == irq_entry(i) + irq::kHandler) placed.push_back(i);
    EXPECT_EQ(placed, (std::vector<u32>{17, 18, 19, 25, 24, 23, 22, 21, 28, 27}));
    for (u32 i = 0; i < 32; ++i) {
        SCOPED_TRACE(i);
        const bool list_end = (i >= 17 && i <= 19) || (i >= 21 && i <= 25);
        const bool overflow = i == 27 || i == 28;
        if (list_end || overflow) {
            EXPECT_EQ(mem.get32(irq_entry(i)), list_end ? 0x8c052ce0u : 0x8c052f88u);
            EXPECT_EQ(mem.get32(irq_entry(i) + 4), i);
            EXPECT_EQ(mem.get32(irq_entry(i) + 8), 0u);
        } else {
            EXPECT_EQ(mem.get32(irq_entry(i)), 0x1000 + i);  // 20, 26, 29, 30 and the rest kept
            EXPECT_EQ(mem.get32(irq_entry(i) + 8), 0x77u);
        }
    }
    // The bus widths, last.
    std::vector<std::pair<u32, u32>> writes;
    for (const DeviceAccess& a : mem.device_log)
        if (a.write) writes.push_back({a.address, u32(a.value)});
    EXPECT_EQ(writes, (std::vector<std::pair<u32, u32>>{{0xa05f6884, 0}, {0xa05f6888, 1}}));
}

}  // namespace
}  // namespace orvex::gen::test
