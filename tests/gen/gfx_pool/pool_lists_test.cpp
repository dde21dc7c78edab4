// The pool's building blocks: table entries taken and returned, the three list operations, the
// largest free block of each area and the slot class table.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_04/gfx_pool_lists.h"
#include "tests/gen/gfx_pool/pool_fixture.h"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;

using PoolLists = PoolFixture;

TEST_F(PoolLists, NodeEntriesAreTakenInTableOrderAndReturnedByAddress) {
    mem.put32(kBase + kNodeCount, 3);
    for (u32 i = 0; i < 3; ++i) mem.put16(node(i), 1);
    mem.put16(node(2), 0x17);
    mem.clear_logs();
    EXPECT_EQ(go(fn_8c0541c4), 0u) << "a full table";
    EXPECT_TRUE(mem.stores.empty());

    go(fn_8c05424c, node(2) + 4);  // inside an entry, not at its start
    EXPECT_TRUE(mem.stores.empty());
    go(fn_8c05424c, node(2));
    EXPECT_EQ(mem.get16(node(2)), 0x16);
    EXPECT_EQ(mem.get16(node(0)), 1);
    EXPECT_EQ(go(fn_8c0541c4), node(2));
    EXPECT_EQ(mem.get16(node(2)), 1) << "the whole halfword is written anew";
    EXPECT_EQ(mem.stores.back(), (StoreRecord{node(2), 2, 1, 0x8c0541c4}));

    mem.put16(node(1), 0);
    EXPECT_EQ(go(fn_8c0541c4), node(1)) << "the first free entry wins";
    mem.put32(kBase + kNodeCount, 0);
    mem.put16(node(0), 0);
    EXPECT_EQ(go(fn_8c0541c4), 0u) << "an empty table";
}

TEST_F(PoolLists, SlotPageEntriesAreReturnedByAddress) {
    mem.put32(kBase + kPageCount, 3);
    for (u32 i = 0; i < 3; ++i) mem.put16(page(i), 0x3003);
    go(fn_8c054448, page(1) + 8);
    go(fn_8c054448, 0x8c7e0000);
    EXPECT_TRUE(mem.stores.empty());
    go(fn_8c054448, page(1));
    EXPECT_EQ(mem.get16(page(1)), 0x3002);
    EXPECT_EQ(mem.get16(page(0)), 0x3003);
    EXPECT_EQ(mem.get16(page(2)), 0x3003);
    EXPECT_EQ(mem.stores, (std::vector<StoreRecord>{{page(1), 2, 0x3002, 0x8c054448}}));
}

TEST_F(PoolLists, ListOperations) {
    const u32 head = list_word(0, kFreeHead), tail = list_word(0, kFreeTail);
    auto links = [&](u32 n) { return std::pair{mem.get32(n + kPrev), mem.get32(n + kNext)}; };
    mem.put32(node(0) + kPrev, 0x1111);
    mem.put32(node(0) + kNext, 0x2222);
    go(fn_8c054290, head, tail, node(0));
    EXPECT_EQ(mem.get32(head), node(0));
    EXPECT_EQ(mem.get32(tail), node(0));
    EXPECT_EQ(links(node(0)), std::pair(0u, 0u)) << "both links cleared in an empty list";

    go(fn_8c054290, head, tail, node(1));  // node(1), node(0)
    EXPECT_EQ(mem.get32(head), node(1));
    EXPECT_EQ(mem.get32(tail), node(0)) << "the tail is not touched";
    EXPECT_EQ(links(node(1)), std::pair(0u, node(0)));
    EXPECT_EQ(links(node(0)), std::pair(node(1), 0u));

    go(fn_8c0542b4, tail, node(2), node(1));  // node(1), node(2), node(0)
    EXPECT_EQ(mem.get32(tail), node(0)) << "inserted after a middle node";
    EXPECT_EQ(links(node(2)), std::pair(node(1), node(0)));
    EXPECT_EQ(links(node(0)), std::pair(node(2), 0u));
    go(fn_8c0542b4, tail, node(3), node(0));  // ..., node(0), node(3)
    EXPECT_EQ(mem.get32(tail), node(3)) << "inserted after the last";
    EXPECT_EQ(links(node(3)), std::pair(node(0), 0u));
    EXPECT_EQ(order(head), (std::vector<u32>{node(1), node(2), node(0), node(3)}));

    go(fn_8c0542d0, head, tail, node(2));
    EXPECT_EQ(order(head), (std::vector<u32>{node(1), node(0), node(3)}));
    EXPECT_EQ(links(node(2)), std::pair(node(1), node(0))) << "the node keeps its links";
    go(fn_8c0542d0, head, tail, node(1));
    go(fn_8c0542d0, head, tail, node(3));
    EXPECT_EQ(mem.get32(head), node(0));
    EXPECT_EQ(mem.get32(tail), node(0));
    go(fn_8c0542d0, head, tail, node(0));
    EXPECT_EQ(mem.get32(head), 0u);
    EXPECT_EQ(mem.get32(tail), 0u);
}

TEST_F(PoolLists, LargestFreeBlockOfEachArea) {
    constexpr u32 kOut0 = 0x8c330000, kOut1 = 0x8c330004;
    mem.put32(kOut0, 0xffff);
    mem.put32(kOut1, 0xffff);
    EXPECT_EQ(go(fn_8c0544c0, kOut0, kOut1), 0u);
    EXPECT_EQ(mem.get32(kOut0), 0u);
    EXPECT_EQ(mem.get32(kOut1), 0u);

    block(0, 0, kFreeHead, 0x0000, 0x1000);
    block(1, 0, kFreeHead, 0x4000, 0x8000);
    block(2, 0, kFreeHead, 0x2000, 0x2000);
    block(3, 0, kUsedHead, 0x1000, 0x9000);  // used blocks do not count
    go(fn_8c0544c0, kOut0, kOut1);
    EXPECT_EQ(mem.get32(kOut0), 0x8000u);
    EXPECT_EQ(mem.get32(kOut1), 0u);
    block(4, 1, kFreeHead, 0x800000, 0x80000000);  // compared unsigned
    go(fn_8c0544c0, kOut0, kOut1);
    EXPECT_EQ(mem.get32(kOut1), 0x80000000u);
}

TEST_F(PoolLists, SlotClasses) {
    constexpr u32 kRecord = 0x8c330000;
    struct Case {
        u32 number, result;
        std::vector<u32> record;  // tag, slot_size, aux, page_bytes, slots
    };
    const std::vector<u32> untouched(5, 0xa5a5a5a5);
    for (const Case& c : {
             Case{1, 1, {0x1000, 128, 32, 3984, 16}},
             Case{2, 1, {0x2000, 128, 32, 4000, 16}},
             Case{3, 1, {0x3000, 128, 64, 4032, 16}},
             Case{4, 1, {0x4000, 128, 96, 4064, 16}},
             Case{5, 1, {0x5000, 256, 256, 4096, 8}},
             Case{6, 1, {0x6000, 512, 352, 3936, 4}},
             Case{7, 1, {0x7000, 1024, 1024, 4096, 2}},
             Case{8, 1, {0x8000, 2048, 1376, 3424, 1}},
             Case{0, 0, untouched},
             Case{9, 0, untouched},
         }) {
        SCOPED_TRACE(c.number);
        mem.put_words(kRecord, untouched);
        EXPECT_EQ(go(fn_8c054320, kRecord, c.number), c.result);
        std::vector<u32> record;
        for (u32 i = 0; i < 5; ++i) record.push_back(mem.get32(kRecord + 4 * i));
        EXPECT_EQ(record, c.record);
    }
}

}  // namespace
}  // namespace orvex::gen::test
