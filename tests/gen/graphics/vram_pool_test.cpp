// The texture memory pool: pool look-up and free by offset, release with the merging of free
// neighbours, the statistics, the reserve, and the block and slot allocation front ends with
// their pool choice and pages, on the pool's real list and table routines.
#include <gtest/gtest.h>

#include "gen/records/gfx_pool.h"
#include "gen/tavun_part_03/vram_pool.h"
#include "gen/units.h"
#include "tests/gen/kit/guest_test.h"

#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace orvex::gen::test {
namespace {

using namespace gfx_pool;

constexpr u32 kNodeTable = 0x8c300000, kPageRecords = 0x8c310000, kOwner = 0x8c320000;
constexpr u32 kSplitAt = 0x400000;

class Pool : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        for (const UnitTable& unit : units())
            if (unit.name == "tavun_part_03" || unit.name == "tavun_part_04")
                for (const Row& row : unit.rows) stubs.allow(row.entry.address);
        mem.record(kBase).word(kSplit, kSplitAt).word(kNodes, kNodeTable).word(kNodeCount, 32)
            .word(kPageTable, kPageRecords).word(kPageCount, 4);
    }
    static u32 node(u32 i) { return kNodeTable + 24 * i; }
    static u32 head(u32 p, u32 which) { return kBase + kPools + 16 * p + which; }
    // Node i as a block [start, start + size) appended to list `which` of pool p.
    void block(u32 i, u32 p, u32 which, u32 start, u32 size) {
        mem.record(node(i)).half(0, 1).word(kStart, start).word(kLength, size).word(kNext, 0);
        const u32 tail = mem.get32(head(p, which + 4));
        mem.put32(node(i) + kPrev, tail);
        if (tail) mem.put32(tail + kNext, node(i));
        else mem.put32(head(p, which), node(i));
        mem.put32(head(p, which + 4), node(i));
    }
    std::vector<std::pair<u32, u32>> free_list(u32 p) const {
        std::vector<std::pair<u32, u32>> out;
        for (u32 b = mem.get32(head(p, kFreeHead)); b; b = mem.get32(b + kNext))
            out.push_back({mem.get32(b + kStart), mem.get32(b + kLength)});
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
        return ctx.r[0];
    }
    // The nodes the pool's entry release was given, in order.
    std::vector<u32> given_back() const {
        std::vector<u32> out;
        for (const StoreRecord& s : mem.stores)
            if (s.pc == kNodeGiveBack) out.push_back(s.address);
        return out;
    }
};

TEST_F(Pool, FreeTheOnlyUsedBlock) {
    block(0, 0, kUsedHead, 0x1000, 0x800);
    EXPECT_EQ(go(fn_8c041a60, 0x1000), 0u);
    EXPECT_EQ(free_list(0), (std::vector<std::pair<u32, u32>>{{0x1000, 0x800}}));
    EXPECT_EQ(mem.get32(head(0, kUsedHead)), 0u);
    EXPECT_EQ(mem.get32(head(0, kFreeHead)), node(0));
    EXPECT_TRUE(given_back().empty());
    EXPECT_EQ(go(fn_8c041a60, 0x1000), 7u) << "freed twice";
}

TEST_F(Pool, FreeBetweenTwoFreeBlocksMergesAllThree) {
    block(0, 0, kFreeHead, 0x3000, 0x1000);  // after
    block(1, 0, kFreeHead, 0x0000, 0x2000);  // before
    block(2, 0, kUsedHead, 0x2000, 0x1000);
    EXPECT_EQ(go(fn_8c041a60, 0x2000), 0u);
    EXPECT_EQ(free_list(0), (std::vector<std::pair<u32, u32>>{{0x0000, 0x4000}}));
    EXPECT_EQ(given_back(), (std::vector<u32>{node(2), node(0)}));
    EXPECT_EQ(mem.get32(head(0, kFreeHead)), node(1)) << "the neighbour found second survives";
}

TEST_F(Pool, PoolLookUp) {
    block(0, 0, kUsedHead, kSplitAt - 0x100, 0x100);
    block(1, 1, kUsedHead, kSplitAt, 0x100);
    struct Case {
        u32 offset, pool, found;
    };
    for (const Case& c : {Case{kSplitAt, 1, node(1)}, Case{kSplitAt - 0x100, 0, node(0)}, Case{kSplitAt - 1, 0, 0},
                          Case{kSplitAt - 0x80, 0, 0}}) {
        EXPECT_EQ(go(fn_8c041a84, c.offset, 0x8c330000), c.found) << std::hex << c.offset;
        EXPECT_EQ(mem.get16(0x8c330000), c.pool);
    }
    EXPECT_EQ(go(fn_8c041a60, kSplitAt - 0x80), 7u) << "an offset inside a block";
}

TEST_F(Pool, Statistics) {
    EXPECT_EQ(go(fn_8c0423c0, 0x8c330000, 0x8c330004), 0u);
    EXPECT_EQ(mem.get32(0x8c330000), 0u);
    EXPECT_EQ(mem.get32(0x8c330004), 0u);
    block(0, 0, kFreeHead, 0x0, 0x300);
    block(1, 0, kFreeHead, 0x1000, 0x500);
    block(2, 1, kFreeHead, kSplitAt, 0x400);
    // A class-8 page with its slot free, and a class-5 page with 6 of 8 slots free.
    mem.record(kPageRecords).half(0, 0x8001).word(kPageNext, kPageRecords + 76);
    mem.record(kPageRecords + 76).half(0, 0x5003).word(kPageNext, kPageRecords + 152).word(kSlots, 1).word(kSlots + 8, 1);
    mem.record(kPageRecords + 152).half(0, 0xa001).word(kPageNext, 0);
    mem.put32(kBase + kPages, kPageRecords);
    go(fn_8c0423c0, 0x8c330000, 0x8c330004);
    EXPECT_EQ(mem.get32(0x8c330000), 0x300u + 0x500 + 0x400 + 3424 + 6 * 512);
    EXPECT_EQ(mem.get32(0x8c330004), 0x500u);
}

TEST_F(Pool, ReserveAndDrop) {
    struct Case {
        u32 bytes, stored, result;
    };
    for (const Case& c : {Case{33, 64, 0}, Case{0x400000, 0x400000, 0}, Case{0x3fffff, 0x400000, 0}, Case{0x400001, 0, 3}}) {
        mem.put32(kBase + kReserveSize, 0);
        EXPECT_EQ(go(fn_8c040a40, c.bytes, 0x8c330000), c.result) << c.bytes;
        EXPECT_EQ(mem.get32(kBase + kReserveSize), c.stored);
    }
    EXPECT_EQ(mem.get32(kBase + kReserveOwner), 0x8c330000u);
    EXPECT_EQ(go(fn_8c041c00), 0u);
    EXPECT_EQ(mem.get32(kBase + kReserveSize), 0u);
    EXPECT_EQ(mem.get32(kBase + kReserveOwner), 0u);
}

TEST_F(Pool, BlockAllocationAndPoolChoice) {
    struct Case {
        const char* what;
        u32 mode, largest0, largest1, flags;
        u32 pool, block_flags, allocator;
    };
    const Case cases[] = {
        {"pool 1 larger", 0, 0x100, 0x200, 0, 1, 0, kAllocate},
        {"equal", 0, 0x200, 0x200, 1, 0, 0, kAllocate2k},
        {"mode 1", 1, 0x100, 0x200, 2, 0, 2, kAllocate},
        {"fixed and 2k", 0, 0x300, 0x200, 3, 0, 2, kAllocate2k},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stubs.calls.clear();
        mem.put32(kBase + kMode, c.mode);
        stubs.stub(kLargestFree, {.action = [&](sh4::Ctx& x, Memory& m) {
                                      m.write32(x.r[4], c.largest0);
                                      m.write32(x.r[5], c.largest1);
                                  }});
        stubs.stub(kAllocate, returns(0));
        stubs.stub(kAllocate2k, returns(0));
        EXPECT_EQ(go(fn_8c040960, c.flags, 100, kOwner), 0u);
        const StubCall a = stubs.calls_to(c.allocator).at(0);
        EXPECT_EQ((std::array<u32, 4>{a.r[0], a.r[1], a.r[2], a.r[3]}), (std::array<u32, 4>{c.block_flags, 100, kOwner, c.pool}));
        EXPECT_EQ(stubs.calls_to(kLargestFree).size(), c.mode == 1 ? 0u : 1u);
    }
}

class Slots : public Pool {
protected:
    void SetUp() override {
        Pool::SetUp();
        mem.put32(kBase + kMode, 1);
        stubs.stub(kFillClass, {.action = [](sh4::Ctx& c, Memory& m) {
                                    const u32 stride[] = {0, 128, 128, 128, 128, 256, 512, 1024, 2048};
                                    const u32 block[] = {0, 3984, 4000, 4032, 4064, 4096, 3936, 4096, 3424};
                                    m.write32(c.r[4], 0x1000 * c.r[5]);
                                    m.write32(c.r[4] + 4, stride[c.r[5]]);
                                    m.write32(c.r[4] + 8, 0);
                                    m.write32(c.r[4] + 12, block[c.r[5]]);
                                    m.write32(c.r[4] + 16, 2048 / stride[c.r[5]]);
                                    c.r[0] = 1;
                                }});
        // The allocator places page blocks one after another from 0x10000.
        stubs.stub(kAllocate, {.action = [this](sh4::Ctx& c, Memory& m) {
                                   if (full) {
                                       c.r[0] = 3;
                                       return;
                                   }
                                   m.write32(c.r[6], next);
                                   next += c.r[5];
                                   c.r[0] = 0;
                               }});
    }
    u32 next = 0x10000;
    bool full = false;
};

TEST_F(Slots, PagesAndSlots) {
    EXPECT_EQ(go(fn_8c040aa0, 0, 5, kOwner), 0u);
    EXPECT_EQ(mem.get32(kOwner), 0x10000u);
    EXPECT_EQ(mem.get32(kBase + kPages), kPageRecords);
    EXPECT_EQ(mem.get16(kPageRecords), 0x5003);
    EXPECT_EQ(mem.get32(kPageRecords + kSlots), kOwner);
    EXPECT_EQ(stubs.calls_to(kAllocate)[0].r[0], kIsPage);
    EXPECT_EQ(stubs.calls_to(kAllocate)[0].r[1], 4096u);
    EXPECT_EQ(go(fn_8c040aa0, 0, 5, kOwner + 4), 0u);
    EXPECT_EQ(mem.get32(kOwner + 4), 0x10000u + 256) << "the next slot of the same page";
    // Class 8: a page per allocation.
    EXPECT_EQ(go(fn_8c040aa0, 0, 8, kOwner + 8), 0u);
    EXPECT_EQ(go(fn_8c040aa0, 0, 8, kOwner + 12), 0u);
    EXPECT_EQ(mem.get32(kOwner + 8), 0x11000u);
    EXPECT_EQ(mem.get32(kOwner + 12), 0x11000u + 3424);
    EXPECT_EQ(mem.get32(kBase + kPages), kPageRecords + 2 * 76) << "the newest page first";
    // A freed slot is handed out again.
    mem.put32(kPageRecords + kSlots, 0);
    EXPECT_EQ(go(fn_8c040aa0, 0, 5, kOwner + 16), 0u);
    EXPECT_EQ(mem.get32(kOwner + 16), 0x10000u);
    EXPECT_EQ(ctx.r[15], kStackTop);
}

TEST_F(Slots, Failures) {
    EXPECT_EQ(go(fn_8c040aa0, 0, 9, kOwner), 3u) << "no class 9";
    EXPECT_EQ(go(fn_8c040aa0, 0, 0, kOwner), 3u);
    full = true;
    EXPECT_EQ(go(fn_8c040aa0, 0, 5, kOwner), 3u);
    EXPECT_EQ(mem.get32(kBase + kPages), 0u) << "the page is taken off the list again";
    EXPECT_EQ(mem.get16(kPageRecords) & 1, 0) << "and its record given back";
    full = false;
    for (u32 i = 0; i < 4; ++i) mem.put16(kPageRecords + 76 * i, 0x0001);
    EXPECT_EQ(go(fn_8c040aa0, 0, 5, kOwner), 3u) << "no page record";
}

}  // namespace
}  // namespace orvex::gen::test
