#pragma once

// A texture memory pool laid out in the fixture: node and page tables, lists built node by
// node, and runs that check the preserved registers. The pool's own routines run for real.

#include <vector>

#include "gen/records/gfx_pool.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {

class PoolFixture : public GuestTest {
protected:
    static constexpr u32 kNodeTable = 0x8c300000, kPageRecords = 0x8c310000, kOwnerWord = 0x8c320000;

    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04" || unit.name == "tavun_part_15")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        using namespace gfx_pool;
        mem.record(kBase).word(kNodes, kNodeTable).word(kNodeCount, 32).word(kPageTable, kPageRecords)
            .word(kPageCount, 4).word(kArea1Start, 0x400000);
    }
    // Empty lists and a table of free entries.
    void clear_pool() {
        for (u32 w = 0; w < 32; w += 4) mem.put32(list_word(0, w), 0);
        for (u32 i = 0; i < 32; ++i) mem.put16(node(i), 0);
    }
    static u32 node(u32 i) { return kNodeTable + gfx_pool::kNodeSize * i; }
    static u32 page(u32 i) { return kPageRecords + gfx_pool::kPageRecordSize * i; }
    static u32 list_word(u32 area, u32 which) { return gfx_pool::kBase + gfx_pool::kAreaLists + 16 * area + which; }
    // Node i, taken, as a block [start, start + size) appended to list `which` of an area.
    void block(u32 i, u32 area, u32 which, u32 start, u32 size) {
        using namespace gfx_pool;
        mem.record(node(i)).half(kNodeFlags, 1).word(kStart, start).word(kLength, size).word(kNext, 0);
        const u32 tail = mem.get32(list_word(area, which + 4));
        mem.put32(node(i) + kPrev, tail);
        if (tail) mem.put32(tail + kNext, node(i));
        else mem.put32(list_word(area, which), node(i));
        mem.put32(list_word(area, which + 4), node(i));
    }
    std::vector<u32> order(u32 head_word) const {
        std::vector<u32> out;
        for (u32 b = mem.get32(head_word); b; b = mem.get32(b + gfx_pool::kNext)) out.push_back(b);
        return out;
    }
    // A list as (start, size) pairs.
    std::vector<std::pair<u32, u32>> blocks(u32 area, u32 which) const {
        std::vector<std::pair<u32, u32>> out;
        for (u32 b : order(list_word(area, which)))
            out.push_back({mem.get32(b + gfx_pool::kStart), mem.get32(b + gfx_pool::kLength)});
        return out;
    }
    u32 go(sh4::GuestFn fn, u32 r4 = 0, u32 r5 = 0, u32 r6 = 0, u32 r7 = 0) {
        fill_registers();
        ctx.r[4] = r4;
        ctx.r[5] = r5;
        ctx.r[6] = r6;
        ctx.r[7] = r7;
        const sh4::Ctx before = regs();
        EXPECT_TRUE(run(fn));
        for (int n = 8; n < 16; ++n) EXPECT_EQ(ctx.r[n], before.r[n]) << n;
        EXPECT_EQ(ctx.pr, before.pr);
        return ctx.r[0];
    }
};

}  // namespace orvex::gen::test
