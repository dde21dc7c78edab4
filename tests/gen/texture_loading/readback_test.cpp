// The texture read-back queue: clearing and emptying, appends with both stop conditions, and the
// perform step's calls in queue order.
#include <gtest/gtest.h>

#include "gen/records/texture_load.h"
#include "gen/tavun_part_08/texture_readback.h"
#include "tests/gen/kit/guest_test.h"

namespace orvex::gen::test {
namespace {

using namespace texture_load;

constexpr u32 kStopLoop = 0x8c0950ee;
constexpr u32 kSelectSet = 0x8c01306a;
constexpr u32 kReadBack = 0x8c01281c;

class Readback : public GuestTest {
protected:
    void SetUp() override {
        GuestTest::SetUp();
        stubs.stub(kStopLoop);
        stubs.stub(kSelectSet, returns(1));
        stubs.stub(kReadBack, returns(0));
    }
    void append(u32 set, u32 entry, u32 dest, u32 offset, u32 size) {
        ctx.r[4] = set;
        ctx.r[5] = entry;
        ctx.r[6] = dest;
        ctx.r[7] = offset;
        ctx.r[15] = kStackTop - 4;
        mem.put32(ctx.r[15], size);
        ASSERT_TRUE(run(fn_8c092aba));
    }
};

TEST_F(Readback, ClearZeroesEveryEntryAndEmptyOnlyTheCount) {
    for (u32 i = 0; i < kReadbackCapacity; ++i)
        for (u32 off = 0; off < kReadEntrySize; off += 4) mem.put32(readback(i) + off, 0x1000 + i);
    mem.put32(readback(kReadbackCapacity), 0x5a5a5a5a);
    mem.put16(kReadbackCount, 7);
    fill_registers();
    sh4::Ctx before = regs();
    ASSERT_TRUE(run(fn_8c092ab0));
    EXPECT_EQ(mem.get16(kReadbackCount), 0);
    EXPECT_EQ(mem.get32(readback(3)), 0x1003u);
    expect_kept(before, {});

    mem.put16(kReadbackCount, 7);
    mem.clear_logs();
    ASSERT_TRUE(run(fn_8c092a60));
    EXPECT_EQ(mem.get16(kReadbackCount), 0);
    for (u32 i = 0; i < kReadbackCapacity; ++i)
        for (u32 off = 0; off < kReadEntrySize; off += 4) ASSERT_EQ(mem.get32(readback(i) + off), 0u);
    EXPECT_EQ(mem.get32(readback(kReadbackCapacity)), 0x5a5a5a5au);
    ASSERT_EQ(mem.stores.size(), 1 + 5 * kReadbackCapacity);
    const u32 e = readback(1);
    EXPECT_EQ(mem.stores[6].address, e + kReadSet);
    EXPECT_EQ(mem.stores[7].address, e + kReadEntry);
    EXPECT_EQ(mem.stores[8].address, e + kReadDestination);
    EXPECT_EQ(mem.stores[9].address, e + kReadOffset);
    EXPECT_EQ(mem.stores[10].address, e + kReadSize);
    expect_kept(before, {1});
}

TEST_F(Readback, AppendStoresCountsOrStops) {
    struct Case {
        const char* name;
        u32 count;
        u32 entry;
        bool stored;
        bool stops;
    };
    const Case cases[] = {
        {"first", 0, 5, true, false},
        {"last slot", 1023, 0x3ffff, true, false},
        {"full", 1024, 5, false, true},
        {"index too large", 2, 0x40000, true, true},
        {"negative index", 2, 0xfffffff0, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        stubs.calls.clear();
        mem.put16(kReadbackCount, u16(c.count));
        const u32 slot = c.count < kReadbackCapacity ? c.count : 0;
        for (u32 off = 0; off < kReadEntrySize; off += 4) mem.put32(readback(slot) + off, 0xeeee);
        fill_registers();
        mem.clear_logs();
        ctx.r[4] = 0x8c300000;
        ctx.r[5] = c.entry;
        ctx.r[6] = 0x8c400000;
        ctx.r[7] = 0x60;
        ctx.r[15] = kStackTop - 4;
        mem.put32(ctx.r[15], 32);
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c092aba));
        EXPECT_EQ(ctx.r[0], 0u);
        expect_kept(before, {0, 1, 2, 3});
        const auto stops = stubs.calls_to(kStopLoop);
        ASSERT_EQ(stops.size(), c.stops ? 1u : 0u);
        if (c.stops) EXPECT_EQ(stops[0].pr, c.stored ? 0x8c092b08u : 0x8c092ad0u);
        if (!c.stored) {
            EXPECT_EQ(mem.get16(kReadbackCount), c.count);
            EXPECT_EQ(mem.stores.size(), 1u);  // the saved pr only
            continue;
        }
        const u32 e = readback(slot);
        EXPECT_EQ(mem.get16(kReadbackCount), c.count + 1);
        EXPECT_EQ(mem.get32(e + kReadSet), 0x8c300000u);
        EXPECT_EQ(mem.get32(e + kReadEntry), c.entry);
        EXPECT_EQ(mem.get32(e + kReadOffset), 0x60u);
        EXPECT_EQ(mem.get32(e + kReadSize), 32u);
        EXPECT_EQ(mem.get32(e + kReadDestination), 0x8c400000u);
    }
}

TEST_F(Readback, PerformCopiesInOrderAndEmpties) {
    for (u32 n : {0u, 1u, 3u}) {
        SCOPED_TRACE(n);
        stubs.calls.clear();
        mem.put16(kReadbackCount, 0);
        for (u32 i = 0; i < n; ++i)
            append(0x8c300000 + 16 * i, i + 1, 0x8c400000, 32 * i, 32);  // one destination for all
        mem.clear_logs();
        stubs.calls.clear();
        fill_registers();
        const sh4::Ctx before = regs();
        ASSERT_TRUE(run(fn_8c092b80));
        EXPECT_EQ(mem.get16(kReadbackCount), 0);
        ASSERT_EQ(stubs.calls.size(), 2 * n);
        for (u32 i = 0; i < n; ++i) {
            const StubCall& sel = stubs.calls[2 * i];
            const StubCall& copy = stubs.calls[2 * i + 1];
            EXPECT_EQ(sel.target, kSelectSet);
            EXPECT_EQ(sel.r[0], 0x8c300000 + 16 * i);
            EXPECT_EQ(sel.pr, 0x8c092bb4u);
            EXPECT_EQ(copy.target, kReadBack);
            EXPECT_EQ(copy.pr, 0x8c092bc8u);
            EXPECT_EQ(copy.r[0], i + 1);
            EXPECT_EQ(copy.r[1], 0x8c400000u);
            EXPECT_EQ(copy.r[2], 32 * i);
            EXPECT_EQ(copy.r[3], 32u);
            // The performed entries stay in memory.
            EXPECT_EQ(mem.get32(readback(i) + kReadEntry), i + 1);
        }
        expect_kept(before, {0, 1, 2, 3, 4, 5, 6, 7});
    }
}

TEST_F(Readback, PerformReadsTheCountOnce) {
    mem.put16(kReadbackCount, 0);
    append(0x8c300000, 1, 0x8c400000, 0, 32);
    append(0x8c300000, 2, 0x8c400020, 0, 32);
    // The first copy appends a third entry: it is not performed in this pass.
    StubResult grow;
    grow.r0 = 0;
    grow.action = [](sh4::Ctx&, Memory& m) { m.write16_at(0, kReadbackCount, 3); };
    stubs.script(kReadBack, {grow, returns(0)});
    stubs.calls.clear();
    ASSERT_TRUE(run(fn_8c092b80));
    EXPECT_EQ(stubs.calls_to(kReadBack).size(), 2u);
    EXPECT_EQ(mem.get16(kReadbackCount), 0);
}

}  // namespace
}  // namespace orvex::gen::test
