// The pool's set-up in both modes with and without a reserve, its failure without nodes, and a
// set-up pool handing out blocks through the request front end (first fit and boundary fit), a
// claim at a fixed range, and their release.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_03/gfx_pool_setup.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/tavun_part_04/gfx_pool_place.h"
#include "tests/gen/gfx_pool/pool_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;
using Blocks = std::vector<std::pair<u32, u32>>;

constexpr u32 kReserveWord = 0x8c330000;

class PoolSetup : public PoolFixture {
protected:
    void SetUp() override {
        PoolFixture::SetUp();
        mem.add_device(0xa05f8000, 0xa05f8200);
        for (u32 i = 0; i < 32; ++i) mem.put16(node(i), 0x37);
        for (u32 i = 0; i < 4; ++i) mem.put16(page(i), 0x5003);
        for (u32 w = 36; w <= 68; w += 4) mem.put32(kBase + w, 0xdead0000 + w);
        mem.put32(kReserveWord, 0xffffffff);
    }
    u32 set_up(u32 mode, u32 size, u32 reserve, u32 nodes = 32) {
        mem.record(kBase).word(kMode, mode).word(kReserveSize, reserve).word(kReserveOwner, kReserveWord);
        fill_registers();
        ctx.r[4] = size;
        ctx.r[5] = nodes;
        ctx.r[6] = kNodeTable;
        ctx.r[7] = 4;
        ctx.r[15] -= 4;
        mem.put32(ctx.r[15], kPageRecords);
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn_8c042700));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        return ctx.r[0];
    }
    std::vector<u32> layout() const {
        std::vector<u32> out;
        for (u32 w : {kVramSize, kNodeCount, kPageCount, kArea0Start, kArea0Size, kArea1Start, kArea1Size, kNodes,
                      kPageTable, kReserveSize, kReserveStart})
            out.push_back(mem.get32(kBase + w));
        return out;
    }
};

TEST_F(PoolSetup, Layouts) {
    struct Case {
        const char* what;
        u32 mode, size, reserve;
        std::vector<u32> layout;  // vram_size, counts, areas, tables, reserve size and start
        Blocks area0, area1;
        u32 reserve_word;
    };
    for (const Case& c : {
             Case{"one area, 16 MB", 1, 0x1000000, 0,
                  {0x1000000, 32, 4, 0, 0x1000000, 0x1000000, 0, kNodeTable, kPageRecords, 0, 0x1000000},
                  {{0, 0x1000000}}, {}, 0xffffffff},
             Case{"one area, 8 MB, reserve of 33", 1, 0x800000, 33,
                  {0x800000, 32, 4, 0, 0x7fffc0, 0x800000, 0, kNodeTable, kPageRecords, 64, 0x7fffc0},
                  {{0, 0x7fffc0}}, {}, 0x7fffc0},
             Case{"two areas, 8 MB, reserve", 0, 0x800000, 0x12c00,
                  {0x800000, 32, 4, 0, 0x3ed400, 0x400000, 0x400000, kNodeTable, kPageRecords, 0x12c00, 0x3ed400},
                  {{0, 0x3ed400}}, {{0x400000, 0x400000}}, 0x3ed400},
             Case{"two areas, 16 MB", 2, 0x1000000, 0,
                  {0x1000000, 32, 4, 0, 0x800000, 0x800000, 0x800000, kNodeTable, kPageRecords, 0, 0x800000},
                  {{0, 0x800000}}, {{0x800000, 0x800000}}, 0xffffffff},
             Case{"a whole-area reserve", 0, 0x800000, 0x400000,
                  {0x800000, 32, 4, 0, 0, 0x400000, 0x400000, kNodeTable, kPageRecords, 0x400000, 0},
                  {{0, 0}}, {{0x400000, 0x400000}}, 0},
         }) {
        SCOPED_TRACE(c.what);
        mem.put32(kReserveWord, 0xffffffff);
        mem.clear_logs();
        EXPECT_EQ(set_up(c.mode, c.size, c.reserve), 0u);
        EXPECT_EQ(layout(), c.layout);
        EXPECT_EQ(blocks(0, kFreeHead), c.area0);
        EXPECT_EQ(blocks(1, kFreeHead), c.area1);
        EXPECT_TRUE(blocks(0, kUsedHead).empty());
        EXPECT_TRUE(blocks(1, kUsedHead).empty());
        EXPECT_EQ(mem.get32(kBase + kPageList), 0u);
        EXPECT_EQ(mem.get32(kReserveWord), c.reserve_word);
        // Every entry reset; only the area nodes are taken.
        for (u32 i = 0; i < 32; ++i) EXPECT_EQ(mem.get16(node(i)), i < c.area0.size() + c.area1.size() ? 1 : 0) << i;
        for (u32 i = 0; i < 4; ++i) EXPECT_EQ(mem.get16(page(i)), 0) << i;
        // TEXT_CONTROL = 0 before the reset.
        ASSERT_EQ(mem.device_log.size(), 1u);
        EXPECT_EQ(mem.device_log[0].address, 0xa05f80e4u);
        EXPECT_EQ(mem.device_log[0].value, 0u);
    }
}

TEST_F(PoolSetup, NoNodeForAnArea) {
    EXPECT_EQ(set_up(1, 0x1000000, 0x100, 0), 3u);
    EXPECT_EQ(mem.get32(kBase + kArea0Size), 0xffff00u) << "the layout is recorded";
    EXPECT_EQ(mem.get32(kReserveWord), 0xffffffffu);
    EXPECT_EQ(mem.get16(node(0)), 0x37) << "no node is reset";
    EXPECT_EQ(set_up(0, 0x1000000, 0x100, 1), 3u) << "one node: area 1 finds none";
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0, 0x7fff00}}));
    EXPECT_EQ(mem.get32(kReserveWord), 0xffffffffu);
}

TEST_F(PoolSetup, BlocksPlacedAndReleased) {
    ASSERT_EQ(set_up(0, 0x800000, 0), 0u);
    constexpr u32 kOwners = 0x8c340000;
    auto request = [&](u32 flags, u32 size, u32 owner) { return go(fn_8c040960, flags, size, owner); };
    // First fit: area 0 (a tie with area 1 goes to area 0).
    EXPECT_EQ(request(0, 0x700, kOwners), 0u);
    EXPECT_EQ(mem.get32(kOwners), 0u);
    // Boundary fit: area 1 is larger now; its block starts on a boundary, at its low end.
    EXPECT_EQ(request(1, 0x100, kOwners + 4), 0u);
    EXPECT_EQ(mem.get32(kOwners + 4), 0x400000u);
    // Boundary fit in area 1 again, with [0x400100, ...) free: 0x700 bytes do fit below 0x400800.
    EXPECT_EQ(request(3, 0x700, kOwners + 8), 0u);
    EXPECT_EQ(mem.get32(kOwners + 8), 0x400100u);
    const u32 pinned = mem.get32(list_word(1, kUsedHead));
    EXPECT_EQ(mem.get16(pinned), 0x23) << "pinned, placed by a fit in area 1";
    // A claim at a fixed range inside area 0's free block.
    mem.put32(kOwners + 12, 0x1000);
    EXPECT_EQ(go(fn_8c053c80, 0, 0x800, kOwners + 12, 0), 0u);
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0x700, 0x900}, {0x1800, 0x3fe800}}));

    // Released, the blocks merge back with their free neighbours.
    EXPECT_EQ(go(fn_8c041a60, 0x1000), 0u);
    EXPECT_EQ(go(fn_8c041a60, 0x0), 0u);
    EXPECT_EQ(blocks(0, kFreeHead), (Blocks{{0x0, 0x400000}}));
    EXPECT_TRUE(blocks(0, kUsedHead).empty());
    EXPECT_EQ(go(fn_8c041a60, 0x400100), 0u);
    EXPECT_EQ(go(fn_8c041a60, 0x400000), 0u);
    EXPECT_EQ(blocks(1, kFreeHead), (Blocks{{0x400000, 0x400000}}));
    EXPECT_EQ(go(fn_8c041a60, 0x400000), 7u) << "released twice";
}

}  // namespace
}  // namespace orvex::gen::test
